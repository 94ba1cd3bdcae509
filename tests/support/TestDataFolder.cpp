#include "TestDataFolder.h"

#include "common/AppSettings.h"
#include "common/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestDataFolder::TestDataFolder()
{
    DataFolder::setRoot(m_dir.path() + QStringLiteral("/data"));
    AppSettings::setFileOverride(settingsFile());
}

QString TestDataFolder::path(const QString &relative) const
{
    return relative.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relative;
}

QString TestDataFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return p;
}
