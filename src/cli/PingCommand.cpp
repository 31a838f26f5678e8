/*
 * Checks whether one device address answers ICMP echo requests. ReachabilityTest sends through the
 * system echo, waits by letting events run, and reads elapsed time from a QElapsedTimer started
 * just before the test, then reports whether the host answered and after how many attempts.
 */
#include "cli/Commands.h"

#include "deviceupdate/ReachabilityTest.h"
#include "lang/TextTable.h"

#include <QElapsedTimer>

namespace kalidor {

CliOutcome runPing(const QStringList& arguments)
{
    // Any option-like first argument is refused, since ping takes no options.
    if (arguments.size() != 1 || arguments.first().startsWith(u'-'))
        return usageError(QStringLiteral("ping needs exactly one device address"));
    const QString host = arguments.first();
    const std::unique_ptr<IcmpEcho> echo = makeSystemEcho();
    QElapsedTimer clock;
    clock.start();
    ReachabilityTest test(
        *echo, [] { letEventsRunFor(10); }, [&clock] { return clock.elapsed(); });
    const PingOutcome outcome = test.sendPing(host);
    const TextTable texts;
    if (outcome.reachable)
        return {CliExit::Ok, QStringLiteral("%1 answers (%2 attempts)\n").arg(host).arg(outcome.attempts), QString()};
    if (!outcome.error.isEmpty())
        return commandError(outcome.error);
    // No error text but no answer: exit code 1, with a message picked from the text table by
    // outcome.ping_res and the number of attempts.
    return {CliExit::Failed, QString(),
            QStringLiteral("kalidor-cli: %1: %2 (%3 attempts)\n")
                .arg(host, texts.text(outcome.ping_res == 2 ? 1036 : 1037))
                .arg(outcome.attempts)};
}

} // namespace kalidor
