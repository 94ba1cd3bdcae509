#include "students/lists/SearchResultModel.h"

#include "students/lists/ListDates.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString Columns = QStringLiteral(
    "SELECT s.student_id, s.student_family, s.student_name, s.student_otchestvo, s.student_birthday,"
    " g.gruppa_number, c.category_tc_name");
const QString Tables = QStringLiteral(
    " FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
    " JOIN category_tc c ON c.category_tc_id = g.category_tc_id");

// The name starts with typed, in any letter case. The LIKE alone would look
// at every trainee; ranges of the index on the first letter's case
// variants narrow it to the few that can match.
QString nameCondition(TraineeSearch::Field field, const QString &typed, QVariantList *values)
{
    const QString column = QStringLiteral("s.") + TraineeSearch::column(field);
    QString ranges;
    const QChar first = typed.isEmpty() ? QChar() : typed.front();
    if (!first.isNull() && !first.isSurrogate()) {
        QList<QChar> variants;
        for (const QChar c : {first, first.toLower(), first.toUpper(), first.toTitleCase()})
            if (!variants.contains(c) && !c.isSurrogate() && c.unicode() < 0xFFFF)
                variants << c;
        QStringList parts;
        for (const QChar c : variants) {
            parts << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
            *values << QString(c) << QString(QChar(char16_t(c.unicode() + 1)));
        }
        ranges = QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ");
    }
    *values << TraineeSearch::prefixPattern(typed);
    return ranges + column + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

} // namespace

bool SearchResultModel::run(const QSqlDatabase &db, const QString &where, const QVariantList &values)
{
    m_db = db;
    m_where = where;
    m_values = values;
    QSqlQuery q(db);
    q.prepare(Columns + Tables + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)
              + QStringLiteral(" ORDER BY s.student_id"));
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
    setQuery(std::move(q));
    static const char *const headers[] = {"", "Фамилия", "Имя", "Отчество", "Дата рождения", "Группа", "Категория ТС"};
    for (int i = 0; i < ColumnCount; ++i)
        setHeaderData(i, Qt::Horizontal, QString::fromUtf8(headers[i]));
    return !lastError().isValid();
}

bool SearchResultModel::listAll(const QSqlDatabase &db) { return run(db, QString(), {}); }

bool SearchResultModel::listGroup(const QSqlDatabase &db, int groupId)
{
    return run(db, QStringLiteral("s.gruppa_id = ?"), {groupId});
}

bool SearchResultModel::search(const QSqlDatabase &db, TraineeSearch::Field field, const QString &typed, int groupId)
{
    QVariantList values;
    QString where;
    if (groupId > 0) {
        where = QStringLiteral("s.gruppa_id = ? AND ");
        values << groupId;
    }
    where += nameCondition(field, typed, &values);
    return run(db, where, values);
}

int SearchResultModel::firstRowStartingWith(TraineeSearch::Field field, const QString &typed)
{
    // Asking the database where the row lies is faster than walking a
    // listing of the whole register in the grid.
    const QString where = m_where.isEmpty() ? QString() : QStringLiteral(" AND (") + m_where + QStringLiteral(")");
    QSqlQuery q(m_db);
    QVariantList values;
    const QString condition = nameCondition(field, typed, &values);
    q.prepare(QStringLiteral("SELECT MIN(s.student_id)") + Tables + QStringLiteral(" WHERE ") + condition + where);
    for (const QVariant &v : values)
        q.addBindValue(v);
    for (const QVariant &v : m_values)
        q.addBindValue(v);
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return -1;
    const int firstId = q.value(0).toInt();
    q.prepare(QStringLiteral("SELECT COUNT(*)") + Tables + QStringLiteral(" WHERE s.student_id < ?") + where);
    q.addBindValue(firstId);
    for (const QVariant &v : m_values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return -1;
    const int row = q.value(0).toInt();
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
