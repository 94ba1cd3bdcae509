#pragma once

#include <QString>

class QSqlDatabase;

// Everything that is particular to the SQL engine lives here, so the rest of
// the program writes portable SQL.
namespace SqlDialect {

// Installs Unicode-aware LIKE, lower() and upper() and the collation
// RU_NOCASE on an open SQLite connection: SQLite's own versions fold only
// ASCII, so "иванов" would not find "Иванов".
bool installFunctions(const QSqlDatabase &db, QString *error = nullptr);

// " COLLATE RU_NOCASE" for ORDER BY on Russian names.
QString russianOrder();

// Key used by RU_NOCASE: case-folded, with ё sorted as е.
QString sortKey(const QString &text);

// SQL LIKE semantics with % and _, case-insensitive for every alphabet.
bool likeMatch(const QString &pattern, const QString &text, QChar escape = QChar());

// Online copy of an open database into a new file (the connection stays open).
bool backupTo(const QSqlDatabase &db, const QString &targetPath, QString *error = nullptr);

// Writes a compacted copy of the open database into a new file.
bool compactInto(const QSqlDatabase &db, const QString &targetPath, QString *error = nullptr);

// The engine's own consistency check; the problems found go to error.
bool integrityCheck(const QSqlDatabase &db, QString *error = nullptr);

} // namespace SqlDialect
