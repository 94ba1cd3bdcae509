#include "payments/forms/PaymentScreens.h"

#include "payments/forms/TfmOplata.h"

#include <QPointer>

namespace {
QPointer<TfmOplata> g_oplata;
} // namespace

TfmOplata *fmOplata(QWidget *parent)
{
    if (!g_oplata)
        g_oplata = new TfmOplata(parent ? parent->window() : nullptr);
    return g_oplata;
}

void openOplata(QWidget *parent, bool modal)
{
    TfmOplata *form = fmOplata(parent);
    if (modal) {
        form->exec();
        return;
    }
    form->show();
    form->raise();
    form->activateWindow();
}
