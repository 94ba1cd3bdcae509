#pragma once

class QWidget;
class TfmGruppa_spisok;
class TfmSearch;

// The trainee lists and the search screen, each a single instance made on
// first use and kept for the program's life.

TfmGruppa_spisok *fmGruppa_spisok(QWidget *mainWindow = nullptr);
TfmSearch *fmSearch(QWidget *parent = nullptr);

// "Списки обучающихся": modal and maximised; returns when closed.
void openGruppaSpisok(QWidget *mainWindow);
// "Поиск обучающегося": modal; returns when closed.
void openSearch(QWidget *parent);

// Loads the trainee into the enrolment form in edit mode (non-modal). From
// a modal screen the form is made modal over it, or it would get no input.
bool openPriemForEdit(QWidget *from, int studentId);
