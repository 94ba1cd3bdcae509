#pragma once

#include "documents/word/RtfDocument.h"
#include "documents/word/RtfTable.h"

#include <vector>

// An empty copy of a row of a table the document already holds: the row's
// own bytes with its text taken out, so that an appended row keeps the
// borders, widths, paragraph and character formatting of the row it copies.
class RtfRowTemplate
{
public:
    void build(const RtfDocument &doc, const RtfDocument::Row &row);
    bool isNull() const { return m_chunks.empty(); }
    int cellCount() const { return int(m_chunks.size()) - 1; }

    // The row with cells[i] written into cell i (missing cells stay empty).
    void render(QByteArray &out, const std::vector<RtfTableCell> &cells) const;

private:
    bool copyRow(const RtfDocument &doc, const RtfDocument::Row &row);
    void synthesize(const RtfDocument &doc, const RtfDocument::Row &row);

    // Text of cell i goes between m_chunks[i] and m_chunks[i + 1].
    std::vector<QByteArray> m_chunks;
};
