#pragma once

#include "documents/word/RtfDocument.h"
#include "documents/word/RtfTokenizer.h"

#include <QHash>

// Walks the tokens of an RTF file once and builds the index of an
// RtfDocument: visible text with its source spans, tables, fonts, page size.
class RtfReader
{
public:
    explicit RtfReader(RtfDocument &doc)
        : m_doc(doc)
    {
    }

    // Reads m_doc.m_source; false with a reason on anything it cannot trust.
    bool run(QString *error);

private:
    enum class Dest : quint8 { Body, Hidden, FontTable };

    struct State
    {
        quint8 uc = 1;
        Dest dest = Dest::Body;
        bool hiddenText = false; // \v
        bool inTable = false; // \intbl (paragraph property)
        int codePage = 1252;
    };

    void controlWord(const RtfToken &t);
    void controlSymbol(const RtfToken &t);
    void text(const RtfToken &t);
    void byteChar(quint8 byte, qsizetype begin, qsizetype end);
    void addChar(char16_t ch, qsizetype begin, qsizetype end);
    bool skipFallback(const RtfToken &t);

    void fontEntryStart(int number);
    void fontEntryEnd();
    int fontCodePage(int number) const;

    void openRow(qsizetype at);
    void closeCell(qsizetype cellWord);
    void finishRow();
    void resetRowStart();
    void noteRowStart(qsizetype at);

    RtfDocument &m_doc;
    std::vector<State> m_stack; // m_stack.back() is the current group
    State &state() { return m_stack.back(); }

    int m_skip = 0; // \uc fallback bytes still to skip
    int m_lastUnicode = -1; // text index of the \u whose fallback is skipped

    int m_docCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, int> m_fontIndex; // font number -> index in m_doc.m_fonts
    int m_fontTableDepth = -1;
    int m_fontEntry = -1; // index of the font being read
    QByteArray m_fontName;
    int m_fontCharset = 1;
    int m_fontCpg = 0;
    bool m_geometryFixed = false;

    // Tables
    bool m_rowOpen = false;
    bool m_tableOpen = false;
    bool m_rowEnding = false; // after \row, extending over closing braces
    qsizetype m_rowStart = -1; // \trowd or \pard that starts the next row
    int m_rowStartDepth = 0;
    int m_minDepth = 0;
    int m_rowEndDepth = 0;
    bool m_defOpen = false;
    RtfDocument::Row m_row;
    int m_cellStart = 0;
    std::vector<int> m_cellx;
};
