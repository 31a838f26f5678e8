#pragma once

#include "cli/Cli.h"
#include "project/ProjectFiles.h"
#include "ruletables/ProjectTable.h"

#include <QJsonObject>
#include <QMap>

#include <optional>

namespace kalidor {

// kalidor-cli compile PROJECT_FOLDER [--output FILE]
CliOutcome runCompile(const QStringList& arguments);
// kalidor-cli check PROJECT_FOLDER
CliOutcome runCheck(const QStringList& arguments);
// kalidor-cli map PROJECT_FOLDER [--json]
CliOutcome runMap(const QStringList& arguments);
// kalidor-cli export PROJECT_FOLDER snmp|receive|send [--output FILE]
CliOutcome runExport(const QStringList& arguments);
// kalidor-cli import PROJECT_FOLDER snmp|receive|send CSV_FILE
CliOutcome runImport(const QStringList& arguments);
// kalidor-cli probe PROJECT_FOLDER --row N [--port P] [--value V] [--yes] [--json]
CliOutcome runProbe(const QStringList& arguments);
// kalidor-cli dump IMAGE_FILE [--json]
CliOutcome runDump(const QStringList& arguments);
// kalidor-cli ping ADDRESS
CliOutcome runPing(const QStringList& arguments);
// kalidor-cli texts --template | --check FILE
CliOutcome runTexts(const QStringList& arguments);

// A usage error of one command: the message, then the program's usage, exit code 2.
CliOutcome usageError(const QString& message);

// The arguments of a command: its operands in order, options with a value ("--output FILE") and
// options alone ("--json"); "--" ends the options.
struct CommandLine {
    QStringList operands;
    QMap<QString, QString> values;
    QStringList flags;
    std::optional<CliOutcome> usage; // set when the command line is wrong
};
// `operandNames` tells what each operand is ("a project folder"); every one is needed.
CommandLine readCommandLine(const QString& command, const QStringList& arguments, const QStringList& operandNames,
                            const QStringList& valueOptions = {}, const QStringList& flagOptions = {});

// The arguments of a command taking one file or folder and `--json` ("--" ends the options).
struct OperandArguments {
    QString operand;
    bool json = false;
    std::optional<CliOutcome> usage; // set when the command line is wrong
};
OperandArguments readOperandAndJson(const QString& command, const QStringList& arguments,
                                    const QString& missingOperand);

// The arguments of a command on one table of a project: PROJECT_FOLDER snmp|receive|send, then
// `moreOperands`. `failure` is set when the command line is wrong or the folder is not there.
struct TableArguments {
    CommandLine line;
    RuleTable table = RuleTable::Snmp;
    ProjectFiles files;
    std::optional<CliOutcome> failure;
};
TableArguments readTableArguments(const QString& command, const QStringList& arguments, const QStringList& moreOperands,
                                  const QStringList& valueOptions = {});

// A command that failed: "kalidor-cli: MESSAGE" on standard error, after `earlier` (its warnings).
CliOutcome commandError(const QString& message, int exitCode = CliExit::Error, const QString& earlier = QString());

// A JSON document as kalidor-cli prints it: indented, every control character inside its strings
// written as a \u escape.
QString jsonOutput(const QJsonObject& object);

// "1 row", "24 rows".
QString rowsText(qsizetype count);

// The error of a project folder that is not there, exit code 2.
CliOutcome noProjectFolder(const QString& projectFolder);

} // namespace kalidor
