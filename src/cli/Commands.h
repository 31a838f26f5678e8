#pragma once

#include "cli/Cli.h"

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

} // namespace kalidor
