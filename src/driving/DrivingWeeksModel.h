#pragma once

#include "driving/DrivingSchedule.h"

#include <QAbstractTableModel>

// The weeks of an instructor: Monday, Sunday and vehicle model, archived
// weeks on a yellow background.
class DrivingWeeksModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DrivingWeeksModel(QObject *parent = nullptr);

    void setWeeks(const QList<DrivingSchedule::Week> &weeks);
    const QList<DrivingSchedule::Week> &weeks() const { return m_weeks; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<DrivingSchedule::Week> m_weeks;
};
