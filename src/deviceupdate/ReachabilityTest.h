#pragma once

#include "deviceupdate/IcmpEcho.h"

#include <QString>

#include <functional>

namespace kalidor {

// Lets the event loop run for about `milliseconds`: windows repaint and take input meanwhile. The
// wait step of the reachability test.
void letEventsRunFor(int milliseconds);

// How the reachability test ended.
struct PingOutcome {
    bool reachable = false;
    int ping_res = 0; // the last attempt: 0 no notification, 1 a reply with data, 2 a time-out
    QString error;    // set when the echo facility failed (host unresolved, send error)
    int attempts = 0;
};

// Tests that a device answers ICMP echo as Update Device does: attempts of at most 400 ms each,
// carrying the address text, until two attempts brought a reply or 5 s have passed; the device
// passes when the last attempt brought one. Between the attempts' steps the event loop runs.
class ReachabilityTest {
public:
    static constexpr int AttemptMs = 400;
    static constexpr int OverallMs = 5000;
    static constexpr int RepliesNeeded = 2;

    // `waitStep` lets the program work for a short while (about 10 ms: processing the window's
    // events); `clockMs` is a millisecond tick count.
    ReachabilityTest(IcmpEcho& echo, std::function<void()> waitStep, std::function<qint64()> clockMs);

    PingOutcome sendPing(const QString& host);

private:
    IcmpEcho& m_echo;
    std::function<void()> m_waitStep;
    std::function<qint64()> m_clockMs;
};

} // namespace kalidor
