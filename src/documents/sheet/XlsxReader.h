#pragma once

#include "documents/sheet/SheetTable.h"

#include <QByteArray>
#include <QString>

// The work a reader may do is bounded by the content as well as by bytes:
// a few kilobytes of zip can inflate to millions of empty cells or texts,
// and each becomes a node of the parsed tree.
//
// maxCells holds, each on its own, the cells of the sheet (empty ones too,
// they cost as much to read), the texts of the shared strings part and the
// rows x columns of the used range. 500 000 is some 12 000 trainees of 40
// columns, more than any school's import; a sheet that large still reads in
// well under a second. Every part may carry at most kMarkupPerCell elements
// and attributes per allowed cell, which bounds the parsed tree of any part
// (styles and the like included) to a few hundred megabytes at worst.
// Going over a cap is "Файл слишком велик: больше N ячеек", never "damaged".
struct SheetReadLimits
{
    static constexpr qint64 kMarkupPerCell = 8;

    qint64 maxFileBytes = 256 * 1024 * 1024;
    qint64 maxPartBytes = 64 * 1024 * 1024; // uncompressed, per part of the package
    qint64 maxCells = 500000;
};

// Reads the used range of one sheet of an .xlsx workbook: the named sheet,
// or the first worksheet when the name is empty. Shared and inline strings
// come as text, numbers as double (text without needless ".0"), booleans
// as bool ("ИСТИНА"/"ЛОЖЬ"); numbers under a date or time format come as
// QDate ("dd.MM.yyyy"), QTime ("hh:mm") or QDateTime ("dd.MM.yyyy hh:mm"),
// elapsed time as double with text like "36:00".
// Damaged or foreign input is refused with a reason, never half read.
SheetRead readXlsxData(
    const QByteArray &data, const QString &sheetName = QString(), const SheetReadLimits &limits = {});
SheetRead readXlsxFile(
    const QString &path, const QString &sheetName = QString(), const SheetReadLimits &limits = {});
