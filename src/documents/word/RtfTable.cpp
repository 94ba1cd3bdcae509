#include "documents/word/RtfTable.h"

#include "documents/word/RtfText.h"

#include <QStringList>

#include <algorithm>

namespace {

const char kRowBorders[] = "\\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 "
                           "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10 ";
const char kCellBorders[] = "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
                            "\\clbrdrr\\brdrs\\brdrw10 ";

} // namespace

RtfTable::RtfTable(int rows, int columns, int totalWidth, quint8 uc)
    : m_uc(uc)
{
    const int width = std::max(1, totalWidth / std::max(1, columns));
    m_widths.assign(size_t(columns), width);
    RtfTableCell blank;
    blank.run.uc = uc;
    m_rows.assign(size_t(rows), std::vector<RtfTableCell>(size_t(columns), blank));
}

void RtfTable::setColumnWidth(int column, int twips)
{
    m_widths[size_t(column)] = std::clamp(twips, 1, 31680); // 22 inches: the widest page Word takes
}

std::pair<int, int> RtfTable::anchor(int row, int column) const
{
    while (column > 0 && m_rows[size_t(row)][size_t(column)].span == 0)
        --column;
    while (row > 0 && m_rows[size_t(row)][size_t(column)].vmerge == 2)
        --row;
    return { row, column };
}

RtfTableCell *RtfTable::cell(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const auto [r, c] = anchor(row, column);
    return &m_rows[size_t(r)][size_t(c)];
}

const RtfTableCell *RtfTable::cell(int row, int column) const
{
    return const_cast<RtfTable *>(this)->cell(row, column);
}

void RtfTable::appendRow()
{
    std::vector<RtfTableCell> row(static_cast<size_t>(columnCount()));
    if (!m_rows.empty()) {
        const std::vector<RtfTableCell> &last = m_rows.back();
        for (size_t c = 0; c < row.size(); ++c) {
            row[c].run.hasFont = last[c].run.hasFont;
            row[c].run.font = last[c].run.font;
            row[c].align = last[c].align;
        }
    }
    for (RtfTableCell &c : row)
        c.run.uc = m_uc;
    m_rows.push_back(std::move(row));
}

bool RtfTable::merge(int row1, int column1, int row2, int column2)
{
    if (row1 > row2)
        std::swap(row1, row2);
    if (column1 > column2)
        std::swap(column1, column2);
    if (row1 < 0 || column1 < 0 || row2 >= rowCount() || column2 >= columnCount())
        return false;
    // A rectangle that cuts through an earlier merge would leave cells that
    // belong to two merges.
    for (int r = row1; r <= row2; ++r) {
        const RtfTableCell &left = m_rows[size_t(r)][size_t(column1)];
        if (left.span == 0 || (r == row1 && left.vmerge == 2))
            return false;
        const int right = column2 + 1;
        if (right < columnCount() && m_rows[size_t(r)][size_t(right)].span == 0)
            return false;
        if (r == row2 && row2 + 1 < rowCount() && m_rows[size_t(row2 + 1)][size_t(column1)].vmerge == 2)
            return false;
    }
    RtfTableCell &first = m_rows[size_t(row1)][size_t(column1)];
    QStringList texts;
    for (int r = row1; r <= row2; ++r)
        for (int c = column1; c <= column2; ++c) {
            RtfTableCell &each = m_rows[size_t(r)][size_t(c)];
            if (!each.run.text.isEmpty())
                texts.append(each.run.text);
            if (&each != &first)
                each.run.text.clear();
            each.span = c == column1 ? column2 - column1 + 1 : 0;
            each.vmerge = row1 == row2 ? 0 : r == row1 ? 1 : 2;
        }
    first.run.text = texts.join(QLatin1Char('\n'));
    return true;
}

QByteArray RtfTable::toRtf() const
{
    QByteArray out = "{";
    if (leadingParagraph)
        out += "\\par ";
    std::vector<int> right(m_widths.size());
    int x = 0;
    for (size_t c = 0; c < m_widths.size(); ++c)
        right[c] = x += m_widths[c];

    for (const std::vector<RtfTableCell> &row : m_rows) {
        out += "\\trowd\\trgaph108\\trleft0";
        out += kRowBorders;
        for (size_t c = 0; c < row.size(); ++c) {
            if (row[c].span == 0)
                continue;
            if (row[c].vmerge == 1)
                out += "\\clvmgf";
            else if (row[c].vmerge == 2)
                out += "\\clvmrg";
            out += kCellBorders;
            out += "\\cellx" + QByteArray::number(right[c + size_t(row[c].span) - 1]) + ' ';
        }
        for (const RtfTableCell &cell : row) {
            if (cell.span == 0)
                continue;
            out += "\\pard\\intbl";
            if (cell.align)
                out += QByteArray("\\q") + cell.align;
            out += ' ';
            RtfText::append(out, cell.vmerge == 2 ? QByteArray() : cell.run.toRtf());
            RtfText::append(out, "\\cell ");
        }
        out += "\\row ";
    }
    out += "\\pard}";
    return out;
}
