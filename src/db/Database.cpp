#include "db/Database.h"

#include "db/PostgresSchema.h"
#include "db/RowVersion.h"
#include "db/ServerAddress.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>


const char *const Database::MainConnection = "main";
const char *const Database::AddressConnection = "adress";

namespace {

QString resourceText(const QString &name)
{
    QFile f(QStringLiteral(":/db/sql/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString schemaFile(Database::Kind kind)
{
    return kind == Database::Kind::Main ? QStringLiteral("main_schema.sql")
                                        : QStringLiteral("address_schema.sql");
}

QString referenceFile(Database::Kind kind)
{
    return kind == Database::Kind::Main ? QStringLiteral("main_reference.sql")
                                        : QStringLiteral("address_reference.sql");
}

QString uniqueName(const char *prefix)
{
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A scratch connection that is removed when the scope ends.
class ScratchConnection
{
public:
    explicit ScratchConnection(const char *prefix) : m_name(uniqueName(prefix)) {}
    ~ScratchConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase add() { return QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name); }
    QSqlDatabase addServer(const ServerAddress &address) { return Database::addServerConnection(m_name, address); }
    const QString &name() const { return m_name; }

private:
    QString m_name;
};

// "table" or "table.column" for what expected has and actual lacks.
QStringList missingOf(const QMap<QString, QStringList> &actual, const QMap<QString, QStringList> &expected)
{
    QStringList missing;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto found = actual.constFind(it.key());
        if (found == actual.cend()) {
            missing << it.key();
            continue;
        }
        for (const QString &c : it.value())
            if (!found->contains(c))
                missing << it.key() + QLatin1Char('.') + c;
    }
    return missing;
}

// A column a later schema version added to a table of the main database.
struct AddedColumn
{
    int version; // the schema version that brought it
    QString table;
    QString column;
    QString definition;
};

QList<AddedColumn> addedColumns()
{
    QList<AddedColumn> out;
    for (const QString &table : RowVersion::tables())
        out.append({2, table, RowVersion::column(), QStringLiteral("INTEGER NOT NULL DEFAULT 0")});
    return out;
}

// What a database of schema version has to have: an older one may lack
// what its upgrade adds.
QMap<QString, QStringList> expectedAt(Database::Kind kind, int version)
{
    QMap<QString, QStringList> expected = Database::expectedColumns(kind);
    if (kind != Database::Kind::Main)
        return expected;
    for (const AddedColumn &a : addedColumns())
        if (a.version > version && expected.contains(a.table))
            expected[a.table].removeAll(a.column);
    return expected;
}

// Brings a main database of an older schema version up to this program's,
// in one transaction: the columns later versions added, then the version.
bool upgradeSchema(const QSqlDatabase &db, int version, QString *error)
{
    if (version >= Database::SchemaVersion)
        return true;
    QString err;
    Sql::Transaction tx(db);
    bool ok = tx.begun(&err);
    const QMap<QString, QStringList> actual = ok ? SqlDialect::tableColumns(db, &err) : QMap<QString, QStringList>();
    ok = ok && err.isEmpty();
    for (const AddedColumn &a : addedColumns()) {
        if (!ok)
            break;
        if (a.version <= version || actual.value(a.table).contains(a.column))
            continue;
        // Names and definitions are the program's own, never the user's.
        ok = Sql::exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(a.table, a.column, a.definition), {},
                       &err);
    }
    ok = ok && SqlDialect::setSchemaVersion(db, Database::SchemaVersion, &err);
    ok = ok && tx.commit(&err);
    if (!ok && error)
        *error = QStringLiteral("Не удалось обновить базу данных до версии схемы %1: %2")
                     .arg(QString::number(Database::SchemaVersion), err);
    return ok;
}

QString newerVersionText(int version)
{
    return QStringLiteral("База данных создана более новой версией программы (версия схемы %1).").arg(version);
}

QString unreachableText(const ServerAddress &address, const QString &why)
{
    return QStringLiteral("Не удалось подключиться к серверу баз данных %1: %2").arg(address.toString(), why);
}

} // namespace

QSqlDatabase Database::main() { return QSqlDatabase::database(QLatin1String(MainConnection), false); }

QSqlDatabase Database::address()
{
    return QSqlDatabase::database(QLatin1String(AddressConnection), false);
}

bool Database::runScript(QSqlDatabase &db, const QString &script, QString *error)
{
    QString statement;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (statement.isEmpty() && (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1String("--"))))
            continue;
        statement += line + QLatin1Char('\n');
        if (!SqlDialect::statementComplete(db, statement))
            continue;
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            if (error)
                *error = q.lastError().text() + QStringLiteral("\n") + statement.left(200);
            return false;
        }
        statement.clear();
    }
    if (!statement.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("Незавершённая инструкция SQL: ") + statement.left(200);
        return false;
    }
    return true;
}

QMap<QString, QStringList> Database::expectedColumns(Kind kind)
{
    static QMap<QString, QStringList> cache[2];
    auto &c = cache[kind == Kind::Main ? 0 : 1];
    if (c.isEmpty()) {
        ScratchConnection scratch("tarvelin_expected_");
        QSqlDatabase db = scratch.add();
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open() && runScript(db, resourceText(schemaFile(kind))))
            c = SqlDialect::tableColumns(db, nullptr);
    }
    return c;
}

bool Database::create(const QString &path, Kind kind, QString *error)
{
    const QFileInfo target(path);
    if (target.exists()) {
        if (error)
            *error = QStringLiteral("Файл %1 уже существует").arg(path);
        return false;
    }
    if (!QDir().mkpath(target.absolutePath())) {
        if (error)
            *error = QStringLiteral("Не удалось создать папку %1").arg(target.absolutePath());
        return false;
    }
    // Build beside the target and rename at the end: no half-made database.
    const QString part = target.absoluteFilePath() + QStringLiteral(".part-")
                         + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    bool ok = false;
    QString err;
    {
        ScratchConnection scratch("tarvelin_create_");
        QSqlDatabase db = scratch.add();
        db.setDatabaseName(part);
        if (!db.open()) {
            err = db.lastError().text();
        } else {
            Sql::Transaction tx(db);
            ok = tx.begun(&err);
            ok = ok && runScript(db, resourceText(schemaFile(kind)), &err);
            ok = ok && runScript(db, resourceText(referenceFile(kind)), &err);
            ok = ok && SqlDialect::setSchemaVersion(db, SchemaVersion, &err);
            ok = ok && tx.commit(&err);
            db.close();
        }
    }
    if (ok && !QFile::rename(part, target.absoluteFilePath())) {
        ok = false;
        err = QStringLiteral("Не удалось создать файл %1").arg(path);
    }
    if (!ok) {
        QFile::remove(part);
        QFile::remove(part + QStringLiteral("-journal"));
        if (error)
            *error = err;
    }
    return ok;
}

bool Database::verify(const QString &path, Kind kind, QString *error)
{
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        if (error)
            *error = QStringLiteral("Файл %1 не найден").arg(path);
        return false;
    }
    ScratchConnection scratch("tarvelin_verify_");
    QSqlDatabase db = scratch.add();
    db.setDatabaseName(fi.absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QString err;
    const QMap<QString, QStringList> actual = SqlDialect::tableColumns(db, &err);
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return false;
    }
    const int version = SqlDialect::schemaVersion(db);
    db.close();
    if (version > SchemaVersion) {
        if (error)
            *error = newerVersionText(version);
        return false;
    }
    const QStringList missing = missingOf(actual, expectedAt(kind, version));
    if (!missing.isEmpty()) {
        if (error) {
            const QString what = kind == Kind::Main ? QStringLiteral("базой данных автошколы")
                                                    : QStringLiteral("адресной базой");
            *error = QStringLiteral("Файл %1 не является %2: нет %3.")
                         .arg(QDir::toNativeSeparators(path), what,
                              missing.mid(0, 8).join(QStringLiteral(", "))
                                  + (missing.size() > 8 ? QStringLiteral(" …") : QString()));
        }
        return false;
    }
    return true;
}

bool Database::open(const QString &connection, const QString &path, Kind kind, QString *error, Problem *problem,
                    Soundness soundness)
{
    auto fail = [&](Problem why, const QString &text) {
        if (problem)
            *problem = why;
        if (error)
            *error = text;
        return false;
    };
    if (problem)
        *problem = Problem::None;
    const QFileInfo fi(path);
    if (!fi.isFile())
        return fail(Problem::Missing, QStringLiteral("Файл %1 не найден").arg(path));
    const QString absolute = fi.absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(absolute);
    {
        // A read-write connection rolls back what a crash left half-saved
        // the moment it first reads; a read-only one could not, and would
        // report the file as read-only. A foreign file is only read.
        Scratch trial(absolute);
        QString err;
        if (!trial.isOpen(&err))
            return fail(Problem::Other, err);
        const QSqlDatabase db = trial.db();
        SqlDialect::tableColumns(db, &err);
        if (!err.isEmpty() || !verify(absolute, kind, &err))
            return fail(Problem::NotOurs, err);
        // Every save would fail on such a file: say so now rather than at the first one.
        if (SqlDialect::isReadOnly(db) || !fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable())
            return fail(Problem::ReadOnly,
                        QStringLiteral("Файл базы данных %1 открыт только для чтения: нет права записи в файл или "
                                       "в его папку. Сохранять в нём изменения невозможно.")
                            .arg(shown));
        if (soundness == Soundness::CheckNow && !SqlDialect::quickCheck(db, &err))
            return fail(Problem::Damaged, QStringLiteral("База данных %1 повреждена: %2").arg(shown, err));
        if (kind == Kind::Main && !upgradeSchema(db, SqlDialect::schemaVersion(db), &err))
            return fail(Problem::Other, err);
        if (!SqlDialect::installFunctions(db, &err))
            return fail(Problem::Other, err);
    }
    close(connection);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(absolute);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return fail(Problem::Other, db.lastError().text());
    SqlDialect::configureConnection(db);
    QString err;
    if (!SqlDialect::installFunctions(db, &err))
        return fail(Problem::Other, err);
    return true;
}

Database::Scratch::Scratch(const QString &path, bool readOnly) : m_name(uniqueName("tarvelin_scratch_"))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                  : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        m_error = db.lastError().text();
    else
        SqlDialect::configureConnection(db);
}

Database::Scratch::~Scratch()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool Database::Scratch::isOpen(QString *error) const
{
    if (m_error.isEmpty())
        return true;
    if (error)
        *error = m_error;
    return false;
}

QSqlDatabase Database::Scratch::db() const { return QSqlDatabase::database(m_name, false); }

void Database::close(const QString &connection)
{
    if (!QSqlDatabase::contains(connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QSqlDatabase Database::addServerConnection(const QString &name, const ServerAddress &address)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(address.user);
    db.setPassword(address.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=tarvelin"));
    return db;
}

QString Database::serverSchemaScript(Kind kind, QString *error)
{
    return PostgresSchema::translateSchema(resourceText(schemaFile(kind)), error);
}

QString Database::serverReferenceScript(Kind kind)
{
    // Reference rows come with their keys: the key counters start after them.
    return resourceText(referenceFile(kind)) + QLatin1Char('\n')
        + PostgresSchema::sequenceResets(resourceText(schemaFile(kind)));
}

bool Database::createOnServer(const ServerAddress &address, QString *error)
{
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    ScratchConnection scratch("tarvelin_create_");
    QSqlDatabase db = scratch.addServer(address);
    if (!db.open())
        return fail(unreachableText(address, db.lastError().text()));
    SqlDialect::configureConnection(db);
    const int version = SqlDialect::schemaVersion(db);
    if (version > SchemaVersion)
        return fail(newerVersionText(version));
    QString err;
    const QMap<QString, QStringList> tables = SqlDialect::tableColumns(db, &err);
    if (!err.isEmpty())
        return fail(err);
    if (!tables.isEmpty() || version > 0) {
        const QStringList names = tables.keys();
        return fail(QStringLiteral("База данных %1 на сервере не пуста: в ней уже есть таблицы (%2). "
                                   "Базу данных автошколы можно создать только в пустой базе данных.")
                        .arg(address.database,
                             names.mid(0, 5).join(QStringLiteral(", ")) + (names.size() > 5 ? QStringLiteral(" …") : QString())));
    }
    const QString schema = serverSchemaScript(Kind::Main, &err);
    if (schema.isEmpty())
        return fail(err);
    // DDL is transactional on the server: a failure leaves the database empty.
    Sql::Transaction tx(db);
    bool ok = tx.begun(&err);
    ok = ok && runScript(db, schema, &err);
    ok = ok && runScript(db, serverReferenceScript(Kind::Main), &err);
    ok = ok && SqlDialect::setSchemaVersion(db, SchemaVersion, &err);
    ok = ok && tx.commit(&err);
    if (!ok)
        return fail(QStringLiteral("Не удалось создать базу данных автошколы на сервере: %1").arg(err));
    return true;
}

bool Database::openServer(const QString &connection, const ServerAddress &address, QString *error, Problem *problem)
{
    auto fail = [&](Problem why, const QString &text) {
        if (problem)
            *problem = why;
        if (error)
            *error = text;
        return false;
    };
    if (problem)
        *problem = Problem::None;
    {
        ScratchConnection scratch("tarvelin_trial_");
        QSqlDatabase db = scratch.addServer(address);
        if (!db.open())
            return fail(Problem::Other, unreachableText(address, db.lastError().text()));
        SqlDialect::configureConnection(db);
        QString err;
        const QMap<QString, QStringList> actual = SqlDialect::tableColumns(db, &err);
        if (!err.isEmpty())
            return fail(Problem::Other, err);
        const int version = SqlDialect::schemaVersion(db);
        if (version > SchemaVersion)
            return fail(Problem::NotOurs, newerVersionText(version));
        const QStringList missing = missingOf(actual, expectedAt(Kind::Main, version));
        if (!missing.isEmpty())
            return fail(Problem::NotOurs,
                QStringLiteral("База данных %1 на сервере не является базой данных автошколы: нет %2.")
                    .arg(address.database, missing.mid(0, 8).join(QStringLiteral(", "))
                                               + (missing.size() > 8 ? QStringLiteral(" …") : QString())));
        if (SqlDialect::isReadOnly(db))
            return fail(Problem::ReadOnly,
                QStringLiteral("База данных %1 на сервере открыта только для чтения: нет права записи. "
                               "Сохранять в ней изменения невозможно.")
                    .arg(address.database));
        if (!SqlDialect::quickCheck(db, &err))
            return fail(Problem::Damaged,
                QStringLiteral("База данных %1 на сервере повреждена: %2").arg(address.database, err));
        if (!upgradeSchema(db, version, &err))
            return fail(Problem::Other, err);
    }
    close(connection);
    QSqlDatabase db = addServerConnection(connection, address);
    if (!db.open())
        return fail(Problem::Other, unreachableText(address, db.lastError().text()));
    SqlDialect::configureConnection(db);
    return true;
}
