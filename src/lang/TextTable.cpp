/*
 * Holds the current language's texts as a list whose position is the entry number, rebuilt from
 * defaultText on construction and on every reset.
 */
#include "lang/TextTable.h"

namespace kalidor {

TextTable::TextTable()
{
    resetToDefaults();
}

void TextTable::resetToDefaults()
{
    m_texts.clear();
    m_texts.reserve(Size);
    for (int index = 0; index < Size; ++index)
        m_texts.append(defaultText(index));
}

QString TextTable::text(int index) const
{
    if (index < 0 || index >= m_texts.size())
        return QString();
    return m_texts.at(index);
}

void TextTable::replace(int index, const QString& text)
{
    if (index < 0 || index >= m_texts.size())
        return;
    m_texts[index] = text;
}

} // namespace kalidor
