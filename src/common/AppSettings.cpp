#include "common/AppSettings.h"

#include <QDir>
#include <QSettings>

namespace {
QString g_override;
}

AppSettings::AppSettings()
{
    if (!g_override.isEmpty())
        m_settings = std::make_unique<QSettings>(g_override, QSettings::IniFormat);
    else
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 QLatin1String(Organization));
}

AppSettings::~AppSettings() = default;

void AppSettings::setFileOverride(const QString &iniPath) { g_override = iniPath; }

QString AppSettings::path() const { return value(QStringLiteral("path")); }

void AppSettings::setPath(const QString &path) { setValue(QStringLiteral("path"), path); }

void AppSettings::writeProgramInfo(const QString &programFolder)
{
    setValue(QStringLiteral("ProgrammVersion"), QLatin1String(ProgramVersion));
    setValue(QStringLiteral("ProgrammType"), QLatin1String(ProgramType));
    QString folder = QDir::toNativeSeparators(QDir::cleanPath(programFolder));
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    setValue(QStringLiteral("ProgrammPath"), folder);
    sync();
}

QString AppSettings::value(const QString &key, const QString &defaultValue) const
{
    return m_settings->value(key, defaultValue).toString();
}

void AppSettings::setValue(const QString &key, const QString &value) { m_settings->setValue(key, value); }

void AppSettings::sync() { m_settings->sync(); }
