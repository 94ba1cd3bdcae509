#pragma once

#include "group_documents/forms/TfmSelectGroup.h"

class QWidget;
class TfmGruppaPrint;
class TfmPricazZajisl;

// The group list, the enrolment order and the group choice, each a single
// instance made on first use and kept for the program's life, parented to
// the main window.

TfmGruppaPrint *fmGruppaPrint(QWidget *from = nullptr);
TfmPricazZajisl *fmPricazZajisl(QWidget *from = nullptr);
TfmSelectGroup *fmSelectGroup(QWidget *from = nullptr);

// "Печать списка группы", modal, showing the group (by key) first.
void openGruppaPrint(QWidget *from, int groupId);
// "Приказ о зачислении на обучение", modal, with the group (by key) chosen.
// A missing template is said before the user picks anything.
void openPricazZajisl(QWidget *from, int groupId);
// "Выбор группы" prepared for the command; false (nothing shown) when the
// instruction register's template is missing, which the user is told.
bool prepareSelectGroup(QWidget *from, TfmSelectGroup::Mode mode);
