#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

namespace kalidor {

// An ICMP echo facility: sends one echo request at a time and tells how it ended. Between send()
// and the notification the event loop runs, so windows keep painting.
class IcmpEcho : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Sends one echo request to `host` (a dotted IPv4 address or a host name) carrying `payload`,
    // and waits at most `timeoutMs` for the answer. Exactly one `replied` follows, later, from the
    // event loop. A host that cannot be resolved or a request that cannot be sent gives an error
    // at once, and no notification.
    virtual Status send(const QString& host, const QByteArray& payload, int timeoutMs) = 0;

signals:
    // The answer's payload bytes; 0 when nothing arrived within the time-out.
    void replied(int bytes);
};

// The ways this system may send an echo.
enum class EchoMethod {
    DatagramSocket, // an ICMP datagram socket, where the system grants one to this user
    RawSocket,      // a raw ICMP socket: administrator rights
    PingProgram,    // the system's `ping` program, installed with the rights it needs
};

// The echo of `method`, or nullptr when this user or system does not offer it.
std::unique_ptr<IcmpEcho> makeEcho(EchoMethod method);

// The first method this user and system offer, in the order above. Never null: without any of
// them, every send fails with a message that says so.
std::unique_ptr<IcmpEcho> makeSystemEcho();

// The largest payload one echo carries; a longer one is cut.
constexpr int MaxEchoPayload = 1024 - 8;

} // namespace kalidor
