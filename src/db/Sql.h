#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

// The one road to the database: prepare, bind by name, execute, and on
// failure one error text (the driver's) with the statement logged beside it.
// Values are always bound; names in params go without the leading colon:
//
//     Sql::Query q(db, "SELECT gruppa_number FROM gruppa WHERE gruppa_id = :id");
//     if (!q.bind("id", id).exec(error)) return false;
namespace Sql {

using Params = QVariantMap;

class Query
{
public:
    enum class Scroll { Forward, Any }; // Any for a query handed to a model
    Query(const QSqlDatabase &db, const QString &statement, Scroll scroll = Scroll::Forward);

    Query &bind(const QString &name, const QVariant &value);
    Query &bind(const Params &params);

    // False with the driver's text in error; the statement goes to the log.
    bool exec(QString *error = nullptr);

    bool next() { return m_query.next(); }
    QVariant value(int column) const { return m_query.value(column); }
    QVariant value(const QString &column) const { return m_query.value(column); }
    // Trimmed text of a column.
    QString text(const QString &column) const;
    QDate date(const QString &column) const;
    // The current row keyed by lower-case column name.
    QVariantMap row() const;

    int rowsAffected() const { return m_query.numRowsAffected(); }
    qint64 lastInsertId() const;
    const QString &error() const { return m_error; }
    const QString &statement() const { return m_statement; }

    // Hands the executed query to a QSqlQueryModel (setQuery(q.take())).
    QSqlQuery take() { return std::move(m_query); }

private:
    QSqlQuery m_query;
    QString m_statement;
    QString m_error;
    bool m_prepared = false;
    bool m_direct = false; // run unprepared: the engine cannot prepare the statement
    int m_bound = 0;
    QString m_keyColumn; // returned by the INSERT where the driver cannot tell the new key
    qint64 m_newKey = 0;
};

// One statement run for its effect; rowsAffected receives the count.
bool exec(const QSqlDatabase &db, const QString &statement, const Params &params = {},
    QString *error = nullptr, int *rowsAffected = nullptr);

// The first column of the first row: nullopt on failure, an invalid
// QVariant when there is no row.
std::optional<QVariant> value(
    const QSqlDatabase &db, const QString &statement, const Params &params = {}, QString *error = nullptr);

// The first row keyed by lower-case column name: nullopt on failure, an
// empty map when there is no row.
std::optional<QVariantMap> row(
    const QSqlDatabase &db, const QString &statement, const Params &params = {}, QString *error = nullptr);

// Every row, each keyed by lower-case column name; nullopt on failure.
std::optional<QList<QVariantMap>> rows(
    const QSqlDatabase &db, const QString &statement, const Params &params = {}, QString *error = nullptr);

// Calls each for every row (to build structs without a map); false on failure.
bool forEach(const QSqlDatabase &db, const QString &statement, const Params &params,
    const std::function<void(const Query &)> &each, QString *error = nullptr);

// Runs an INSERT and returns the new row's key, 0 on failure.
qint64 insert(
    const QSqlDatabase &db, const QString &statement, const Params &params, QString *error = nullptr);

// A date to bind: a null date value when invalid, so NULL is stored.
QVariant date(const QDate &d);
// A stored date, whatever form the engine returns it in (a date, a date and
// time, ISO text, or "dd.MM.yyyy" of old files); invalid when empty.
QDate toDate(const QVariant &v);
// Trimmed text of a map value by column name.
QString text(const QVariantMap &row, const QString &column);

// Called after every committed transaction with the connection's name, so
// that what shows totals (the main window's status bar) can refresh itself.
// Returns a key for removeCommitListener.
int addCommitListener(std::function<void(const QString &connection)> listener);
void removeCommitListener(int key);

// All or nothing: begins a write transaction at once (other writers wait
// rather than fail half-way) and rolls back unless commit() succeeded.
//
//     Sql::Transaction tx(db);
//     if (!tx.begun(error) || !Sql::exec(db, ..., error) || !tx.commit(error)) return false;
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False (with the driver's text) when the transaction could not start.
    bool begun(QString *error = nullptr) const;
    bool commit(QString *error = nullptr);
    void rollback();

private:
    QSqlDatabase m_db;
    QString m_error;
    bool m_active = false;
};

} // namespace Sql
