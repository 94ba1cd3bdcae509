#include "app/ScreenHandlers.h"

#include "act/forms/TfmAct_uslug.h"
#include "app/TfmMain.h"
#include "certificate/forms/TfmSvidetel.h"
#include "certificates_registry/forms/TfmDiploma.h"
#include "certificates_registry/forms/Tfmsvidet_vydacha.h"
#include "common/AppState.h"
#include "documents/forms/TfmNormativ.h"
#include "documents/forms/TfmShablon.h"
#include "documents/forms/TfmShablonOpen.h"
#include "import/forms/TfmExcelImport.h"
#include "maintenance/forms/TfmServerTransfer.h"
#include "driving/forms/TfmGrafik_vojdenia.h"
#include "exam/forms/TfmExam.h"
#include "exam/forms/TfmProtokol.h"
#include "exam/forms/TfmProtokolExam.h"
#include "exam/forms/TfmProtokolPromAttest.h"
#include "group_documents/forms/GroupListScreens.h"
#include "group_documents/forms/TfmSelectGroup.h"
#include "group_documents/orders/forms/OrderCommands.h"
#include "navigation/ScreenRegistry.h"
#include "payments/forms/PaymentScreens.h"
#include "police/forms/TfmGibdd_33prikaz.h"
#include "police/forms/TfmGIBDD_poluchenie_VU.h"
#include "police/forms/TfmRegist_GIBDD.h"
#include "police/forms/TfmVygruzka_gibdd.h"
#include "reference/forms/ReferenceScreens.h"
#include "staff/forms/StaffScreens.h"
#include "stats/forms/TfmCalc.h"
#include "stats/forms/TfmStatistica_st.h"
#include "students/forms/ListScreens.h"
#include "students/forms/StudentScreens.h"
#include "training/forms/TrainingScreens.h"
#include "training/plan/forms/TfmPlan.h"
#include "training/timetable/forms/TfmRaspisanie.h"

namespace ScreenHandlers {

using Navigator::Screen;
using Navigator::Show;

void present(QDialog *dialog, Show show, QWidget *mainWindow)
{
    switch (show) {
    case Show::Modal:
        dialog->exec();
        return;
    case Show::NonModalMainDisabled:
        mainWindow->setEnabled(false);
        dialog->setEnabled(true); // a window may stay enabled under a disabled parent
        QObject::connect(
            dialog, &QDialog::finished, mainWindow, [mainWindow] { mainWindow->setEnabled(true); },
            Qt::SingleShotConnection);
        [[fallthrough]];
    case Show::NonModal:
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        return;
    }
}

void registerScreens(ScreenRegistry &registry, TfmMain *w)
{
    registry.setHandler(Screen::CertificatePrint, [w](Show s) { present(instance<TfmSvidetel>(w), s, w); });
    registry.setHandler(Screen::Templates, [w](Show s) { present(instance<TfmShablon>(w), s, w); });
    registry.setHandler(Screen::Normatives, [w](Show s) { present(instance<TfmNormativ>(w), s, w); });
    registry.setHandler(Screen::PoliceTemplates, [w](Show s) {
        auto *d = instance<TfmShablonOpen>(w);
        d->showPolice();
        present(d, s, w);
    });

    // These open modally themselves; the school's name and the number of
    // groups are on the status bar, so it is refreshed afterwards.
    registry.setHandler(Screen::GroupEditor, [w](Show) {
        openNewGruppa(w);
        w->refreshSummary();
    });
    registry.setHandler(Screen::SchoolDetails, [w](Show) {
        openSchoolDetails(w);
        w->refreshSummary();
    });
    registry.setHandler(Screen::Enrolment, [w](Show s) {
        if (s == Show::Modal) {
            openPriemModal(w);
            w->refreshSummary();
        } else {
            openPriemBesideDisabledMain(w);
        }
    });
    registry.setHandler(Screen::StudentLists, [w](Show) {
        openGruppaSpisok(w);
        w->refreshSummary();
    });
    registry.setHandler(Screen::PaymentList, [w](Show s) { openOplata(w, s == Show::Modal); });
    registry.setHandler(Screen::EducationLicence, [w](Show) { openLicense(w); });
    registry.setHandler(Screen::BankDetails, [w](Show) { openBankDetails(w); });
    registry.setHandler(Screen::Timetable, [w](Show s) { present(instance<TfmRaspisanie>(w), s, w); });
    registry.setHandler(Screen::Employees, [w](Show) { openWorkers(w); });
    registry.setHandler(Screen::TeacherForm, [w](Show) { openStaffForm(Staff::Kind::Teacher, w); });
    registry.setHandler(Screen::InstructorForm, [w](Show) { openStaffForm(Staff::Kind::Instructor, w); });
    registry.setHandler(Screen::VehicleList, [w](Show s) { openCars(w, s == Show::Modal); });
    registry.setHandler(Screen::VehicleForm, [w](Show s) { openCarForm(w, s == Show::Modal); });
    registry.setHandler(Screen::TrainingPlan, [w](Show s) { present(instance<TfmPlan>(w), s, w); });
    registry.setHandler(Screen::DrivingSchedule, [w](Show s) { present(instance<TfmGrafik_vojdenia>(w), s, w); });
    // The calendar schedule (51) and the instruction register (62) share the group choice.
    // Made at once from the school's details, no screen of its own.
    registry.setHandler(Screen::AttestationOrder, [w](Show) { OrderCommands::printAttestationOrder(w); });
    TfmSelectGroup::setCalendarPrinter(&OrderCommands::printCalendarSchedule);
    registry.setHandler(Screen::GroupDocuments, [w](Show s) {
        const auto mode = AppState::instance().obrazec_id == 51 ? TfmSelectGroup::Mode::CalendarSchedule
                                                                : TfmSelectGroup::Mode::InstructionRegister;
        if (prepareSelectGroup(w, mode))
            present(fmSelectGroup(w), s, w);
    });
    registry.setHandler(Screen::Calculator, [w](Show s) { present(instance<TfmCalc>(w), s, w); });
    registry.setHandler(Screen::AgeStatistics, [w](Show s) { present(instance<TfmStatistica_st>(w), s, w); });
    registry.setHandler(Screen::ExcelImport, [w](Show s) {
        present(instance<TfmExcelImport>(w), s, w);
        w->refreshSummary(); // the number of trainees on the status bar
    });
    registry.setHandler(Screen::CertificateRegistry, [w](Show s) { present(instance<TfmDiploma>(w), s, w); });
    registry.setHandler(Screen::ServerTransfer, [w](Show) { TfmServerTransfer(w).exec(); });
    registry.setHandler(Screen::CertificateIssueOrder, [w](Show s) { present(instance<Tfmsvidet_vydacha>(w), s, w); });
    registry.setHandler(Screen::ExamResults, [w](Show s) { present(instance<TfmExam>(w), s, w); });
    registry.setHandler(Screen::FinalAttestationProtocol, [w](Show s) { present(instance<TfmProtokol>(w), s, w); });
    registry.setHandler(Screen::ExamProtocol, [w](Show s) { present(instance<TfmProtokolExam>(w), s, w); });
    registry.setHandler(Screen::IntermediateProtocol, [w](Show s) { present(instance<TfmProtokolPromAttest>(w), s, w); });
    registry.setHandler(Screen::PoliceOrder33, [w](Show s) { present(instance<TfmGibdd_33prikaz>(w), s, w); });
    registry.setHandler(Screen::PoliceRegistration, [w](Show) { openRegistGibdd(w); });
    registry.setHandler(Screen::ActOfServices, [w](Show s) { present(instance<TfmAct_uslug>(w), s, w); });
    registry.setHandler(Screen::PoliceExport, [w](Show s) { present(instance<TfmVygruzka_gibdd>(w), s, w); });
    registry.setHandler(Screen::LicenceApplication, [w](Show s) { present(instance<TfmGIBDD_poluchenie_VU>(w), s, w); });
}

} // namespace ScreenHandlers
