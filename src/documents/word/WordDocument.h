#pragma once

#include "documents/word/RtfDocument.h"
#include "documents/word/RtfRowTemplate.h"
#include "documents/word/RtfTable.h"
#include "documents/word/WordFont.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// A template being filled. The original bytes are never rewritten: changes
// are kept as edits over byte ranges of the original (a visible character
// cut out, a value put in its place, a table or picture inserted) and are
// applied when the document is written. Everything not touched is written
// back byte for byte.
//
// Searches run on the original visible text. A character that has been
// replaced can never be part of a later match, and pasted values are not in
// that text at all, so a value that itself reads like a marker is never
// taken for one.
//
// Tables are numbered from 1 in document order, counting the template's own
// tables and the ones created here; rows and columns count from 1.
class WordDocument
{
public:
    bool load(const QByteArray &rtf, QString *error = nullptr);
    bool isNull() const { return m_doc.isNull(); }
    const RtfDocument &original() const { return m_doc; }
    QByteArray toRtf() const;

    QString error() const { return m_error; }

    // Cursor to the start of the text; the next search begins there.
    void moveToStart();
    // Replaces the first occurrence of what at or after the cursor by value
    // and leaves the cursor after it. A line break in value becomes \line.
    bool findAndReplace(const QString &what, const QString &value);
    // Replaces the first occurrence of what at or after the cursor by nothing
    // and, when its paragraph then holds nothing but blanks, deletes the
    // paragraph with its break, so that an unused line leaves no gap. A
    // paragraph with other text (or a picture) stays. False when not found.
    bool clearParagraph(const QString &what);
    // Deletes the row of a template table that holds the first occurrence of
    // what at or after the cursor, with everything in it; the cursor goes to
    // the text after the row. A cell merged down from this row passes its
    // start on to the row below. Rows keep the numbers they had in the
    // template. False when not found, or not in a table (error() says so).
    bool deleteRow(const QString &what);
    // Puts an RTF group (a picture) at the cursor and moves the cursor past it.
    bool insertGroup(const QByteArray &group);

    int tableCount() const { return int(m_order.size()); }
    // A bordered table at the cursor; its number, or 0 with error() set.
    int createTable(int rows, int columns);
    int rowCount(int table) const;
    int columnCount(int table) const;
    // Default column width of a new table of this many columns: the page's
    // text width shared out, in twips.
    double defaultColumnWidth(int columns) const;
    // Width of one column of the table, in twips.
    double columnWidth(int table, int column) const;
    bool setColumnWidth(int table, int column, double twips);
    bool setCellText(int table, int row, int column, const QString &text);
    QString cellText(int table, int row, int column) const;
    // A new last row formatted like the present last one, with empty cells.
    bool appendRow(int table);
    bool setCellFont(int table, int row, int column, const WordFont &font);
    // Horizontal alignment of a cell of a table made here (Qt::AlignLeft,
    // AlignRight, AlignHCenter or AlignJustify).
    bool setCellAlignment(int table, int row, int column, Qt::Alignment alignment);
    bool mergeCells(int table, int row1, int column1, int row2, int column2);

private:
    using EditKey = std::pair<quint32, quint8>; // offset; 0 inserts before, 1 replaces from there
    enum : quint8 { Insert = 0, Replace = 1 };

    struct Piece
    {
        enum Kind : quint8 { Raw, Run, Table, Rows } kind = Raw;
        int index = -1;
        QByteArray raw;
    };
    struct Edit
    {
        quint32 end = 0;
        std::vector<Piece> pieces;
    };
    struct Cursor
    {
        int next = 0; // text index where the next search starts
        int anchor = 0; // text index the cursor stands at
        bool attached = false; // inserting into an edit, after piece `piece`
        EditKey key;
        size_t piece = 0;
        quint8 uc = 1;
    };
    // The template's own tables, with the rows appended to them.
    struct OwnTable
    {
        int docTable = -1;
        RtfRowTemplate rowTemplate;
        std::vector<std::vector<RtfTableCell>> appended;
        std::map<std::pair<int, int>, int> cellRuns; // (row, column) of an original row -> run
    };
    struct TableSlot
    {
        bool own = false;
        int index = 0;
        EditKey key;
        quint64 seq = 0;
        bool operator<(const TableSlot &o) const { return key != o.key ? key < o.key : seq < o.seq; }
    };

    bool fail(const QString &reason);
    qsizetype find(const QString &what, qsizetype from);
    void insertPiece(Piece piece);
    int newRun(const QString &text, quint8 uc);
    // Cuts characters [from, to) out; the first one's place gets `first`.
    void consume(int from, int to, std::vector<Piece> first);
    bool textBeforeCursor() const;
    bool holdsOnlyBlanks(int from, int to) const;
    void passMergeStartOn(const RtfDocument::Row &deleted, const RtfDocument::Row &next);
    bool cursorInOwnTable() const;

    const TableSlot *slot(int table) const;
    RtfTable *made(int table);
    const RtfTable *made(int table) const;
    OwnTable *own(int table);
    const OwnTable *own(int table) const;
    const RtfDocument::Cell *originalCell(const OwnTable &t, int row, int column) const;
    RtfTableCell *appendedCell(OwnTable &t, int row, int column);
    const RtfTableCell *appendedCell(const OwnTable &t, int row, int column) const;
    QString originalCellText(const RtfDocument::Cell &cell) const;
    bool writeOriginalCell(OwnTable &t, int row, int column, const QString &text, const WordFont *font);
    void resolveFont(WordFont &font);
    void renderPiece(QByteArray &out, const Piece &piece) const;

    RtfDocument m_doc;
    std::vector<quint8> m_consumed; // per text index
    // Where each character occurs, built on first search for it: a marker
    // search then only looks at the places where its first character stands.
    std::unordered_map<char16_t, std::vector<int>> m_occurrences;
    std::unordered_map<int, int> m_runAt; // text index -> run put in that character's place
    std::vector<WordRun> m_runs;
    std::map<EditKey, Edit> m_edits;
    Cursor m_cursor;
    std::vector<std::unique_ptr<RtfTable>> m_made;
    std::vector<OwnTable> m_own;
    std::vector<TableSlot> m_order; // sorted: table numbers are positions + 1
    quint64 m_seq = 0;
    std::map<QString, int> m_addedFonts; // font name -> number added to the font table
    QString m_error;
};
