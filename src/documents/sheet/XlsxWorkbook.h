#pragma once

#include "documents/sheet/XlsxStructure.h"
#include "documents/sheet/ZipArchive.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace pugi {
class xml_document;
}

// A workbook opened from an .xlsx file to be filled in and saved under
// another name. Only the sheets written to are rewritten; every other part
// of the package is saved as it came, so the template's formatting,
// pictures and print settings stay as they were.
class XlsxWorkbook
{
public:
    XlsxWorkbook();
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    // False with errorString() when the file is missing, damaged or not a
    // workbook; the object is then empty.
    bool open(const QString &path);
    bool openData(const QByteArray &data);
    bool isOpen() const { return !m_entries.isEmpty(); }
    QString errorString() const { return m_error; }

    QStringList sheetNames() const;
    // -1 when there is no sheet of that name.
    int sheetIndex(const QString &name) const { return m_structure.sheetIndex(name); }
    int firstWorksheet() const { return m_structure.firstWorksheet(); }
    bool isWorksheet(int sheet) const;

    // Writes text as a string into the cell at an A1 address of a sheet
    // (counted from 0). The cell keeps its style; a new cell takes the
    // style of its row or column as the spreadsheet would and is put into
    // its row in column order, the row being made when missing. Empty text
    // leaves an empty, still formatted cell. Characters XML cannot carry are
    // dropped and the text is cut to the 32767 characters a cell holds.
    bool setCellText(int sheet, const QString &address, const QString &text);
    bool isModified() const { return m_modified; }

    // The whole package; empty with errorString() on failure.
    QByteArray toData();
    // Writes the package atomically; clears isModified().
    bool saveAs(const QString &path);

private:
    pugi::xml_document *sheetDocument(int sheet);
    bool rewritePart(
        const QString &part, const std::function<void(pugi::xml_document &)> &edit, QByteArray *data);
    int entryIndex(const QString &part) const;
    bool fail(const QString &why);
    void clear();

    QList<ZipEntry> m_entries;
    XlsxStructure m_structure;
    std::map<int, std::unique_ptr<pugi::xml_document>> m_sheets; // the ones written to
    bool m_formulaRemoved = false;
    bool m_modified = false;
    QString m_error;
};
