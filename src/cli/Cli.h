#pragma once

#include <QString>
#include <QStringList>

namespace kalidor {

// What one run of kalidor-cli printed and how it ended.
struct CliOutcome {
    int exitCode = 0;
    QString output; // standard output
    QString errors; // standard error
};

// Exit codes shared by every command.
namespace CliExit {
constexpr int Ok = 0;
constexpr int Failed = 1;
constexpr int Error = 2;
} // namespace CliExit

// Runs kalidor-cli with its arguments (without the program name).
CliOutcome runCli(const QStringList& arguments);

} // namespace kalidor
