#include "cli/Commands.h"

#include "common/FileSaving.h"
#include "ruletables/TableTransfer.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

namespace {

const QString OutputOption = QStringLiteral("--output");
const QString StandardOutput = QStringLiteral("-");

} // namespace

CliOutcome runExport(const QStringList& arguments)
{
    const CommandLine read = readCommandLine(
        QStringLiteral("export"), arguments,
        {QStringLiteral("a project folder"), QStringLiteral("a table (snmp, receive or send)")}, {OutputOption});
    if (read.usage)
        return *read.usage;
    const QString& projectFolder = read.operands.at(0);
    CliOutcome usage;
    const std::optional<RuleTable> table = tableOperand(read.operands.at(1), usage);
    if (!table)
        return usage;
    if (!QFileInfo(projectFolder).isDir())
        return noProjectFolder(projectFolder);

    const Result<TableExport> exported = exportTableFile(ProjectFiles::inFolder(projectFolder), *table);
    if (!exported)
        return {CliExit::Error, QString(), QStringLiteral("kalidor-cli: %1\n").arg(exported.error())};
    const QString output = read.values.value(OutputOption, StandardOutput);
    if (output == StandardOutput) {
        CliOutcome outcome{CliExit::Ok, QString(), QString()};
        outcome.binaryOutput = exported.value().csv;
        return outcome;
    }
    const Status saved = saveFile(output, exported.value().csv);
    if (!saved)
        return {CliExit::Error, QString(), QStringLiteral("kalidor-cli: %1\n").arg(saved.error())};
    return {CliExit::Ok,
            QStringLiteral("Wrote %1 (%2)\n").arg(QDir::toNativeSeparators(output), rowsText(exported.value().rows)),
            QString()};
}

} // namespace kalidor
