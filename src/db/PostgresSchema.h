#pragma once

#include <QMap>
#include <QString>

// The server's form of the schema and reference scripts, derived from the
// very scripts that make a SQLite file, so there is one description of the
// tables to keep. Keys become identity columns, DATE and DATETIME real date
// types, TEXT text sorted and case-folded as Russian (an ICU collation);
// BOOLEAN stays a 0/1 number because the program's SQL compares and binds
// flags as 0 and 1 on both engines.
namespace PostgresSchema {

// The collation every text column gets; ё sorts with е, letter case after
// the letters.
QString collation();

// The statement that makes the collation (run once per database).
QString collationStatement();

// The schema script in the server's form; empty with error set when the
// script holds a column type this translation does not know.
QString translateSchema(const QString &sqliteSchema, QString *error = nullptr);

// Table (lower-case) → its identity key column (lower-case): every
// "INTEGER PRIMARY KEY AUTOINCREMENT" column of the script.
QMap<QString, QString> identityColumns(const QString &sqliteSchema);

// Statements that move each identity's next value past the largest key in
// its table, run after rows were inserted with explicit keys.
QString sequenceResets(const QString &sqliteSchema);

} // namespace PostgresSchema
