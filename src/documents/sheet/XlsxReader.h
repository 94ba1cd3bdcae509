#pragma once

#include "documents/sheet/SheetTable.h"

#include <QByteArray>
#include <QString>

struct SheetReadLimits
{
    qint64 maxFileBytes = 256 * 1024 * 1024;
    qint64 maxPartBytes = 64 * 1024 * 1024; // uncompressed, per part of the package
    qint64 maxCells = 1000000; // rows x columns of the used range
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
