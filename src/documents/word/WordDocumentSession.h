#pragma once

#include "documents/word/RtfPicture.h"
#include "documents/word/WordDocument.h"

#include <QString>

#include <memory>

// The word-processor operations that document commands call, under their
// usual names. One session holds one current document, filled in memory from
// an RTF template; no word processor is needed until the user looks at the
// result. Tables, rows and columns count from 1; widths are in twips.
//
// Failures return false (or 0 / an empty path) and leave a reason in
// lastError(); only VisibleWord and PrintOutDoc talk to the user themselves.
class WordDocumentSession
{
public:
    // Starts the session. Always succeeds.
    bool CreateWord();
    // The template becomes the current document; the file is only read.
    bool AddDoc(const QString &templatePath);
    // Writes the document to a new file in the temp folder, named after the
    // template and the time, and opens it with the user's word processor.
    // Returns the file's path (empty for VisibleWord(0) or on failure).
    QString VisibleWord(int visible = 1);
    void StartOfDoc();
    // Replaces the first occurrence of marker after the cursor by text.
    bool FindAndPasteTextDoc(const QString &marker, const QString &text);
    // Empties the first occurrence of marker after the cursor and deletes its
    // paragraph when nothing else is left in it.
    bool FindAndClearParagraphDoc(const QString &marker);
    // Deletes the template table row that holds the first occurrence of
    // marker after the cursor.
    bool FindAndDeleteRowDoc(const QString &marker);
    // A rows x columns table at the cursor; its number in the document, 0 on failure.
    int CreateTable(int rows, int columns);
    // Row height (0: grows with its text) and the width of one column.
    bool GetSizeTable(int table, double &height, double &width) const;
    bool SetWidthColumnTable(int table, int column, double width);
    bool SetTextToTable(int table, int row, int column, const QString &text);
    // Appends a row formatted like the table's last one.
    bool AddRowTableDoc(int table);
    bool SelectCell(int table, int row, int column);
    // Font of the selected cell; an empty name keeps the cell's font.
    bool SetFontSelection(
        bool bold, double size, bool italic = false, const QString &name = QString(), bool underline = false);
    bool SetMergeCellsTable(int table, int row1, int column1, int row2, int column2);
    // PNG or JPEG (other formats are converted) at the cursor, fitted into
    // the box, a 3 x 4 cm photograph by default.
    bool InsertPicture(const QString &imagePath, int boxWidth = RtfPicture::PhotoWidth,
        int boxHeight = RtfPicture::PhotoHeight);
    bool SaveDocAs(const QString &path);
    // Prints with LibreOffice (libreoffice or soffice on PATH) when it is
    // installed; otherwise opens the document and tells the user to print it
    // from the word processor. The printed copy stays in the temp folder.
    bool PrintOutDoc(int copies = 1);
    void CloseDoc();
    void FreeMem_W();

    QString lastError() const { return m_error; }
    WordDocument *document() { return m_doc.get(); }

private:
    bool fail(const QString &reason) const;
    bool needDocument() const;
    QString writeToTemp();

    bool m_started = false;
    std::unique_ptr<WordDocument> m_doc;
    QString m_templatePath;
    int m_selTable = 0;
    int m_selRow = 0;
    int m_selColumn = 0;
    mutable QString m_error;
};
