#pragma once

#include "common/Result.h"
#include "device/DeviceLimits.h"
#include "project/ProjectFiles.h"
#include "ruletables/ProjectTable.h"
#include "tables/RuleFile.h"

#include <QList>
#include <QString>

namespace kalidor {

// One rule's use of a run of data-array positions: a received frame byte or a Get rule writes
// there; a sent frame byte, a Set or a Trap rule reads from there.
struct DataUse {
    enum class Kind { Write, Read };
    Kind kind = Kind::Write;
    RuleTable table = RuleTable::Snmp;
    int row = 0;    // table row, from 1
    int first = 0;  // first position
    int last = 0;   // last position (a frame byte: first)
    int column = 0; // the cell that names the position (Position, Byte1..Byte8)
    QString what;   // "Get", "Set", "Trap", "Byte3"
    QString mnemonic;
};

// What the map finds worth a look.
struct DataFinding {
    enum class Kind {
        Conflict,  // a position with more than one writer
        UnfedRead, // a read of a position nobody writes (the device may fill it otherwise)
        PastEnd,   // a value running past the last position of the array
    };
    Kind kind = Kind::Conflict;
    int position = 0;
    QList<int> uses; // indices into DataArrayMap::uses
};

// Every position of the device's data array with its writers and readers, from the three rule
// files as the compiler reads them: enabled rows only, at most as many as the image holds.
struct DataArrayMap {
    static constexpr int Positions = DeviceLimits::DataArrayPositions;
    QList<DataUse> uses;
    QList<QList<int>> usesAt = QList<QList<int>>(Positions); // per position, indices into `uses`
    QList<DataFinding> findings;

    enum class State { Free, Written, Read, WrittenAndRead, Conflict, UnfedRead };
    State state(int position) const;
    int count(State state) const;
    bool hasConflicts() const;
};

// Builds the map from rows already read (as the dialogs read them).
DataArrayMap buildDataArrayMap(const QList<RuleRow>& snmp, const QList<RuleRow>& received, const QList<RuleRow>& sent);

// Reads the project's three rule files and builds the map; a file that cannot be read or parsed
// gives an error naming it.
Result<DataArrayMap> readDataArrayMap(const ProjectFiles& files);

} // namespace kalidor
