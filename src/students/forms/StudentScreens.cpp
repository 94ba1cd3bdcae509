#include "students/forms/StudentScreens.h"

#include "students/forms/TfmPriem.h"

#include <QPointer>

namespace {
QPointer<TfmPriem> g_priem;
} // namespace

TfmPriem *fmPriem(QWidget *mainWindow)
{
    if (!g_priem)
        g_priem = new TfmPriem(mainWindow ? mainWindow->window() : nullptr);
    return g_priem;
}

void openPriemModal(QWidget *mainWindow)
{
    TfmPriem *form = fmPriem(mainWindow);
    if (form->isVisible()) {
        form->raise();
        form->activateWindow();
        return;
    }
    form->setEnabled(true); // a dialog of a disabled main window is disabled too
    form->exec();
}

void openPriemBesideDisabledMain(QWidget *mainWindow)
{
    TfmPriem *form = fmPriem(mainWindow);
    if (form->isVisible()) {
        form->raise();
        form->activateWindow();
        return;
    }
    if (mainWindow) {
        QWidget *main = mainWindow->window();
        main->setEnabled(false);
        QObject::connect(form, &QDialog::finished, main, [main] { main->setEnabled(true); },
                         Qt::SingleShotConnection);
    }
    form->setEnabled(true);
    form->show();
    form->raise();
    form->activateWindow();
}

bool editStudent(QWidget *mainWindow, int studentId)
{
    TfmPriem *form = fmPriem(mainWindow);
    form->setEnabled(true);
    if (!form->isVisible())
        form->show();
    form->raise();
    form->activateWindow();
    return form->loadStudent(studentId);
}
