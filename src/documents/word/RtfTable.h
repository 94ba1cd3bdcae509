#pragma once

#include "documents/word/WordFont.h"

#include <QByteArray>

#include <vector>

struct RtfTableCell
{
    WordRun run;
    int span = 1; // columns this cell covers; 0 when merged into a cell on its left
    quint8 vmerge = 0; // 1 first of a vertical merge, 2 merged into the cell above
    char align = 0; // paragraph alignment 'r', 'c' or 'j'; 0 keeps the left default
};

// A table the program builds: every row has the same columns, all cells have
// single borders. Rows and columns count from 0 here.
class RtfTable
{
public:
    RtfTable(int rows, int columns, int totalWidth, quint8 uc);

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_widths.size()); }
    int columnWidth(int column) const { return m_widths[size_t(column)]; }
    void setColumnWidth(int column, int twips);

    // The cell that holds the text of (row, column): a merged cell answers
    // for every cell it covers. Null outside the table.
    RtfTableCell *cell(int row, int column);
    const RtfTableCell *cell(int row, int column) const;

    // A new last row with the fonts of the present last row.
    void appendRow();
    // Merges the rectangle; texts of the covered cells join the first one's.
    bool merge(int row1, int column1, int row2, int column2);

    // Starts a new paragraph first when the table goes into one that already
    // holds text before it.
    bool leadingParagraph = false;

    // The whole table as one group, so that nothing in it leaks into the
    // paragraph it stands in.
    QByteArray toRtf() const;

private:
    std::pair<int, int> anchor(int row, int column) const;

    std::vector<int> m_widths;
    std::vector<std::vector<RtfTableCell>> m_rows;
    quint8 m_uc = 1;
};
