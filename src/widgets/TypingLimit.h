#pragma once

#include <QValidator>

class QLineEdit;

namespace kalidor {

// A typing limit for a text field: typing stops at the limit, but a longer text read from a file
// stays whole and can be shortened. A key refused at the limit shows the limit beside the field,
// so typing never just stops without a word.
class TypingLimit : public QValidator {
public:
    // Becomes the validator of `field`.
    TypingLimit(QLineEdit* field, int limit);
    // The words shown at the limit ("At most 15 characters"), in the current language.
    void setLimitText(const QString& text) { m_limitText = text; }
    int limit() const { return m_limit; }
    // Puts a text of any length into the field, as read from a file.
    void setText(QLineEdit* field, const QString& text);
    State validate(QString& input, int& position) const override;

private:
    QLineEdit* m_field;
    int m_limit;
    qsizetype m_acceptedLength = 0;
    QString m_limitText;
};

} // namespace kalidor
