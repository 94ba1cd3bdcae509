#pragma once

class QWidget;
class TfmOplata;

// "Список оплат за обучение", a single instance made on first use. "Оплата"
// on the ribbon opens it non-modally, the navigator button modally; the
// trainee's records window and the entry dialog open from it.
void openOplata(QWidget *parent, bool modal);

TfmOplata *fmOplata(QWidget *parent = nullptr);
