#pragma once

#include <QValidator>

class QLineEdit;

namespace kalidor {

// A typing limit for a text field: typing stops at the limit, but a longer text read from a file
// stays whole and can be shortened.
class TypingLimit : public QValidator {
public:
    // Becomes the validator of `field`.
    TypingLimit(QLineEdit* field, int limit);
    // Puts a text of any length into the field, as read from a file.
    void setText(QLineEdit* field, const QString& text);
    State validate(QString& input, int& position) const override;

private:
    int m_limit;
    qsizetype m_acceptedLength = 0;
};

} // namespace kalidor
