/*
 * Exports one rule table of a project (SNMP, receive or send) as CSV, either to standard output or
 * to the file given by --output. readTableArguments checks the command line and the folder,
 * exportTableFile builds the CSV and its row count, and saveFile writes it when a file is named.
 */
#include "cli/Commands.h"

#include "common/FileSaving.h"
#include "ruletables/TableTransfer.h"

#include <QDir>

namespace kalidor {

namespace {

const QString OutputOption = QStringLiteral("--output");
const QString StandardOutput = QStringLiteral("-");

} // namespace

CliOutcome runExport(const QStringList& arguments)
{
    const TableArguments read = readTableArguments(QStringLiteral("export"), arguments, {}, {OutputOption});
    if (read.failure)
        return *read.failure;
    const Result<TableExport> exported = exportTableFile(read.files, read.table);
    if (!exported)
        return commandError(exported.error());
    // Without --output the CSV goes to standard output, unlike compile, whose default is the
    // project's own bank file.
    const QString output = read.line.values.value(OutputOption, StandardOutput);
    if (output == StandardOutput) {
        CliOutcome outcome{CliExit::Ok, QString(), QString()};
        // As binaryOutput the CSV bytes reach standard output unchanged, bypassing the
        // control-character escaping applied to `output`.
        outcome.binaryOutput = exported.value().csv;
        return outcome;
    }
    const Status saved = saveFile(output, exported.value().csv);
    if (!saved)
        return commandError(saved.error());
    return {CliExit::Ok,
            QStringLiteral("Wrote %1 (%2)\n").arg(QDir::toNativeSeparators(output), rowsText(exported.value().rows)),
            QString()};
}

} // namespace kalidor
