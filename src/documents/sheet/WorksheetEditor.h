#pragma once

#include "documents/sheet/CellAddress.h"

#include <QString>

#include <pugixml.hpp>

// Edits the XML of one worksheet in place.
namespace worksheet {

enum class WriteResult {
    Written,
    NotAWorksheet,
    RowBeyondSheet, // a row numbered, or counted on its place, past the last; nothing changed
};

// Writes text as an inline string into the cell, keeping the sheet's rows
// and cells in order (see XlsxWorkbook::setCellText). formulaRemoved is set
// when a formula gave way, so that the calculation chain can be dropped.
WriteResult writeText(
    pugi::xml_document &sheet, const CellAddress &address, const QString &text, bool *formulaRemoved);

// The text as a cell can hold it: no characters XML 1.0 forbids, at most
// 32767 characters.
QString cellSafeText(const QString &text);

} // namespace worksheet
