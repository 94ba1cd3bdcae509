#pragma once

#include "training/GroupRegister.h"

#include <QAbstractTableModel>
#include <QList>

// The read-only grid of all groups on the group register.
class GroupListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Number, Category, Start, End, Kind, Type, Max, Archived, ColumnCount };
    static constexpr int IdRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    bool reload(const QSqlDatabase &db, QString *error = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int idAt(int row) const;
    QString numberAt(int row) const;
    int rowOf(int groupId) const; // -1 when not listed

private:
    QList<GroupRegister::Group> m_rows;
};
