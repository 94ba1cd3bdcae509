/*
 * Table model over a copy of an instructor's weeks, replaced as a whole by setWeeks with a model
 * reset. It has three columns: Monday, Sunday and vehicle model. An archived week gets a yellow
 * background in every column.
 */
#include "driving/DrivingWeeksModel.h"

#include <QColor>

DrivingWeeksModel::DrivingWeeksModel(QObject *parent) : QAbstractTableModel(parent) {}

void DrivingWeeksModel::setWeeks(const QList<DrivingSchedule::Week> &weeks)
{
    beginResetModel();
    m_weeks = weeks;
    endResetModel();
}

int DrivingWeeksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_weeks.size());
}

int DrivingWeeksModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant DrivingWeeksModel::data(const QModelIndex &index, int role) const
{
    // Also guards against an index left over from before the last reset.
    if (!index.isValid() || index.row() >= m_weeks.size())
        return {};
    const DrivingSchedule::Week &w = m_weeks.at(index.row());
    if (role == Qt::BackgroundRole)
        return w.archived ? QVariant(QColor(Qt::yellow)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return w.monday.toString(QStringLiteral("dd.MM.yyyy"));
    case 1:
        // Sunday is Monday plus six days, e.g. 02.09 gives 08.09.
        return w.sunday().toString(QStringLiteral("dd.MM.yyyy"));
    default:
        return w.carModel;
    }
}

QVariant DrivingWeeksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles{QStringLiteral("Начало"), QStringLiteral("Окончание"), QStringLiteral("Марка ТС")};
    // Sections past the third get an empty title.
    return titles.value(section);
}
