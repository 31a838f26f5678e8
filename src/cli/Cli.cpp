#include "cli/Cli.h"

namespace kalidor {

namespace {

const QString Usage = QStringLiteral("Usage: kalidor-cli COMMAND [ARGUMENTS]\n"
                                     "\n"
                                     "Works on Kalidor projects without the graphical program.\n"
                                     "\n"
                                     "Options:\n"
                                     "  -h, --help   Show this help and exit.\n");

} // namespace

CliOutcome runCli(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return {CliExit::Error, QString(), Usage};
    const QString& command = arguments.first();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help"))
        return {CliExit::Ok, Usage, QString()};
    return {CliExit::Error, QString(), QStringLiteral("kalidor-cli: unknown command '%1'\n\n").arg(command) + Usage};
}

} // namespace kalidor
