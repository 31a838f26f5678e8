/*
 * Turns a DataArrayMap into English text for the command line: runs of used positions, one-line
 * descriptions of each use and finding, and the full report. mapReport builds on usedRanges,
 * stateNames and findingLines, and every per-use string comes from useText, so changing that one
 * function changes both the range lines and the finding lines.
 */
#include "datamap/DataMapText.h"

#include "common/ControlEscapes.h"
#include "common/NumberRuns.h"

namespace kalidor {

QList<UsedRange> usedRanges(const DataArrayMap& map)
{
    QList<UsedRange> ranges;
    // Positions are walked in order, and a run grows only while the next position has exactly the
    // same list of uses. For example, uses {2} at 10..13 and {2,5} at 14 give the runs 10..13 and
    // 14..14. An unused position between two equal lists also splits them.
    for (int position = 0; position < DataArrayMap::Positions; ++position) {
        const QList<int>& uses = map.usesAt.at(position);
        if (uses.isEmpty())
            continue;
        if (!ranges.isEmpty() && ranges.last().last == position - 1 && ranges.last().uses == uses)
            ranges.last().last = position;
        else
            ranges.append({position, position, uses});
    }
    return ranges;
}

QString findingName(DataFinding::Kind kind)
{
    switch (kind) {
    case DataFinding::Kind::Conflict:
        return QStringLiteral("conflict");
    case DataFinding::Kind::UnfedRead:
        return QStringLiteral("unfed read");
    case DataFinding::Kind::PastEnd:
        return QStringLiteral("past the end");
    }
    // Reached only for a value outside the three named kinds; the caller then prints an empty
    // name.
    return QString();
}

QList<std::pair<DataArrayMap::State, QString>> stateNames()
{
    using State = DataArrayMap::State;
    return {{State::Free, QStringLiteral("free")},         {State::Written, QStringLiteral("written")},
            {State::Read, QStringLiteral("read")},         {State::WrittenAndRead, QStringLiteral("written and read")},
            {State::Conflict, QStringLiteral("conflict")}, {State::UnfedRead, QStringLiteral("unfed read")}};
}

QString useText(const DataUse& use)
{
    const QString range = runText(use.first, use.last);
    // Only an SNMP use shows its position range. Passing what and range to one arg call fills both
    // at once, so a percent sign inside what is not taken for a placeholder.
    const QString where = use.table == RuleTable::Snmp
                              ? QStringLiteral("SNMP row %1 (%2 %3").arg(use.row).arg(use.what, range)
                              : QStringLiteral("%1 row %2 (%3").arg(tableName(use.table)).arg(use.row).arg(use.what);
    // A tab or a line break of a mnemonic would break the one line of a finding.
    return where + (use.mnemonic.isEmpty() ? QString() : QStringLiteral(", ") + escapedControls(use.mnemonic)) + u')';
}

QStringList findingLines(const DataArrayMap& map)
{
    QStringList lines;
    for (const DataFinding& finding : map.findings) {
        QStringList uses;
        for (const int use : finding.uses)
            uses.append(useText(map.uses.at(use)));
        lines.append(QStringLiteral("%1 at %2: %3")
                         .arg(findingName(finding.kind))
                         .arg(finding.position)
                         .arg(uses.join(QStringLiteral("; "))));
    }
    return lines;
}

QString mapReport(const DataArrayMap& map)
{
    QStringList counts;
    for (const auto& [state, name] : stateNames())
        counts.append(QStringLiteral("%1 %2").arg(name).arg(map.count(state)));
    QString out = QStringLiteral("Data array, %1 positions: %2\n")
                      .arg(DataArrayMap::Positions)
                      .arg(counts.join(QStringLiteral(", ")));
    for (const UsedRange& range : usedRanges(map)) {
        QStringList writers;
        QStringList readers;
        for (const int use : range.uses)
            (map.uses.at(use).kind == DataUse::Kind::Write ? writers : readers).append(useText(map.uses.at(use)));
        const QString span = runText(range.first, range.last);
        out += QStringLiteral("  %1: written by %2; read by %3\n")
                   .arg(span, writers.isEmpty() ? QStringLiteral("nobody") : writers.join(QStringLiteral(", ")),
                        readers.isEmpty() ? QStringLiteral("nobody") : readers.join(QStringLiteral(", ")));
    }
    const QStringList findings = findingLines(map);
    out += findings.isEmpty() ? QStringLiteral("No findings.\n")
                              : QStringLiteral("Findings:\n  ") + findings.join(QStringLiteral("\n  ")) + u'\n';
    return out;
}

} // namespace kalidor
