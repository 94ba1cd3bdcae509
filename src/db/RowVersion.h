#pragma once

#include "db/Sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Rows that several workstations edit carry a version number: an edit form
// remembers the number it loaded, and its save writes only when the row
// still has it, so the second of two overlapping saves never silently
// overwrites the first.
namespace RowVersion {

// The column, in every table of tables().
QString column();
// The tables whose rows carry it.
const QStringList &tables();

// The refusal when the row was changed or deleted since it was loaded.
QString changedText();
// The refusal when another workstation keeps the database busy too long.
QString busyText();

// True when error is one of the two refusals above.
bool isRefusal(const QString &error);

// The stored version of the row whose keyColumn is id; nullopt on a
// database error, -1 when there is no such row.
std::optional<int> current(const QSqlDatabase &db, const QString &table, const QString &keyColumn, int id,
                           QString *error = nullptr);

// UPDATE table SET <each column of values> … , version + 1 WHERE keyColumn
// = id AND version = seen. Column names are the program's own. False with
// changedText() in error when no row had that version; the caller's
// transaction is then to be rolled back.
bool update(const QSqlDatabase &db, const QString &table, const Sql::Params &values, const QString &keyColumn,
            int id, int seen, QString *error = nullptr);

// Runs body in one immediate transaction. A deadlock or serialisation
// failure on a server is tried once more; a database still locked after
// the wait becomes busyText(). On failure nothing is written.
bool save(const QSqlDatabase &db, const std::function<bool(QString *error)> &body, QString *error = nullptr);

} // namespace RowVersion
