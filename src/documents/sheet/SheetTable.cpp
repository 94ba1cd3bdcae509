#include "documents/sheet/SheetTable.h"

SheetTable::SheetTable(int rows, int columns)
    : m_rows(rows > 0 && columns > 0 ? rows : 0)
    , m_columns(rows > 0 && columns > 0 ? columns : 0)
    , m_cells(size_t(m_rows) * size_t(m_columns))
{
}

const SheetCell &SheetTable::cell(int row, int column) const
{
    static const SheetCell empty;
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return empty;
    return m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
}

void SheetTable::setCell(int row, int column, SheetCell cell)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return;
    m_cells[size_t(row) * size_t(m_columns) + size_t(column)] = std::move(cell);
}

QStringList SheetTable::rowTexts(int row) const
{
    QStringList result;
    if (row < 0 || row >= m_rows)
        return result;
    result.reserve(m_columns);
    for (int c = 0; c < m_columns; ++c)
        result.append(text(row, c));
    return result;
}

QList<QStringList> SheetTable::texts() const
{
    QList<QStringList> result;
    result.reserve(m_rows);
    for (int r = 0; r < m_rows; ++r)
        result.append(rowTexts(r));
    return result;
}
