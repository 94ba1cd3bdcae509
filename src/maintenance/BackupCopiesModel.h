#pragma once

#include "maintenance/AutoBackup.h"

#include <QAbstractTableModel>
#include <QList>

// The copies offered by "Восстановить из резервной копии…": when each was
// made, its size and its file, newest first.
class BackupCopiesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { When, Size, File, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setCopies(const QList<AutoBackup::Copy> &copies);
    const AutoBackup::Copy &copyAt(int row) const { return m_rows.at(row); }

    // "845 КБ", "12,4 МБ": as a file manager shows sizes.
    static QString sizeText(qint64 bytes);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<AutoBackup::Copy> m_rows;
};
