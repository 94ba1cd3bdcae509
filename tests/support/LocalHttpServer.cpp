#include "LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { handle(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

bool LocalHttpServer::start() { return m_server.listen(QHostAddress::LocalHost, 0); }

QUrl LocalHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/update/").arg(m_server.serverPort()));
}

void LocalHttpServer::serve(const QString &path, const QByteArray &body) { m_bodies.insert(path, body); }

void LocalHttpServer::handle(QTcpSocket *socket)
{
    // Requests may arrive in pieces; answer once the header is complete.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
    QString path = first.size() > 1 ? QString::fromUtf8(first.at(1)) : QString();
    const QString prefix = QStringLiteral("/update/");
    if (path.startsWith(prefix))
        path = path.mid(prefix.size());
    requests << path;
    QByteArray response;
    if (m_bodies.contains(path)) {
        const QByteArray body = m_bodies.value(path);
        response = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                   + "\r\nConnection: close\r\n\r\n" + body;
    } else {
        response = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    socket->write(response);
    socket->disconnectFromHost();
}
