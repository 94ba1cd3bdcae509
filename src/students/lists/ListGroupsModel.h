#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QSqlDatabase>

// The group grid of the trainee lists: current groups, or all of them with
// the archived ones painted yellow.
class ListGroupsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Number, Category, Start, End, Archived, ColumnCount };

    struct Group
    {
        int id = 0;
        QString number;
        QString category_name;
        QVariant start;
        QVariant end;
        bool archived = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Groups in table order; the archived ones only when asked for.
    bool reload(const QSqlDatabase &db, bool withArchived, QString *error = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const Group *groupAt(int row) const;
    int rowOf(int groupId) const; // -1 when not listed

private:
    QList<Group> m_rows;
};
