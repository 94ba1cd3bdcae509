#pragma once

#include <QString>

class XlsxWorkbook;

// The spreadsheet operations the document commands call, over one current
// workbook. Rows and columns count from 1; cells are named in A1 notation.
// A failed call returns false and leaves the reason in ExcelErrorString();
// the callers end their command quietly, as with a failed CreateWord.

// Makes a fresh session with no workbook; always succeeds.
bool CreateExcel();
// Opens an .xlsx file as the current workbook, its first worksheet current.
// The file itself is never changed.
bool OpenWorkBook(const QString &path);
// Makes a sheet current by name, or by number counted from 1.
bool SelectSheet(const QString &name);
bool SelectSheet(int number);
// Writes text into a cell of the current sheet, or of the named sheet
// (which then becomes current).
bool SetRange(const QString &address, const QString &text);
bool SetRange(const QString &sheet, const QString &address, const QString &text);
bool SaveWorkBookAs(const QString &path);
// With 1, hands the workbook to the user's spreadsheet program: the file
// last saved with SaveWorkBookAs when nothing changed since, otherwise a
// new copy in the temp folder, so the template is never touched. Call it
// after the last SetRange. 0 does nothing.
bool VisibleExcel(int visible);
// Drops the workbook and the session.
void FreeMem_E();

QString ExcelErrorString();
// The current workbook, for readers beyond these operations; null when none.
XlsxWorkbook *currentWorkbook();
