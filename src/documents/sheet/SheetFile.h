#pragma once

#include "documents/sheet/SheetTable.h"

#include <QString>

// Reads the first worksheet of a workbook file for the import: .xlsx by its
// zip signature whatever the extension says, otherwise .csv or .txt as CSV.
// Excel 97-2003 workbooks (.xls) by their compound-document signature.
SheetRead readSheetFile(const QString &path);
