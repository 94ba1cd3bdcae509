#include "students/StudentPhoto.h"

#include "common/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <filesystem>
#include <system_error>

namespace StudentPhoto {

QString safeName(const QString &text)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || forbidden.contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    while (out.contains(QLatin1String("..")))
        out.replace(QLatin1String(".."), QLatin1String("_"));
    // Windows drops trailing dots and blanks, and a leading dot hides a file.
    while (!out.isEmpty() && (out.front() == QLatin1Char('.') || out.front().isSpace()))
        out.remove(0, 1);
    while (!out.isEmpty() && (out.back() == QLatin1Char('.') || out.back().isSpace()))
        out.chop(1);
    if (out.isEmpty())
        return QStringLiteral("_");
    static const QStringList reserved{
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3")};
    if (reserved.contains(out.section(QLatin1Char('.'), 0, 0), Qt::CaseInsensitive))
        out.prepend(QLatin1Char('_'));
    return out;
}

QString groupFolder(const QString &groupNumber)
{
    return DataFolder::photoDir() + QLatin1Char('/') + safeName(groupNumber.trimmed());
}

QString filePath(const QString &groupNumber, const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    return groupFolder(groupNumber) + QLatin1Char('/') + safeName(fileName);
}

QString baseName(const QString &family, const QString &name, const QString &patronymic)
{
    return safeName(family.trimmed() + QLatin1Char('_') + name.trimmed() + QLatin1Char('_')
                    + patronymic.trimmed());
}

QString extensionFor(const QString &sourcePath)
{
    static const QStringList known{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                   QStringLiteral("bmp"), QStringLiteral("gif")};
    const QString ext = QFileInfo(sourcePath).suffix().toLower();
    return known.contains(ext) ? ext : QStringLiteral("png");
}

QString copyIn(const QString &sourcePath, const QString &groupNumber, const QString &base,
               QString *error)
{
    const QString folder = groupFolder(groupNumber);
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Не удалось создать папку %1").arg(folder);
        return QString();
    }
    const QString ext = extensionFor(sourcePath);
    const QString safeBase = safeName(base);
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? safeBase + QLatin1Char('.') + ext
                                    : QStringLiteral("%1_%2.%3").arg(safeBase).arg(n).arg(ext);
        const QString target = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(target))
            continue;
        QFile source(sourcePath);
        // QFile::copy never overwrites, so a file appearing meanwhile is safe too.
        if (source.copy(target))
            return name;
        if (QFileInfo::exists(target))
            continue;
        if (error)
            *error = source.errorString();
        return QString();
    }
    if (error)
        *error = QStringLiteral("Нет свободного имени файла в папке %1").arg(folder);
    return QString();
}

int remove(const QString &path)
{
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(path.toStdU16String()), ec);
    return ec.value();
}

QString captureCommand()
{
    QSettings ini(DataFolder::configIni(), QSettings::IniFormat);
    return ini.value(QStringLiteral("fmPriem/photo_command")).toString().trimmed();
}

QString captureFolder() { return DataFolder::path(QStringLiteral("WebCam")); }

QString capturedFile() { return captureFolder() + QStringLiteral("/temp.png"); }

} // namespace StudentPhoto
