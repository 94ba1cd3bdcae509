#pragma once

#include "staff/StaffMember.h"

class QDialog;
class QWidget;
class StaffMemberForm;
class TfmCar;
class TfmCars;
class TfmInstruktor;
class TfmPrepod;
class TfmWorkers;

// The staff and vehicle screens, each a single instance made on first use
// and kept for the program's life, parented to the main window.

TfmWorkers *fmWorkers(QWidget *mainWindow = nullptr);
TfmPrepod *fmPrepod(QWidget *mainWindow = nullptr);
TfmInstruktor *fmInstruktor(QWidget *mainWindow = nullptr);
StaffMemberForm *staffForm(Staff::Kind kind, QWidget *mainWindow = nullptr);
TfmCars *fmCars(QWidget *mainWindow = nullptr);
TfmCar *fmCar(QWidget *mainWindow = nullptr);

// "Сотрудники": the list screen, modal; returns when closed.
void openWorkers(QWidget *mainWindow);
// A staff input form in add mode, modal.
void openStaffForm(Staff::Kind kind, QWidget *mainWindow);
// "Сведения о ТС": the vehicle register, modal or beside the main window.
void openCars(QWidget *mainWindow, bool modal);
// The vehicle input form in add mode.
void openCarForm(QWidget *mainWindow, bool modal);

// Shows an input form beside the screen it is opened from. Over a modal
// screen it is made modal too until it closes, or it would get no input.
void showBeside(QDialog *form);
