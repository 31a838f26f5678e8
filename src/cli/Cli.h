#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kalidor {

// What one run of kalidor-cli printed and how it ended.
struct CliOutcome {
    int exitCode = 0;
    QString output; // standard output
    QString errors; // standard error
    // Bytes for standard output as they are (an image); written instead of `output` when set.
    QByteArray binaryOutput = {};
};

// Exit codes shared by every command.
namespace CliExit {
constexpr int Ok = 0;
constexpr int Failed = 1;
constexpr int Error = 2;
} // namespace CliExit

// Runs kalidor-cli with its arguments (without the program name). Control characters in what it
// prints (other than line feeds and tabs) are shown as visible escapes such as \x1b.
CliOutcome runCli(const QStringList& arguments);

// `text` with every control character but line feed and tab written as \xNN.
QString withVisibleControls(const QString& text);

} // namespace kalidor
