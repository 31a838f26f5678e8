/*
 * Prints which parts of a project's data array each rule table writes or reads, as the text of
 * mapReport or as JSON. readDataArrayMap builds the map from the project files; the JSON form
 * groups its uses by used range, lists the findings and counts positions per state. The exit code
 * is 1 when the map holds conflicts, else 0, in both forms.
 */
#include "cli/Commands.h"

#include "datamap/DataArrayMap.h"
#include "datamap/DataMapText.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kalidor {

namespace {

QJsonObject useJson(const DataUse& use)
{
    return {
        {QStringLiteral("table"), tableName(use.table)},
        {QStringLiteral("row"), use.row},
        {QStringLiteral("kind"), use.kind == DataUse::Kind::Write ? QStringLiteral("write") : QStringLiteral("read")},
        {QStringLiteral("what"), use.what},
        {QStringLiteral("first"), use.first},
        {QStringLiteral("last"), use.last},
        {QStringLiteral("mnemonic"), use.mnemonic}};
}

QString asJson(const DataArrayMap& map)
{
    QJsonArray ranges;
    for (const UsedRange& range : usedRanges(map)) {
        QJsonArray writers;
        QJsonArray readers;
        // range.uses holds indexes into map.uses; each use is sorted by its kind into the writers
        // or the readers of that range, keeping the order of the indexes.
        for (const int use : range.uses)
            (map.uses.at(use).kind == DataUse::Kind::Write ? writers : readers).append(useJson(map.uses.at(use)));
        ranges.append(QJsonObject{{QStringLiteral("first"), range.first},
                                  {QStringLiteral("last"), range.last},
                                  {QStringLiteral("writers"), writers},
                                  {QStringLiteral("readers"), readers}});
    }
    QJsonArray findings;
    for (const DataFinding& finding : map.findings) {
        QJsonArray uses;
        // Findings refer to uses by the same indexes into map.uses as the ranges do.
        for (const int use : finding.uses)
            uses.append(useJson(map.uses.at(use)));
        findings.append(QJsonObject{{QStringLiteral("kind"), findingName(finding.kind)},
                                    {QStringLiteral("position"), finding.position},
                                    {QStringLiteral("uses"), uses}});
    }
    QJsonObject counts;
    // One count per entry of stateNames, keyed by that name.
    for (const auto& [state, name] : stateNames())
        counts.insert(name, map.count(state));
    return jsonOutput(QJsonObject{{QStringLiteral("counts"), counts},
                                  {QStringLiteral("ranges"), ranges},
                                  {QStringLiteral("findings"), findings}});
}

} // namespace

CliOutcome runMap(const QStringList& arguments)
{
    const OperandArguments read =
        readOperandAndJson(QStringLiteral("map"), arguments, QStringLiteral("a project folder"));
    if (read.usage)
        return *read.usage;
    const QString& projectFolder = read.operand;
    if (!QFileInfo(projectFolder).isDir())
        return noProjectFolder(projectFolder);
    const Result<DataArrayMap> map = readDataArrayMap(ProjectFiles::inFolder(projectFolder));
    if (!map)
        return commandError(map.error());
    // A conflict is a result, not an error: the report is still printed in full, with exit code 1.
    return {map.value().hasConflicts() ? CliExit::Failed : CliExit::Ok,
            read.json ? asJson(map.value()) : mapReport(map.value()), QString()};
}

} // namespace kalidor
