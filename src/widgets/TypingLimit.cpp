#include "widgets/TypingLimit.h"

#include <QLineEdit>
#include <QToolTip>

namespace kalidor {

TypingLimit::TypingLimit(QLineEdit* field, int limit)
    : QValidator(field)
    , m_field(field)
    , m_limit(limit)
{
    // The field's text has already changed when the validator is asked, so the length to compare
    // with is the one last accepted.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_acceptedLength = text.size(); });
    field->setValidator(this);
}

void TypingLimit::setText(QLineEdit* field, const QString& text)
{
    m_acceptedLength = text.size();
    field->setText(text);
}

QValidator::State TypingLimit::validate(QString& input, int&) const
{
    if (input.size() <= std::max<qsizetype>(m_limit, m_acceptedLength))
        return Acceptable;
    if (!m_limitText.isEmpty())
        QToolTip::showText(m_field->mapToGlobal(QPoint(0, m_field->height())), m_limitText, m_field);
    return Invalid;
}

} // namespace kalidor
