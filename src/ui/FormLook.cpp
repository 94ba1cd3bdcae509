#include "ui/FormLook.h"

#include <QGroupBox>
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

} // namespace FormLook
