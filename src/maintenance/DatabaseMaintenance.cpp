#include "maintenance/DatabaseMaintenance.h"

#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/SharedDataSets.h"
#include "db/SqlDialect.h"
#include "maintenance/FileReplace.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryFile>
#include <QUuid>

namespace DatabaseMaintenance {

namespace {

const QString ErrorCaption = QStringLiteral("Ошибка!");
const QString MainConnection = QLatin1String(Database::MainConnection);

// An empty, uniquely named file beside `near`: created atomically, so two
// commands can never pick the same name.
QString reserveSibling(const QFileInfo &near, const QString &tag, QString *error)
{
    QTemporaryFile f(near.absolutePath() + QLatin1Char('/') + near.completeBaseName() + QLatin1Char('.')
                     + tag + QStringLiteral("-XXXXXX.sqlite"));
    f.setAutoRemove(false);
    if (!f.open()) {
        if (error)
            *error = f.errorString();
        return QString();
    }
    return f.fileName();
}

void removeWithJournal(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// The copy must be a sound database of this program before it may replace anything.
bool checkCopy(const QString &path, QString *error)
{
    const QString name = QStringLiteral("tarvelin_check_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QString problems;
            ok = SqlDialect::integrityCheck(db, &problems);
            if (!ok)
                *error = QStringLiteral("Проверка сжатой копии не пройдена: ") + problems;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok && Database::verify(path, Database::Kind::Main, error);
}

QStringList reopen(const QString &path, SharedDataSets *sets)
{
    QStringList errors;
    QString error;
    if (!Database::open(MainConnection, path, Database::Kind::Main, &error))
        errors << error;
    else if (sets)
        errors << sets->open();
    return errors;
}

} // namespace

bool copyTo(const QString &target, QString *error)
{
    const QFileInfo t(target);
    if (t.exists()) {
        if (error)
            *error = QStringLiteral("Файл %1 уже существует").arg(QDir::toNativeSeparators(target));
        return false;
    }
    const QSqlDatabase db = Database::main();
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("Нет открытой базы данных");
        return false;
    }
    // Copy into a new file beside the target and give it the name at the end:
    // no half-written backup is ever left under the chosen name.
    const QString part = reserveSibling(t, QStringLiteral("part"), error);
    if (part.isEmpty())
        return false;
    bool ok = SqlDialect::backupTo(db, part, error);
    if (ok) {
        QFile::setPermissions(part, QFile::permissions(db.databaseName()));
        // rename refuses an existing name, also one that appeared meanwhile.
        ok = QFile::rename(part, t.absoluteFilePath());
        if (!ok && error)
            *error = QStringLiteral("Файл %1 уже существует").arg(QDir::toNativeSeparators(target));
    }
    if (!ok)
        removeWithJournal(part);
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
    prompter().message(QStringLiteral("Файл успешно скопирован! Имя файла : ") + QDir::toNativeSeparators(target),
                       QString(), Prompter::Icon::Information);
    return true;
}

bool switchTo(const QString &path, SharedDataSets *sets)
{
    // The sets read from the connection that is about to be replaced.
    if (sets)
        sets->close();
    QString error;
    const bool ok = Database::open(MainConnection, path, Database::Kind::Main, &error);
    AppState &state = AppState::instance();
    if (ok) {
        state.FilePath = QFileInfo(path).absoluteFilePath();
        if (!state.demo) {
            AppSettings settings;
            settings.setPath(state.FilePath);
            settings.sync();
        }
    } else {
        prompter().message(error, ErrorCaption, Prompter::Icon::Warning);
    }
    if (sets && Database::main().isOpen())
        for (const QString &e : sets->open())
            prompter().message(e, ErrorCaption, Prompter::Icon::Warning);
    return ok;
}

Compaction compact(SharedDataSets *sets) { return compact(sets, replaceFileAtomically); }

Compaction compact(SharedDataSets *sets, const ReplaceFile &replace)
{
    Compaction r;
    const QString path = AppState::instance().FilePath;
    if (path.isEmpty() || !Database::main().isOpen()) {
        r.error = QStringLiteral("Нет открытой базы данных");
        return r;
    }
    const QFileInfo original(path);
    r.before = original.size();
    const QString copy = reserveSibling(original, QStringLiteral("compact"), &r.error);
    if (copy.isEmpty())
        return r;

    // Open statements would make SQLite refuse the vacuum.
    if (sets)
        sets->close();
    bool ok = false;
    ok = SqlDialect::compactInto(Database::main(), copy, &r.error);
    Database::close(MainConnection);

    if (ok)
        ok = checkCopy(copy, &r.error);
    if (ok) {
        r.after = QFileInfo(copy).size();
        QFile::setPermissions(copy, QFile::permissions(path));
        ok = replace(copy, path, &r.error);
        if (!ok && r.error.isEmpty())
            r.error = QStringLiteral("Не удалось заменить файл базы данных");
    }
    if (!ok)
        removeWithJournal(copy);
    r.ok = ok;
    r.reopenErrors = reopen(path, sets);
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

bool compactWithMessage(SharedDataSets *sets) { return compactWithMessage(sets, replaceFileAtomically); }

bool compactWithMessage(SharedDataSets *sets, const ReplaceFile &replace)
{
    const Compaction r = compact(sets, replace);
    if (r.ok)
        prompter().message(compactionMessage(r.before, r.after), QString(), Prompter::Icon::Information);
    else
        prompter().message(QStringLiteral("Сжатие базы данных не выполнено: %1\nИсходный файл не изменён.").arg(r.error),
                           ErrorCaption, Prompter::Icon::Warning);
    for (const QString &e : r.reopenErrors)
        prompter().message(e, ErrorCaption, Prompter::Icon::Warning);
    return r.ok;
}

} // namespace DatabaseMaintenance
