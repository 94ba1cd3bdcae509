#pragma once

#include "training/plan/TrainingPlan.h"

#include <QAbstractTableModel>
#include <QList>

// The read-only grid of the plan screen: one category's subjects and hours.
class PlanModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Subject, Cycle, Theory, Practice, Attestation, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<TrainingPlan::Row> &rows);
    const QList<TrainingPlan::Row> &rows() const { return m_rows; }
    // The row at index i; the caller checks the range.
    const TrainingPlan::Row &rowAt(int i) const { return m_rows.at(i); }
    // Puts new hours into a shown row (after they were saved).
    void setHours(int i, const TrainingPlan::Hours &hours);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TrainingPlan::Row> m_rows;
};
