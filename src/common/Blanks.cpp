/*
 * Strips characters up to U+0020 (blanks and C0 controls alike) from both ends and returns the
 * rest as a new string.
 */
#include "common/Blanks.h"

namespace kalidor {

QString trimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

} // namespace kalidor
