#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace kalidor {

// The distinct texts of the SNMP rules, in the order they were first met. A text is referred to
// by its number, from 1; 0 means no text. Texts are equal only when equal character by character.
class StringPool {
public:
    // The number of `text`, appending it when it is new. The empty text is a text like any other.
    int intern(const QString& text);

    void clear();
    int count() const { return int(m_texts.size()); }
    const QString& text(int number) const { return m_texts.at(number - 1); }
    // Bytes the texts take in the image: each character as one byte, then a zero byte.
    int byteSize() const { return m_byteSize; }

private:
    QStringList m_texts;
    QHash<QString, int> m_numbers;
    int m_byteSize = 0;
};

} // namespace kalidor
