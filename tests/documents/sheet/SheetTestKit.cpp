/*
 * Builds small one-sheet spreadsheet packages in memory for the sheet tests and reads back the
 * parts and worksheet XML that such packages hold. The private build function joins fixed parts
 * (content types, package relationships, a workbook naming one sheet) with optional styles and
 * shared strings. It gathers the workbook relationships as it goes and hands the entry list to
 * zipWrite. On the reading side, ZipReader opens a package and xmlutil parses worksheet XML, and
 * every probe returns an empty value instead of failing when the input won't open or the item is
 * absent.
 */
#include "SheetTestKit.h"

#include "documents/sheet/XmlUtil.h"
#include "documents/sheet/ZipArchive.h"

#include <QFile>

namespace kit {
namespace {

const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

// Scans every child of sheetData, with no check that it is a row, and each child of those for a c
// element whose r equals ref. The first match in document order wins. With no match it returns a
// null pugixml node, whose attributes and children read as empty, so callers need no separate
// check.
pugi::xml_node findCell(const pugi::xml_document &doc, const QString &ref)
{
    const pugi::xml_node data = xmlutil::child(xmlutil::child(doc, "worksheet"), "sheetData");
    for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (xmlutil::isNamed(c, "c") && xmlutil::text(c.attribute("r").value()) == ref)
                return c;
        }
    }
    return {};
}

QByteArray build(const QString &worksheetXml, const QString &stylesXml, const QString &sharedStringsXml)
{
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    // The worksheet relationship rId1 is always present, while rId2 and rId3 are added only when
    // their parts are given.
    QString rels
        = QStringLiteral("<Relationship Id=\"rId1\" Type=\"%1/worksheet\" Target=\"worksheets/sheet1.xml\"/>")
              .arg(kRel);
    QList<ZipEntry> entries;
    entries.append({ QStringLiteral("[Content_Types].xml"),
        utf8(decl
            + QStringLiteral(
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" "
                "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/xl/workbook.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                "</Types>")) });
    entries.append({ QStringLiteral("_rels/.rels"),
        utf8(decl
            + QStringLiteral(
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"/xl/workbook.xml\"/>"
                "</Relationships>")
                  .arg(kRel)) });
    entries.append({ QStringLiteral("xl/workbook.xml"),
        utf8(decl
            + QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets>"
                             "<sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
                  .arg(kMain, kRel)) });
    // An empty string leaves out both the part and its relationship, so the workbook then has no
    // styles or shared strings at all.
    if (!stylesXml.isEmpty()) {
        rels += QStringLiteral("<Relationship Id=\"rId2\" Type=\"%1/styles\" Target=\"styles.xml\"/>")
                    .arg(kRel);
        entries.append({ QStringLiteral("xl/styles.xml"), utf8(stylesXml) });
    }
    if (!sharedStringsXml.isEmpty()) {
        rels += QStringLiteral(
            "<Relationship Id=\"rId3\" Type=\"%1/sharedStrings\" Target=\"sharedStrings.xml\"/>")
                    .arg(kRel);
        entries.append({ QStringLiteral("xl/sharedStrings.xml"), utf8(sharedStringsXml) });
    }
    // The workbook relationships are written only after the optional branches, so rels already
    // lists every part that was added.
    entries.append({ QStringLiteral("xl/_rels/workbook.xml.rels"),
        utf8(decl
            + QStringLiteral(
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">")
            + rels + QStringLiteral("</Relationships>")) });
    // The worksheet goes in verbatim, so its declaration and namespace are up to the caller.
    entries.append({ QStringLiteral("xl/worksheets/sheet1.xml"), utf8(worksheetXml) });
    return zipWrite(entries);
}

} // namespace

QString fixture(const QString &name)
{
    // The fixture directory comes from a compile-time string literal, and name is appended as
    // given.
    return QStringLiteral(TARVELIN_FIXTURES "/xlsx/") + name;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, which looks the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray workbookWith(
    const QString &sheetDataXml, const QString &stylesXml, const QString &sharedStringsXml)
{
    // A multi-argument arg fills %1 and %2 in a single pass, so a percent sign inside sheetDataXml
    // is not substituted again.
    return build(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet "
                                "xmlns=\"%1\"><sheetData>%2</sheetData></worksheet>")
                     .arg(kMain, sheetDataXml),
        stylesXml, sharedStringsXml);
}

QByteArray workbookWithSheet(const QString &worksheetXml)
{
    return build(worksheetXml, QString(), QString());
}

QByteArray part(const QByteArray &package, const QString &name)
{
    ZipReader zip;
    QByteArray data;
    // The read result is ignored, so data stays empty whenever the archive does not open.
    if (zip.open(package))
        zip.read(name, &data);
    return data;
}

QStringList partNames(const QByteArray &package)
{
    ZipReader zip;
    return zip.open(package) ? zip.names() : QStringList();
}

QStringList rowLayout(const QByteArray &worksheetXml)
{
    pugi::xml_document doc;
    QStringList layout;
    // Unparsable XML yields an empty layout, not an error.
    if (!xmlutil::load(doc, worksheetXml, nullptr))
        return layout;
    const pugi::xml_node data = xmlutil::child(xmlutil::child(doc, "worksheet"), "sheetData");
    for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
        if (!xmlutil::isNamed(r, "row"))
            continue;
        // Each line is the row's r, a colon, then a space and the r of each cell in it, e.g. a row
        // r="5" with cells B5 and C5 gives "5: B5 C5". Children of sheetData that are not rows,
        // and children of rows that are not c, are skipped.
        QString line = xmlutil::text(r.attribute("r").value()) + u':';
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (xmlutil::isNamed(c, "c"))
                line += u' ' + xmlutil::text(c.attribute("r").value());
        }
        layout.append(line);
    }
    return layout;
}

QString cellAttribute(const QByteArray &worksheetXml, const QString &ref, const char *attribute)
{
    pugi::xml_document doc;
    if (!xmlutil::load(doc, worksheetXml, nullptr))
        return {};
    // A missing cell or attribute reads as an empty string through the null node.
    return xmlutil::text(findCell(doc, ref).attribute(attribute).value());
}

bool cellHasChild(const QByteArray &worksheetXml, const QString &ref, const char *child)
{
    pugi::xml_document doc;
    if (!xmlutil::load(doc, worksheetXml, nullptr))
        return false;
    return bool(xmlutil::child(findCell(doc, ref), child));
}

} // namespace kit
