#pragma once

#include "cli/Cli.h"

#include <optional>

namespace kalidor {

// kalidor-cli compile PROJECT_FOLDER [--output FILE]
CliOutcome runCompile(const QStringList& arguments);
// kalidor-cli check PROJECT_FOLDER
CliOutcome runCheck(const QStringList& arguments);
// kalidor-cli map PROJECT_FOLDER [--json]
CliOutcome runMap(const QStringList& arguments);
// kalidor-cli dump IMAGE_FILE [--json]
CliOutcome runDump(const QStringList& arguments);
// kalidor-cli ping ADDRESS
CliOutcome runPing(const QStringList& arguments);
// kalidor-cli texts --template | --check FILE
CliOutcome runTexts(const QStringList& arguments);

// A usage error of one command: the message, then the program's usage, exit code 2.
CliOutcome usageError(const QString& message);

// The arguments of a command taking one file or folder and `--json` ("--" ends the options).
struct OperandArguments {
    QString operand;
    bool json = false;
    std::optional<CliOutcome> usage; // set when the command line is wrong
};
OperandArguments readOperandAndJson(const QString& command, const QStringList& arguments,
                                    const QString& missingOperand);

// The error of a project folder that is not there, exit code 2.
CliOutcome noProjectFolder(const QString& projectFolder);

} // namespace kalidor
