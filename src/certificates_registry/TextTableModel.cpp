/*
 * Holds rows of texts with a parallel list of keys and serves them to Qt views. setRows swaps both
 * lists under a model reset. data answers the display text, the row key under IdRole, and a cell
 * colour from the optional background callback. repaint only announces a background change, so the
 * view asks the callback again after the state it reads has moved.
 */
#include "certificates_registry/TextTableModel.h"

TextTableModel::TextTableModel(const QStringList &headers, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(headers)
{
}

void TextTableModel::setRows(const QList<QStringList> &rows, const QList<qint64> &ids)
{
    // The reset brackets both assignments, so a view never sees rows and keys from different
    // lists; ids shorter than rows give 0 for the missing keys through value().
    beginResetModel();
    m_rows = rows;
    m_ids = ids;
    endResetModel();
}

void TextTableModel::repaint()
{
    // Skipped on an empty grid, where index(0, 0) to index(-1, -1) would not form a valid range.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::BackgroundRole });
}

int TextTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TextTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant TextTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // value() gives an empty string for a row holding fewer texts than there are headers.
        return m_rows.at(index.row()).value(index.column());
    case IdRole:
        return m_ids.value(index.row());
    case Qt::BackgroundRole:
        if (m_background) {
            const QColor c = m_background(index.row(), index.column());
            // An invalid colour from the callback means no colour, and the view keeps its default
            // background.
            if (c.isValid())
                return c;
        }
        return {};
    default:
        return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
