#include "maintenance/UpdateCheck.h"

#include "common/AppSettings.h"
#include "maintenance/Connectivity.h"
#include "maintenance/TextDecoding.h"
#include "maintenance/Version.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// The version file is one short line; a change log is a page of text. Anything
// much larger is not what we asked for.
constexpr qint64 VersionLimit = 4 * 1024;
constexpr qint64 ChangeLogLimit = 1024 * 1024;
constexpr int TimeoutMs = 20000;
} // namespace

UpdateCheck::UpdateCheck(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_info(MakerInfo::load())
{
}

UpdateCheck::~UpdateCheck() { abort(); }

QString UpdateCheck::installedVersion()
{
    return AppSettings().value(QStringLiteral("ProgrammVersion"), QStringLiteral("false"));
}

QString UpdateCheck::firstLine(const QByteArray &body)
{
    QString text = TextDecoding::decode(body);
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    if (end >= 0)
        text.truncate(end);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text.left(80);
}

bool UpdateCheck::startBackground()
{
    if (!m_info.hasUpdateAddress() || !Connectivity::mayBeOnline())
        return false;
    get(m_info.versionFileUrl(), VersionLimit, [this](bool ok, const QByteArray &body, const QString &) {
        if (ok) {
            const QString line = firstLine(body);
            if (Version::isNewer(line.trimmed(), installedVersion()))
                emit updateAvailable(line);
        }
        emit finished();
    });
    return true;
}

bool UpdateCheck::startFull()
{
    if (!m_info.hasUpdateAddress() || !Connectivity::mayBeOnline())
        return false;
    get(m_info.versionFileUrl(), VersionLimit, [this](bool ok, const QByteArray &body, const QString &why) {
        // The whole body is the version: a line break after it makes it unreadable.
        const QString published = TextDecoding::decode(body);
        if (!ok || !Version::parse(published)) {
            emit failed(ok ? QStringLiteral("номер версии на сервере обновлений не удалось прочитать") : why);
            emit finished();
            return;
        }
        emit publishedVersion(published);
        if (!Version::isNewer(published, installedVersion())) {
            emit upToDate();
            emit finished();
            return;
        }
        get(m_info.changeLogUrl(), ChangeLogLimit, [this](bool logRead, const QByteArray &log, const QString &logWhy) {
            if (logRead) {
                emit changeLog(TextDecoding::decode(log));
                emit newVersion();
            } else {
                emit failed(QStringLiteral("список изменений не получен: ") + logWhy);
            }
            emit finished();
        });
    });
    return true;
}

void UpdateCheck::abort()
{
    if (QNetworkReply *r = m_reply.data()) {
        m_reply.clear();
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void UpdateCheck::get(const QUrl &url, qint64 limit, Done done)
{
    abort();
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Tarvelin/%1").arg(QLatin1String(AppSettings::ProgramVersion)));
    QNetworkReply *reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply, limit](qint64 received, qint64 total) {
        if (received > limit || total > limit) {
            reply->abort();
            return;
        }
        emit progress(received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        if (m_reply == reply)
            m_reply.clear();
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && (status == 0 || status == 200);
        QString why;
        if (!ok) {
            if (status != 0 && status != 200)
                why = QStringLiteral("сервер обновлений ответил ошибкой %1").arg(status);
            else if (reply->error() == QNetworkReply::OperationCanceledError)
                why = QStringLiteral("ответ сервера обновлений слишком велик или не пришёл вовремя");
            else if (reply->error() == QNetworkReply::TimeoutError)
                why = QStringLiteral("сервер обновлений не ответил вовремя");
            else
                why = QStringLiteral("нет связи с сервером обновлений");
        }
        done(ok, ok ? reply->readAll() : QByteArray(), why);
    });
}
