#include "maintenance/DatabaseMaintenance.h"

#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/PasswordStore.h"
#include "db/ServerAddress.h"
#include "db/SharedDataSets.h"
#include "db/SqlDialect.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryFile>
#include <QUuid>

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

namespace {

// The server's dump into target, a new file, given its name only when complete.
bool dumpServerTo(const ServerAddress &address, const QString &target, QString *error)
{
    if (QFileInfo::exists(target)) {
        if (error)
            *error = QStringLiteral("Файл %1 уже существует").arg(shown(target));
        return false;
    }
    QString why;
    const QString part = reservePart(target, &why);
    bool ok = !part.isEmpty();
    if (ok) {
        ok = prompter().withProgress(QStringLiteral("Копирование базы данных с сервера…"),
                                     [&](const Prompter::ProgressReport &report) {
                                         // A connection of its own: the work may run in another thread.
                                         const QString name = QStringLiteral("tarvelin_dump_")
                                                              + QUuid::createUuid().toString(QUuid::WithoutBraces);
                                         bool done = false;
                                         {
                                             const QSqlDatabase db = Database::addServerConnection(name, address);
                                             done = SqlDialect::backupTo(db, part, &why, report);
                                         }
                                         QSqlDatabase::removeDatabase(name);
                                         return done;
                                     });
        if (ok) {
            ok = QFile::rename(part, target);
            if (!ok)
                why = QStringLiteral("Файл %1 уже существует").arg(shown(target));
        }
        if (!ok)
            QFile::remove(part);
    }
    if (!ok && error)
        *error = why;
    return ok;
}

} // namespace

bool copyTo(const QString &target, QString *error)
{
    if (onServer())
        return dumpServerTo(serverAddress(), target, error);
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
    // A server's copy is its dump, which only the server's pg_restore reads back.
    const bool server = onServer();
    const QString base = server ? serverAddress().database : QFileInfo(AppState::instance().FilePath).completeBaseName();
    const QString extension = server ? QStringLiteral(".backup") : QStringLiteral(".sqlite");
    const QString suggested = QDir::current().filePath(
        base + QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + extension);
    QString target = prompter().saveFileName(QStringLiteral("Сохранение копии базы данных."), suggested,
                                             server ? QStringLiteral("Копия базы данных на сервере (*.backup);;Все файлы (*)")
                                                    : QStringLiteral("База данных (*.sqlite);;Все файлы (*)"));
    if (target.isEmpty()) {
        prompter().message(QStringLiteral("Создание резервной копии прервано!"));
        return false;
    }
    if (QFileInfo(target).suffix().isEmpty())
        target += extension;
    target = QFileInfo(target).absoluteFilePath();
    QString error;
    if (!copyTo(target, &error)) {
        if (server)
            prompter().failure(QStringLiteral("Неудача! Копия базы данных с сервера не создана."), error);
        else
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

bool onServer() { return Database::main().isOpen() && SqlDialect::isServer(Database::main()); }

ServerAddress serverAddress()
{
    const QSqlDatabase db = Database::main();
    ServerAddress a;
    a.host = db.hostName();
    a.port = db.port() > 0 ? db.port() : ServerAddress::DefaultPort;
    a.database = db.databaseName();
    a.user = db.userName();
    a.password = db.password();
    return a;
}

QString serverProblemText(const ServerAddress &address, const QString &error, int problem)
{
    // The database was reached and is not fit: the program's own sentence
    // in error says why, and the prompter adds it.
    const QString headline = QStringLiteral("Не удалось открыть базу данных на сервере.");
    if (static_cast<Database::Problem>(problem) != Database::Problem::Other
        && static_cast<Database::Problem>(problem) != Database::Problem::None)
        return headline;
    const QString said = error.toLower();
    auto has = [&](const char *words) { return said.contains(QLatin1String(words)); };
    QString why;
    if (has("password authentication failed") || has("no password supplied") || has("authentication failed")
        || (has("role \"") && has("does not exist")))
        why = QStringLiteral("Сервер не принял имя пользователя «%1» или пароль. Проверьте их и повторите.")
                  .arg(address.user);
    else if (has("database \"") && has("does not exist"))
        why = QStringLiteral("На сервере нет базы данных «%1». Проверьте её название.").arg(address.database);
    else if (has("permission denied") || has("not permitted to log in") || has("no pg_hba.conf entry"))
        why = QStringLiteral("Сервер не разрешает пользователю «%1» подключаться к базе данных «%2». "
                             "Обратитесь к администратору сервера.")
                  .arg(address.user, address.database);
    else if (has("could not connect") || has("connection refused") || has("could not translate host name")
             || has("timeout expired") || has("no such file or directory") || has("network is unreachable")
             || has("connection to server"))
        why = QStringLiteral("Сервер баз данных %1 недоступен. Проверьте имя сервера, порт и подключение к сети.")
                  .arg(address.host.isEmpty() ? QStringLiteral("на этом компьютере") : address.host);
    else
        why = QStringLiteral("Сервер сообщил об ошибке.");
    return headline + QLatin1Char(' ') + why;
}

bool openServer(const ServerAddress &address, bool remember, QString *error, int *problem)
{
    Database::Problem found = Database::Problem::None;
    const bool opened = Database::openServer(MainConnection, address, error, &found);
    if (problem)
        *problem = static_cast<int>(found);
    if (!opened)
        return false;
    AppState::instance().FilePath = PasswordStore::keyOf(address);
    QString why;
    if (!PasswordStore::keep(address, remember, &why))
        prompter().failure(remember ? QStringLiteral("Пароль не сохранён: хранилище паролей рабочего стола его не приняло. "
                                                     "При следующем подключении введите пароль снова.")
                                    : QStringLiteral("Сохранённый пароль не удалён из хранилища паролей рабочего стола."),
                           why, ErrorCaption);
    return true;
}

bool switchToServer(const ServerAddress &address, bool remember, SharedDataSets *sets)
{
    if (sets)
        sets->close();
    QString error;
    int problem = 0;
    const bool ok = openServer(address, remember, &error, &problem);
    AppState &state = AppState::instance();
    if (ok) {
        if (!state.demo) {
            AppSettings settings;
            settings.setPath(state.FilePath);
            settings.sync();
        }
    } else {
        prompter().failure(serverProblemText(address, error, problem), error, ErrorCaption);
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
    if (onServer()) {
        // In place, beside the other seats' work: nothing to copy first.
        QString why;
        const QSqlDatabase db = Database::main();
        r.ok = SqlDialect::compact(db, &why) == SqlDialect::CompactResult::Done;
        if (!r.ok)
            r.error = why;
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
    const bool server = onServer();
    const Compaction r = compact(sets);
    if (r.ok && server)
        prompter().message(ServerCompactionText, QString(), Prompter::Icon::Information);
    else if (r.ok)
        prompter().message(compactionMessage(r.before, r.after), QString(), Prompter::Icon::Information);
    else if (server)
        prompter().failure(QStringLiteral("Обслуживание базы данных на сервере не выполнено. Данные не изменены."),
                           r.error, ErrorCaption);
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
