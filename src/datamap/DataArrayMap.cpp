/*
 * Builds a picture of which rules write and which read each position of the device's data array.
 * Uses are gathered from received frames, then SNMP rules, then sent frames, so their indices
 * follow that order. Each use is then listed in usesAt under every position it covers. Findings
 * come from that index (values past the array, positions with several writers, positions read but
 * never written) and are sorted by position.
 */
#include "datamap/DataArrayMap.h"

#include "can/CanFrameFiles.h"
#include "can/CanFrameReading.h"
#include "common/TextRules.h"
#include "datamap/DataArraySource.h"
#include "device/DeviceLimits.h"
#include "snmp/SnmpRuleReading.h"
#include "snmp/SnmpRulesFile.h"

#include <algorithm>

namespace kalidor {

namespace {

// The SNMP rules, each read as the compiler reads it (readSnmpRule): a Get writes the agent's value
// at Position .. Position + Number_Bytes - 1, a Set or a Trap reads its value from there. A rule
// without IP address is skipped: the compiler refuses the project for it.
void addSnmpUses(const QList<RuleRow>& rows, QList<DataUse>& uses)
{
    StringPool texts; // the map needs no texts; the reading pools them all the same
    // Only the first SnmpRules rows are looked at, enabled or not; the row number reported counts
    // disabled rows too.
    const qsizetype taken = std::min<qsizetype>(rows.size(), DeviceLimits::SnmpRules);
    for (qsizetype i = 0; i < taken; ++i) {
        const RuleRow& row = rows.at(i);
        const SnmpRuleText text = rowTextOf(row);
        if (trimBlanks(cell(row, SnmpColumn::IP_Address)).isEmpty() || !isSnmpRuleEnabled(text))
            continue;
        const SnmpRule rule = readSnmpRule(text, texts);
        // A rule of zero bytes covers no position and is left out.
        if (rule.numberBytes == 0)
            continue;
        const bool get = rule.mode == SnmpMode::Get;
        // Any mode other than Get or Set is named Trap and, like Set, reads.
        const QString what = get                          ? QStringLiteral("Get")
                             : rule.mode == SnmpMode::Set ? QStringLiteral("Set")
                                                          : QStringLiteral("Trap");
        // Position 10 with Number_Bytes 4 covers positions 10 to 13.
        const int first = rule.position;
        uses.append({get ? DataUse::Kind::Write : DataUse::Kind::Read, RuleTable::Snmp, int(i + 1), first,
                     first + rule.numberBytes - 1, SnmpColumn::Position, what, cell(row, SnmpColumn::Mnemonic)});
    }
}

// The CAN frames, each read as the compiler reads it (readCanFrame): each data byte up to the
// frame's Dim with a position; a received frame writes it, a sent frame reads it.
void addFrameUses(const QList<RuleRow>& rows, CanDirection direction, QList<DataUse>& uses)
{
    const bool send = direction == CanDirection::Send;
    // Byte columns are taken as consecutive from Byte1, so byte k's column is firstByte + k - 1.
    const int firstByte = send ? int(SendColumn::Byte1) : int(ReceiveColumn::Byte1);
    const qsizetype taken = std::min<qsizetype>(rows.size(), DeviceLimits::CanFramesPerDirection);
    for (qsizetype i = 0; i < taken; ++i) {
        const RuleRow& row = rows.at(i);
        const RowText text = rowTextOf(row);
        if (!isCanFrameEnabled(text))
            continue;
        const CanFrame frame = readCanFrame(text, direction);
        for (int k = 1; k <= 8; ++k) {
            const std::uint16_t position = frame.bytePositions[std::size_t(k - 1)];
            // NoPosition marks a byte without a position; every other byte is a use of exactly one
            // position.
            if (position == NoPosition)
                continue;
            uses.append({send ? DataUse::Kind::Read : DataUse::Kind::Write, send ? RuleTable::Send : RuleTable::Receive,
                         int(i + 1), position, position, firstByte + k - 1, QStringLiteral("Byte%1").arg(k),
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
    addFrameUses(received, CanDirection::Receive, map.uses);
    addSnmpUses(snmp, map.uses);
    addFrameUses(sent, CanDirection::Send, map.uses);
    for (int index = 0; index < int(map.uses.size()); ++index) {
        const DataUse& use = map.uses.at(index);
        // A use reaching outside the array gives one PastEnd finding, at its first position or at
        // 0 when that is negative, and its part inside is still indexed. With Positions P, a use
        // from P - 2 to P + 1 is reported at P - 2 and listed under P - 2 and P - 1.
        if (use.first < 0 || use.last >= DataArrayMap::Positions)
            map.findings.append({DataFinding::Kind::PastEnd, std::max(use.first, 0), {index}});
        for (int position = std::max(use.first, 0); position <= std::min(use.last, DataArrayMap::Positions - 1);
             ++position)
            map.usesAt[position].append(index);
    }
    for (int position = 0; position < DataArrayMap::Positions; ++position) {
        const QList<int> writers = writersOf(map, position);
        // Two or more writers make a Conflict; a position with any writer is never reported as an
        // unfed read.
        if (writers.size() > 1)
            map.findings.append({DataFinding::Kind::Conflict, position, writers});
        if (!writers.isEmpty())
            continue;
        // With no writers, every use at this position is a read, so all of them are listed as
        // readers.
        QList<int> readers = map.usesAt.at(position);
        if (!readers.isEmpty())
            map.findings.append({DataFinding::Kind::UnfedRead, position, readers});
    }
    // Being stable, the sort keeps a position's PastEnd findings ahead of the Conflict or
    // UnfedRead found later for it.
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
    // A conflict outranks everything else, and a position that is only read reports UnfedRead.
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
    // Each call recomputes the state of every position from usesAt.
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
