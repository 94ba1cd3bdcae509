#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QSqlDatabase;

// Everything that is particular to the SQL engine lives here, so the rest of
// the program writes portable SQL. Each engine is one Engine in a file of its
// own (SqliteDialect.cpp), chosen by the connection's driver in of(); the free
// functions below are what the program calls.
namespace SqlDialect {

// Pages copied so far and in all.
using Progress = std::function<void(int done, int total)>;

enum class CompactResult { Done, Busy, Failed };

class Engine
{
public:
    virtual ~Engine() = default;

    virtual bool installFunctions(const QSqlDatabase &db, QString *error) const = 0;
    virtual void configureConnection(const QSqlDatabase &db) const = 0;
    virtual QString russianOrder() const = 0;
    virtual bool beginWrite(QSqlDatabase &db, QString *error) const = 0;
    virtual QMap<QString, QStringList> tableColumns(const QSqlDatabase &db, QString *error) const = 0;
    virtual int schemaVersion(const QSqlDatabase &db) const = 0;
    virtual bool setSchemaVersion(const QSqlDatabase &db, int version, QString *error) const = 0;
    virtual bool statementComplete(const QString &text) const = 0;
    virtual QVariant beginBulkLoad(const QSqlDatabase &db) const = 0;
    virtual void endBulkLoad(const QSqlDatabase &db, const QVariant &token) const = 0;
    virtual bool backupTo(const QSqlDatabase &db, const QString &targetPath, const Progress &progress,
                          QString *error) const = 0;
    virtual bool restoreFrom(const QSqlDatabase &db, const QString &sourcePath, QString *error) const = 0;
    virtual CompactResult compact(const QSqlDatabase &db, QString *error) const = 0;
    virtual bool integrityCheck(const QSqlDatabase &db, QString *error) const = 0;
    virtual bool quickCheck(const QSqlDatabase &db, QString *error) const = 0;
    virtual bool isReadOnly(const QSqlDatabase &db) const = 0;
    virtual QString caseInsensitiveLike() const { return QStringLiteral("LIKE"); }
    // False for a statement the engine runs only unprepared (and so without
    // bound values): the server prepares queries and changes of rows only.
    virtual bool preparable(const QString &statement) const
    {
        Q_UNUSED(statement)
        return true;
    }
    // The key column to return from an INSERT when the driver cannot tell the new key.
    virtual QString insertKeyColumn(const QSqlDatabase &db, const QString &statement) const
    {
        Q_UNUSED(db)
        Q_UNUSED(statement)
        return QString();
    }
};

// The engine of the connection.
const Engine &of(const QSqlDatabase &db);
const Engine &sqliteEngine();
const Engine &postgresEngine();

// True for a connection to a database server (PostgreSQL) rather than a file.
bool isServer(const QSqlDatabase &db);

// The operator for a LIKE that ignores letter case in every alphabet:
// "LIKE" on SQLite (with the functions above), "ILIKE" on the server.
QString caseInsensitiveLike(const QSqlDatabase &db);

// The key column an INSERT statement must return for its new key to be
// known (the server's driver cannot tell it); empty when the driver can, or
// the statement names its own RETURNING. Used only by Sql::Query.
QString insertKeyColumn(const QSqlDatabase &db, const QString &statement);

// Installs Unicode-aware LIKE, lower() and upper() and the collation
// RU_NOCASE on an open SQLite connection: SQLite's own versions fold only
// ASCII, so "иванов" would not find "Иванов".
bool installFunctions(const QSqlDatabase &db, QString *error = nullptr);

// " COLLATE RU_NOCASE" (or the engine's like) for ORDER BY on Russian names.
QString russianOrder(const QSqlDatabase &db);

// Key used by RU_NOCASE: case-folded, with ё sorted as е.
QString sortKey(const QString &text);

// SQL LIKE semantics with % and _, case-insensitive for every alphabet.
bool likeMatch(const QString &pattern, const QString &text, QChar escape = QChar());

// Online copy of an open database into a new file (the connection stays
// open), in one read transaction so that other writers wait rather than make
// it start over; progress is told after each step.
bool backupTo(const QSqlDatabase &db, const QString &targetPath, QString *error = nullptr,
              const Progress &progress = {});

// Overwrites the open database, in place and through the engine's locks,
// with the content of the database file sourcePath.
bool restoreFrom(const QSqlDatabase &db, const QString &sourcePath, QString *error = nullptr);

// Compacts the open database in place. Busy when another connection uses
// the file: then nothing has changed.
CompactResult compact(const QSqlDatabase &db, QString *error = nullptr);

// The engine's own consistency check; the problems found go to error.
bool integrityCheck(const QSqlDatabase &db, QString *error = nullptr);
// The same, quicker and less thorough (fit to run at every opening).
bool quickCheck(const QSqlDatabase &db, QString *error = nullptr);

// True when the connection cannot write to the file.
bool isReadOnly(const QSqlDatabase &db);

// Starts a write transaction that takes the write lock at once, so a
// read-then-write save waits for another writer instead of failing half-way.
// Used only by Sql::Transaction.
bool beginWrite(QSqlDatabase &db, QString *error = nullptr);

// Settings every connection of the program gets when it opens.
void configureConnection(const QSqlDatabase &db);

// Every table (lower-case) with its columns (lower-case), from the catalogue.
QMap<QString, QStringList> tableColumns(const QSqlDatabase &db, QString *error = nullptr);

// The schema version recorded in the file (0 for a file without one).
int schemaVersion(const QSqlDatabase &db);
bool setSchemaVersion(const QSqlDatabase &db, int version, QString *error = nullptr);

// True when text ends with a complete statement (scripts are run one by one).
bool statementComplete(const QSqlDatabase &db, const QString &text);

// Settings for writing a very large amount in one transaction; the token
// given back restores the connection's own settings afterwards.
QVariant beginBulkLoad(const QSqlDatabase &db);
void endBulkLoad(const QSqlDatabase &db, const QVariant &token);

} // namespace SqlDialect
