#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// One value read from a sheet: the text the grid shows and the typed value
// behind it (QString, double, bool, QDate, QTime or QDateTime; invalid for
// an empty cell).
struct SheetCell
{
    QString text;
    QVariant value;
};

// The used range of a sheet from its first cell (A1) to the last cell that
// holds a value, rows by columns, counted from 0. Short rows are padded
// with empty cells.
class SheetTable
{
public:
    SheetTable() = default;
    SheetTable(int rows, int columns);

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    bool isEmpty() const { return m_rows == 0; }

    // An empty cell outside the table.
    const SheetCell &cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }
    QVariant value(int row, int column) const { return cell(row, column).value; }
    void setCell(int row, int column, SheetCell cell);

    QStringList rowTexts(int row) const;
    QList<QStringList> texts() const;

private:
    int m_rows = 0;
    int m_columns = 0;
    std::vector<SheetCell> m_cells;
};

// The outcome of reading a file into a table: ok, or a reason to show.
struct SheetRead
{
    bool ok = false;
    QString error;
    SheetTable table;

    static SheetRead failure(const QString &why) { return { false, why, {} }; }
};
