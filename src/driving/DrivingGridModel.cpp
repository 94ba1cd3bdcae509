/*
 * Serves one week's slots to a table view: column 0 is the slot text and columns 1 to 7 are the
 * days, each cell holding a trainee key. Names come from the pick list. Highlighting and tips come
 * from the clash and hour lists the owner passes in. An edit changes m_rows in place, sets the
 * modified flag and emits cellEdited. Because setRows clears clashes, clashes must be set again
 * after new rows are loaded.
 */
#include "driving/DrivingGridModel.h"

#include <QColor>

DrivingGridModel::DrivingGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void DrivingGridModel::setRows(const QList<DrivingSchedule::Row> &rows)
{
    // Clashes are keyed by row position, so new rows drop the old clashes; the modified flag
    // resets because the rows are as loaded.
    beginResetModel();
    m_rows = rows;
    m_clashes.clear();
    m_modified = false;
    endResetModel();
}

void DrivingGridModel::setPickList(const QList<Pick> &picks)
{
    beginResetModel();
    m_picks = picks;
    m_names.clear();
    for (const Pick &p : picks)
        m_names.insert(p.id, p.name);
    endResetModel();
}

void DrivingGridModel::setClashes(const QList<DrivingSchedule::Clash> &clashes)
{
    m_clashes.clear();
    for (const DrivingSchedule::Clash &c : clashes) {
        // Several clashes in one cell are joined on separate lines into one tip.
        QString &text = m_clashes[{c.row, c.day}];
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + c.text;
    }
    // Only the day columns are refreshed; with no rows there is no range to emit.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1));
}

void DrivingGridModel::setHourTips(const QHash<qint64, QString> &tips)
{
    m_hourTips = tips;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1), {Qt::ToolTipRole});
}

int DrivingGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DrivingGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + DrivingSchedule::Days;
}

QVariant DrivingGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const DrivingSchedule::Row &r = m_rows.at(index.row());
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(r.time) : QVariant();
    const int day = index.column() - 1;
    const qint64 id = r.students[day];
    const QString clash = m_clashes.value({index.row(), day});
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A key missing from the pick list shows empty text, though StudentRole still returns the
        // key.
        return id ? m_names.value(id) : QString();
    case StudentRole:
        return id;
    case Qt::BackgroundRole:
        return clash.isEmpty() ? QVariant() : QVariant(QColor(255, 182, 182));
    case Qt::ToolTipRole: {
        QStringList tips;
        if (!clash.isEmpty())
            tips << clash;
        if (id && m_hourTips.contains(id))
            tips << m_hourTips.value(id);
        // The clash text comes first, then the trainee's hours tip.
        return tips.isEmpty() ? QVariant() : QVariant(tips.join(u'\n'));
    }
    default:
        return {};
    }
}

bool DrivingGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() == 0 || (role != StudentRole && role != Qt::EditRole))
        return false;
    // A value that is not a number converts to 0, which empties the cell.
    const qint64 id = value.toLongLong();
    qint64 &cell = m_rows[index.row()].students[index.column() - 1];
    // Storing the key already there returns true without setting the modified flag or emitting.
    if (cell == id)
        return true;
    cell = id;
    m_modified = true;
    emit dataChanged(index, index);
    emit cellEdited();
    return true;
}

QVariant DrivingGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles{QStringLiteral("Время занятия"), QStringLiteral("Понедельник"),
        QStringLiteral("Вторнник"), QStringLiteral("Среда"), QStringLiteral("Четверг"), QStringLiteral("Пятница"),
        QStringLiteral("Суббота"), QStringLiteral("Воскресенье")};
    // Section 0 is the time column; sections outside the list get an empty value.
    return titles.value(section);
}

Qt::ItemFlags DrivingGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() > 0)
        f |= Qt::ItemIsEditable;
    return f;
}
