// Feeds the workbook reader and writer and the CSV reader.
//
// An input that starts like a zip archive is read as a workbook file as it
// is. Any other input is taken as the XML parts of a workbook separated by
// lines of "====" (sheet, shared strings, styles, workbook, workbook
// relationships), packed into a valid archive first: mutated compressed
// bytes would otherwise almost never get past the checksums to the XML.
#include "documents/sheet/CsvReader.h"
#include "documents/sheet/XlsxReader.h"
#include "documents/sheet/XlsxWorkbook.h"
#include "documents/sheet/ZipArchive.h"

#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

const char *const kDefaults[] = {
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/></worksheet>",
    "<sst/>",
    "<styleSheet/>",
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"s\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/>"
    "<Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId4\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" "
    "Target=\"calcChain.xml\"/>"
    "</Relationships>",
};
const char *const kNames[] = { "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml",
    "xl/workbook.xml", "xl/_rels/workbook.xml.rels" };

QList<QByteArray> splitParts(const QByteArray &input)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = input.indexOf("\n====\n", from);
        parts.append(input.mid(from, at < 0 ? -1 : at - from));
        if (at < 0)
            return parts;
        from = at + 6;
    }
}

QByteArray packParts(const QByteArray &input)
{
    const QList<QByteArray> parts = splitParts(input);
    QList<ZipEntry> entries;
    entries.append({ QStringLiteral("_rels/.rels"),
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/>"
        "</Relationships>" });
    entries.append({ QStringLiteral("[Content_Types].xml"), "<Types/>" });
    entries.append({ QStringLiteral("xl/calcChain.xml"), "<calcChain/>" });
    for (int i = 0; i < 5; ++i) {
        const QByteArray data = i < parts.size() ? parts[i] : QByteArray(kDefaults[i]);
        if (!data.isEmpty())
            entries.append({ QString::fromLatin1(kNames[i]), data });
    }
    return zipWrite(entries, nullptr, ZipMethod::Store);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray package = input.startsWith("PK") ? input : packParts(input);

    SheetReadLimits limits;
    limits.maxPartBytes = 16 * 1024 * 1024;
    limits.maxCells = 100000;
    const SheetRead read = readXlsxData(package, QString(), limits);
    if (read.ok)
        (void)read.table.texts();

    XlsxWorkbook book;
    if (book.openData(package) && book.firstWorksheet() >= 0) {
        const int sheet = book.firstWorksheet();
        const bool written = book.setCellText(sheet, QStringLiteral("B2"), QStringLiteral("x"));
        book.setCellText(sheet, QStringLiteral("A1"), QString());
        book.setCellText(sheet, QStringLiteral("F5"), QStringLiteral("  y\nz "));
        const QByteArray saved = book.toData();
        if (written && !saved.isEmpty()) {
            // What was written must read back.
            const SheetRead again = readXlsxData(saved, QString(), limits);
            if (again.ok && again.table.text(1, 1) != QLatin1String("x"))
                __builtin_trap();
        }
    }

    (void)readCsvData(input, 100000);
    return 0;
}
