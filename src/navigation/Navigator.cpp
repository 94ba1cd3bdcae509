#include "navigation/Navigator.h"

#include <QHash>

namespace Navigator {

namespace {

const QString Student = QStringLiteral("Обучающийся");
const QString Training = QStringLiteral("Организация учебного процесса");
const QString Reports = QStringLiteral("Отчеты, аналитика и статистика");
const QString Reference = QStringLiteral("Справочники");

const QString EnrolmentList = QStringLiteral("Запись в автошколу");
const QString GraduationList = QStringLiteral("Окончание автошколы");
const QString PoliceList = QStringLiteral("ГИБДД");
const QString GroupsList = QStringLiteral("Учебные группы");
const QString DrivingList = QStringLiteral("Вождение");
const QString ResultsList = QStringLiteral("Результаты обучения");
const QString TheoryList = QStringLiteral("Теоретические занятия");
const QString CalculatorList = QStringLiteral("Калькулятор");
const QString PaymentsList = QStringLiteral("Сведения об оплате");
const QString TeacherList = QStringLiteral("Преподаватель");
const QString InstructorList = QStringLiteral("Автоинструктор");
// The heading is compared exactly, so the caption keeps its spelling.
const QString SchoolList = QStringLiteral("Сведениия об автошколе");
const QString VehiclesList = QStringLiteral("Сведения о ТС");

Button screen(const QString &heading, int number, const QString &caption, int obrazec, Screen s,
    Show show = Show::Modal)
{
    Button b;
    b.heading = heading;
    b.number = number;
    b.caption = caption;
    b.obrazecId = obrazec;
    b.effect = Effect::OpenScreen;
    b.screen = s;
    b.show = show;
    b.icon = screenIcon(s);
    return b;
}

Button templ(const QString &heading, int number, const QString &caption, int templateNumber)
{
    Button b;
    b.heading = heading;
    b.number = number;
    b.caption = caption;
    b.obrazecId = templateNumber;
    b.effect = Effect::Template;
    b.icon = QStringLiteral("template");
    return b;
}

Button folder(const QString &heading, int number, const QString &caption, const QString &relative)
{
    Button b;
    b.heading = heading;
    b.number = number;
    b.caption = caption;
    b.effect = Effect::Folder;
    b.folder = relative;
    b.icon = QStringLiteral("folder");
    return b;
}

QList<Button> makeButtons()
{
    const int U = Unchanged;
    QList<Button> all;

    all << screen(EnrolmentList, 0, QStringLiteral("Добавить обучающегося"), U, Screen::Enrolment,
        Show::NonModalMainDisabled)
        << screen(EnrolmentList, 1, QStringLiteral("Списки обучающихся"), 11, Screen::StudentLists)
        << templ(EnrolmentList, 2, QStringLiteral("Шаблон «Заявление о приеме»"), 12)
        << templ(EnrolmentList, 3, QStringLiteral("Шаблон «Договор оказания услуг»"), 13)
        << templ(EnrolmentList, 4, QStringLiteral("Шаблон «Квитанция об оплате»"), 14)
        << templ(EnrolmentList, 5, QStringLiteral("Шаблон «Счет на оплату»"), 15)
        << templ(EnrolmentList, 6, QStringLiteral("Шаблон «Приходно-кассового ордер»"), 16)
        << templ(EnrolmentList, 7, QStringLiteral("Шаблон «Трехсторонний договор оказания услуг»"), 17)
        << templ(EnrolmentList, 8, QStringLiteral("Шаблон «Заявление о приеме от законных представителей»"),
               18);

    all << screen(GraduationList, 0, QStringLiteral("Реестр свидетельств о професии водителя"), 30,
        Screen::CertificateRegistry)
        << screen(GraduationList, 1, QStringLiteral("Печать свидетельства о профессии водителя"), 31,
               Screen::CertificatePrint)
        << screen(GraduationList, 2, QStringLiteral("Приказ о выдаче свидетельств"), U,
               Screen::CertificateIssueOrder)
        << screen(
               GraduationList, 3, QStringLiteral("Печать акта о выполнении услуг"), 32, Screen::ActOfServices)
        << screen(GraduationList, 4, QStringLiteral("Водительская карточка"), U, Screen::StudentLists)
        << templ(GraduationList, 5, QStringLiteral("Шаблон «Акт о выполнении услуг»"), 33)
        << templ(GraduationList, 6,
               QStringLiteral("Шаблон «Акт о списании бланков строгой отчетности (Свидетельств)»"), 34)
        << templ(GraduationList, 7, QStringLiteral("Шаблон «Водительская карточка»"), 35)
        << templ(GraduationList, 8, QStringLiteral("Шаблон «Журнал регистрации выдачи Свидетельсв»"), 36)
        << templ(GraduationList, 9, QStringLiteral("Шаблон «Заявление о расторжении договора»"), 37)
        << templ(GraduationList, 10, QStringLiteral("Шаблон «Приказ о выпуске учебной группы»"), 38)
        << templ(GraduationList, 11, QStringLiteral("Шаблон «Приказ об отчислении из автошколы»"), 39)
        << templ(GraduationList, 12, QStringLiteral("Шаблон «Приказ о выдаче свидетельств»"), 310);

    Button order33 = screen(
        PoliceList, 6, QStringLiteral("Документы для ГИБДД (приказ № 33)"), U, Screen::PoliceOrder33);
    order33.icon = QStringLiteral("enrolment"); // drawn with the panel's first icon
    all << screen(
        PoliceList, 0, QStringLiteral("Заявление на регистрацию группы"), 40, Screen::PoliceRegistration)
        << screen(PoliceList, 1, QStringLiteral("Список группы"), 42, Screen::StudentLists)
        << screen(PoliceList, 2, QStringLiteral("Приказ о допуске к квалификационным экзаменам в ГИБДД"), 43,
               Screen::StudentLists)
        << screen(PoliceList, 3, QStringLiteral("Протокол квалификационного экзамена на группу"), 433,
               Screen::FinalAttestationProtocol)
        << screen(
               PoliceList, 4, QStringLiteral("Печать заявления на выдачу ВУ"), U, Screen::LicenceApplication)
        << screen(PoliceList, 5, QStringLiteral("Выгрузка данных в ГИБДД"), U, Screen::PoliceExport)
        << order33 << screen(PoliceList, 7, QStringLiteral("Шаблоны документов"), U, Screen::PoliceTemplates);

    all << screen(GroupsList, 0, QStringLiteral("Добавить/редактировать группу"), U, Screen::GroupEditor)
        << screen(GroupsList, 1, QStringLiteral("Списки обучающихся"), U, Screen::StudentLists)
        << templ(GroupsList, 2, QStringLiteral("Шаблон «Приказ о зачислении на обучение»"), 22)
        << templ(GroupsList, 3, QStringLiteral("Шаблон «Список группы»"), 23);

    all << screen(DrivingList, 0, QStringLiteral("График учебного вождения"), U, Screen::DrivingSchedule)
        << screen(DrivingList, 1,
               QStringLiteral(
                   "Приказ О допуске к практическому вождению в условиях реального дорожного движения"),
               U, Screen::StudentLists)
        << screen(DrivingList, 2, QStringLiteral("Лист регистрации инструктажа"), 62, Screen::GroupDocuments,
               Show::NonModal)
        << screen(DrivingList, 3, QStringLiteral("Индивидуальная книжка учета вождения"), U,
               Screen::StudentLists)
        << screen(DrivingList, 4, QStringLiteral("Путевой лист (арендованое ТС)"), U, Screen::DrivingSchedule)
        << screen(DrivingList, 5, QStringLiteral("Путевой лист (ТС организации)"), U, Screen::DrivingSchedule)
        << templ(DrivingList, 6, QStringLiteral("Шаблон «График учебного вождения»"), 66)
        << templ(DrivingList, 7, QStringLiteral("Шаблон «Лист регистрации инструктажа»"), 67)
        << templ(DrivingList, 8, QStringLiteral("Шаблон «Путевой лист (арендованое ТС)»"), 68)
        << templ(DrivingList, 9, QStringLiteral("Шаблон «Путевой лист (ТС организации)»"), 69)
        << folder(DrivingList, 10, QStringLiteral("Шаблон «Индивидуальная книжка учета вождения»"),
               QStringLiteral("Вождение/шаблон/"))
        << templ(DrivingList, 11,
               QStringLiteral("Шаблон «Приказ О допуске к практическому вождению в условиях реального ДД»"),
               611);

    all << screen(
        ResultsList, 0, QStringLiteral("Приказ о промежуточной аттестации"), 70, Screen::AttestationOrder)
        << screen(ResultsList, 1, QStringLiteral("Результаты квалификационного экзамена"), 71,
               Screen::ExamResults)
        << screen(ResultsList, 2, QStringLiteral("Протокол промежуточной аттестации"), U,
               Screen::IntermediateProtocol)
        << screen(ResultsList, 3, QStringLiteral("Протокол проведения экзаменов"), U, Screen::ExamProtocol)
        << templ(ResultsList, 4, QStringLiteral("Шаблон «Протокол квалификационного экзамена»"), 72)
        << templ(ResultsList, 5, QStringLiteral("Шаблон «Протокол промежуточной аттестации»"), 74)
        << templ(ResultsList, 6, QStringLiteral("Шаблон «Протокол проведения экзаменов»"), 75);

    all << screen(TheoryList, 0, QStringLiteral("Учебный план"), 50, Screen::TrainingPlan)
        << screen(TheoryList, 1, QStringLiteral("Календарный учебный график"), 51, Screen::GroupDocuments,
               Show::NonModal)
        << screen(TheoryList, 2, QStringLiteral("Расписание, журналы"), 52, Screen::Timetable)
        << templ(TheoryList, 3, QStringLiteral("Шаблон «Календарный учебный график_для_А_М_А1_В1»"), 53)
        << templ(TheoryList, 4, QStringLiteral("Шаблон «Календарный учебный график»"), 54)
        << templ(TheoryList, 5, QStringLiteral("Шаблон «Расписание занятий»"), 55)
        << templ(TheoryList, 6, QStringLiteral("Шаблон «Учебный  план»"), 56)
        << folder(TheoryList, 7, QStringLiteral("Шаблон «Журнал учета занятий»"),
               QStringLiteral("Теоретические занятия/шаблон/"));

    all << screen(CalculatorList, 0, QStringLiteral("Калькулятор"), U, Screen::Calculator)
        << screen(PaymentsList, 0, QStringLiteral("Список оплат за обучение"), U, Screen::PaymentList)
        << screen(TeacherList, 0, QStringLiteral("Внести данные преподавателя"), U, Screen::TeacherForm)
        << screen(TeacherList, 1, QStringLiteral("Список преподавателей"), U, Screen::Employees)
        << screen(
               InstructorList, 0, QStringLiteral("Внести данные автоинструктора"), U, Screen::InstructorForm)
        << screen(InstructorList, 1, QStringLiteral("Список автоинструкторов"), U, Screen::Employees)
        << screen(SchoolList, 0, QStringLiteral("Реквизиты автошколы"), 110, Screen::SchoolDetails)
        << screen(SchoolList, 1, QStringLiteral("Лицензия"), U, Screen::EducationLicence)
        << screen(SchoolList, 2, QStringLiteral("Платежные и банковские реквизиты"), U, Screen::BankDetails)
        << templ(SchoolList, 3, QStringLiteral("Шаблон «Сведения об организации»"), 113)
        << screen(
               VehiclesList, 0, QStringLiteral("Внести данные о ТС"), U, Screen::VehicleForm, Show::NonModal)
        << screen(VehiclesList, 1, QStringLiteral("Сведения о ТС"), U, Screen::VehicleList, Show::NonModal);
    return all;
}

Icon list(const QString &panel, const QString &caption, const QString &icon, bool onCaption, bool doubleClick)
{
    Icon i;
    i.panel = panel;
    i.caption = caption;
    i.icon = icon;
    i.clickOnCaption = onCaption;
    i.doubleClick = doubleClick;
    return i;
}

Icon direct(const QString &panel, const QString &caption, const QString &icon, IconKind kind, Screen s)
{
    Icon i = list(panel, caption, icon, false, false);
    i.kind = kind;
    i.screen = s;
    return i;
}

QList<Icon> makeIcons()
{
    return {
        list(Student, EnrolmentList, QStringLiteral("enrolment"), true, true),
        list(Student, GraduationList, QStringLiteral("graduation"), true, false),
        list(Student, PoliceList, QStringLiteral("police"), true, false),
        list(Student, GroupsList, QStringLiteral("group"), true, true),
        list(Training, DrivingList, QStringLiteral("driving"), true, true),
        list(Training, ResultsList, QStringLiteral("exam-results"), true, false),
        list(Training, TheoryList, QStringLiteral("theory"), true, true),
        list(Reports, CalculatorList, QStringLiteral("calculator"), false, true),
        list(Reports, PaymentsList, QStringLiteral("payment"), false, true),
        direct(Reports, QStringLiteral("Статистика"), QStringLiteral("statistics"), IconKind::OpenScreen,
            Screen::AgeStatistics),
        direct(Reference, QStringLiteral("Шаблоны документов"), QStringLiteral("templates"),
            IconKind::ClearAndOpenScreen, Screen::Templates),
        list(Reference, TeacherList, QStringLiteral("teacher"), false, true),
        direct(Reference, QStringLiteral("Нормативные документы"), QStringLiteral("normative"),
            IconKind::ClearAndOpenScreen, Screen::Normatives),
        list(Reference, InstructorList, QStringLiteral("instructor"), false, true),
        list(Reference, SchoolList, QStringLiteral("school"), false, true),
        list(Reference, VehiclesList, QStringLiteral("vehicle"), false, true),
    };
}

} // namespace

QStringList panels()
{
    return { Student, Training, Reports, Reference };
}

const QList<Icon> &icons()
{
    static const QList<Icon> all = makeIcons();
    return all;
}

QList<Icon> iconsOf(const QString &panel)
{
    QList<Icon> result;
    for (const Icon &i : icons())
        if (i.panel == panel)
            result << i;
    return result;
}

const Icon *findIcon(const QString &caption)
{
    for (const Icon &i : icons())
        if (i.caption == caption)
            return &i;
    return nullptr;
}

const QList<Button> &buttons()
{
    static const QList<Button> all = makeButtons();
    return all;
}

QList<Button> list(const QString &heading)
{
    QList<Button> result;
    for (const Button &b : buttons())
        if (b.heading == heading)
            result << b;
    return result;
}

const Button *find(const QString &heading, int number)
{
    for (const Button &b : buttons())
        if (b.heading == heading && b.number == number)
            return &b;
    return nullptr;
}

QString screenIcon(Screen screen)
{
    static const QHash<Screen, QString> names = {
        { Screen::Enrolment, QStringLiteral("student-add") },
        { Screen::StudentLists, QStringLiteral("student-list") },
        { Screen::GroupEditor, QStringLiteral("group") },
        { Screen::PaymentList, QStringLiteral("payment") },
        { Screen::CertificateRegistry, QStringLiteral("certificate-registry") },
        { Screen::CertificatePrint, QStringLiteral("certificate-print") },
        { Screen::CertificateIssueOrder, QStringLiteral("order") },
        { Screen::ActOfServices, QStringLiteral("act") },
        { Screen::Timetable, QStringLiteral("timetable") },
        { Screen::DrivingSchedule, QStringLiteral("driving-schedule") },
        { Screen::ExamResults, QStringLiteral("exam-results") },
        { Screen::IntermediateProtocol, QStringLiteral("protocol") },
        { Screen::ExamProtocol, QStringLiteral("protocol") },
        { Screen::FinalAttestationProtocol, QStringLiteral("protocol") },
        { Screen::Employees, QStringLiteral("staff") },
        { Screen::TeacherForm, QStringLiteral("teacher") },
        { Screen::InstructorForm, QStringLiteral("instructor") },
        { Screen::VehicleList, QStringLiteral("vehicle") },
        { Screen::VehicleForm, QStringLiteral("vehicle") },
        { Screen::PoliceExport, QStringLiteral("police-export") },
        { Screen::PoliceRegistration, QStringLiteral("police-application") },
        { Screen::LicenceApplication, QStringLiteral("police-application") },
        { Screen::PoliceOrder33, QStringLiteral("police") },
        { Screen::PoliceTemplates, QStringLiteral("templates") },
        { Screen::GroupDocuments, QStringLiteral("order") },
        { Screen::TrainingPlan, QStringLiteral("plan") },
        { Screen::Calculator, QStringLiteral("calculator") },
        { Screen::AgeStatistics, QStringLiteral("statistics") },
        { Screen::SchoolDetails, QStringLiteral("school") },
        { Screen::EducationLicence, QStringLiteral("licence") },
        { Screen::BankDetails, QStringLiteral("bank") },
        { Screen::AttestationOrder, QStringLiteral("order") },
        { Screen::Templates, QStringLiteral("templates") },
        { Screen::Normatives, QStringLiteral("normative") },
        { Screen::ExcelImport, QStringLiteral("import") },
        { Screen::ServerTransfer, QStringLiteral("open-database") },
    };
    return names.value(screen);
}

} // namespace Navigator
