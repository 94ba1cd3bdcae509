#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct ServerAddress;

// The two database files of the program: the main database the user
// chooses and the address base in the data folder.
class Database
{
public:
    enum class Kind { Main, Address };

    // 2: edited rows carry a version (an older main database is upgraded on open).
    static constexpr int SchemaVersion = 2;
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

    // Why a file did not open, for the caller that can offer a way out.
    enum class Problem { None, Missing, NotOurs, ReadOnly, Damaged, Other };

    // Opens the file under the connection name: first rolls back a save that
    // a crash left half-done (as the engine does on a read-write connection),
    // then checks that the file is ours, writable and sound, and brings a main
    // database of an older schema version up to date. When it fails, a
    // connection already open under that name stays as it was and the file
    // is unchanged.
    // The engine's quick check reads the whole file (seconds for a large
    // register read cold), so the window may run it later in the background.
    enum class Soundness { CheckNow, CheckLater };
    static bool open(const QString &connection, const QString &path, Kind kind,
                     QString *error = nullptr, Problem *problem = nullptr,
                     Soundness soundness = Soundness::CheckNow);
    static void close(const QString &connection);

    // The school's main database on a server: checks, as open() does for a
    // file, that it holds this program's tables of a schema version it knows
    // and that the user may write, then opens it under the connection name.
    // On failure a connection already open under that name stays as it was.
    static bool openServer(const QString &connection, const ServerAddress &address, QString *error = nullptr,
                           Problem *problem = nullptr);

    // Creates the schema and reference data of a main database in an empty
    // database on a server, all in one transaction. Refuses a database that
    // already has tables or records a newer schema version.
    static bool createOnServer(const ServerAddress &address, QString *error = nullptr);

    // The schema and the reference data of a kind in the server's SQL.
    static QString serverSchemaScript(Kind kind, QString *error = nullptr);
    static QString serverReferenceScript(Kind kind);

    // A connection of its own to a server database (not yet open), named name.
    static QSqlDatabase addServerConnection(const QString &name, const ServerAddress &address);

    // Tables and columns a database of the kind must have.
    static QMap<QString, QStringList> expectedColumns(Kind kind);

    // Runs a script of statements separated by ";" (comments with --).
    static bool runScript(QSqlDatabase &db, const QString &script, QString *error = nullptr);

    // A connection of its own to a file, removed when the scope ends; for
    // work off the main connection (a copy in another thread, a check).
    class Scratch
    {
    public:
        explicit Scratch(const QString &path, bool readOnly = false);
        ~Scratch();
        Scratch(const Scratch &) = delete;
        Scratch &operator=(const Scratch &) = delete;
        // False with the driver's text when the file did not open.
        bool isOpen(QString *error = nullptr) const;
        QSqlDatabase db() const;

    private:
        QString m_name;
        QString m_error;
    };
};
