#include "db/Sql.h"

#include "db/SqlDialect.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlRecord>

Q_LOGGING_CATEGORY(lcSql, "tarvelin.sql")

namespace Sql {

namespace {

bool fail(QString *error, const QString &text, const QString &statement)
{
    qCWarning(lcSql).noquote() << text << "in:" << statement;
    if (error)
        *error = text;
    return false;
}

QVariantMap mapOf(const QSqlRecord &rec)
{
    QVariantMap out;
    for (int i = 0; i < rec.count(); ++i)
        out.insert(rec.fieldName(i).toLower(), rec.value(i));
    return out;
}

} // namespace

Query::Query(const QSqlDatabase &db, const QString &statement, Scroll scroll)
    : m_query(db)
    , m_statement(statement)
{
    m_query.setForwardOnly(scroll == Scroll::Forward);
    m_keyColumn = SqlDialect::insertKeyColumn(db, statement);
    m_direct = !SqlDialect::of(db).preparable(statement);
    if (m_direct) {
        m_prepared = true;
    } else if (m_keyColumn.isEmpty()) {
        m_prepared = m_query.prepare(statement);
    } else {
        QString returning = statement.trimmed();
        while (returning.endsWith(QLatin1Char(';')))
            returning.chop(1);
        m_prepared = m_query.prepare(returning + QStringLiteral(" RETURNING ") + m_keyColumn);
    }
    if (!m_prepared)
        m_error = m_query.lastError().text();
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    ++m_bound;
    m_query.bindValue(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, value);
    return *this;
}

Query &Query::bind(const Params &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        bind(it.key(), it.value());
    return *this;
}

bool Query::exec(QString *error)
{
    if (!m_prepared)
        return fail(error, m_error, m_statement);
    if (m_direct && m_bound > 0) {
        m_error = QStringLiteral("Значения нельзя подставить в инструкцию, которую сервер не готовит заранее.");
        return fail(error, m_error, m_statement);
    }
    if (m_direct ? !m_query.exec(m_statement) : !m_query.exec()) {
        m_error = m_query.lastError().text();
        return fail(error, m_error, m_statement);
    }
    m_error.clear();
    if (!m_keyColumn.isEmpty()) {
        m_newKey = 0;
        while (m_query.next())
            m_newKey = m_query.value(0).toLongLong();
    }
    return true;
}

qint64 Query::lastInsertId() const
{
    return m_keyColumn.isEmpty() ? m_query.lastInsertId().toLongLong() : m_newKey;
}

QString Query::text(const QString &column) const
{
    return m_query.value(column).toString().trimmed();
}

QDate Query::date(const QString &column) const
{
    return toDate(m_query.value(column));
}

QVariantMap Query::row() const
{
    return mapOf(m_query.record());
}

bool exec(
    const QSqlDatabase &db, const QString &statement, const Params &params, QString *error, int *rowsAffected)
{
    Query q(db, statement);
    if (!q.bind(params).exec(error))
        return false;
    if (rowsAffected)
        *rowsAffected = q.rowsAffected();
    return true;
}

std::optional<QVariant> value(
    const QSqlDatabase &db, const QString &statement, const Params &params, QString *error)
{
    Query q(db, statement);
    if (!q.bind(params).exec(error))
        return std::nullopt;
    return q.next() ? q.value(0) : QVariant();
}

std::optional<QVariantMap> row(
    const QSqlDatabase &db, const QString &statement, const Params &params, QString *error)
{
    Query q(db, statement);
    if (!q.bind(params).exec(error))
        return std::nullopt;
    return q.next() ? q.row() : QVariantMap();
}

std::optional<QList<QVariantMap>> rows(
    const QSqlDatabase &db, const QString &statement, const Params &params, QString *error)
{
    Query q(db, statement);
    if (!q.bind(params).exec(error))
        return std::nullopt;
    QList<QVariantMap> out;
    while (q.next())
        out.append(q.row());
    return out;
}

bool forEach(const QSqlDatabase &db, const QString &statement, const Params &params,
    const std::function<void(const Query &)> &each, QString *error)
{
    Query q(db, statement);
    if (!q.bind(params).exec(error))
        return false;
    while (q.next())
        each(q);
    return true;
}

qint64 insert(const QSqlDatabase &db, const QString &statement, const Params &params, QString *error)
{
    Query q(db, statement);
    if (!q.bind(params).exec(error))
        return 0;
    const qint64 key = q.lastInsertId();
    if (key <= 0)
        fail(error, QStringLiteral("Не удалось получить ключ новой строки."), statement);
    return key;
}

QVariant date(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QDate toDate(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate).date();
    if (!d.isValid())
        d = QDate::fromString(s.left(10), QStringLiteral("dd.MM.yyyy"));
    return d;
}

QString text(const QVariantMap &row, const QString &column)
{
    return row.value(column).toString().trimmed();
}

namespace {

QList<std::pair<int, std::function<void(const QString &)>>> &commitListeners()
{
    static QList<std::pair<int, std::function<void(const QString &)>>> all;
    return all;
}

} // namespace

int addCommitListener(std::function<void(const QString &connection)> listener)
{
    static int next = 0;
    commitListeners().append({++next, std::move(listener)});
    return next;
}

void removeCommitListener(int key)
{
    auto &all = commitListeners();
    all.removeIf([key](const auto &l) { return l.first == key; });
}

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db)
{
    m_active = SqlDialect::beginWrite(m_db, &m_error);
    if (!m_active)
        fail(nullptr, m_error, QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::begun(QString *error) const
{
    if (!m_active && error)
        *error = m_error;
    return m_active;
}

bool Transaction::commit(QString *error)
{
    if (!m_active) {
        if (error)
            *error = m_error;
        return false;
    }
    if (!m_db.commit()) {
        m_error = m_db.lastError().text();
        fail(error, m_error, QStringLiteral("COMMIT"));
        rollback();
        return false;
    }
    m_active = false;
    const QString connection = m_db.connectionName();
    // A copy: a listener may remove itself.
    const auto listeners = commitListeners();
    for (const auto &l : listeners)
        l.second(connection);
    return true;
}

void Transaction::rollback()
{
    if (m_active) {
        m_db.rollback();
        m_active = false;
    }
}

} // namespace Sql
