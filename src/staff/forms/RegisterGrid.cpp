/*
 * Shared setup for the read-only register grids: look, selection and the four navigator buttons.
 * Every move goes through moveTo, which clamps the row to what the model holds and keeps the
 * current column, and currentRow reports -1 when no cell is current. After each model reset the
 * first row becomes current if nothing else is.
 */
#include "staff/forms/RegisterGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace RegisterGrid {

void setUp(QTableView *view, QAbstractItemModel *model)
{
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(false);
    view->setWordWrap(false);
    QPalette p = view->palette();
    // Both active and inactive groups are set, so the current row stays silver when the grid loses
    // focus.
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive }) {
        p.setColor(g, QPalette::Highlight, QColor(192, 192, 192));
        p.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    view->setPalette(p);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(true);
    // After a reload the first row is current, so the buttons act on a visible row.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [view] {
        // A current index that survives the reset is left as it is; an empty model leaves nothing
        // current.
        if (view->model()->rowCount() > 0 && !view->currentIndex().isValid())
            moveTo(view, 0);
    });
}

void bindNavigator(
    QTableView *view, QToolButton *first, QToolButton *prior, QToolButton *next, QToolButton *last)
{
    const QStyle *s = view->style();
    first->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    prior->setIcon(s->standardIcon(QStyle::SP_MediaSeekBackward));
    next->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    last->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    QObject::connect(first, &QToolButton::clicked, view, [view] { moveTo(view, 0); });
    // With no current row currentRow gives -1, so prior lands on row 0, and next does as well.
    QObject::connect(
        prior, &QToolButton::clicked, view, [view] { moveTo(view, qMax(0, currentRow(view) - 1)); });
    QObject::connect(next, &QToolButton::clicked, view, [view] { moveTo(view, currentRow(view) + 1); });
    // On an empty model this asks for row -1, which moveTo ignores.
    QObject::connect(last, &QToolButton::clicked, view,
        [view] { moveTo(view, view->model() ? view->model()->rowCount() - 1 : 0); });
}

void moveTo(QTableView *view, int row)
{
    const QAbstractItemModel *m = view->model();
    if (!m || m->rowCount() == 0)
        return;
    // Worked: with five rows a request for 7 becomes 4 and one for -1 becomes 0.
    row = qBound(0, row, m->rowCount() - 1);
    // Without a current cell the column is -1, so the first column is used.
    const int column = qMax(0, view->currentIndex().column());
    view->setCurrentIndex(m->index(row, column));
    view->scrollTo(m->index(row, column));
}

int currentRow(const QTableView *view)
{
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

} // namespace RegisterGrid
