#include "reference/forms/ReferenceScreens.h"

#include "reference/forms/TfmBank_details.h"
#include "reference/forms/TfmSchool.h"
#include "reference/forms/Tfmlicense.h"

#include <QPointer>

namespace {

template<typename Form>
Form *single(QPointer<Form> &slot, QWidget *parent)
{
    if (!slot)
        slot = new Form(parent ? parent->window() : nullptr);
    return slot;
}

QPointer<TfmSchool> g_school;
QPointer<Tfmlicense> g_license;
QPointer<TfmBank_details> g_bank;

} // namespace

TfmSchool *fmSchool(QWidget *parent) { return single(g_school, parent); }
Tfmlicense *fmlicense(QWidget *parent) { return single(g_license, parent); }
TfmBank_details *fmBank_details(QWidget *parent) { return single(g_bank, parent); }

void openSchoolDetails(QWidget *parent) { fmSchool(parent)->exec(); }
void openLicense(QWidget *parent) { fmlicense(parent)->exec(); }
void openBankDetails(QWidget *parent) { fmBank_details(parent)->exec(); }
