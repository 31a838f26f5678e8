#include "cli/Commands.h"

#include "common/FileReading.h"
#include "ruletables/TableTransfer.h"

#include <QDir>
#include <QFileInfo>

namespace kalidor {

CliOutcome runImport(const QStringList& arguments)
{
    const CommandLine read =
        readCommandLine(QStringLiteral("import"), arguments,
                        {QStringLiteral("a project folder"), QStringLiteral("a table (snmp, receive or send)"),
                         QStringLiteral("a CSV file")});
    if (read.usage)
        return *read.usage;
    const QString& projectFolder = read.operands.at(0);
    CliOutcome usage;
    const std::optional<RuleTable> table = tableOperand(read.operands.at(1), usage);
    if (!table)
        return usage;
    const QString& csvPath = read.operands.at(2);
    if (!QFileInfo(projectFolder).isDir())
        return noProjectFolder(projectFolder);
    const auto failed = [](int exitCode, const QString& message) {
        return CliOutcome{exitCode, QString(), QStringLiteral("kalidor-cli: %1\n").arg(message)};
    };

    const Result<QByteArray> csv = readRegularFile(csvPath);
    if (!csv)
        return failed(CliExit::Error, csv.error());
    const TextTable texts;
    const Result<TableImport> import =
        prepareTableImport(ProjectFiles::inFolder(projectFolder), *table, csv.value(), csvPath, texts);
    if (!import)
        return failed(CliExit::Failed, import.error());
    QString errors;
    if (!import.value().warning.isEmpty())
        errors += QStringLiteral("kalidor-cli: warning: %1\n").arg(import.value().warning);
    if (!import.value().targetReadError.isEmpty())
        errors += QStringLiteral("kalidor-cli: warning: %1\n").arg(import.value().targetReadError);
    const Result<ImportWritten> written = writeTableImport(import.value());
    if (!written)
        return {CliExit::Error, QString(), errors + QStringLiteral("kalidor-cli: %1\n").arg(written.error())};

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
