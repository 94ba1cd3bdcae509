#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

#include <functional>

// A read-only grid of texts with a key per row and an optional background
// per cell, for the register and examination lists.
class TextTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole;
    using Background = std::function<QColor(int row, int column)>;

    explicit TextTableModel(const QStringList &headers, QObject *parent = nullptr);

    // Replaces every row; ids[i] is the key of rows[i].
    void setRows(const QList<QStringList> &rows, const QList<qint64> &ids);
    void setBackground(Background background) { m_background = std::move(background); }
    // Repaints every cell (the colours follow the current row).
    void repaint();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    qint64 idAt(int row) const { return m_ids.value(row); }
    QString textAt(int row, int column) const { return m_rows.value(row).value(column); }
    int rowOf(qint64 id) const { return int(m_ids.indexOf(id)); } // -1 when not listed

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
    QList<qint64> m_ids;
    Background m_background;
};
