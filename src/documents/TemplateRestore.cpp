#include "documents/TemplateRestore.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace TemplateRestore {

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QString backupName(const QString &path, const QDateTime &now)
{
    const QFileInfo fi(path);
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    QString candidate = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName()
                        + QStringLiteral(" (до восстановления %1)").arg(stamp) + suffix;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName()
                    + QStringLiteral(" (до восстановления %1, %2)").arg(stamp).arg(n) + suffix;
    return candidate;
}

Result restore(const QString &resourceRoot, const QString &dataRoot, const QDateTime &now)
{
    Result r;
    QDirIterator it(resourceRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir::cleanPath(dataRoot + QLatin1Char('/') + source.mid(resourceRoot.size()));
        const QByteArray delivered = contents(source);
        if (QFileInfo::exists(target)) {
            if (contents(target) == delivered) {
                ++r.unchanged;
                continue;
            }
            const QString backup = backupName(target, now);
            if (!QFile::copy(target, backup)) {
                r.error = QStringLiteral("Не удалось сохранить копию файла %1").arg(QDir::toNativeSeparators(target));
                return r;
            }
            r.backups << backup;
        } else if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            r.error = QStringLiteral("Не удалось создать папку %1").arg(QFileInfo(target).absolutePath());
            return r;
        }
        // Write beside and swap so a failure never leaves a half-written template.
        const QString part = target + QStringLiteral(".restore");
        QFile out(part);
        if (!out.open(QIODevice::WriteOnly) || out.write(delivered) != delivered.size() || !out.flush()) {
            out.remove();
            r.error = QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(target));
            return r;
        }
        out.close();
        std::error_code ec;
        std::filesystem::rename(part.toStdU16String(), target.toStdU16String(), ec);
        if (ec) {
            QFile::remove(part);
            r.error = QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(target));
            return r;
        }
        ++r.restored;
    }
    return r;
}

bool restoreWithQuestion()
{
    const QString caption = QStringLiteral("Восстановить шаблоны");
    if (!prompter().question(QStringLiteral("Восстановить файлы-шаблоны к первоначальному виду?\n"
                                            "Изменённые вами шаблоны будут сохранены рядом с ними "
                                            "с датой в имени файла."),
                             caption))
        return false;
    const Result r = restore(DataFolder::deliveredTemplates(), DataFolder::root(), QDateTime::currentDateTime());
    if (!r.error.isEmpty()) {
        prompter().message(r.error, caption, Prompter::Icon::Warning);
        return false;
    }
    QString text = QStringLiteral("Восстановлено файлов: %1.").arg(r.restored);
    if (!r.backups.isEmpty())
        text += QStringLiteral("\nСохранено копий изменённых файлов: %1.").arg(r.backups.size());
    prompter().message(text, caption, Prompter::Icon::Information);
    return true;
}

} // namespace TemplateRestore
