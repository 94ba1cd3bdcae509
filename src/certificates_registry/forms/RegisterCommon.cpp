/*
 * Helpers the register screens share. checkTemplate warns before any work is done, and
 * showDocument shows a made document or the failure that stopped it. setUpGrid sets up a grid, and
 * currentId and selectId move between a row's key and its position through TextTableModel's IdRole
 * and rowOf.
 */
#include "certificates_registry/forms/RegisterCommon.h"

#include "certificates_registry/TextTableModel.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

namespace RegisterCommon {

bool checkTemplate(const QString &relative)
{
    // DataFolder::path turns the relative name into the path checked; a directory of that name
    // does not count.
    if (QFileInfo(DataFolder::path(relative)).isFile())
        return true;
    prompter().message(DocumentFill::MissingTemplateText, DocumentFill::MissingTemplateCaption, Prompter::Icon::Warning);
    return false;
}

void showDocument(std::optional<DocumentFill> doc, const QString &failed, const QString &error)
{
    if (!doc) {
        prompter().failure(failed, error);
        return;
    }
    doc->show();
}

void setUpGrid(QTableView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are the font's height plus eight pixels, e.g. 24 for a 16-pixel font.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setAlternatingRowColors(false);
}

qint64 currentId(const QTableView *view)
{
    const QModelIndex i = view->currentIndex();
    // The key is always read from column 0, whichever cell is current; no current index gives 0.
    return i.isValid() ? i.siblingAtColumn(0).data(TextTableModel::IdRole).toLongLong() : 0;
}

bool selectId(QTableView *view, qint64 id)
{
    auto *m = qobject_cast<TextTableModel *>(view->model());
    // A view whose model is not a TextTableModel is treated like an unlisted key and left
    // untouched.
    const int row = m ? m->rowOf(id) : -1;
    if (row < 0)
        return false;
    view->setCurrentIndex(m->index(row, 0));
    view->scrollTo(m->index(row, 0));
    return true;
}

} // namespace RegisterCommon
