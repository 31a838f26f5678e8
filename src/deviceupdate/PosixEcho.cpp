// ICMP echo on POSIX systems: an unprivileged ICMP datagram socket, a raw socket, or the `ping`
// program, in that order of preference.
// Windows counterpart: WindowsEcho.cpp (to be written, with IcmpSendEcho2 of iphlpapi); until then
// a Windows build has UnsupportedEcho.cpp.
#include "deviceupdate/IcmpEcho.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kalidor {

namespace {

// The ICMP message types of an echo request and an echo reply, and the size of the header before
// the payload: type, code, checksum, identifier and sequence.
constexpr std::uint8_t EchoRequest = 8;
constexpr std::uint8_t EchoReply = 0;
constexpr int IcmpHeaderSize = 8;

// Resolves to the first IPv4 address getaddrinfo lists; any failure gives a message with the
// resolver's reason.
Result<sockaddr_in> resolveIPv4(const QString& host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const int failed = getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found);
    if (failed != 0 || !found)
        return Result<sockaddr_in>::failure(QStringLiteral("Cannot resolve the address %1: %2")
                                                .arg(host, QString::fromLocal8Bit(gai_strerror(failed))));
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof(address));
    freeaddrinfo(found);
    return Result<sockaddr_in>::success(address);
}

// Adds the bytes as 16-bit words, first byte high, padding an odd last byte with a zero low byte.
// It then folds every carry back in and returns the complement. For the bytes 08 00 the sum is
// 0x0800 and the result is 0xF7FF; a sum of 0x1FFFE folds to 0xFFFF.
std::uint16_t internetChecksum(const QByteArray& bytes)
{
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        sum += std::uint32_t(std::uint8_t(bytes[i]) << 8 | std::uint8_t(bytes[i + 1]));
    if (bytes.size() % 2)
        sum += std::uint32_t(std::uint8_t(bytes.back()) << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return std::uint16_t(~sum);
}

// Writes identifier and sequence first byte high and cuts the payload to MaxEchoPayload bytes. The
// checksum is computed while its two bytes are still zero and is written last, so any later change
// to the packet needs a new checksum.
QByteArray echoRequest(std::uint16_t identifier, std::uint16_t sequence, const QByteArray& payload)
{
    QByteArray packet(IcmpHeaderSize, '\0');
    packet[0] = char(EchoRequest);
    packet[4] = char(identifier >> 8);
    packet[5] = char(identifier & 0xFF);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xFF);
    packet += payload.left(MaxEchoPayload);
    const std::uint16_t checksum = internetChecksum(packet);
    packet[2] = char(checksum >> 8);
    packet[3] = char(checksum & 0xFF);
    return packet;
}

// Echo through an ICMP socket. A datagram socket needs no rights where the system allows it
// (net.ipv4.ping_group_range); the kernel then sets the identifier and hands it only its own
// replies. A raw socket needs administrator rights and sees every ICMP packet, its own request on
// loopback included, so replies are told apart by type, identifier and sequence.
class SocketEcho : public IcmpEcho {
public:
    // Opened nonblocking, so readReplies can drain the socket until recv has nothing more; nullptr
    // when the system refuses this kind of socket to this user.
    static std::unique_ptr<SocketEcho> open(bool raw)
    {
        const int fd = ::socket(AF_INET, (raw ? SOCK_RAW : SOCK_DGRAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0)
            return nullptr;
        return std::unique_ptr<SocketEcho>(new SocketEcho(fd, raw));
    }

    ~SocketEcho() override { ::close(m_fd); }

    // A host that cannot be resolved fails before any state changes. A request still waiting is
    // first ended with 0, so each successful send is followed by exactly one replied. The new
    // sequence then makes a late answer to the old request fail the match in readReplies.
    Status send(const QString& host, const QByteArray& payload, int timeoutMs) override
    {
        const Result<sockaddr_in> address = resolveIPv4(host);
        if (!address)
            return address.status();
        if (m_waiting)
            finish(0);
        // Wraps to 0 after 65535; the first request carries 1.
        ++m_sequence;
        const QByteArray packet = echoRequest(m_identifier, m_sequence, payload);
        const auto* target = reinterpret_cast<const sockaddr*>(&address.value());
        // On a failed send m_waiting is already false, so no notification follows the error.
        if (::sendto(m_fd, packet.constData(), size_t(packet.size()), 0, target, sizeof(sockaddr_in)) < 0)
            return Status::failure(QStringLiteral("Cannot send the echo to %1: %2")
                                       .arg(host, QString::fromLocal8Bit(std::strerror(errno))));
        m_waiting = true;
        m_notifier.setEnabled(true);
        m_timeout.start(timeoutMs);
        return Status::success();
    }

private:
    // The identifier mixes the process id with this object's address, cut to 16 bits; on a raw
    // socket, replies with another identifier are skipped. The notifier stays off until a request
    // is out.
    SocketEcho(int fd, bool raw)
        : m_fd(fd)
        , m_raw(raw)
        , m_identifier(std::uint16_t(::getpid() ^ reinterpret_cast<quintptr>(this)))
        , m_notifier(fd, QSocketNotifier::Read)
    {
        m_notifier.setEnabled(false);
        m_timeout.setSingleShot(true);
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readReplies(); });
        connect(&m_timeout, &QTimer::timeout, this, [this] { finish(0); });
    }

    void readReplies()
    {
        char buffer[2048];
        // Reads every queued datagram in one go. Datagrams that arrive while nothing waits, that
        // are too short, or that are not the awaited reply are read and dropped.
        for (;;) {
            const ssize_t received = ::recv(m_fd, buffer, sizeof(buffer), 0);
            if (received <= 0)
                return;
            qsizetype offset = 0;
            if (m_raw) // a raw IPv4 socket hands over the IP header too
                offset = (buffer[0] & 0x0F) * 4;
            if (received - offset < IcmpHeaderSize || !m_waiting)
                continue;
            const auto* icmp = reinterpret_cast<const std::uint8_t*>(buffer + offset);
            const std::uint16_t identifier = std::uint16_t(icmp[4] << 8 | icmp[5]);
            const std::uint16_t sequence = std::uint16_t(icmp[6] << 8 | icmp[7]);
            if (icmp[0] != EchoReply || sequence != m_sequence || (m_raw && identifier != m_identifier))
                continue;
            // The payload size: a raw datagram of 60 bytes with a 20-byte IP header gives 60 - 20
            // - 8 = 32.
            finish(int(received - offset - IcmpHeaderSize));
        }
    }

    // Clears the wait before emitting, so a slot may send the next request from within replied.
    void finish(int bytes)
    {
        m_timeout.stop();
        m_notifier.setEnabled(false);
        m_waiting = false;
        emit replied(bytes);
    }

    int m_fd;
    bool m_raw;
    std::uint16_t m_identifier;
    std::uint16_t m_sequence = 0;
    bool m_waiting = false;
    QSocketNotifier m_notifier;
    QTimer m_timeout;
};

// Echo through the system's `ping`, installed with the rights it needs, for a user who may open
// no ICMP socket. Its pattern option carries the start of the payload.
class ProcessEcho : public IcmpEcho {
public:
    // The number before "bytes from" in ping's output is taken to include the 8-byte header, so 64
    // gives 56. Output without such a line gives 0.
    explicit ProcessEcho(QString ping)
        : m_ping(std::move(ping))
    {
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] { finish(0); });
        connect(&m_process, &QProcess::finished, this, [this] {
            static const QRegularExpression reply(QStringLiteral(R"((\d+) bytes from)"));
            const QRegularExpressionMatch match =
                reply.match(QString::fromLocal8Bit(m_process.readAllStandardOutput()));
            finish(match.hasMatch() ? std::max(0, match.captured(1).toInt() - IcmpHeaderSize) : 0);
        });
    }

    ~ProcessEcho() override { stop(); }

    // Resolves first, so ping gets a dotted address. A request still waiting is ended with 0, and
    // its ping is killed, before the next one starts.
    Status send(const QString& host, const QByteArray& payload, int timeoutMs) override
    {
        const Result<sockaddr_in> address = resolveIPv4(host);
        if (!address)
            return address.status();
        if (m_waiting)
            finish(0);
        char dotted[INET_ADDRSTRLEN];
        ::inet_ntop(AF_INET, &address.value().sin_addr, dotted, sizeof(dotted));
        const QByteArray sent = payload.left(MaxEchoPayload);
        // One request, numeric output, and a wait in whole seconds rounded up, at least 1: 1500 ms
        // gives 2, 200 ms gives 1.
        QStringList arguments{QStringLiteral("-n"),
                              QStringLiteral("-c"),
                              QStringLiteral("1"),
                              QStringLiteral("-W"),
                              QString::number(std::max(1, (timeoutMs + 999) / 1000)),
                              QStringLiteral("-s"),
                              QString::number(sent.size())};
        // The pattern holds at most the first 16 payload bytes, as hex; an empty payload gives no
        // pattern.
        if (!sent.isEmpty())
            arguments << QStringLiteral("-p") << QString::fromLatin1(sent.left(16).toHex());
        arguments << QString::fromLatin1(dotted);
        m_process.start(m_ping, arguments);
        if (!m_process.waitForStarted(timeoutMs))
            return Status::failure(QStringLiteral("Cannot send the echo to %1: %2").arg(host, m_process.errorString()));
        m_waiting = true;
        m_timeout.start(timeoutMs);
        return Status::success();
    }

private:
    // Signals are blocked while the ping is killed, so its finished handler reports nothing.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.blockSignals(true);
            m_process.kill();
            m_process.waitForFinished(1000);
            m_process.blockSignals(false);
        }
    }

    // Guarded by m_waiting, so a time-out and a finished ping never both emit.
    void finish(int bytes)
    {
        if (!m_waiting)
            return;
        m_waiting = false;
        m_timeout.stop();
        stop();
        emit replied(bytes);
    }

    QString m_ping;
    QProcess m_process;
    QTimer m_timeout;
    bool m_waiting = false;
};

// Where no way to send an echo exists: says so at every send.
class UnavailableEcho : public IcmpEcho {
public:
    // Every send fails at once, so no replied ever follows.
    Status send(const QString&, const QByteArray&, int) override
    {
        return Status::failure(QStringLiteral("ICMP echo is not available: this user may open no ICMP socket and "
                                              "the system has no ping program"));
    }
};

} // namespace

std::unique_ptr<IcmpEcho> makeEcho(EchoMethod method)
{
    switch (method) {
    case EchoMethod::DatagramSocket:
        return SocketEcho::open(false);
    case EchoMethod::RawSocket:
        return SocketEcho::open(true);
    case EchoMethod::PingProgram: {
        // Empty when no ping is found on the executable search path.
        const QString ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
        if (ping.isEmpty())
            return nullptr;
        return std::make_unique<ProcessEcho>(ping);
    }
    }
    return nullptr;
}

// Tries the datagram socket, the raw socket and the ping program in turn; UnavailableEcho keeps
// the result non-null.
std::unique_ptr<IcmpEcho> makeSystemEcho()
{
    for (const EchoMethod method : {EchoMethod::DatagramSocket, EchoMethod::RawSocket, EchoMethod::PingProgram}) {
        if (auto echo = makeEcho(method))
            return echo;
    }
    return std::make_unique<UnavailableEcho>();
}

} // namespace kalidor
