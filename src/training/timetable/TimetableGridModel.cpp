/*
 * Serves rows of QVariant values that setRows replaces in one model reset, together with a
 * parallel list of keys read through IdRole. Dates display as "dd.MM.yyyy", but SortRole returns
 * the raw value, so a proxy sorting on that role orders them by date rather than by text. Dates
 * and integers are centred.
 */
#include "training/timetable/TimetableGridModel.h"

#include <QDate>

TimetableGridModel::TimetableGridModel(const QStringList &titles, QObject *parent)
    : QAbstractTableModel(parent), m_titles(titles)
{
}

void TimetableGridModel::setRows(const QList<QVariantList> &rows, const QList<int> &ids)
{
    beginResetModel();
    m_rows = rows;
    m_ids = ids;
    endResetModel();
}

int TimetableGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TimetableGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant TimetableGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // When there are fewer keys than rows, as when setRows got none, the missing keys read as 0. A
    // short row gives an invalid value for its missing cells.
    if (role == IdRole)
        return index.row() < m_ids.size() ? m_ids.at(index.row()) : 0;
    const QVariantList &row = m_rows.at(index.row());
    const QVariant v = index.column() < row.size() ? row.at(index.column()) : QVariant();
    switch (role) {
    case SortRole:
        return v;
    case Qt::DisplayRole:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return v;
    case Qt::TextAlignmentRole:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::Int)
            return int(Qt::AlignCenter);
        return {};
    default:
        return {};
    }
}

QVariant TimetableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
