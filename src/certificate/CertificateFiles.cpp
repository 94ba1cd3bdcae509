#include "certificate/CertificateFiles.h"

#include "common/DataFolder.h"

#include <QDir>
#include <QFileInfo>

namespace CertificateFiles {

namespace {
const QString Folder = QStringLiteral("Свидетельство");
const QString Back = QStringLiteral("оборот");

// Characters no file system takes in a name.
QString safe(QString s)
{
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : s)
        if (bad.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return s.trimmed();
}
} // namespace

QString folder() { return DataFolder::path(Folder); }

QString backFolder() { return DataFolder::path(Folder + QLatin1Char('/') + Back); }

QStringList frontNames()
{
    QStringList names;
    const QFileInfoList files = QDir(folder()).entryInfoList(
        { QLatin1Char('*') + QLatin1String(Extension) }, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &f : files)
        names << f.completeBaseName();
    return names;
}

QString frontPath(const QString &name) { return folder() + QLatin1Char('/') + name + QLatin1String(Extension); }

QString backPath(bool landscape)
{
    return backFolder() + (landscape ? QStringLiteral("/оборот_альбомная") : QStringLiteral("/оборот_книжная"))
        + QLatin1String(Extension);
}

bool isDelivered(const QString &path)
{
    const QString rel = QDir(DataFolder::root()).relativeFilePath(QFileInfo(path).absoluteFilePath());
    if (rel.startsWith(QLatin1String("..")))
        return false;
    return QFileInfo::exists(DataFolder::deliveredTemplates() + QLatin1Char('/') + rel);
}

QString archivePdfPath(const QString &traineeName, const QString &groupNumber)
{
    return DataFolder::tempDir() + QStringLiteral("/Свидетельство ") + safe(traineeName)
        + QStringLiteral(" (группа ") + safe(groupNumber) + QStringLiteral(").pdf");
}

} // namespace CertificateFiles
