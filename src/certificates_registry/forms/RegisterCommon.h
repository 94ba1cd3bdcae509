#pragma once

#include "documents/DocumentFill.h"

#include <QString>

#include <optional>

class QTableView;

// What the register and examination screens share.
namespace RegisterCommon {

// The template must be there before anything is read or asked.
bool checkTemplate(const QString &relative);
// Shows the document, or says what was not made and why; nothing was written.
void showDocument(std::optional<DocumentFill> doc, const QString &failed, const QString &error);
// A read-only grid that selects whole rows, one at a time.
void setUpGrid(QTableView *view);
// The key of the grid's current row, 0 when none.
qint64 currentId(const QTableView *view);
// Moves the grid's cursor to the row of the key; false when it is not listed.
bool selectId(QTableView *view, qint64 id);

} // namespace RegisterCommon
