#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A web server on 127.0.0.1 for the update check: every request gets the scripted answer, or none
// at all when `silent` is set. It records the requests it got.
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
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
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

    QByteArray response;
    bool silent = false;
    QList<QByteArray> requests;

private:
    QHash<QTcpSocket*, QByteArray> m_pending;
};
