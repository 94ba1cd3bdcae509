#include "maintenance/MakerInfo.h"

#include "common/DataFolder.h"

#include <QSettings>

namespace {

QUrl webAddress(const QSettings &ini, const QString &key, const QUrl &fallback)
{
    const QUrl url(ini.value(key).toString().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return fallback;
    return url;
}

QString text(const QSettings &ini, const QString &key, const QString &fallback)
{
    const QString v = ini.value(key).toString().trimmed();
    return v.isEmpty() ? fallback : v;
}

QUrl inFolder(QUrl base, const char *file)
{
    // The base names a folder whether or not it was written with a final slash.
    QString path = base.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    base.setPath(path);
    return base.resolved(QUrl(QString::fromLatin1(file)));
}

} // namespace

MakerInfo MakerInfo::defaults() { return MakerInfo(); }

MakerInfo MakerInfo::load() { return load(DataFolder::configIni()); }

MakerInfo MakerInfo::load(const QString &iniPath)
{
    MakerInfo m = defaults();
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(Section));
    m.updateBase = webAddress(ini, QStringLiteral("UpdateUrl"), m.updateBase);
    m.updatePage = webAddress(ini, QStringLiteral("UpdatePage"), m.updatePage);
    m.videoPage = webAddress(ini, QStringLiteral("VideoPage"), m.videoPage);
    m.homePage = webAddress(ini, QStringLiteral("HomePage"), m.homePage);
    m.videoChannel = webAddress(ini, QStringLiteral("VideoChannel"), m.videoChannel);
    m.email = text(ini, QStringLiteral("Email"), m.email);
    m.phone = text(ini, QStringLiteral("Phone"), m.phone);
    m.sourcePage = webAddress(ini, QStringLiteral("SourcePage"), m.sourcePage);
    return m;
}

QUrl MakerInfo::versionFileUrl() const { return hasUpdateAddress() ? inFolder(updateBase, VersionFile) : QUrl(); }

QUrl MakerInfo::changeLogUrl() const { return hasUpdateAddress() ? inFolder(updateBase, ChangeLogFile) : QUrl(); }
