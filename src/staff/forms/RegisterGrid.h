#pragma once

class QAbstractItemModel;
class QTableView;
class QToolButton;

// The read-only register grids of the staff and vehicle screens: the current
// row on silver, whole rows selected, and a navigator of four buttons.
namespace RegisterGrid {

void setUp(QTableView *view, QAbstractItemModel *model);
// First, prior, next, last.
void bindNavigator(
    QTableView *view, QToolButton *first, QToolButton *prior, QToolButton *next, QToolButton *last);
// Makes row current (bounded to the rows there are); nothing when empty.
void moveTo(QTableView *view, int row);
// The current row, -1 when there is none.
int currentRow(const QTableView *view);

} // namespace RegisterGrid
