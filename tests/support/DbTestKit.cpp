/*
 * Turns the tests' positional statements into named ones for the Sql layer, and provides the
 * databases the tests run on. These are SQLite files copied from a pristine file made once, or
 * server databases cloned from a template made once. Server work goes through one admin connection
 * opened on first use, and adminRun runs each CREATE or DROP DATABASE, retrying while the server
 * still sees the template in use. The template's name lives in a static, and the post routine
 * registered when the template is first made drops it with FORCE when the application shuts down.
 */
#include "DbTestKit.h"

#include "db/SqlDialect.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

namespace DbTestKit {

// Example: "UPDATE t SET a = ? WHERE n = 'x?'" with binds {5} gives "UPDATE t SET a = :b1 WHERE n
// = 'x?'" and params {b1: 5}; the mark inside the quotes is copied unchanged.
std::optional<Named> named(const QString &sql, const QVariantList &binds)
{
    Named out;
    out.statement.reserve(sql.size() + 3 * binds.size());
    QChar quote; // the quote we are inside, null outside
    qsizetype marks = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar(); // a doubled quote closes and reopens: same result
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            const QString name = QStringLiteral("b%1").arg(++marks);
            // With fewer binds than marks this stores an invalid value, but the count check below
            // then rejects the whole statement.
            out.params.insert(name, binds.value(marks - 1));
            out.statement += u':' + name;
            continue;
        }
        out.statement += c;
    }
    if (marks != binds.size()) {
        qWarning("%lld values bound to a statement with %lld marks: %s", qlonglong(binds.size()),
            qlonglong(marks), qPrintable(sql));
        return std::nullopt;
    }
    return out;
}

QVariant value(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    const std::optional<Named> q = named(sql, binds);
    if (!q)
        return {};
    return Sql::value(db, q->statement, q->params).value_or(QVariant());
}

bool exec(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    const std::optional<Named> q = named(sql, binds);
    return q && Sql::exec(db, q->statement, q->params);
}

qint64 insert(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    const std::optional<Named> q = named(sql, binds);
    return q ? Sql::insert(db, q->statement, q->params) : 0;
}

bool copyPristine(Database::Kind kind, const QString &path)
{
    // Statics keep the temporary folder and its pristine files until the program ends, so each
    // kind is created at most once per run.
    static QTemporaryDir dir;
    static const QString main = dir.path() + QStringLiteral("/main.sqlite");
    static const QString address = dir.path() + QStringLiteral("/adress.sqlite");
    const QString &pristine = kind == Database::Kind::Main ? main : address;
    if (!QFile::exists(pristine)) {
        QString err;
        if (!Database::create(pristine, kind, &err)) {
            qWarning("cannot create a test database: %s", qPrintable(err));
            return false;
        }
    }
    // QFile::copy does not overwrite, so path must not exist yet; the permissions leave the copy
    // readable and writable by its owner.
    return QFile::copy(pristine, path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

namespace {

const char *const AdminConnection = "tarvelin_test_admin";

// Database names are made here from a fixed prefix and hex digits only, so
// they can stand in the statement, quoted.
QString newDatabaseName(const char *prefix)
{
    return QString::fromLatin1(prefix)
        + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

QSqlDatabase admin()
{
    // Once registered, the connection is reused; QSqlDatabase::database reopens it if it is
    // closed.
    if (QSqlDatabase::contains(QLatin1String(AdminConnection)))
        return QSqlDatabase::database(QLatin1String(AdminConnection));
    const std::optional<ServerAddress> server = testServer();
    if (!server)
        return {};
    QSqlDatabase db = Database::addServerConnection(QLatin1String(AdminConnection), *server);
    // A connection that fails to open is still returned, and adminRun checks isOpen before using
    // it.
    if (!db.open())
        qWarning("cannot reach the test server %s: %s", qPrintable(server->toString()),
            qPrintable(db.lastError().text()));
    return db;
}

bool adminRun(const QString &statement)
{
    QSqlDatabase db = admin();
    if (!db.isOpen())
        return false;
    // The server ends a connection a moment after the client closed it; a
    // template still seen in use is tried again.
    QString last;
    // At most 40 tries 50 ms apart, about two seconds in all; any other error ends the loop at
    // once.
    for (int attempt = 0; attempt < 40; ++attempt) {
        QSqlQuery q(db);
        if (q.exec(statement))
            return true;
        last = q.lastError().text();
        if (!last.contains(QLatin1String("being accessed by other users")))
            break;
        QThread::msleep(50);
    }
    qWarning("%s: %s", qPrintable(statement), qPrintable(last));
    return false;
}

ServerAddress withDatabase(const QString &name)
{
    // Dereferenced without a check: both callers return early when testServer() is empty.
    ServerAddress a = *testServer();
    a.database = name;
    return a;
}

QString &templateName()
{
    static QString name;
    return name;
}

void dropTemplate()
{
    // Clearing the name and closing the admin connection afterwards leaves no server state behind
    // when the application ends.
    if (!templateName().isEmpty())
        adminRun(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(templateName()));
    templateName().clear();
    Database::close(QLatin1String(AdminConnection));
}

} // namespace

bool onServer()
{
    return qEnvironmentVariable("TARVELIN_TEST_ENGINE") == QLatin1String("postgresql");
}

std::optional<ServerAddress> testServer()
{
    const QString text = qEnvironmentVariable("TARVELIN_TEST_PG");
    if (text.isEmpty()) {
        qWarning("TARVELIN_TEST_PG is not set: no test server (scripts/test starts one)");
        return std::nullopt;
    }
    QString err;
    std::optional<ServerAddress> a = ServerAddress::parse(text, &err);
    if (!a)
        qWarning("TARVELIN_TEST_PG: %s", qPrintable(err));
    return a;
}

bool createEmptyServerDatabase(ServerAddress *address)
{
    if (!testServer())
        return false;
    const QString name = newDatabaseName("tarvelin_t_");
    if (!adminRun(QStringLiteral("CREATE DATABASE \"%1\"").arg(name)))
        return false;
    *address = withDatabase(name);
    return true;
}

bool createServerCopy(ServerAddress *address)
{
    if (!testServer())
        return false;
    if (templateName().isEmpty()) {
        ServerAddress pristine;
        if (!createEmptyServerDatabase(&pristine))
            return false;
        templateName() = pristine.database;
        // Registered before the schema is built, so even a half-made template is dropped when the
        // application shuts down.
        qAddPostRoutine(dropTemplate);
        QString err;
        if (!Database::createOnServer(pristine, &err)) {
            qWarning("cannot create the test database on the server: %s", qPrintable(err));
            return false;
        }
    }
    const QString name = newDatabaseName("tarvelin_t_");
    // Each copy clones the template, so the schema is built only once per test program.
    if (!adminRun(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(name, templateName())))
        return false;
    *address = withDatabase(name);
    return true;
}

bool refuse(const QSqlDatabase &db, const QString &name, const QString &table, const QString &event,
    const QString &message, const QString &condition)
{
    // Single quotes in the message are doubled because it is pasted into a quoted SQL literal:
    // it's becomes it''s.
    const QString text = QString(message).replace(QLatin1Char('\''), QStringLiteral("''"));
    if (!SqlDialect::isServer(db)) {
        return Sql::exec(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                                 .arg(name, event, table,
                                     condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition, text));
    }
    // The server needs a trigger function, named after the trigger plus _refuse; a trigger no_del
    // gets no_del_refuse(), which allow() drops again.
    return Sql::exec(db, QStringLiteral("CREATE FUNCTION %1_refuse() RETURNS trigger LANGUAGE plpgsql AS"
                                        " $$ BEGIN RAISE EXCEPTION '%2'; END $$").arg(name, text))
        && Sql::exec(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 EXECUTE FUNCTION %1_refuse()")
                             .arg(name, event, table,
                                 condition.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(condition)));
}

bool allow(const QSqlDatabase &db, const QString &name, const QString &table)
{
    if (!SqlDialect::isServer(db))
        return Sql::exec(db, QStringLiteral("DROP TRIGGER %1").arg(name));
    return Sql::exec(db, QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table))
        && Sql::exec(db, QStringLiteral("DROP FUNCTION %1_refuse()").arg(name));
}

bool dropServerDatabase(const ServerAddress &address)
{
    return adminRun(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(address.database));
}

} // namespace DbTestKit
