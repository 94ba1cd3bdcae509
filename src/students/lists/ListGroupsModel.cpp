#include "students/lists/ListGroupsModel.h"

#include "students/lists/ListDates.h"

#include "db/Sql.h"
#include <QBrush>
#include <QColor>

bool ListGroupsModel::reload(const QSqlDatabase &db, bool withArchived, QString *error)
{
    QList<Group> rows;
    const QString statement
        = QStringLiteral("SELECT g.gruppa_id, g.gruppa_number, c.category_tc_name, g.gruppa_start_date,"
                         " g.gruppa_end_date, g.gruppa_arhive FROM gruppa g"
                         " LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id")
        + (withArchived ? QString() : QStringLiteral(" WHERE g.gruppa_arhive = 0 OR g.gruppa_arhive IS NULL"))
        + QStringLiteral(" ORDER BY g.gruppa_id");
    const bool ok = Sql::forEach(
        db, statement, {},
        [&](const Sql::Query &q) {
            rows.append({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3),
                q.value(4), q.value(5).toBool() });
        },
        error);
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    return ok;
}

int ListGroupsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListGroupsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ListGroupsModel::data(const QModelIndex &index, int role) const
{
    const Group *g = groupAt(index.row());
    if (!g)
        return {};
    if (role == Qt::BackgroundRole)
        return g->archived ? QVariant(QBrush(QColor(Qt::yellow))) : QVariant();
    if (role == Qt::UserRole)
        return g->id;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Number:
        return g->number;
    case Category:
        return g->category_name;
    case Start:
        return ListDates::shown(g->start);
    case End:
        return ListDates::shown(g->end);
    case Archived:
        return g->archived ? QStringLiteral("Да") : QString();
    }
    return {};
}

QVariant ListGroupsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return QStringLiteral("Номер группы");
    case Category:
        return QStringLiteral("Категория");
    case Start:
        return QStringLiteral("Начало обучение");
    case End:
        return QStringLiteral("Окончание обучения");
    case Archived:
        return QStringLiteral("Группа в архиве?");
    }
    return {};
}

const ListGroupsModel::Group *ListGroupsModel::groupAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

int ListGroupsModel::rowOf(int groupId) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == groupId)
            return i;
    return -1;
}
