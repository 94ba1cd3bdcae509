#include "db/PostgresSchema.h"
#include "db/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <algorithm>

// The database server of an office with several workstations.
namespace {

// The table that records the schema version (SQLite keeps it in the file's header).
const QString VersionTable = QStringLiteral("tarvelin_schema_version");

// Held by every write transaction for its whole life: writers take turns, as
// they do on a SQLite file, so a read-then-write save never works on rows
// another seat is changing.
constexpr qint64 WriteLockKey = 0x5461727631; // "Tarv1"

bool failWith(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool run(const QSqlDatabase &db, const QString &statement, QString *error)
{
    QSqlQuery q(db);
    if (q.exec(statement))
        return true;
    return failWith(error, q.lastError().text());
}

QString resourceText(const QString &name)
{
    QFile f(QStringLiteral(":/db/sql/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Identity key of every table of both kinds of database.
const QMap<QString, QString> &identityKeys()
{
    static const QMap<QString, QString> keys = [] {
        QMap<QString, QString> all = PostgresSchema::identityColumns(resourceText(QStringLiteral("main_schema.sql")));
        all.insert(PostgresSchema::identityColumns(resourceText(QStringLiteral("address_schema.sql"))));
        return all;
    }();
    return keys;
}

// A value inside a libpq key=value string.
QString conninfoValue(const QString &v)
{
    QString e = v;
    e.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + e + QLatin1Char('\'');
}

QString clientProgram(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    // Debian keeps the versioned client programs off the PATH.
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : versions) {
        const QString p = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, name);
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return QString();
}

// Runs pg_dump or pg_restore against the connection's database. The password
// goes to the child alone, in its environment; nothing of it is logged.
bool runClient(const QSqlDatabase &db, const QString &name, QStringList arguments, QString *error)
{
    const QString program = clientProgram(name);
    if (program.isEmpty())
        return failWith(error, QStringLiteral("Не найдена программа %1 (пакет postgresql-client).").arg(name));
    QStringList conninfo { QStringLiteral("dbname=") + conninfoValue(db.databaseName()) };
    if (!db.hostName().isEmpty())
        conninfo << QStringLiteral("host=") + conninfoValue(db.hostName());
    if (db.port() > 0)
        conninfo << QStringLiteral("port=%1").arg(db.port());
    if (!db.userName().isEmpty())
        conninfo << QStringLiteral("user=") + conninfoValue(db.userName());
    conninfo << QStringLiteral("connect_timeout=10") << QStringLiteral("application_name=tarvelin");
    arguments << QStringLiteral("--no-password") << QStringLiteral("--dbname=") + conninfo.join(QLatin1Char(' '));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!db.password().isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), db.password());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, arguments);
    if (!p.waitForStarted())
        return failWith(error, QStringLiteral("Не удалось запустить %1: %2").arg(name, p.errorString()));
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return failWith(error, said.isEmpty() ? QStringLiteral("%1 завершилась с кодом %2").arg(name).arg(p.exitCode())
                                              : said);
    }
    return true;
}

class PostgresEngine final : public SqlDialect::Engine
{
public:
    bool installFunctions(const QSqlDatabase &, QString *) const override
    {
        // lower(), upper() and ILIKE already fold Cyrillic under the ICU
        // collation the text columns carry.
        return true;
    }

    void configureConnection(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        // As long as SQLite's busy timeout: a save waits for another seat's, then gives up.
        q.exec(QStringLiteral("SET lock_timeout = '5s'"));
        // Dates written as text by hand read day first, as in Russia.
        q.exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
        q.exec(QStringLiteral("SET client_min_messages = warning"));
    }

    QString russianOrder() const override { return QStringLiteral(" COLLATE ") + PostgresSchema::collation(); }

    QString caseInsensitiveLike() const override { return QStringLiteral("ILIKE"); }

    bool beginWrite(QSqlDatabase &db, QString *error) const override
    {
        if (!db.transaction())
            return failWith(error, db.lastError().text());
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(:key)"));
        q.bindValue(QStringLiteral(":key"), WriteLockKey);
        if (q.exec())
            return true;
        const QString why = q.lastError().text();
        db.rollback();
        return failWith(error, why);
    }

    bool preparable(const QString &statement) const override
    {
        static const QRegularExpression query(QStringLiteral(R"(^[\s(]*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES|TABLE)\b)"),
            QRegularExpression::CaseInsensitiveOption);
        return query.match(statement).hasMatch();
    }

    QString insertKeyColumn(const QSqlDatabase &db, const QString &statement) const override
    {
        static const QRegularExpression insert(
            QStringLiteral(R"(^\s*INSERT\s+INTO\s+(\w+))"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression returning(
            QStringLiteral(R"(\bRETURNING\b)"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = insert.match(statement);
        if (!m.hasMatch() || returning.match(statement).hasMatch())
            return QString();
        const QString table = m.captured(1).toLower();
        const QString known = identityKeys().value(table);
        if (!known.isEmpty())
            return known;
        // A table outside the program's schema: ask the catalogue.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(:t)"
                                 " AND attidentity <> '' AND NOT attisdropped"));
        q.bindValue(QStringLiteral(":t"), table);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    }

    QMap<QString, QStringList> tableColumns(const QSqlDatabase &db, QString *error) const override
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "SELECT c.table_name, c.column_name FROM information_schema.columns c"
            " JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name"
            " WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' AND c.table_name <> :version"
            " ORDER BY c.table_name, c.ordinal_position"));
        q.bindValue(QStringLiteral(":version"), VersionTable);
        if (!q.exec()) {
            failWith(error, q.lastError().text());
            return {};
        }
        QMap<QString, QStringList> out;
        while (q.next())
            out[q.value(0).toString().toLower()] << q.value(1).toString().toLower();
        return out;
    }

    int schemaVersion(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT to_regclass(:t) IS NOT NULL"));
        q.bindValue(QStringLiteral(":t"), VersionTable);
        if (!q.exec() || !q.next() || !q.value(0).toBool())
            return 0;
        if (q.exec(QStringLiteral("SELECT MAX(version) FROM ") + VersionTable) && q.next())
            return q.value(0).toInt();
        return 0;
    }

    bool setSchemaVersion(const QSqlDatabase &db, int version, QString *error) const override
    {
        if (!run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (version integer NOT NULL)").arg(VersionTable), error)
            || !run(db, QStringLiteral("DELETE FROM ") + VersionTable, error))
            return false;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO %1 (version) VALUES (:v)").arg(VersionTable));
        q.bindValue(QStringLiteral(":v"), version);
        return q.exec() || failWith(error, q.lastError().text());
    }

    bool statementComplete(const QString &text) const override
    {
        QChar quote;
        QChar last;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                last = c;
                continue;
            }
            if (c == u'-' && i + 1 < text.size() && text.at(i + 1) == u'-') {
                while (i < text.size() && text.at(i) != u'\n')
                    ++i;
                continue;
            }
            if (c == u'\'' || c == u'"')
                quote = c;
            if (!c.isSpace())
                last = c;
        }
        return quote.isNull() && last == u';';
    }

    QVariant beginBulkLoad(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SHOW synchronous_commit")) || !q.next())
            return {};
        const QVariant own = q.value(0);
        q.exec(QStringLiteral("SET synchronous_commit = off"));
        return own;
    }

    void endBulkLoad(const QSqlDatabase &db, const QVariant &token) const override
    {
        if (!token.isValid())
            return;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT set_config('synchronous_commit', :v, false)"));
        q.bindValue(QStringLiteral(":v"), token.toString());
        q.exec();
    }

    bool backupTo(const QSqlDatabase &db, const QString &targetPath, const SqlDialect::Progress &progress,
        QString *error) const override
    {
        const bool existed = QFileInfo::exists(targetPath);
        if (progress)
            progress(0, 1);
        // The custom format: compressed, and pg_restore can bring back a part.
        const bool ok = runClient(db, QStringLiteral("pg_dump"),
            { QStringLiteral("--format=custom"), QStringLiteral("--file=") + targetPath }, error);
        if (!ok && !existed)
            QFile::remove(targetPath);
        if (ok && progress)
            progress(1, 1);
        return ok;
    }

    bool restoreFrom(const QSqlDatabase &db, const QString &sourcePath, QString *error) const override
    {
        if (!QFileInfo(sourcePath).isFile())
            return failWith(error, QStringLiteral("Файл %1 не найден").arg(QDir::toNativeSeparators(sourcePath)));
        return runClient(db, QStringLiteral("pg_restore"),
            { QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                sourcePath },
            error);
    }

    SqlDialect::CompactResult compact(const QSqlDatabase &db, QString *error) const override
    {
        // In place and beside the other seats' work: the server reclaims
        // space and refreshes the planner's figures.
        return run(db, QStringLiteral("VACUUM ANALYZE"), error) ? SqlDialect::CompactResult::Done
                                                                 : SqlDialect::CompactResult::Failed;
    }

    bool integrityCheck(const QSqlDatabase &db, QString *error) const override
    {
        // Reading every row makes the server check each page it keeps.
        QString err;
        const QMap<QString, QStringList> tables = tableColumns(db, &err);
        if (!err.isEmpty())
            return failWith(error, err);
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            QSqlQuery q(db);
            // The name comes from the server's own catalogue, quoted.
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString(it.key()).replace('"', "\"\""))))
                return failWith(error, QStringLiteral("%1: %2").arg(it.key(), q.lastError().text()));
        }
        return quickCheck(db, error);
    }

    bool quickCheck(const QSqlDatabase &db, QString *error) const override
    {
        // A key counter behind the largest key would make the next insert
        // fail on a duplicate: that happens when rows came in with their keys.
        QSqlQuery keys(db);
        if (!keys.exec(QStringLiteral(
                "SELECT table_name, column_name, pg_get_serial_sequence(quote_ident(table_name), column_name)"
                " FROM information_schema.columns WHERE table_schema = current_schema() AND is_identity = 'YES'"
                " ORDER BY table_name")))
            return failWith(error, keys.lastError().text());
        QStringList problems;
        while (keys.next()) {
            const QString table = keys.value(0).toString();
            const QString column = keys.value(1).toString();
            const QString sequence = keys.value(2).toString();
            QSqlQuery q(db);
            // Identifiers from the catalogue; the sequence name comes already quoted.
            const QString sql = QStringLiteral(
                "SELECT COALESCE((SELECT MAX(\"%2\") FROM \"%1\"), 0),"
                " (SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM %3)")
                                    .arg(table, column, sequence);
            if (!q.exec(sql) || !q.next())
                return failWith(error, QStringLiteral("%1: %2").arg(table, q.lastError().text()));
            const qint64 largest = q.value(0).toLongLong();
            const qint64 next = q.value(1).toLongLong();
            if (next <= largest)
                problems << QStringLiteral("счётчик ключей таблицы %1 отстаёт (следующий %2, наибольший %3)")
                                .arg(table).arg(next).arg(largest);
        }
        if (problems.isEmpty())
            return true;
        return failWith(error, problems.mid(0, 5).join(QLatin1String("; ")));
    }

    bool isReadOnly(const QSqlDatabase &db) const override
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral(
                "SELECT current_setting('transaction_read_only') = 'on' OR pg_is_in_recovery() OR EXISTS ("
                " SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                " WHERE n.nspname = current_schema() AND c.relkind = 'r'"
                " AND NOT has_table_privilege(c.oid, 'INSERT, UPDATE, DELETE'))"))
            || !q.next())
            return false;
        return q.value(0).toBool();
    }
};

} // namespace

namespace SqlDialect {

const Engine &postgresEngine()
{
    static const PostgresEngine engine;
    return engine;
}

} // namespace SqlDialect
