#include "common/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_root;
}

QString DataFolder::defaultRoot()
{
    const QString env = qEnvironmentVariable("TARVELIN_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir::cleanPath(base + QStringLiteral("/tarvelin"));
}

QString DataFolder::root()
{
    if (g_root.isEmpty())
        g_root = defaultRoot();
    return g_root;
}

void DataFolder::setRoot(const QString &root) { g_root = QDir::cleanPath(QDir(root).absolutePath()); }

QString DataFolder::path(const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return QDir::cleanPath(root() + QLatin1Char('/') + rel);
}

QString DataFolder::tempDir() { return path(QStringLiteral("temp")); }
QString DataFolder::photoDir() { return path(QStringLiteral("photo")); }
QString DataFolder::configIni() { return path(QStringLiteral("config.ini")); }
QString DataFolder::addressDatabase() { return path(QStringLiteral("adress.sqlite")); }
QString DataFolder::defaultMainDatabase() { return path(QStringLiteral("autoschool.sqlite")); }

QString DataFolder::deliveredTemplates(const QString &programFolder)
{
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("/../share/tarvelin/templates"));
    return !programFolder.isEmpty() && QFileInfo(installed).isDir() ? installed : QStringLiteral(":/templates");
}

QString DataFolder::deliveredTemplates()
{
    return deliveredTemplates(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

int DataFolder::copyDelivered(const QString &resourceRoot, const QString &dir, QString *error)
{
    int copied = 0;
    QDirIterator it(resourceRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = source.mid(resourceRoot.size());
        const QString target = QDir::cleanPath(dir + QLatin1Char('/') + relative);
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            if (error)
                *error = QStringLiteral("Не удалось создать папку %1").arg(QFileInfo(target).absolutePath());
            return -1;
        }
        if (!QFile::copy(source, target)) {
            if (error)
                *error = QStringLiteral("Не удалось скопировать файл %1").arg(target);
            return -1;
        }
        // Resource files come out read-only; the user must be able to edit templates.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner
                                          | QFileDevice::WriteUser);
        ++copied;
    }
    return copied;
}

bool DataFolder::prepare(QString *error)
{
    const QString r = root();
    for (const QString &sub : {QString(), QStringLiteral("temp"), QStringLiteral("photo")}) {
        const QString p = sub.isEmpty() ? r : path(sub);
        if (!QDir().mkpath(p)) {
            if (error)
                *error = QStringLiteral("Не удалось создать папку %1").arg(p);
            return false;
        }
    }
    if (copyDelivered(deliveredTemplates(), r, error) < 0)
        return false;
    const QString ini = configIni();
    if (!QFileInfo::exists(ini)) {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("Не удалось создать файл %1").arg(ini);
            return false;
        }
    }
    return true;
}
