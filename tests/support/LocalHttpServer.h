#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A web server on 127.0.0.1 for the update check: every request gets the scripted answer, or none
// at all when `silent` is set; with `endless`, the answer's body then never ends: `endlessChunk`
// follows every `endlessPeriodMs` until the client goes or `endlessLimit` bytes were sent (the
// test's own bound). It records the requests it got and counts the connections that closed.
class LocalHttpServer : public QTcpServer {
public:
    LocalHttpServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_pending[socket] += socket->readAll();
                    if (!m_pending[socket].contains("\r\n\r\n"))
                        return;
                    requests.append(m_pending.take(socket));
                    if (silent)
                        return;
                    socket->write(response);
                    if (endlessChunk.isEmpty()) {
                        socket->disconnectFromHost();
                        return;
                    }
                    auto* timer = new QTimer(socket);
                    connect(timer, &QTimer::timeout, socket, [this, socket, timer] {
                        if (socket->state() != QAbstractSocket::ConnectedState || sentEndless >= endlessLimit) {
                            timer->stop();
                            socket->abort();
                            return;
                        }
                        // Only as fast as the client reads, as a real server on a slow line.
                        if (socket->bytesToWrite() < 1024 * 1024) {
                            socket->write(endlessChunk);
                            sentEndless += endlessChunk.size();
                        }
                    });
                    timer->start(endlessPeriodMs);
                });
                connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    ++closedConnections;
                    socket->deleteLater();
                });
            }
        });
    }

    QUrl site() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort())); }

    // An answer with status 200 and `body`.
    void answer(const QByteArray& body, const QByteArray& status = "200 OK", const QByteArray& headers = "")
    {
        response = "HTTP/1.0 " + status +
                   "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" +
                   headers + "\r\n" + body;
    }

    // Headers of a 200 answer without length, for an endless body.
    void answerEndlessly(const QByteArray& chunk, int periodMs)
    {
        response = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";
        endlessChunk = chunk;
        endlessPeriodMs = periodMs;
    }

    QByteArray response;
    bool silent = false;
    QByteArray endlessChunk;
    int endlessPeriodMs = 0;
    qint64 endlessLimit = 64 * 1024 * 1024;
    qint64 sentEndless = 0;
    QList<QByteArray> requests;
    int closedConnections = 0; // by either side

private:
    QHash<QTcpSocket*, QByteArray> m_pending;
};
