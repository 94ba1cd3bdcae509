#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>

// A read-only grid of the timetable screen: titled columns of plain values,
// dates shown as "dd.MM.yyyy" and sorted as dates, each row with its key.
class TimetableGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int IdRole = Qt::UserRole + 1;

    explicit TimetableGridModel(const QStringList &titles, QObject *parent = nullptr);

    // ids may be empty when the rows have no key.
    void setRows(const QList<QVariantList> &rows, const QList<int> &ids = {});
    void clear() { setRows({}); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
    QList<QVariantList> m_rows;
    QList<int> m_ids;
};
