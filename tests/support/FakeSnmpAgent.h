#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A hostile SNMP agent on 127.0.0.1, on a thread of its own (the test waits for kalidor-cli
// meanwhile). It reads a version-2c request and answers it with the scripted replies, encoded by
// hand in BER: each from the agent's own port or from another one, with the request's ID or
// another, naming the requested OID or another, with any type and value. In relay mode it hands
// every datagram on to a real agent and spoils the answers after the first one (their last byte),
// so that an authenticated answer no longer passes its digest. It records the PDU tag of each
// request (0xA0 Get, 0xA3 Set, ...).
class FakeSnmpAgent {
public:
    struct Reply {
        bool fromOtherPort = false;
        std::int64_t requestIdDelta = 0;
        QByteArray oid;   // BER content of the OID; empty: the request's own
        std::uint8_t tag; // the value's BER tag: 0x02 INTEGER, 0x04 OCTET STRING, 0x42 Gauge32, 0x46 Counter64 ...
        QByteArray value; // the value's BER content
    };

    FakeSnmpAgent()
    {
        m_agent = udpSocket(&port);
        m_other = udpSocket(nullptr);
        m_relay = udpSocket(nullptr);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeSnmpAgent()
    {
        m_stop = true;
        m_thread.join();
        for (const int socket : {m_agent, m_other, m_relay})
            ::close(socket);
    }

    // The answers to every request from now on.
    void script(const QList<Reply>& replies)
    {
        const QMutexLocker lock(&m_mutex);
        m_replies = replies;
        m_relayTo = 0;
        startCounting();
    }
    // Relays to a real agent at `agentPort`, spoiling its answers after the first one.
    void relay(std::uint16_t agentPort)
    {
        const QMutexLocker lock(&m_mutex);
        m_relayTo = agentPort;
        m_relayed = 0;
        startCounting();
    }
    // Sends the test's own datagram to the agent. Datagrams on loopback queue in the order they were
    // sent, so once markerTaken() all sent before it were taken: received() then counts them, the
    // marker included.
    void sendMarker()
    {
        sockaddr_in agent{};
        agent.sin_family = AF_INET;
        agent.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        agent.sin_port = htons(port);
        ::sendto(m_other, Marker, sizeof(Marker) - 1, 0, reinterpret_cast<const sockaddr*>(&agent), sizeof(agent));
    }
    bool markerTaken() const { return m_markerTaken; }
    // Datagrams the agent's port took since the last script() or relay().
    int received() const { return m_received; }

    QList<std::uint8_t> requestTags()
    {
        const QMutexLocker lock(&m_mutex);
        return m_requestTags;
    }

    // BER pieces.
    static QByteArray tlv(std::uint8_t tag, const QByteArray& content)
    {
        QByteArray out(1, char(tag));
        const qsizetype size = content.size();
        if (size < 0x80) {
            out.append(char(size));
        } else {
            out.append(char(0x82));
            out.append(char(size >> 8));
            out.append(char(size & 0xFF));
        }
        return out + content;
    }
    // A two's complement integer in the fewest bytes.
    static QByteArray integer(std::int64_t value)
    {
        QByteArray bytes;
        for (int i = 7; i >= 0; --i)
            bytes.append(char((std::uint64_t(value) >> (8 * i)) & 0xFF));
        while (bytes.size() > 1 &&
               ((bytes[0] == 0 && !(bytes[1] & 0x80)) || (bytes[0] == char(0xFF) && (bytes[1] & 0x80))))
            bytes.remove(0, 1);
        return bytes;
    }
    // An unsigned number as BER does: with a leading zero when its top bit is set.
    static QByteArray unsignedInteger(std::uint64_t value)
    {
        QByteArray bytes;
        for (int i = 7; i >= 0; --i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
        while (bytes.size() > 1 && bytes[0] == 0)
            bytes.remove(0, 1);
        if (bytes[0] & 0x80)
            bytes.prepend('\0');
        return bytes;
    }
    static QByteArray oid(const QList<std::uint32_t>& numbers)
    {
        QByteArray out(1, char(numbers.at(0) * 40 + numbers.at(1)));
        for (qsizetype i = 2; i < numbers.size(); ++i) {
            QByteArray part(1, char(numbers[i] & 0x7F));
            for (std::uint32_t rest = numbers[i] >> 7; rest; rest >>= 7)
                part.prepend(char(0x80 | (rest & 0x7F)));
            out += part;
        }
        return out;
    }

    std::uint16_t port = 0;

private:
    // A new script or relay counts its own requests (under m_mutex).
    void startCounting()
    {
        m_requestTags.clear();
        m_received = 0;
        m_markerTaken = false;
    }
    static int udpSocket(std::uint16_t* boundPort)
    {
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        if (boundPort)
            *boundPort = ntohs(address.sin_port);
        return socket;
    }

    // One TLV at `at`: its tag and content; false when the bytes end first.
    static bool readTlv(const QByteArray& data, qsizetype& at, std::uint8_t& tag, QByteArray& content)
    {
        if (at + 2 > data.size())
            return false;
        tag = std::uint8_t(data[at]);
        qsizetype size = std::uint8_t(data[at + 1]);
        at += 2;
        if (size & 0x80) {
            const int bytes = int(size & 0x7F);
            size = 0;
            for (int i = 0; i < bytes && at < data.size(); ++i)
                size = (size << 8) | std::uint8_t(data[at++]);
        }
        if (at + size > data.size())
            return false;
        content = data.mid(at, size);
        at += size;
        return true;
    }

    // The request's community, PDU tag, request ID and first OID; false when it is none.
    static bool parseRequest(const QByteArray& datagram, QByteArray& community, std::uint8_t& pduTag,
                             std::int64_t& requestId, QByteArray& requestOid)
    {
        qsizetype at = 0;
        std::uint8_t tag = 0;
        QByteArray message;
        if (!readTlv(datagram, at, tag, message) || tag != 0x30)
            return false;
        at = 0;
        QByteArray version, pdu;
        if (!readTlv(message, at, tag, version) || !readTlv(message, at, tag, community) ||
            !readTlv(message, at, pduTag, pdu))
            return false;
        at = 0;
        QByteArray id, status, index, list;
        if (!readTlv(pdu, at, tag, id) || !readTlv(pdu, at, tag, status) || !readTlv(pdu, at, tag, index) ||
            !readTlv(pdu, at, tag, list))
            return false;
        requestId = 0;
        for (const char byte : id)
            requestId = (requestId << 8) | std::uint8_t(byte);
        at = 0;
        QByteArray binding;
        if (!readTlv(list, at, tag, binding))
            return false;
        at = 0;
        return readTlv(binding, at, tag, requestOid);
    }

    void answer(const QByteArray& datagram, const sockaddr_in& client)
    {
        QByteArray community, requestOid;
        std::uint8_t pduTag = 0;
        std::int64_t requestId = 0;
        if (!parseRequest(datagram, community, pduTag, requestId, requestOid))
            return;
        QList<Reply> replies;
        {
            const QMutexLocker lock(&m_mutex);
            m_requestTags.append(pduTag);
            replies = m_replies;
        }
        for (const Reply& reply : replies) {
            const QByteArray binding =
                tlv(0x30, tlv(0x06, reply.oid.isEmpty() ? requestOid : reply.oid) + tlv(reply.tag, reply.value));
            const QByteArray pdu = tlv(0xA2, tlv(0x02, integer(requestId + reply.requestIdDelta)) +
                                                 tlv(0x02, integer(0)) + tlv(0x02, integer(0)) + tlv(0x30, binding));
            const QByteArray message = tlv(0x30, tlv(0x02, integer(1)) + tlv(0x04, community) + pdu);
            ::sendto(reply.fromOtherPort ? m_other : m_agent, message.constData(), size_t(message.size()), 0,
                     reinterpret_cast<const sockaddr*>(&client), sizeof(client));
        }
    }

    void serve()
    {
        sockaddr_in client{};
        while (!m_stop) {
            pollfd sockets[2] = {{m_agent, POLLIN, 0}, {m_relay, POLLIN, 0}};
            if (::poll(sockets, 2, 50) <= 0)
                continue;
            char buffer[65536];
            if (sockets[0].revents & POLLIN) {
                socklen_t length = sizeof(client);
                const ssize_t size =
                    ::recvfrom(m_agent, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&client), &length);
                if (size <= 0)
                    continue;
                const QByteArray datagram(buffer, size);
                ++m_received;
                if (datagram == Marker) {
                    m_markerTaken = true;
                    continue;
                }
                std::uint16_t relayTo = 0;
                {
                    const QMutexLocker lock(&m_mutex);
                    relayTo = m_relayTo;
                }
                if (!relayTo) {
                    answer(datagram, client);
                    continue;
                }
                sockaddr_in agent{};
                agent.sin_family = AF_INET;
                agent.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                agent.sin_port = htons(relayTo);
                ::sendto(m_relay, buffer, size_t(size), 0, reinterpret_cast<const sockaddr*>(&agent), sizeof(agent));
            }
            if (sockets[1].revents & POLLIN) {
                const ssize_t size = ::recv(m_relay, buffer, sizeof(buffer), 0);
                if (size <= 0)
                    continue;
                {
                    const QMutexLocker lock(&m_mutex);
                    if (m_relayed++ > 0)
                        buffer[size - 1] = char(buffer[size - 1] ^ 0x5A);
                }
                ::sendto(m_agent, buffer, size_t(size), 0, reinterpret_cast<const sockaddr*>(&client), sizeof(client));
            }
        }
    }

    int m_agent = -1;
    int m_other = -1;
    int m_relay = -1;
    static constexpr char Marker[] = "the test's own datagram";
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_received = 0;
    std::atomic<bool> m_markerTaken = false;
    QMutex m_mutex;
    QList<Reply> m_replies;
    QList<std::uint8_t> m_requestTags;
    std::uint16_t m_relayTo = 0;
    int m_relayed = 0;
    std::thread m_thread;
};
