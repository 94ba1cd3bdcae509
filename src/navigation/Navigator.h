#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The main window's document navigator as data: the category panels with
// their icons, and every button list as (heading, button number) → action.
// The window only draws this table; everything a button does is decided here.
namespace Navigator {

// The screens the main window can open. A screen is available once a handler
// is registered for it (ScreenRegistry); until then its commands are disabled.
enum class Screen {
    Enrolment,
    StudentLists,
    GroupEditor,
    PaymentList,
    CertificateRegistry,
    CertificatePrint,
    CertificateIssueOrder,
    ActOfServices,
    Timetable,
    DrivingSchedule,
    ExamResults,
    IntermediateProtocol,
    ExamProtocol,
    FinalAttestationProtocol,
    Employees,
    TeacherForm,
    InstructorForm,
    VehicleList,
    VehicleForm,
    PoliceExport,
    PoliceRegistration,
    LicenceApplication,
    PoliceOrder33,
    PoliceTemplates,
    GroupDocuments,
    TrainingPlan,
    Calculator,
    AgeStatistics,
    SchoolDetails,
    EducationLicence,
    BankDetails,
    AttestationOrder,
    Templates,
    Normatives,
    ExcelImport,
    ServerTransfer,
};

// How a screen is shown. The same screen opens modally from one place and
// non-modally from another, so the caller says which.
enum class Show {
    Modal,
    NonModal,
    NonModalMainDisabled, // the main window stays disabled until the screen closes
};

enum class Effect {
    OpenScreen, // open `screen` as `show` says
    Template, // open numbered template `obrazecId` for editing
    Folder, // open `folder` (relative to the data folder) in the file manager
};

constexpr int Unchanged = -1;

struct Button
{
    QString heading;
    int number = 0;
    QString caption;
    int obrazecId = Unchanged; // set before the effect; Unchanged keeps the last value
    Effect effect = Effect::OpenScreen;
    Screen screen = Screen::Enrolment;
    Show show = Show::Modal;
    QString folder;
    QString icon; // resource name of the button's picture
};

enum class IconKind {
    List, // fills the button panel with the list headed by the caption
    OpenScreen, // opens `screen`; heading and buttons stay as they are
    ClearAndOpenScreen, // empties the buttons, sets the heading, opens `screen`
};

struct Icon
{
    QString panel;
    QString caption;
    QString icon;
    bool clickOnCaption = false;
    bool doubleClick = false; // runs the first button of its list
    IconKind kind = IconKind::List;
    Screen screen = Screen::Enrolment;
};

QStringList panels();
const QList<Icon> &icons();
QList<Icon> iconsOf(const QString &panel);
const Icon *findIcon(const QString &caption);

const QList<Button> &buttons();
// Buttons headed exactly by heading, in button order; empty when none.
QList<Button> list(const QString &heading);
const Button *find(const QString &heading, int number);

// Resource name of the picture of a screen, shared by ribbon and buttons.
QString screenIcon(Screen screen);

} // namespace Navigator
