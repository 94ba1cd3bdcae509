#pragma once

#include "staff/Vehicle.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>

// The read-only vehicle register of "Сведения о транспортных средствах".
// The insurance column is coloured when the policy ends within a month or
// has ended.
class VehicleListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Model, Number, Year, Kpp, Categories, Osago, ColumnCount };
    static constexpr int IdRole = Qt::UserRole;
    static const QColor EndsSoonColour;
    static const QColor EndedColour;

    using QAbstractTableModel::QAbstractTableModel;

    void setToday(const QDate &today) { m_today = today; }
    bool reload(const QSqlDatabase &db, QString *error = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    qint64 idAt(int row) const;
    Vehicles::Vehicle vehicleAt(int row) const;
    int rowOf(qint64 id) const;

private:
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }

    QList<Vehicles::Vehicle> m_rows;
    QDate m_today;
};
