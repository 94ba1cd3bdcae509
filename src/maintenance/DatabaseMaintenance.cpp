#include "maintenance/DatabaseMaintenance.h"

#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/SharedDataSets.h"
#include "db/SqlDialect.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace DatabaseMaintenance {

namespace {

const QString ErrorCaption = QStringLiteral("Ошибка!");
const QString MainConnection = QLatin1String(Database::MainConnection);
const QString Stamp = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

void removeWithJournal(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// A backup of `base` in the backup folder: base_2025-03-05_14-30-00.sqlite
// (or base_2025-03-05.sqlite, the form the backup dialog suggests, or
// base-2025-03-05.sqlite, the automatic copy of the day).
QRegularExpression backupPattern(const QString &base)
{
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(base)
                              + QStringLiteral("[_-]\\d{4}-\\d{2}-\\d{2}(_\\d{2}-\\d{2}-\\d{2}(_\\d+)?)?\\.sqlite$"));
}

} // namespace

QString backupFolder() { return DataFolder::path(QStringLiteral("backup")); }

QString reservePart(const QString &target, QString *error)
{
    const QFileInfo t(target);
    QTemporaryFile f(t.absoluteFilePath() + QStringLiteral(".part-XXXXXX"));
    f.setAutoRemove(false);
    if (!f.open()) {
        if (error)
            *error = f.errorString();
        return QString();
    }
    return f.fileName();
}

int removeStaleParts(const QString &folder, const QDateTime &now)
{
    // Exactly the names this program gives, today's and those of earlier
    // versions ("x.part-AbC123.sqlite", "x.compact-AbC123.sqlite"), so that
    // nothing of the user's is touched.
    static const QRegularExpression ours(QStringLiteral(
        "^(.+\\.sqlite\\.part-[A-Za-z0-9]{6}|.+\\.(part|compact)-[A-Za-z0-9]{6}\\.sqlite)(-journal)?$"));
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &f : files) {
        if (!ours.match(f.fileName()).hasMatch() || f.lastModified().secsTo(now) < 24 * 3600)
            continue;
        if (QFile::remove(f.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

bool copyFile(const QString &source, const QString &target, QString *error,
              const std::function<void(int, int)> &progress)
{
    const QFileInfo t(target);
    if (t.exists()) {
        if (error)
            *error = QStringLiteral("Файл %1 уже существует").arg(shown(target));
        return false;
    }
    // Copy into a new file beside the target and give it the name at the end:
    // no half-written backup is ever left under the chosen name.
    const QString part = reservePart(target, error);
    if (part.isEmpty())
        return false;
    bool ok = false;
    {
        Database::Scratch from(source, true);
        ok = from.isOpen(error) && SqlDialect::backupTo(from.db(), part, error, progress);
    }
    if (ok) {
        QFile::setPermissions(part, QFile::permissions(source));
        // rename refuses an existing name, also one that appeared meanwhile.
        ok = QFile::rename(part, t.absoluteFilePath());
        if (!ok && error)
            *error = QStringLiteral("Файл %1 уже существует").arg(shown(target));
    }
    if (!ok)
        removeWithJournal(part);
    return ok;
}

bool copyTo(const QString &target, QString *error)
{
    const QString source = AppState::instance().FilePath;
    if (source.isEmpty() || !Database::main().isOpen()) {
        if (error)
            *error = QStringLiteral("Нет открытой базы данных");
        return false;
    }
    QString why;
    const bool ok = prompter().withProgress(QStringLiteral("Копирование базы данных…"),
                                            [&](const Prompter::ProgressReport &report) {
                                                return copyFile(source, target, &why, report);
                                            });
    if (!ok && error)
        *error = why;
    return ok;
}

bool backupCopy()
{
    const QString suggested =
        QDir::current().filePath(QFileInfo(AppState::instance().FilePath).completeBaseName() + QLatin1Char('_')
                                 + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".sqlite"));
    QString target = prompter().saveFileName(QStringLiteral("Сохранение копии базы данных."), suggested,
                                             QStringLiteral("База данных (*.sqlite);;Все файлы (*)"));
    if (target.isEmpty()) {
        prompter().message(QStringLiteral("Создание резервной копии прервано!"));
        return false;
    }
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".sqlite");
    target = QFileInfo(target).absoluteFilePath();
    QString error;
    if (!copyTo(target, &error)) {
        prompter().message(QStringLiteral("Неудача!"), QString(), Prompter::Icon::Warning);
        return false;
    }
    prompter().message(QStringLiteral("Файл успешно скопирован! Имя файла : ") + shown(target), QString(),
                       Prompter::Icon::Information);
    return true;
}

bool switchTo(const QString &path, SharedDataSets *sets)
{
    // The sets read from the connection that is about to be replaced.
    if (sets)
        sets->close();
    QString error;
    Database::Problem problem = Database::Problem::None;
    // The window checks soundness in the background once the sets are open.
    const bool ok = Database::open(MainConnection, path, Database::Kind::Main, &error, &problem,
                                   Database::Soundness::CheckLater);
    AppState &state = AppState::instance();
    if (ok) {
        state.FilePath = QFileInfo(path).absoluteFilePath();
        if (!state.demo) {
            AppSettings settings;
            settings.setPath(state.FilePath);
            settings.sync();
        }
    } else {
        prompter().failure(QStringLiteral("Не удалось открыть базу данных. Файл не изменён."), error, ErrorCaption);
    }
    if (sets && Database::main().isOpen())
        for (const QString &e : sets->open())
            prompter().failure(QStringLiteral("Не удалось прочитать справочники из базы данных."), e, ErrorCaption);
    return ok;
}

Compaction compact(SharedDataSets *sets)
{
    Compaction r;
    const QString path = AppState::instance().FilePath;
    if (path.isEmpty() || !Database::main().isOpen()) {
        r.error = QStringLiteral("Нет открытой базы данных");
        return r;
    }
    // A way back whatever happens next.
    if (!QDir().mkpath(backupFolder())) {
        r.error = QStringLiteral("Не удалось создать папку %1").arg(shown(backupFolder()));
        return r;
    }
    const QString stem = QDir(backupFolder()).filePath(QFileInfo(path).completeBaseName() + QLatin1Char('_')
                                                       + QDateTime::currentDateTime().toString(Stamp));
    QString backup = stem + QStringLiteral(".sqlite");
    for (int n = 2; QFileInfo::exists(backup); ++n)
        backup = stem + QStringLiteral("_%1.sqlite").arg(n);
    QString why;
    if (!prompter().withProgress(QStringLiteral("Резервная копия перед сжатием…"),
                                 [&](const Prompter::ProgressReport &report) {
                                     return copyFile(path, backup, &why, report);
                                 })) {
        r.error = QStringLiteral("резервная копия не создана (%1)").arg(why);
        return r;
    }
    r.backup = backup;
    r.before = QFileInfo(path).size();

    // Open statements of the sets would make the engine refuse.
    if (sets)
        sets->close();
    // On a connection of its own in another thread: the window keeps
    // painting while a large register is compacted.
    SqlDialect::CompactResult result = SqlDialect::CompactResult::Failed;
    prompter().withProgress(QStringLiteral("Сжатие базы данных…"), [&](const Prompter::ProgressReport &) {
        Database::Scratch db(path);
        result = db.isOpen(&r.error) ? SqlDialect::compact(db.db(), &r.error) : SqlDialect::CompactResult::Failed;
        return result == SqlDialect::CompactResult::Done;
    });
    r.ok = result == SqlDialect::CompactResult::Done;
    r.busy = result == SqlDialect::CompactResult::Busy;
    if (r.busy)
        r.error = BusyText;
    r.after = r.ok ? QFileInfo(path).size() : r.before;
    if (sets)
        r.reopenErrors = sets->open();
    return r;
}

QString compactionMessage(qint64 before, qint64 after)
{
    return QStringLiteral("Сжатие базы прошло успешно! Размер исходного файла = %1 Кб. Размер сжатого файла = %2 Кб. "
                          "Сжато %3 байт")
        .arg(before / 1024)
        .arg(after / 1024)
        .arg(before - after);
}

bool compactWithMessage(SharedDataSets *sets)
{
    const Compaction r = compact(sets);
    if (r.ok)
        prompter().message(compactionMessage(r.before, r.after), QString(), Prompter::Icon::Information);
    else if (r.busy)
        prompter().message(BusyText, ErrorCaption, Prompter::Icon::Warning);
    else
        prompter().failure(QStringLiteral("Сжатие базы данных не выполнено. Исходный файл не изменён."), r.error,
                           ErrorCaption);
    for (const QString &e : r.reopenErrors)
        prompter().failure(QStringLiteral("Не удалось прочитать справочники из базы данных."), e, ErrorCaption);
    return r.ok;
}

bool check(const QString &path, QString *error)
{
    Database::Scratch db(path);
    return db.isOpen(error) && SqlDialect::integrityCheck(db.db(), error);
}

bool quickCheck(const QString &path, QString *problem)
{
    Database::Scratch db(path, true);
    QString error;
    if (db.isOpen(&error) && SqlDialect::quickCheck(db.db(), &error))
        return true;
    if (problem)
        *problem = QStringLiteral("База данных %1 повреждена: %2").arg(shown(QFileInfo(path).absoluteFilePath()), error);
    return false;
}

bool handleDamage(const QString &path, const QString &problem, SharedDataSets *sets)
{
    if (sets)
        sets->close();
    const bool restored = offerRestore(path, problem);
    if (sets && Database::main().isOpen())
        for (const QString &e : sets->open())
            prompter().failure(QStringLiteral("Не удалось прочитать справочники из базы данных."), e, ErrorCaption);
    return restored;
}

QString latestBackup(const QString &path)
{
    const QRegularExpression pattern = backupPattern(QFileInfo(path).completeBaseName());
    const QFileInfoList files = QDir(backupFolder()).entryInfoList(QDir::Files, QDir::Time);
    for (const QFileInfo &f : files) {
        if (!pattern.match(f.fileName()).hasMatch() || f.absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            continue;
        QString ignored;
        if (!Database::verify(f.absoluteFilePath(), Database::Kind::Main, &ignored))
            continue;
        Database::Scratch db(f.absoluteFilePath(), true);
        if (db.isOpen() && SqlDialect::quickCheck(db.db()))
            return f.absoluteFilePath();
    }
    return QString();
}

bool restore(const QString &path, const QString &backup, QString *error)
{
    if (!QDir().mkpath(backupFolder())) {
        if (error)
            *error = QStringLiteral("Не удалось создать папку %1").arg(shown(backupFolder()));
        return false;
    }
    // The damaged file is kept as it is: someone may want to look into it.
    const QString kept = QDir(backupFolder()).filePath(QFileInfo(path).completeBaseName() + QStringLiteral("_damaged_")
                                                       + QDateTime::currentDateTime().toString(Stamp)
                                                       + QStringLiteral(".sqlite"));
    if (!QFile::copy(path, kept)) {
        if (error)
            *error = QStringLiteral("Не удалось сохранить копию повреждённого файла в %1").arg(shown(kept));
        return false;
    }
    Database::Scratch db(path);
    if (!db.isOpen(error) || !SqlDialect::restoreFrom(db.db(), backup, error))
        return false;
    return SqlDialect::quickCheck(db.db(), error);
}

bool offerRestore(const QString &path, const QString &problem)
{
    const QString backup = latestBackup(path);
    if (backup.isEmpty()) {
        prompter().message(problem + QStringLiteral("\n\nРезервных копий этой базы данных в папке %1 нет.")
                                         .arg(shown(backupFolder())),
                           ErrorCaption, Prompter::Icon::Critical);
        return false;
    }
    const QString when = QFileInfo(backup).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    if (!prompter().question(problem
                                 + QStringLiteral("\n\nВосстановить базу данных из последней резервной копии %1 (%2)? "
                                                  "Изменения, сделанные после этой копии, будут потеряны; "
                                                  "повреждённый файл сохранится в папке резервных копий.")
                                       .arg(shown(backup), when),
                             QStringLiteral("База данных повреждена")))
        return false;
    QString error;
    if (!restore(path, backup, &error)) {
        prompter().failure(QStringLiteral("База данных не восстановлена. Резервная копия не изменена."), error,
                           ErrorCaption);
        return false;
    }
    prompter().message(QStringLiteral("База данных восстановлена из резервной копии %1.").arg(shown(backup)),
                       QString(), Prompter::Icon::Information);
    return true;
}

} // namespace DatabaseMaintenance
