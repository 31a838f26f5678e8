/*
 * Formats integers compactly: a single value, or consecutive ascending values joined as
 * "first..last".
 */
#include "common/NumberRuns.h"

#include <QStringList>

namespace kalidor {

QString runText(int first, int last)
{
    return first == last ? QString::number(first) : QStringLiteral("%1..%2").arg(first).arg(last);
}

QString runsText(const QList<int>& numbers)
{
    QStringList runs;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype end = i;
        // A run grows while each number is exactly one more than the one before. [3,5,6,7] gives
        // "3, 5..7", and a repeat such as [3,3] gives "3, 3".
        while (end + 1 < numbers.size() && numbers.at(end + 1) == numbers.at(end) + 1)
            ++end;
        runs.append(runText(numbers.at(i), numbers.at(end)));
        i = end + 1;
    }
    return runs.join(QStringLiteral(", "));
}

} // namespace kalidor
