#include "training/forms/TrainingScreens.h"

#include "training/forms/TfmCalend_grafik.h"
#include "training/forms/TfmNewGruppa.h"

#include <QPointer>

namespace {
QPointer<TfmNewGruppa> g_newGruppa;
QPointer<TfmCalend_grafik> g_calendar;
} // namespace

TfmNewGruppa *fmNewGruppa(QWidget *parent)
{
    if (!g_newGruppa)
        g_newGruppa = new TfmNewGruppa(parent ? parent->window() : nullptr);
    return g_newGruppa;
}

void openNewGruppa(QWidget *parent)
{
    TfmNewGruppa *form = fmNewGruppa(parent);
    if (form->isVisible()) {
        // Already open without modality (from the group list): bring it up.
        form->raise();
        form->activateWindow();
        return;
    }
    form->exec();
}

void EditGruppa(int id)
{
    TfmNewGruppa *form = fmNewGruppa();
    if (!form->isVisible())
        form->show();
    form->raise();
    form->activateWindow();
    form->loadGroup(id);
}

TfmCalend_grafik *fmCalend_grafik(QWidget *parent)
{
    if (!g_calendar)
        g_calendar = new TfmCalend_grafik(parent ? parent->window() : nullptr);
    return g_calendar;
}
