#pragma once

class QWidget;
class TfmBank_details;
class TfmSchool;
class Tfmlicense;

// The school screens, each a single instance made on first use. The open
// functions show it modally and return when it is closed; the school row
// may have changed then, so callers refresh what they show of it.

// "Реквизиты автошколы" (button 1 of "Сведениия об автошколе").
void openSchoolDetails(QWidget *parent);
// "Лицензия" (button 2).
void openLicense(QWidget *parent);
// "Платежные и банковские реквизиты" (button 3).
void openBankDetails(QWidget *parent);

TfmSchool *fmSchool(QWidget *parent = nullptr);
Tfmlicense *fmlicense(QWidget *parent = nullptr);
TfmBank_details *fmBank_details(QWidget *parent = nullptr);
