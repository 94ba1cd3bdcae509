#pragma once

#include "driving/DrivingSchedule.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPair>

// The slots of one driving week: the time and a trainee per weekday. A day
// cell shows its trainee while the trainee is in the pick list, holds the
// key under StudentRole and is edited by storing another key there. Cells
// that clash with another booking are marked, with the clash as their tip;
// the tip also tells the trainee's driving hours against the plan.
class DrivingGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role { StudentRole = Qt::UserRole + 1 };

    struct Pick
    {
        qint64 id = 0;
        QString name;
    };

    explicit DrivingGridModel(QObject *parent = nullptr);

    void setRows(const QList<DrivingSchedule::Row> &rows);
    const QList<DrivingSchedule::Row> &rows() const { return m_rows; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    void setPickList(const QList<Pick> &picks);
    const QList<Pick> &pickList() const { return m_picks; }
    void setClashes(const QList<DrivingSchedule::Clash> &clashes);
    bool hasClash(int row, int day) const { return m_clashes.contains({row, day}); }
    void setHourTips(const QHash<qint64, QString> &tips);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void cellEdited();

private:
    QList<DrivingSchedule::Row> m_rows;
    QList<Pick> m_picks;
    QHash<qint64, QString> m_names;
    QHash<QPair<int, int>, QString> m_clashes;
    QHash<qint64, QString> m_hourTips;
    bool m_modified = false;
};
