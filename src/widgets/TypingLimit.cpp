#include "widgets/TypingLimit.h"

#include <QLineEdit>

namespace kalidor {

TypingLimit::TypingLimit(QLineEdit* field, int limit)
    : QValidator(field)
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
    return input.size() <= std::max<qsizetype>(m_limit, m_acceptedLength) ? Acceptable : Invalid;
}

} // namespace kalidor
