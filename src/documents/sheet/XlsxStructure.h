#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Where the parts of a workbook package lie, found through its
// relationships rather than assumed names.
struct XlsxSheetInfo
{
    QString name;
    QString part; // zip entry name, e.g. "xl/worksheets/sheet1.xml"
    bool isWorksheet = true; // false for chart sheets and the like
};

struct XlsxStructure
{
    QString workbookPart;
    QList<XlsxSheetInfo> sheets; // in the workbook's tab order
    QString sharedStringsPart; // empty when the package has none
    QString stylesPart;
    QString calcChainPart;
    bool date1904 = false;

    int sheetIndex(const QString &name) const;
    int firstWorksheet() const;
};

// Reads a part of the package: false when it is missing (error left empty)
// or unreadable (error says why).
using PartSource = std::function<bool(const QString &part, QByteArray *data, QString *error)>;

// False with a reason the user can read when the package is not a workbook.
bool readXlsxStructure(const PartSource &source, XlsxStructure *out, QString *error);

// A relationship target taken relative to the part that names it.
QString resolvePartTarget(const QString &sourcePart, const QString &target);
// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"
QString relationshipsPartOf(const QString &part);
