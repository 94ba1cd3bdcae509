/*
 * Keeps one lazily created instance of each staff and vehicle screen in guarded pointers, and
 * opens those screens. Each accessor stores the top-level window of the last non-null window
 * passed to it and parents new screens to that window, so later calls with no argument reuse the
 * same owner. The open functions only raise a screen that is already visible; otherwise they start
 * its modal loop or show it beside the current screen. The summary buttons of the input forms lead
 * back to the list screens through a zero-delay timer.
 */
#include "staff/forms/StaffScreens.h"

#include "staff/forms/TfmCar.h"
#include "staff/forms/TfmCars.h"
#include "staff/forms/TfmInstruktor.h"
#include "staff/forms/TfmPrepod.h"
#include "staff/forms/TfmWorkers.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

// QPointer becomes null when its widget is destroyed, so an accessor creates a new screen instead
// of returning a dangling pointer.
QPointer<QWidget> g_main;
QPointer<TfmWorkers> g_workers;
QPointer<TfmPrepod> g_prepod;
QPointer<TfmInstruktor> g_instruktor;
QPointer<TfmCars> g_cars;
QPointer<TfmCar> g_car;

// A null argument keeps the stored owner, and window() stores the top-level window, so any child
// of the main window gives the same owner.
QWidget *owner(QWidget *mainWindow)
{
    if (mainWindow)
        g_main = mainWindow->window();
    return g_main;
}

void raise(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

// The input form's "Сводные данные …" button: the list screen, once the
// form's own modal loop has ended.
void toWorkers()
{
    // The zero-delay timer runs once the current event has been handled. By then close() has ended
    // the form's exec() call.
    QTimer::singleShot(0, [] {
        // A list that is already open, for example one the form was opened from, is only raised;
        // otherwise openWorkers starts the list's own modal loop under the stored main window.
        if (fmWorkers()->isVisible())
            raise(fmWorkers());
        else
            openWorkers(g_main);
    });
}

// Shared by the teacher and instructor accessors. The connection is made only when the form is
// created, so repeated calls never add handlers. The form is the context object, so the connection
// ends when the form is destroyed.
template <typename Form> Form *staffSingle(QPointer<Form> &slot, QWidget *mainWindow)
{
    QWidget *parent = owner(mainWindow);
    if (!slot) {
        slot = new Form(parent);
        // The list screen reloads itself on showing and on each save of a form it opened.
        QObject::connect(slot, &StaffMemberForm::summaryRequested, slot, &toWorkers);
    }
    return slot;
}

} // namespace

TfmWorkers *fmWorkers(QWidget *mainWindow)
{
    QWidget *parent = owner(mainWindow);
    if (!g_workers)
        g_workers = new TfmWorkers(parent);
    return g_workers;
}

TfmPrepod *fmPrepod(QWidget *mainWindow)
{
    return staffSingle(g_prepod, mainWindow);
}

TfmInstruktor *fmInstruktor(QWidget *mainWindow)
{
    return staffSingle(g_instruktor, mainWindow);
}

StaffMemberForm *staffForm(Staff::Kind kind, QWidget *mainWindow)
{
    return kind == Staff::Kind::Teacher ? static_cast<StaffMemberForm *>(fmPrepod(mainWindow))
                                        : static_cast<StaffMemberForm *>(fmInstruktor(mainWindow));
}

TfmCars *fmCars(QWidget *mainWindow)
{
    QWidget *parent = owner(mainWindow);
    if (!g_cars)
        g_cars = new TfmCars(parent);
    return g_cars;
}

TfmCar *fmCar(QWidget *mainWindow)
{
    QWidget *parent = owner(mainWindow);
    if (!g_car) {
        g_car = new TfmCar(parent);
        // The register is reloaded explicitly because one that is already visible gets no new show
        // event. A hidden register is opened without a modal loop.
        QObject::connect(g_car, &TfmCar::summaryRequested, g_car, [] {
            QTimer::singleShot(0, [] {
                fmCars()->reload();
                if (fmCars()->isVisible())
                    raise(fmCars());
                else
                    openCars(g_main, false);
            });
        });
    }
    return g_car;
}

void openWorkers(QWidget *mainWindow)
{
    TfmWorkers *w = fmWorkers(mainWindow);
    // exec() blocks until the list is closed. A visible list is only raised, so a second nested
    // loop never starts.
    if (w->isVisible()) {
        raise(w);
        return;
    }
    w->exec();
}

void openStaffForm(Staff::Kind kind, QWidget *mainWindow)
{
    StaffMemberForm *form = staffForm(kind, mainWindow);
    if (form->isVisible()) {
        raise(form);
        return;
    }
    // The form is reset to add mode before each exec(), so opening it from the menu always starts
    // with empty fields.
    form->startAdd();
    form->exec();
}

void openCars(QWidget *mainWindow, bool modal)
{
    TfmCars *cars = fmCars(mainWindow);
    if (cars->isVisible()) {
        raise(cars);
        return;
    }
    if (modal)
        cars->exec();
    else
        raise(cars);
}

void openCarForm(QWidget *mainWindow, bool modal)
{
    TfmCar *form = fmCar(mainWindow);
    if (form->isVisible()) {
        raise(form);
        return;
    }
    form->startAdd();
    if (modal)
        form->exec();
    else
        showBeside(form);
}

void showBeside(QDialog *form)
{
    // No modal window, or the form itself being the modal one, leaves the form non-modal. The
    // single-shot connection makes it non-modal again when it finishes, so a later opening from
    // the main window does not block the main window.
    QWidget *modal = QApplication::activeModalWidget();
    if (!form->isVisible() && modal && modal != form) {
        form->setWindowModality(Qt::ApplicationModal);
        QObject::connect(
            form, &QDialog::finished, form, [form] { form->setWindowModality(Qt::NonModal); },
            Qt::SingleShotConnection);
    }
    raise(form);
}
