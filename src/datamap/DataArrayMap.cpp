#include "datamap/DataArrayMap.h"

#include "can/CanFrameFiles.h"
#include "common/IntegerText.h"
#include "common/TextRules.h"
#include "datamap/DataArraySource.h"
#include "device/DeviceLimits.h"
#include "snmp/SnmpRulesFile.h"
#include "tables/CheckBoxText.h"

#include <algorithm>
#include <limits>

namespace kalidor {

namespace {

static_assert(DataArrayMap::Positions == DeviceLimits::DataArrayPositions);

// The SNMP rules: a Get writes the agent's value at Position .. Position + Number_Bytes - 1, a Set
// or a Trap reads its value from there. The compiler's reading decides: a mode that is neither Get
// nor Set is a Trap, a Position or a count that is no number is 0 or 1.
void addSnmpUses(const QList<RuleRow>& rows, QList<DataUse>& uses)
{
    const qsizetype taken = std::min<qsizetype>(rows.size(), DeviceLimits::SnmpRules);
    for (qsizetype i = 0; i < taken; ++i) {
        const RuleRow& row = rows.at(i);
        if (trimBlanks(cell(row, SnmpColumn::IP_Address)).isEmpty() ||
            !isYesTrimmedAnyCase(cell(row, SnmpColumn::Enable)))
            continue;
        const int count = readInteger(cell(row, SnmpColumn::Number_Bytes)).value_or(1);
        if (count <= 0)
            continue;
        const int first = readInteger(cell(row, SnmpColumn::Position)).value_or(0);
        const QString mode = upperAscii(cell(row, SnmpColumn::Mode));
        const bool get = mode == QLatin1String("GET");
        const QString what = get                            ? QStringLiteral("Get")
                             : mode == QLatin1String("SET") ? QStringLiteral("Set")
                                                            : QStringLiteral("Trap");
        // Position 2147483647 of two bytes still ends past the array, not below zero.
        const int last = int(std::min<qint64>(qint64(first) + count - 1, std::numeric_limits<int>::max()));
        uses.append({get ? DataUse::Kind::Write : DataUse::Kind::Read, RuleTable::Snmp, int(i + 1), first, last,
                     SnmpColumn::Position, what, cell(row, SnmpColumn::Mnemonic)});
    }
}

// The CAN frames: each data byte up to the frame's length with a position; a received frame
// writes it, a sent frame reads it.
void addFrameUses(const QList<RuleRow>& rows, bool send, QList<DataUse>& uses)
{
    const int firstByte = send ? int(SendColumn::Byte1) : int(ReceiveColumn::Byte1);
    const qsizetype taken = std::min<qsizetype>(rows.size(), DeviceLimits::CanFramesPerDirection);
    for (qsizetype i = 0; i < taken; ++i) {
        const RuleRow& row = rows.at(i);
        if (trimBlanks(cell(row, CanColumn::COBID)).isEmpty() || !isYesExactly(cell(row, CanColumn::Enable)))
            continue;
        const int length = std::clamp(readInteger(cell(row, CanColumn::Dim)).value_or(8), 0, 8);
        for (int k = 1; k <= length; ++k) {
            const std::optional<int> position = readInteger(cell(row, firstByte + k - 1));
            if (!position || *position < 0)
                continue; // "None": no position
            uses.append({send ? DataUse::Kind::Read : DataUse::Kind::Write, send ? RuleTable::Send : RuleTable::Receive,
                         int(i + 1), *position, *position, firstByte + k - 1, QStringLiteral("Byte%1").arg(k),
                         cell(row, send ? int(SendColumn::Mnemonic) : int(ReceiveColumn::Mnemonic))});
        }
    }
}

QList<int> writersOf(const DataArrayMap& map, int position)
{
    QList<int> writers;
    for (const int use : map.usesAt.at(position)) {
        if (map.uses.at(use).kind == DataUse::Kind::Write)
            writers.append(use);
    }
    return writers;
}

} // namespace

DataArrayMap buildDataArrayMap(const QList<RuleRow>& snmp, const QList<RuleRow>& received, const QList<RuleRow>& sent)
{
    DataArrayMap map;
    addFrameUses(received, false, map.uses);
    addSnmpUses(snmp, map.uses);
    addFrameUses(sent, true, map.uses);
    for (int index = 0; index < int(map.uses.size()); ++index) {
        const DataUse& use = map.uses.at(index);
        if (use.first < 0 || use.last >= DataArrayMap::Positions)
            map.findings.append({DataFinding::Kind::PastEnd, std::max(use.first, 0), {index}});
        for (int position = std::max(use.first, 0); position <= std::min(use.last, DataArrayMap::Positions - 1);
             ++position)
            map.usesAt[position].append(index);
    }
    for (int position = 0; position < DataArrayMap::Positions; ++position) {
        const QList<int> writers = writersOf(map, position);
        if (writers.size() > 1)
            map.findings.append({DataFinding::Kind::Conflict, position, writers});
        if (!writers.isEmpty())
            continue;
        QList<int> readers = map.usesAt.at(position);
        if (!readers.isEmpty())
            map.findings.append({DataFinding::Kind::UnfedRead, position, readers});
    }
    std::stable_sort(map.findings.begin(), map.findings.end(),
                     [](const DataFinding& a, const DataFinding& b) { return a.position < b.position; });
    return map;
}

DataArrayMap::State DataArrayMap::state(int position) const
{
    bool written = false;
    int writers = 0;
    bool read = false;
    for (const int use : usesAt.at(position)) {
        if (uses.at(use).kind == DataUse::Kind::Write) {
            written = true;
            ++writers;
        } else {
            read = true;
        }
    }
    if (writers > 1)
        return State::Conflict;
    if (read && !written)
        return State::UnfedRead;
    if (read)
        return State::WrittenAndRead;
    return written ? State::Written : State::Free;
}

int DataArrayMap::count(State wanted) const
{
    int found = 0;
    for (int position = 0; position < Positions; ++position) {
        if (state(position) == wanted)
            ++found;
    }
    return found;
}

bool DataArrayMap::hasConflicts() const
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const DataFinding& finding) { return finding.kind == DataFinding::Kind::Conflict; });
}

Result<DataArrayMap> readDataArrayMap(const ProjectFiles& files)
{
    return DataArraySource().read(files);
}

} // namespace kalidor
