#pragma once

#include "cli/Cli.h"
#include "ruletables/ProjectTable.h"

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

// The table a command names ("snmp", "receive", "send"); nullopt with `usage` set otherwise.
std::optional<RuleTable> tableOperand(const QString& name, CliOutcome& usage);

// "1 row", "24 rows".
QString rowsText(qsizetype count);

// The error of a project folder that is not there, exit code 2.
CliOutcome noProjectFolder(const QString& projectFolder);

} // namespace kalidor
