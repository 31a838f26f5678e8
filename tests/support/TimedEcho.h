#pragma once

#include "deviceupdate/IcmpEcho.h"

#include <QList>
#include <QTimer>

// An echo for window tests: each attempt's reply comes from a script (payload bytes, 0 silent)
// after a short real delay, through the event loop as the system's echo delivers it.
class TimedEcho : public kalidor::IcmpEcho {
public:
    kalidor::Status send(const QString& host, const QByteArray& payload, int) override
    {
        hosts.append(host);
        if (unresolvable)
            return kalidor::Status::failure(QStringLiteral("Cannot resolve the address ") + host);
        const int bytes = replies.isEmpty() ? 0 : replies.takeFirst();
        QTimer::singleShot(delayMs, this, [this, bytes] { emit replied(bytes); });
        Q_UNUSED(payload);
        return kalidor::Status::success();
    }

    QList<int> replies;
    bool unresolvable = false;
    int delayMs = 5;
    QStringList hosts;
};
