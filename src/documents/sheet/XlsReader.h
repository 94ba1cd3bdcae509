#pragma once

#include "documents/sheet/SheetTable.h"

#include <QString>

// Reads the first worksheet of an Excel 97-2003 workbook (.xls) through
// libfreexl. Texts as they are; whole numbers without a fraction; dates as
// QDate with "dd.MM.yyyy" text, times and date-times likewise. A file
// freexl cannot take (damaged, password-protected) is refused with a reason.
SheetRead readXlsFile(const QString &path, qint64 maxCells = 500000);
