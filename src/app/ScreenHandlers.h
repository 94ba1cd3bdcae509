#pragma once

#include "navigation/Navigator.h"

#include <QDialog>

class ScreenRegistry;
class TfmMain;

// The screens the main window can open. A screen added to the program is
// made reachable from the ribbon and the navigator by one line in
// registerScreens(); until then its commands stay disabled.
namespace ScreenHandlers {

void registerScreens(ScreenRegistry &registry, TfmMain *mainWindow);

// The single long-lived instance of a screen, created on first use.
template <class Dialog> Dialog *instance(QWidget *mainWindow)
{
    if (auto *d = mainWindow->findChild<Dialog *>(QString(), Qt::FindDirectChildrenOnly))
        return d;
    return new Dialog(mainWindow);
}

// Shows a screen as the command asks: modally, alongside the main window, or
// alongside it while the main window waits disabled.
void present(QDialog *dialog, Navigator::Show show, QWidget *mainWindow);

} // namespace ScreenHandlers
