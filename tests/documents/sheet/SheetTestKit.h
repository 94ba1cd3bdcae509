#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small workbooks and probes for the sheet tests.
namespace kit {

QString fixture(const QString &name);
QByteArray readFile(const QString &path);

// A one-sheet workbook ("Лист1") around the given sheetData content, with
// optional styles and shared strings parts (whole XML documents).
QByteArray workbookWith(const QString &sheetDataXml, const QString &stylesXml = QString(),
    const QString &sharedStringsXml = QString());
// The same with a complete worksheet document of one's own.
QByteArray workbookWithSheet(const QString &worksheetXml);

// One part of a package, empty when missing.
QByteArray part(const QByteArray &package, const QString &name);
QStringList partNames(const QByteArray &package);

// The rows of a worksheet part as "5: B5 C5 D5", in document order.
QStringList rowLayout(const QByteArray &worksheetXml);
// Attribute of the cell at ref ("" when the attribute or cell is missing).
QString cellAttribute(const QByteArray &worksheetXml, const QString &ref, const char *attribute);
// Whether the cell at ref has a child element of that local name.
bool cellHasChild(const QByteArray &worksheetXml, const QString &ref, const char *child);

} // namespace kit
