/*
 * Line edit with a suggestion list. Each printable key calls m_search with the text the user
 * typed, fills the list and completes the field through RegionSearch::complete, leaving the added
 * tail selected. Down and Up move through the list, Enter takes the highlighted entry or moves on,
 * and Escape clears the field. The list is a separate top-level window that closes when the field
 * loses focus or its window moves, resizes, hides or is deactivated. Taking an entry or moving on
 * emits movedOn and passes the focus to the next field.
 */
#include "ui/RegionLineEdit.h"

#include "db/RegionSearch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

// The list has no parent, so it is a top-level window; the destructor deletes it for that reason.
RegionLineEdit::RegionLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_list(new QListWidget)
{
    // A tool-tip window neither takes the focus nor grabs the keyboard, so
    // typing goes on in the field while the list is open.
    m_list->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_list->setAttribute(Qt::WA_ShowWithoutActivating);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setObjectName(QStringLiteral("regionList"));
    // A press on an entry takes it at once.
    connect(m_list, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) {
        if (item)
            take(item->text());
    });
}

RegionLineEdit::~RegionLineEdit()
{
    delete m_list;
}

bool RegionLineEdit::isListShown() const
{
    return m_list->isVisible();
}

void RegionLineEdit::closeList()
{
    m_list->hide();
}

void RegionLineEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter takes an entry only while the list is open and a row is selected; fillList leaves
        // none selected until Down or Up picks one.
        if (isListShown() && m_list->currentItem() && m_list->currentItem()->isSelected())
            take(m_list->currentItem()->text());
        else {
            closeList();
            moveOn();
        }
        return;
    case Qt::Key_Down:
        if (!isListShown()) {
            // With the list closed and empty, Down searches the whole text; if that finds nothing,
            // nothing opens.
            if (m_list->count() == 0 && m_search)
                fillList(m_search(text()));
            if (m_list->count() == 0)
                return;
            openList();
            m_list->setCurrentRow(0);
        } else {
            // Down stops at the last row and Up stops at row 0.
            m_list->setCurrentRow(qMin(m_list->currentRow() + 1, m_list->count() - 1));
        }
        return;
    case Qt::Key_Up:
        if (isListShown())
            m_list->setCurrentRow(qMax(m_list->currentRow() - 1, 0));
        return;
    case Qt::Key_Escape:
        closeList();
        clear();
        moveOn();
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
    const QString typed = event->text();
    // Letters, digits and punctuation search; blanks, Backspace, Delete and
    // the movement keys do not.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isSpace()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        runSearch();
}

void RegionLineEdit::runSearch()
{
    if (!m_search)
        return;
    QString typed = text();
    // The selected tail is one that completion added, so it is cut off before searching: "ab"
    // completed to "abcd" with "cd" selected searches "ab".
    if (hasSelectedText())
        typed.remove(selectionStart(), selectedText().size());
    const QStringList found = m_search(typed);
    fillList(found);
    const std::optional<RegionSearch::Completion> c = RegionSearch::complete(typed, found);
    if (!c) {
        closeList();
        // A beep and a closed list tell the user that no name matches what was typed.
        QApplication::beep(); // nothing in the classifier starts so
        return;
    }
    setText(c->text);
    // A negative length selects backwards from the end: for text of length 6 and selectionStart 3,
    // setSelection(6, -3) selects characters 3 to 5 and leaves the cursor at 3.
    setSelection(int(c->text.size()), c->selectionStart - int(c->text.size()));
    openList();
}

void RegionLineEdit::fillList(const QStringList &names)
{
    m_list->clear();
    m_list->addItems(names);
    m_list->setCurrentRow(-1); // Enter takes an entry only after Down chose one
}

void RegionLineEdit::openList()
{
    // At most 10 rows are shown. The list is at least as wide as the field and widened to the
    // longest entry plus 24 pixels, plus a scroll bar when entries exceed the rows shown.
    const int rows = qMin(m_list->count(), 10);
    if (rows == 0) {
        closeList();
        return;
    }
    int width = this->width();
    for (int i = 0; i < m_list->count(); ++i)
        width = qMax(width, m_list->fontMetrics().horizontalAdvance(m_list->item(i)->text()) + 24);
    const int rowHeight = m_list->sizeHintForRow(0);
    int height = rows * rowHeight + 2 * m_list->frameWidth();
    m_list->setVerticalScrollBarPolicy(
        m_list->count() > rows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (m_list->count() > rows)
        width += m_list->verticalScrollBar()->sizeHint().width();
    QPoint at = mapToGlobal(QPoint(0, this->height()));
    if (const QScreen *s = screen()) {
        const QRect avail = s->availableGeometry();
        // The list is moved up so it does not overrun the screen, and its left edge is shifted so
        // its right edge stays on the screen.
        if (at.y() + height > avail.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - height); // no room below: open upwards
        at.setX(qMin(at.x(), avail.right() - width));
    }
    m_list->setGeometry(QRect(at, QSize(width, height)));
    m_list->show();
    m_list->raise();
    // The filter follows the field's current window, and is moved only when that window changes.
    if (QWidget *w = window(); w != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = w;
        w->installEventFilter(this);
    }
}

void RegionLineEdit::take(const QString &name)
{
    setText(name);
    closeList();
    moveOn();
}

void RegionLineEdit::moveOn()
{
    emit movedOn();
    focusNextChild();
}

void RegionLineEdit::focusOutEvent(QFocusEvent *event)
{
    closeList();
    QLineEdit::focusOutEvent(event);
}

bool RegionLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The list is a window of its own: it must not stay behind when the form moves or hides.
    if (watched == m_watchedWindow) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            closeList();
            break;
        default:
            break;
        }
    }
    // Events are never consumed here; the base filter still gets every one.
    return QLineEdit::eventFilter(watched, event);
}
