#pragma once

class QWidget;
class TfmCalend_grafik;
class TfmNewGruppa;

// The group screens, each a single instance made on first use.

// The group register; connect to its groupSaved/groupsChanged signals to
// refill group pickers.
TfmNewGruppa *fmNewGruppa(QWidget *parent = nullptr);
// "Добавить группу" and the first entry of "Учебные группы": modal.
void openNewGruppa(QWidget *parent);
// Shows the register (non-modal) with group id loaded in update mode.
void EditGruppa(int id);

TfmCalend_grafik *fmCalend_grafik(QWidget *parent = nullptr);
