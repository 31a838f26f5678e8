#pragma once

#include <QList>
#include <QString>

namespace kalidor {

// "10" or "10..13".
QString runText(int first, int last);
// Ascending numbers as runs: "3, 5..9, 12".
QString runsText(const QList<int>& numbers);

} // namespace kalidor
