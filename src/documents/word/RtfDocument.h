#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A read RTF document: the original bytes, kept untouched, and an index of
// the text a reader sees. Every UTF-16 unit of text() knows the bytes it was
// read from, so a change can cut exactly those bytes and leave every control
// word, group and unknown destination as it was.
//
// Text of destinations that are not printed in the body (font and colour
// tables, styles, document info, \* groups, pictures, field instructions,
// headers, footers, footnotes, shapes) and \v hidden text is not in text().
// Breaks appear as characters so that a search never runs across them:
// paragraph U+2029, line U+2028, tab U+0009, page/section U+000C, end of
// cell U+0007.
class RtfDocument
{
public:
    struct Span
    {
        quint32 begin = 0;
        quint32 end = 0;
    };

    struct Cell
    {
        int textBegin = 0; // first text index of the cell's content
        int textEnd = 0; // index of the cell's U+0007 (its \cell control word)
        quint32 cellWord = 0; // offset of \cell, where text goes into an empty cell
        quint8 uc = 1; // \uc in effect at the end of the cell
    };

    struct Row
    {
        quint32 begin = 0; // from the row's \trowd (or its paragraph) ...
        quint32 end = 0; // ... to past \row and the groups closed after it
        bool balanced = true; // [begin, end) opens and closes the same groups
        quint32 defBegin = 0; // first row definition: \trowd ... last \cellx
        quint32 defEnd = 0;
        std::vector<Cell> cells;
        std::vector<int> cellx; // right cell boundaries in twips
    };

    struct Table
    {
        std::vector<Row> rows;
    };

    struct Font
    {
        int number = 0;
        int codePage = 1252;
        QString name;
    };

    static constexpr char16_t ParagraphBreak = 0x2029;
    static constexpr char16_t LineBreak = 0x2028;
    static constexpr char16_t CellEnd = 0x0007;
    static constexpr char16_t PageBreak = 0x000C;

    // Reads rtf. Returns false with a reason when it is not RTF, is damaged or
    // truncated; the document is then empty.
    bool read(const QByteArray &rtf, QString *error = nullptr);
    bool isNull() const { return m_source.isEmpty(); }

    const QByteArray &source() const { return m_source; }
    const QString &text() const { return m_text; }
    const std::vector<Span> &spans() const { return m_spans; }
    // \uc in effect at text index i: how many fallback bytes a \u written
    // there must carry.
    quint8 ucAt(int i) const { return m_uc[size_t(i)]; }
    // Offset of the root group's closing brace.
    quint32 bodyEnd() const { return m_bodyEnd; }
    quint8 bodyEndUc() const { return m_bodyEndUc; }

    const std::vector<Table> &tables() const { return m_tables; }
    const std::vector<Font> &fonts() const { return m_fonts; }
    // Offset of the font table's closing brace, 0 when there is none.
    quint32 fontTableEnd() const { return m_fontTableEnd; }
    int codePage() const { return m_codePage; }

    // Page geometry of the first section, in twips (RTF defaults when absent).
    int paperWidth() const { return m_paperWidth; }
    int marginLeft() const { return m_marginLeft; }
    int marginRight() const { return m_marginRight; }
    int textWidth() const;

private:
    friend class RtfReader;

    QByteArray m_source;
    QString m_text;
    std::vector<Span> m_spans;
    std::vector<quint8> m_uc;
    quint32 m_bodyEnd = 0;
    quint8 m_bodyEndUc = 1;
    std::vector<Table> m_tables;
    std::vector<Font> m_fonts;
    quint32 m_fontTableEnd = 0;
    int m_codePage = 1252;
    int m_paperWidth = 12240;
    int m_marginLeft = 1800;
    int m_marginRight = 1800;
};
