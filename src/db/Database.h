#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The two database files of the program: the main database the user
// chooses and the address base in the data folder.
class Database
{
public:
    enum class Kind { Main, Address };

    static constexpr int SchemaVersion = 1;
    static const char *const MainConnection;
    static const char *const AddressConnection;

    static QSqlDatabase main();
    static QSqlDatabase address();

    // Creates a new file with schema and reference data. Refuses a path that
    // exists; a failure leaves no file behind.
    static bool create(const QString &path, Kind kind, QString *error = nullptr);

    // Checks, without writing to it, that the file is a database of this
    // program of the given kind. The error carries the driver's text.
    static bool verify(const QString &path, Kind kind, QString *error = nullptr);

    // Verifies and opens the file under the connection name. When it fails,
    // a connection already open under that name stays as it was.
    static bool open(const QString &connection, const QString &path, Kind kind,
                     QString *error = nullptr);
    static void close(const QString &connection);

    // Tables and columns a database of the kind must have.
    static QMap<QString, QStringList> expectedColumns(Kind kind);

    // Runs a script of statements separated by ";" (comments with --).
    static bool runScript(QSqlDatabase &db, const QString &script, QString *error = nullptr);
};
