#pragma once

#include "documents/sheet/SheetTable.h"

#include <QString>

// Reads the first worksheet of a workbook file for the import: .xlsx by its
// zip signature whatever the extension says, otherwise .csv or .txt as CSV.
// Legacy .xls files are refused with a message that asks for .xlsx or .csv.
SheetRead readSheetFile(const QString &path);
