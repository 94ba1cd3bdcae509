/*
 * Builds the instructor input form from its Designer layout and passes its widgets to
 * StaffMemberForm, which holds all field rules and saving. The constructor sets the kind to
 * Instructor through the base class and fills in the widget map.
 */
#include "staff/forms/TfmInstruktor.h"

#include "ui_TfmInstruktor.h"

#include "ui/FormLook.h"

TfmInstruktor::TfmInstruktor(QWidget *parent)
    : StaffMemberForm(Staff::Kind::Instructor, parent)
    , ui(std::make_unique<Ui::TfmInstruktor>())
{
    ui->setupUi(this);
    FormLook::boldGroupTitles(this);
    // The widget pointers exist only after setupUi, so setWidgets has to come last.
    Widgets f;
    f.family = ui->edFamily;
    f.name = ui->edName;
    f.otchestvo = ui->edOtchestvo;
    f.birth = ui->deBirth;
    f.sex = ui->cbSex;
    f.education = ui->cbEducation;
    f.eduOrg = ui->edEduOrg;
    f.eduQualif = ui->edEduQualif;
    f.eduDate = ui->deEduDate;
    f.training = ui->cbTraining;
    f.trainOrg = ui->edTrainOrg;
    f.trainNumber = ui->edTrainNumber;
    f.trainDate = ui->deTrainDate;
    // Labels are listed next to their fields so that hiding the group hides both.
    f.trainingFields = { ui->lbTrainOrg, ui->edTrainOrg, ui->lbTrainNumber, ui->edTrainNumber,
        ui->lbTrainDate, ui->deTrainDate };
    f.licence = ui->chLicence;
    f.categories = ui->edCategories;
    f.chooseCategories = ui->btCategories;
    f.tcDate = ui->deTcDate;
    // The licence number and its label are in this group, so they are hidden together with the
    // categories whenever there is no licence.
    f.licenceFields = { ui->lbCategories, ui->edCategories, ui->btCategories, ui->lbTcDate, ui->deTcDate,
        ui->lbVodUd, ui->edVodUd };
    f.vodUd = ui->edVodUd;
    f.car = ui->cbCar;
    f.mobile = ui->edMobile;
    f.save = ui->btSave;
    f.summary = ui->btSummary;
    setWidgets(f);
}

TfmInstruktor::~TfmInstruktor() = default;
