#include "ui/FormLook.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QSplitter>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace FormLook {

void boldGroupTitles(QWidget *form)
{
    for (QGroupBox *box : form->findChildren<QGroupBox *>()) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        // A font set on a widget passes to its children; the fields keep the plain one.
        for (QWidget *child : box->findChildren<QWidget *>()) {
            QFont normal = child->font();
            normal.setBold(false);
            child->setFont(normal);
        }
    }
}

void greyHints(QWidget *form, bool dimmed)
{
    // Set on each field and for every colour group: under a style sheet the
    // form's palette does not reach the fields, and a disabled field does
    // not always paint its hint from the disabled group.
    const QColor hint = dimmed ? QColor(0xc4, 0xc4, 0xc4) : QColor(0x80, 0x80, 0x80);
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        QPalette p = edit->palette();
        p.setColor(QPalette::All, QPalette::PlaceholderText, hint);
        edit->setPalette(p);
    }
}

void fitToContents(QWidget *dialog, int minWidth)
{
    const QSize hint = dialog->sizeHint();
    dialog->resize(qMax(hint.width(), minWidth), hint.height());
}

QSplitter *splitItems(QBoxLayout *layout, int first, int count, const QString &name)
{
    const bool across = layout->direction() == QBoxLayout::LeftToRight || layout->direction() == QBoxLayout::RightToLeft;
    auto *splitter = new QSplitter(across ? Qt::Horizontal : Qt::Vertical);
    splitter->setObjectName(name);
    splitter->setChildrenCollapsible(false);
    QList<int> stretches;
    for (int i = 0; i < count && first < layout->count(); ++i) {
        const int stretch = layout->stretch(first);
        QLayoutItem *item = layout->takeAt(first);
        QWidget *pane = item->widget();
        if (QLayout *inner = item->layout()) {
            pane = new QWidget;
            inner->setParent(nullptr);
            inner->setContentsMargins(0, 0, 0, 0);
            pane->setLayout(inner);
        } else if (!pane) {
            delete item; // a spacer: the splitter's handle takes its place
            continue;
        } else {
            delete item;
        }
        splitter->addWidget(pane);
        stretches << stretch;
    }
    for (int i = 0; i < stretches.size(); ++i)
        splitter->setStretchFactor(i, qMax(1, stretches.at(i)));
    layout->insertWidget(first, splitter, 1);
    return splitter;
}

} // namespace FormLook
