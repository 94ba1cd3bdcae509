#pragma once

#include "documents/sheet/SheetTable.h"

#include <QByteArray>
#include <QString>

// Reads a CSV file as saved by a spreadsheet program: UTF-8 (with or
// without BOM) or, when the bytes are not valid UTF-8, Windows-1251; fields
// separated by ";" or "," (whichever the first record uses more; ";" on a
// tie), quoted fields may hold separators, doubled quotes and line breaks;
// a quote left open to the end of the file is refused, naming its line.
// Every cell is text (value is the same QString).
SheetRead readCsvData(const QByteArray &data, qint64 maxCells = 1000000);
SheetRead readCsvFile(const QString &path, qint64 maxFileBytes = 64 * 1024 * 1024);

// Windows-1251 bytes to text; kept here because Qt's own codecs cover only
// the Unicode encodings and Latin-1.
QString fromWindows1251(const QByteArray &bytes);
