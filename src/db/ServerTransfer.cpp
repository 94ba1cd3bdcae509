#include "db/ServerTransfer.h"

#include "db/Database.h"
#include "db/PostgresSchema.h"
#include "db/ServerAddress.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QStringList>
#include <QUuid>

namespace ServerTransfer {

namespace {

// The server connection of one move, removed when the move ends.
class ServerConnection
{
public:
    explicit ServerConnection(const ServerAddress &address)
        : m_name(QStringLiteral("tarvelin_transfer_") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        Database::addServerConnection(m_name, address);
    }
    ~ServerConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    ServerConnection(const ServerConnection &) = delete;
    ServerConnection &operator=(const ServerConnection &) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

enum class Kind { Text, Integer, Date, Timestamp, Other };

Kind kindOf(const QString &serverType)
{
    if (serverType == u"text" || serverType.startsWith(u"character"))
        return Kind::Text;
    if (serverType == u"integer" || serverType == u"smallint" || serverType == u"bigint")
        return Kind::Integer;
    if (serverType == u"date")
        return Kind::Date;
    if (serverType.startsWith(u"timestamp"))
        return Kind::Timestamp;
    return Kind::Other;
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QDateTime toDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    for (const QString &format : { QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
             QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("dd.MM.yyyy HH:mm:ss"),
             QStringLiteral("dd.MM.yyyy HH:mm") }) {
        const QDateTime t = QDateTime::fromString(s, format);
        if (t.isValid())
            return t;
    }
    QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODate);
    if (!t.isValid()) {
        const QDate d = Sql::toDate(v);
        if (d.isValid() && s.size() == 10)
            t = d.startOfDay();
    }
    return t;
}

// The file's value in the form the server's column takes; nullopt when it
// cannot be read as that type (the move then stops rather than lose it).
std::optional<QVariant> serverValue(const QVariant &v, Kind kind)
{
    if (v.isNull())
        return QVariant();
    const bool blank = v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
    switch (kind) {
    case Kind::Text:
        return QVariant(v.toString());
    case Kind::Integer: {
        if (blank)
            return QVariant();
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (ok)
            return QVariant(n);
        const double real = v.toString().trimmed().toDouble(&ok);
        if (ok && real == double(qint64(real)))
            return QVariant(qint64(real));
        const QString word = v.toString().trimmed().toLower();
        if (word == u"true")
            return QVariant(1);
        if (word == u"false")
            return QVariant(0);
        return std::nullopt;
    }
    case Kind::Date: {
        if (blank)
            return QVariant();
        const QDate d = Sql::toDate(v);
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case Kind::Timestamp: {
        if (blank)
            return QVariant();
        const QDateTime t = toDateTime(v);
        return t.isValid() ? std::optional<QVariant>(QVariant(t)) : std::nullopt;
    }
    case Kind::Other:
        break;
    }
    return blank ? QVariant() : v;
}

struct Table
{
    QString name;
    QStringList columns;
    QList<Kind> kinds;
    QString key; // the first column, to name a row that cannot be copied
    QString identity; // the column the server numbers itself, if any
};

QString listed(QStringList names)
{
    const int shown = 5;
    const bool more = names.size() > shown;
    names = names.mid(0, shown);
    return names.join(QStringLiteral(", ")) + (more ? QStringLiteral(" …") : QString());
}

} // namespace

Outcome copy(const QString &sourcePath, const ServerAddress &target, const Progress &progress)
{
    Outcome out;
    auto fail = [&](const QString &text) {
        out.ok = false;
        out.error = text;
        out.rows.clear();
        return out;
    };

    // The file: ours, and opened so that nothing can be written to it.
    if (!QFileInfo::exists(sourcePath))
        return fail(QStringLiteral("Файл базы данных %1 не найден.").arg(sourcePath));
    QString err;
    if (!Database::verify(sourcePath, Database::Kind::Main, &err))
        return fail(QStringLiteral("Файл %1 не является базой данных автошколы: %2").arg(sourcePath, err));
    Database::Scratch file(sourcePath, true);
    if (!file.isOpen(&err))
        return fail(QStringLiteral("Не удалось открыть файл %1: %2").arg(sourcePath, err));
    QSqlDatabase source = file.db();
    // One read transaction: the counts and the rows are of one moment even
    // when another workstation still saves to the file. Not the write guard:
    // the file is open read-only and nothing is written to it.
    if (!source.transaction())
        return fail(QStringLiteral("Не удалось начать чтение файла %1: %2").arg(sourcePath, source.lastError().text()));
    const int version = SqlDialect::schemaVersion(source);
    if (version > Database::SchemaVersion)
        return fail(QStringLiteral("База данных создана более новой версией программы (версия схемы %1).").arg(version));
    const QMap<QString, QStringList> sourceTables = SqlDialect::tableColumns(source, &err);
    if (!err.isEmpty())
        return fail(err);

    // The server: reachable and empty.
    ServerConnection connection(target);
    QSqlDatabase server = connection.db();
    if (!server.open())
        return fail(QStringLiteral("Не удалось подключиться к серверу баз данных %1: %2")
                        .arg(target.toString(), server.lastError().text()));
    SqlDialect::configureConnection(server);
    const QMap<QString, QStringList> existing = SqlDialect::tableColumns(server, &err);
    if (!err.isEmpty())
        return fail(err);
    if (!existing.isEmpty() || SqlDialect::schemaVersion(server) > 0)
        return fail(QStringLiteral("База данных %1 на сервере не пуста: в ней уже есть таблицы (%2). "
                                   "Перенести базу можно только в пустую базу данных.")
                        .arg(target.database, listed(existing.keys())));

    const QString schema = Database::serverSchemaScript(Database::Kind::Main, &err);
    if (schema.isEmpty())
        return fail(err);

    // DDL is transactional on the server: everything below is one transaction.
    Sql::Transaction tx(server);
    if (!tx.begun(&err) || !Database::runScript(server, schema, &err))
        return fail(QStringLiteral("Не удалось создать таблицы на сервере: %1").arg(err));

    QList<Table> tables;
    {
        QMap<QString, Table> byName;
        const bool read = Sql::forEach(server,
            QStringLiteral("SELECT table_name, column_name, data_type, is_identity FROM information_schema.columns"
                           " WHERE table_schema = current_schema() ORDER BY table_name, ordinal_position"),
            {},
            [&](const Sql::Query &q) {
                const QString name = q.value(0).toString().toLower();
                Table &t = byName[name];
                t.name = name;
                t.columns << q.value(1).toString().toLower();
                t.kinds << kindOf(q.value(2).toString());
                if (q.value(3).toString() == u"YES")
                    t.identity = t.columns.last();
            },
            &err);
        if (!read)
            return fail(err);
        // A table or column of the file without a place on the server would be lost.
        QStringList homeless;
        for (auto it = sourceTables.cbegin(); it != sourceTables.cend(); ++it) {
            const auto t = byName.constFind(it.key());
            if (t == byName.cend()) {
                homeless << it.key();
                continue;
            }
            for (const QString &c : it.value())
                if (!t->columns.contains(c))
                    homeless << it.key() + QLatin1Char('.') + c;
        }
        if (!homeless.isEmpty())
            return fail(QStringLiteral("В файле есть данные, которым нет места в базе данных на сервере: %1.")
                            .arg(listed(homeless)));
        for (auto it = sourceTables.cbegin(); it != sourceTables.cend(); ++it) {
            Table t = byName.value(it.key());
            // Columns the file lacks get the server's defaults.
            Table copied { t.name, {}, {}, {}, t.identity };
            for (int i = 0; i < t.columns.size(); ++i)
                if (it.value().contains(t.columns.at(i))) {
                    copied.columns << t.columns.at(i);
                    copied.kinds << t.kinds.at(i);
                }
            copied.key = copied.columns.value(0);
            tables << copied;
        }
    }

    QMap<QString, qint64> counts;
    qint64 total = 0;
    for (const Table &t : tables) {
        const auto n = Sql::value(source, QStringLiteral("SELECT COUNT(*) FROM ") + quoted(t.name), {}, &err);
        if (!n)
            return fail(err);
        counts.insert(t.name, n->toLongLong());
        total += n->toLongLong();
    }
    qint64 done = 0;
    if (progress && !progress(done, total)) {
        out.cancelled = true;
        return fail(QStringLiteral("Перенос прерван: база данных на сервере осталась пустой."));
    }

    for (const Table &t : tables) {
        if (t.columns.isEmpty())
            continue;
        QStringList names, marks;
        for (int i = 0; i < t.columns.size(); ++i) {
            names << quoted(t.columns.at(i));
            marks << QStringLiteral(":c%1").arg(i);
        }
        Sql::Query insert(server,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted(t.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        Sql::Query read(source,
            QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), quoted(t.name)));
        if (!read.exec(&err))
            return fail(err);
        bool cancelled = false;
        QString bad;
        while (read.next()) {
            for (int i = 0; i < t.columns.size(); ++i) {
                const QVariant v = read.value(i);
                const std::optional<QVariant> value = serverValue(v, t.kinds.at(i));
                if (!value) {
                    bad = QStringLiteral("В таблице %1 (запись %2 = %3) значение «%4» поля %5 не подходит к типу столбца на сервере.")
                              .arg(t.name, t.key, read.value(0).toString(), v.toString(), t.columns.at(i));
                    break;
                }
                insert.bind(QStringLiteral("c%1").arg(i), *value);
            }
            if (!bad.isEmpty())
                break;
            if (!insert.exec(&err)) {
                bad = QStringLiteral("Не удалось записать на сервер запись %1 = %2 таблицы %3: %4")
                          .arg(t.key, read.value(0).toString(), t.name, err);
                break;
            }
            ++done;
            if (progress && !progress(done, total)) {
                cancelled = true;
                break;
            }
        }
        if (cancelled) {
            out.cancelled = true;
            return fail(QStringLiteral("Перенос прерван: база данных на сервере осталась пустой."));
        }
        if (!bad.isEmpty())
            return fail(bad + QStringLiteral(" Перенос отменён: база данных на сервере осталась пустой."));
    }

    // The key counters continue after the copied keys.
    for (const Table &t : tables) {
        if (t.identity.isEmpty())
            continue;
        if (!Sql::value(server,
                QStringLiteral("SELECT setval(pg_get_serial_sequence(:table, :column), COALESCE((SELECT MAX(%1) FROM %2), 0) + 1, false)")
                    .arg(quoted(t.identity), quoted(t.name)),
                { { QStringLiteral("table"), t.name }, { QStringLiteral("column"), t.identity } }, &err))
            return fail(QStringLiteral("Не удалось настроить счётчики ключей на сервере: %1").arg(err));
    }

    QStringList differ;
    for (const Table &t : tables) {
        const auto n = Sql::value(server, QStringLiteral("SELECT COUNT(*) FROM ") + quoted(t.name), {}, &err);
        if (!n)
            return fail(err);
        if (n->toLongLong() != counts.value(t.name))
            differ << QStringLiteral("%1: в файле %2, на сервере %3").arg(t.name).arg(counts.value(t.name)).arg(n->toLongLong());
    }
    if (!differ.isEmpty())
        return fail(QStringLiteral("Число записей на сервере не совпало с файлом (%1). "
                                   "Перенос отменён: база данных на сервере осталась пустой.")
                        .arg(differ.join(QStringLiteral("; "))));
    if (!SqlDialect::setSchemaVersion(server, version > 0 ? version : Database::SchemaVersion, &err)
        || !tx.commit(&err))
        return fail(QStringLiteral("Не удалось завершить перенос: %1. База данных на сервере осталась пустой.").arg(err));
    out.ok = true;
    out.rows = counts;
    return out;
}

} // namespace ServerTransfer
