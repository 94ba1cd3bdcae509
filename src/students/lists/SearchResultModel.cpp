#include "students/lists/SearchResultModel.h"

#include "students/lists/ListDates.h"

#include "db/SqlDialect.h"

#include <QSqlError>

namespace {

const QString Columns = QStringLiteral(
    "SELECT s.student_id, s.student_family, s.student_name, s.student_otchestvo, s.student_birthday,"
    " g.gruppa_number, c.category_tc_name");
const QString Tables = QStringLiteral(" FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
                                      " JOIN category_tc c ON c.category_tc_id = g.category_tc_id");

// The name starts with typed, in any letter case. The LIKE alone would look
// at every trainee; ranges of the index on the first letter's case
// variants narrow it to the few that can match. Those ranges hold in code
// order only; the server sorts names as Russian, letter case and ё coming
// after the letters themselves, so there one range does: from the typed
// text in lower case to the same followed by U+FFFF, which sorts after
// every letter.
// Placeholder names start with prefix, so two conditions can share a statement.
QString nameCondition(const QSqlDatabase &db, TraineeSearch::Field field, const QString &typed,
    const QString &prefix, Sql::Params *values)
{
    const QString column = QStringLiteral("s.") + TraineeSearch::column(field);
    QString ranges;
    const QChar first = typed.isEmpty() ? QChar() : typed.front();
    if (!first.isNull() && SqlDialect::isServer(db)) {
        const QString from = prefix + QStringLiteral("from");
        const QString to = prefix + QStringLiteral("to");
        ranges = QStringLiteral("%1 >= :%2 AND %1 < :%3 AND ").arg(column, from, to);
        // Lower case sorts first among names that differ only in case.
        values->insert(from, typed.toLower());
        values->insert(to, typed.toLower() + QChar(char16_t(0xFFFF)));
    } else if (!first.isNull() && !first.isSurrogate()) {
        QList<QChar> variants;
        for (const QChar c : { first, first.toLower(), first.toUpper(), first.toTitleCase() })
            if (!variants.contains(c) && !c.isSurrogate() && c.unicode() < 0xFFFF)
                variants << c;
        QStringList parts;
        for (const QChar c : variants) {
            const QString from = prefix + QStringLiteral("from%1").arg(parts.size());
            const QString to = prefix + QStringLiteral("to%1").arg(parts.size());
            parts << QStringLiteral("(%1 >= :%2 AND %1 < :%3)").arg(column, from, to);
            values->insert(from, QString(c));
            values->insert(to, QString(QChar(char16_t(c.unicode() + 1))));
        }
        ranges = QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ");
    }
    values->insert(prefix + QStringLiteral("like"), TraineeSearch::prefixPattern(typed));
    return ranges + column + QLatin1Char(' ') + SqlDialect::caseInsensitiveLike(db) + QStringLiteral(" :") + prefix
        + QStringLiteral("like ESCAPE '\\'");
}

} // namespace

bool SearchResultModel::run(const QSqlDatabase &db, const QString &where, const Sql::Params &values)
{
    m_connection = db.connectionName();
    m_where = where;
    m_values = values;
    Sql::Query q(db,
        Columns + Tables + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
            + QStringLiteral(" ORDER BY s.student_id"),
        Sql::Query::Scroll::Any);
    q.bind(values).exec();
    setQuery(q.take());
    // Read to the end now: a half-read list would keep the file's read lock
    // and make every other workstation's save wait and fail.
    while (canFetchMore())
        fetchMore();
    static const char *const headers[]
        = { "", "Фамилия", "Имя", "Отчество", "Дата рождения", "Группа", "Категория ТС" };
    for (int i = 0; i < ColumnCount; ++i)
        setHeaderData(i, Qt::Horizontal, QString::fromUtf8(headers[i]));
    return !lastError().isValid();
}

bool SearchResultModel::listAll(const QSqlDatabase &db)
{
    return run(db, QString(), {});
}

bool SearchResultModel::listGroup(const QSqlDatabase &db, int groupId)
{
    return run(db, QStringLiteral("s.gruppa_id = :group"), { { QStringLiteral("group"), groupId } });
}

bool SearchResultModel::search(
    const QSqlDatabase &db, TraineeSearch::Field field, const QString &typed, int groupId)
{
    Sql::Params values;
    QString where;
    if (groupId > 0) {
        where = QStringLiteral("s.gruppa_id = :group AND ");
        values.insert(QStringLiteral("group"), groupId);
    }
    where += nameCondition(db, field, typed, QStringLiteral("name"), &values);
    return run(db, where, values);
}

int SearchResultModel::firstRowStartingWith(TraineeSearch::Field field, const QString &typed)
{
    // Asking the database where the row lies is faster than walking a
    // listing of the whole register in the grid.
    const QString where
        = m_where.isEmpty() ? QString() : QStringLiteral(" AND (") + m_where + QStringLiteral(")");
    Sql::Params values = m_values;
    const QString condition = nameCondition(db(), field, typed, QStringLiteral("start"), &values);
    const auto first = Sql::value(db(),
        QStringLiteral("SELECT MIN(s.student_id)") + Tables + QStringLiteral(" WHERE ") + condition + where,
        values);
    if (!first || first->isNull())
        return -1;
    const int firstId = first->toInt();
    Sql::Params before = m_values;
    before.insert(QStringLiteral("first"), firstId);
    const auto count = Sql::value(db(),
        QStringLiteral("SELECT COUNT(*)") + Tables + QStringLiteral(" WHERE s.student_id < :first") + where,
        before);
    if (!count || !count->isValid())
        return -1;
    const int row = count->toInt();
    while (rowCount() <= row && canFetchMore())
        fetchMore();
    return row < rowCount() && studentId(row) == firstId ? row : -1;
}

int SearchResultModel::studentId(int row) const
{
    return row >= 0 && row < rowCount() ? QSqlQueryModel::data(index(row, Id)).toInt() : 0;
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.column() == Birthday) {
        return ListDates::shown(QSqlQueryModel::data(index, role));
    }
    return QSqlQueryModel::data(index, role);
}
