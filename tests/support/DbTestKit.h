#pragma once

#include "db/Database.h"
#include "db/ServerAddress.h"
#include "db/Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// Database helpers of the tests, on the program's own Sql layer. Tests bind
// positionally ("?" in order), which reads best in a fixture; the statement
// is turned into named placeholders before it reaches Sql.
namespace DbTestKit {

struct Named
{
    QString statement;
    Sql::Params params;
};

// Each "?" outside quotes becomes ":bN" with binds[N-1] under "bN";
// nullopt when the count of marks and of binds differ.
std::optional<Named> named(const QString &sql, const QVariantList &binds);

// First column of the first row; an invalid value when there is none or the
// statement fails (the driver's text goes to the log).
QVariant value(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
bool exec(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
// The new row's key, 0 on failure.
qint64 insert(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});

// A writable copy of a new database of the kind at path. The new database
// is made once per test program: creating it is the slow part.
bool copyPristine(Database::Kind kind, const QString &path);

// The engine of the run: TARVELIN_TEST_ENGINE=postgresql puts each test's
// main database on the server that TARVELIN_TEST_PG names; SQLite otherwise.
bool onServer();

// The server of the run, from TARVELIN_TEST_PG; nullopt (with the reason
// logged) when it is not set or not a server address.
std::optional<ServerAddress> testServer();

// A new database on the test server holding the schema and reference data,
// copied from a template made once per test program; its address goes to
// address. False (the reason logged) when the server refuses.
bool createServerCopy(ServerAddress *address);

// An empty new database on the test server.
bool createEmptyServerDatabase(ServerAddress *address);

// Drops a database made above; other connections to it are ended.
bool dropServerDatabase(const ServerAddress &address);

// Makes every `event` (INSERT, UPDATE or DELETE) on table fail with message,
// on either engine: a trigger named name, for rows where condition (an SQL
// expression on NEW or OLD, empty for all) holds. For tests of
// all-or-nothing saves.
bool refuse(const QSqlDatabase &db, const QString &name, const QString &table, const QString &event,
    const QString &message, const QString &condition = QString());

// Takes away a refusal that refuse() made on table.
bool allow(const QSqlDatabase &db, const QString &name, const QString &table);

} // namespace DbTestKit
