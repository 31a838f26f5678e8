/*
 * Interns texts: a hash gives a known text its number at once, and a list keeps the texts in
 * first-met order.
 */
#include "snmp/StringPool.h"

namespace kalidor {

int StringPool::intern(const QString& text)
{
    const auto found = m_numbers.constFind(text);
    if (found != m_numbers.constEnd())
        return found.value();
    m_texts.append(text);
    // Read after the append, so the first text gets 1 and 0 stays free to mean no text.
    const int number = int(m_texts.size());
    m_numbers.insert(text, number);
    m_byteSize += int(text.size()) + 1;
    return number;
}

void StringPool::clear()
{
    m_texts.clear();
    m_numbers.clear();
    m_byteSize = 0;
}

} // namespace kalidor
