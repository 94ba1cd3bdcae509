#pragma once

#include "maintenance/MakerInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Asks the maker's server whether a newer version is published. Everything
// is asynchronous on the caller's thread; nothing is written to disk.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    explicit UpdateCheck(QObject *parent = nullptr);
    ~UpdateCheck() override;

    void setMakerInfo(const MakerInfo &info) { m_info = info; }
    const MakerInfo &makerInfo() const { return m_info; }

    // The version written at every start ("ProgrammVersion"); "false" when absent.
    static QString installedVersion();
    // First line of the version file as the background check reads it (at most 80 characters).
    static QString firstLine(const QByteArray &body);

    // The silent check at start: false (and no request) when no update
    // address is configured or the system reports no network. Emits updateAvailable only for a newer version; every
    // failure ends quietly. finished() follows in every case once started.
    bool startBackground();

    // The update window's check: false (and no request) without an update
    // address or without network.
    // Emits publishedVersion with the whole body of the version file, then
    // either changeLog and newVersion, or upToDate. A failure stops the
    // sequence where it is, quietly.
    bool startFull();

    void abort();
    bool isRunning() const { return !m_reply.isNull(); }

signals:
    void updateAvailable(const QString &version);
    void publishedVersion(const QString &text);
    void changeLog(const QString &text);
    void newVersion();
    void upToDate();
    void progress(qint64 received, qint64 total);
    // The full check could not be made; why is a lower-case Russian phrase
    // ("нет связи с сервером обновлений"). finished() follows.
    void failed(const QString &why);
    void finished();

private:
    // why: empty when ok, else what went wrong, for the user.
    using Done = std::function<void(bool ok, const QByteArray &body, const QString &why)>;
    void get(const QUrl &url, qint64 limit, Done done);

    QNetworkAccessManager *m_network;
    MakerInfo m_info;
    QPointer<QNetworkReply> m_reply;
};
