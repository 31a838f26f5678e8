/*
 * Trims and upper-cases text by comparing UTF-16 code units alone, with no locale or Unicode
 * tables.
 */
#include "common/TextRules.h"

namespace kalidor {

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

} // namespace kalidor

namespace kalidor {

QString upperAscii(QStringView text)
{
    QString upper = text.toString();
    for (QChar& c : upper) {
        // Only a to z move, by the fixed distance 0x20 ('a' 0x61 becomes 'A' 0x41); every other
        // unit, accented letters included, is copied as it is.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

} // namespace kalidor
