#include "deviceupdate/ReachabilityTest.h"

#include <QEventLoop>
#include <QTimer>

namespace kalidor {

namespace {

// An echo facility must notify within its time-out; one that does not is taken as silent after
// this margin, so the test can never hang.
constexpr int NotificationMarginMs = 600;

} // namespace

void letEventsRunFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

ReachabilityTest::ReachabilityTest(IcmpEcho& echo, std::function<void()> waitStep, std::function<qint64()> clockMs)
    : m_echo(echo)
    , m_waitStep(std::move(waitStep))
    , m_clockMs(std::move(clockMs))
{}

PingOutcome ReachabilityTest::sendPing(const QString& host)
{
    PingOutcome outcome;
    bool notified = false;
    const QMetaObject::Connection connection = QObject::connect(&m_echo, &IcmpEcho::replied, [&](int bytes) {
        outcome.ping_res = bytes > 0 ? 1 : 2;
        notified = true;
    });
    const qint64 start = m_clockMs();
    int replies = 0;
    do {
        const qint64 attemptStart = m_clockMs();
        notified = false;
        ++outcome.attempts;
        // The payload is the address text, as the device expects it.
        const Status sent = m_echo.send(host, host.toLatin1(), AttemptMs);
        if (!sent) {
            outcome.error = sent.error();
            break;
        }
        // Each attempt waits for its own notification, which arrives within the 400 ms time-out.
        while (!notified && m_clockMs() - attemptStart <= AttemptMs + NotificationMarginMs)
            m_waitStep();
        if (!notified)
            outcome.ping_res = 2;
        if (outcome.ping_res == 1)
            ++replies;
    } while (replies < RepliesNeeded && m_clockMs() - start <= OverallMs);
    QObject::disconnect(connection);
    outcome.reachable = outcome.error.isEmpty() && outcome.ping_res == 1;
    return outcome;
}

} // namespace kalidor
