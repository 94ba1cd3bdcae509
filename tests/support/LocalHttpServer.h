#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// A tiny HTTP/1.0 server on 127.0.0.1 for the update tests: serves fixed
// bodies by path and records every request it receives.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit LocalHttpServer(QObject *parent = nullptr);

    bool start();
    QUrl baseUrl() const; // http://127.0.0.1:<port>/update/

    // path below the base ("version.txt"); a path without a body answers 404.
    void serve(const QString &path, const QByteArray &body);

    QStringList requests; // paths requested, in order

private:
    void handle(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, QByteArray> m_bodies;
};
