#include "documents/word/RtfRowTemplate.h"

#include "documents/word/RtfText.h"
#include "documents/word/RtfTokenizer.h"

namespace {

// A header row repeats on every page; its copies must not.
QByteArray withoutRowFlags(const QByteArray &chunk)
{
    QByteArray out;
    RtfTokenizer tokens(chunk);
    qsizetype copied = 0;
    for (RtfToken t = tokens.next(); t.type != RtfToken::End && t.type != RtfToken::Error;
         t = tokens.next()) {
        if (t.type == RtfToken::ControlWord && (t.name == "trhdr" || t.name == "lastrow")) {
            RtfText::append(out, QByteArrayView(chunk).sliced(copied, t.begin - copied));
            copied = t.end;
        }
    }
    if (copied == 0)
        return chunk;
    RtfText::append(out, QByteArrayView(chunk).sliced(copied));
    return out;
}

bool isBalanced(QByteArrayView rtf)
{
    RtfTokenizer tokens(rtf);
    int depth = 0;
    for (RtfToken t = tokens.next(); t.type != RtfToken::End; t = tokens.next()) {
        if (t.type == RtfToken::Error)
            return false;
        if (t.type == RtfToken::GroupOpen)
            ++depth;
        else if (t.type == RtfToken::GroupClose && --depth < 0)
            return false;
    }
    return depth == 0;
}

} // namespace

void RtfRowTemplate::build(const RtfDocument &doc, const RtfDocument::Row &row)
{
    m_chunks.clear();
    if (row.cells.empty())
        return;
    if (!row.balanced || !copyRow(doc, row))
        synthesize(doc, row);
}

bool RtfRowTemplate::copyRow(const RtfDocument &doc, const RtfDocument::Row &row)
{
    const QByteArray &src = doc.source();
    const auto &spans = doc.spans();
    quint32 pos = row.begin;
    QByteArray chunk;
    auto copyTo = [&](quint32 to) {
        if (to > pos)
            RtfText::append(chunk, QByteArrayView(src).sliced(pos, to - pos));
        pos = std::max(pos, to);
    };
    for (const RtfDocument::Cell &cell : row.cells) {
        if (cell.textBegin < cell.textEnd) {
            // Text goes where the cell's first character was, with its formatting.
            for (int i = cell.textBegin; i < cell.textEnd; ++i) {
                copyTo(spans[size_t(i)].begin);
                if (i == cell.textBegin) {
                    m_chunks.push_back(withoutRowFlags(chunk));
                    chunk.clear();
                }
                pos = std::max(pos, spans[size_t(i)].end);
            }
        } else {
            copyTo(cell.cellWord);
            m_chunks.push_back(withoutRowFlags(chunk));
            chunk.clear();
        }
    }
    copyTo(row.end);
    m_chunks.push_back(withoutRowFlags(chunk));

    QByteArray whole;
    for (const QByteArray &c : m_chunks)
        whole += c;
    if (!isBalanced(whole)) {
        m_chunks.clear();
        return false;
    }
    return true;
}

// For rows whose bytes cannot be cut out cleanly: the row definition when it
// stands on its own, else borders and the row's cell boundaries.
void RtfRowTemplate::synthesize(const RtfDocument &doc, const RtfDocument::Row &row)
{
    QByteArray def;
    if (row.defEnd > row.defBegin) {
        def = withoutRowFlags(doc.source().mid(row.defBegin, row.defEnd - row.defBegin));
        if (!isBalanced(def))
            def.clear();
    }
    const size_t cells = row.cells.size();
    if (def.isEmpty()) {
        def = "\\trowd\\trgaph108\\trleft0";
        const int width = doc.textWidth() / int(cells);
        for (size_t i = 0; i < cells; ++i) {
            const int right = row.cellx.size() == cells ? row.cellx[i] : width * int(i + 1);
            def += "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10 "
                   "\\clbrdrr\\brdrs\\brdrw10 \\cellx"
                + QByteArray::number(right);
        }
    }
    m_chunks.push_back("{" + def + "\\pard\\intbl ");
    for (size_t i = 1; i < cells; ++i)
        m_chunks.push_back("\\cell \\pard\\intbl ");
    m_chunks.push_back("\\cell \\row \\pard}");
}

void RtfRowTemplate::render(QByteArray &out, const std::vector<RtfTableCell> &cells) const
{
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        RtfText::append(out, m_chunks[i]);
        if (i < cells.size() && i + 1 < m_chunks.size())
            RtfText::append(out, cells[i].run.toRtf());
    }
}
