#pragma once

class QWidget;
class TfmPriem;

// The enrolment form, a single instance made on first use and kept for the
// program's life (it keeps the lists and choices between openings).

// The instance; the first call decides its parent (the main window).
TfmPriem *fmPriem(QWidget *mainWindow = nullptr);

// "Добавить обучающегося" from the ribbon: modal, returns when closed.
void openPriemModal(QWidget *mainWindow);
// The same from the navigator: non-modal while the main window waits
// disabled; the main window is enabled again when the form closes.
void openPriemBesideDisabledMain(QWidget *mainWindow);
// Correcting a stored trainee (from the lists and the search screen):
// non-modal, in edit mode. False when the trainee cannot be loaded.
bool editStudent(QWidget *mainWindow, int studentId);
