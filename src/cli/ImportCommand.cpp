/*
 * Imports a CSV file into one rule table of a project. The CSV is read, checked and compared
 * against the current table by prepareTableImport, then written by writeTableImport; warnings from
 * preparing go to standard error, and the report of what was written and what changed goes to
 * standard output.
 */
#include "cli/Commands.h"

#include "common/FileReading.h"
#include "ruletables/TableTransfer.h"

#include <QDir>

namespace kalidor {

CliOutcome runImport(const QStringList& arguments)
{
    const TableArguments read = readTableArguments(QStringLiteral("import"), arguments, {QStringLiteral("a CSV file")});
    if (read.failure)
        return *read.failure;
    // Operands are the project folder, the table name, then the CSV file, so the CSV path is the
    // third.
    const QString& csvPath = read.line.operands.at(2);

    const Result<QByteArray> csv = readRegularFile(csvPath);
    if (!csv)
        return commandError(csv.error());
    const TextTable texts;
    const Result<TableImport> import = prepareTableImport(read.files, read.table, csv.value(), csvPath, texts);
    // A CSV that cannot be imported ends with exit code 1, keeping 2 for files that cannot be read
    // or written.
    if (!import)
        return commandError(import.error(), CliExit::Failed);
    QString errors;
    if (!import.value().warning.isEmpty())
        errors += QStringLiteral("kalidor-cli: warning: %1\n").arg(import.value().warning);
    if (!import.value().targetReadError.isEmpty())
        errors += QStringLiteral("kalidor-cli: warning: %1\n").arg(import.value().targetReadError);
    const Result<ImportWritten> written = writeTableImport(import.value());
    // The warnings gathered so far still precede the write error on standard error.
    if (!written)
        return commandError(written.error(), CliExit::Error, errors);

    const QString target = QDir::toNativeSeparators(import.value().target);
    QString report;
    if (!written.value().keptAside.isEmpty())
        report +=
            QStringLiteral("Kept the unreadable file as %1\n").arg(QDir::toNativeSeparators(written.value().keptAside));
    report += written.value().written
                  ? QStringLiteral("Wrote %1 (%2)\n").arg(target, rowsText(import.value().rows.size()))
                  : QStringLiteral("%1 holds these rows already: nothing written\n").arg(target);
    const QString changes = tableChangesText(import.value().changes, texts);
    if (!changes.isEmpty())
        report += changes + u'\n';
    return {CliExit::Ok, report, errors};
}

} // namespace kalidor
