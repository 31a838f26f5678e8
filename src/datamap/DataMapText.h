#pragma once

#include "datamap/DataArrayMap.h"

#include <QList>
#include <QString>

#include <utility>

namespace kalidor {

// A run of positions used by the same rules.
struct UsedRange {
    int first = 0;
    int last = 0;
    QList<int> uses; // indices into DataArrayMap::uses
};

// The used positions of the map as runs of positions with the same writers and readers.
QList<UsedRange> usedRanges(const DataArrayMap& map);

// Names for reports (English, as the command line speaks): "conflict", "unfed read", "past the
// end"; the states by their names.
QString findingName(DataFinding::Kind kind);
QList<std::pair<DataArrayMap::State, QString>> stateNames();
// "SNMP row 3 (Get 10..13, boiler)" or "receive row 2 Byte1".
QString useText(const DataUse& use);

// The map as the command line prints it: the counts, the used ranges, the findings.
QString mapReport(const DataArrayMap& map);
// One line per finding worth a warning (conflicts, unfed reads, values past the end).
QStringList findingLines(const DataArrayMap& map);

} // namespace kalidor
