#include "training/plan/PlanModel.h"

void PlanModel::setRows(const QList<TrainingPlan::Row> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void PlanModel::setHours(int i, const TrainingPlan::Hours &hours)
{
    if (i < 0 || i >= m_rows.size())
        return;
    m_rows[i].hours = hours;
    emit dataChanged(index(i, Theory), index(i, Attestation));
}

int PlanModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PlanModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlanModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TrainingPlan::Row &r = m_rows.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() >= Theory ? QVariant(Qt::AlignCenter)
                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && index.column() == Subject)
        return r.subject;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Subject:
        return r.subject;
    case Cycle:
        return r.cycle;
    case Theory:
        return r.hours.theory;
    case Practice:
        return r.hours.practice;
    case Attestation:
        return r.hours.attestation;
    }
    return {};
}

QVariant PlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList captions = { QStringLiteral("Предмет"), QStringLiteral("Цикл"),
        QStringLiteral("Теория"), QStringLiteral("Практика"), QStringLiteral("Промежуточная аттестация") };
    return section >= 0 && section < captions.size() ? QVariant(captions.at(section)) : QVariant();
}
