/*
 * Tests NavigatorState and the static Navigator tables, which turn a list heading and a button
 * number into an action: opening a registered screen in a given Show mode, opening a template
 * file, or opening a folder, while possibly setting AppState::obrazec_id. init gives each test a
 * fresh temporary data folder, fake prompter, screen registry and navigator state, and resets the
 * shared AppState singleton. registerAll installs a handler per screen that records into m_opened
 * which screen opened, how, and the obrazec_id at that moment. Template and folder results are
 * read from the fake prompter instead.
 */
#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "common/AppState.h"
#include "common/DataFolder.h"
#include "navigation/Navigator.h"
#include "navigation/NavigatorState.h"
#include "navigation/ScreenRegistry.h"

#include <QDir>
#include <QtTest>

using Navigator::Screen;
using Navigator::Show;

namespace {

// Screen names as written in the data rows. The recording handlers store these names, so a row's
// target must match a key here exactly. The static hash is built on the first call and reused.
const QHash<QString, Screen> &screensByName()
{
    static const QHash<QString, Screen> names = {
        {"Enrolment", Screen::Enrolment},
        {"StudentLists", Screen::StudentLists},
        {"GroupEditor", Screen::GroupEditor},
        {"PaymentList", Screen::PaymentList},
        {"CertificateRegistry", Screen::CertificateRegistry},
        {"CertificatePrint", Screen::CertificatePrint},
        {"CertificateIssueOrder", Screen::CertificateIssueOrder},
        {"ActOfServices", Screen::ActOfServices},
        {"Timetable", Screen::Timetable},
        {"DrivingSchedule", Screen::DrivingSchedule},
        {"ExamResults", Screen::ExamResults},
        {"IntermediateProtocol", Screen::IntermediateProtocol},
        {"ExamProtocol", Screen::ExamProtocol},
        {"FinalAttestationProtocol", Screen::FinalAttestationProtocol},
        {"Employees", Screen::Employees},
        {"TeacherForm", Screen::TeacherForm},
        {"InstructorForm", Screen::InstructorForm},
        {"VehicleList", Screen::VehicleList},
        {"VehicleForm", Screen::VehicleForm},
        {"PoliceExport", Screen::PoliceExport},
        {"PoliceRegistration", Screen::PoliceRegistration},
        {"LicenceApplication", Screen::LicenceApplication},
        {"PoliceOrder33", Screen::PoliceOrder33},
        {"PoliceTemplates", Screen::PoliceTemplates},
        {"GroupDocuments", Screen::GroupDocuments},
        {"TrainingPlan", Screen::TrainingPlan},
        {"Calculator", Screen::Calculator},
        {"AgeStatistics", Screen::AgeStatistics},
        {"SchoolDetails", Screen::SchoolDetails},
        {"EducationLicence", Screen::EducationLicence},
        {"BankDetails", Screen::BankDetails},
        {"AttestationOrder", Screen::AttestationOrder},
        {"Templates", Screen::Templates},
        {"Normatives", Screen::Normatives},
        {"ExcelImport", Screen::ExcelImport},
    };
    return names;
}

// One call of a recording handler: the screen's name, the Show mode it was opened with, and
// obrazec_id as read at the moment it opened.
struct Opened {
    QString screen;
    Show show;
    int obrazec;
};

constexpr int Sentinel = 999; // obrazec_id before a press, to see whether it was kept

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyButtonResolves_data();
    void everyButtonResolves();
    void listsAreCompleteAndNumberedInOrder_data();
    void listsAreCompleteAndNumberedInOrder();
    void unknownPairDoesNothing_data();
    void unknownPairDoesNothing();
    void screenWithoutHandlerChangesNothing();
    void obrazecIdIsKeptByButtonsWithoutNumber();
    void missingTemplateIsToldAndNumberStillSet();
    void missingFolderIsTold();
    void iconClick_data();
    void iconClick();
    void doubleClick_data();
    void doubleClick();

private:
    // Registers a recording handler for every screen.
    void registerAll();

    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
    std::unique_ptr<ScreenRegistry> m_screens;
    // Receives a raw pointer to the registry held in m_screens, so it must be destroyed before
    // that registry.
    std::unique_ptr<NavigatorState> m_state;
    // Appended to by the registerAll handlers in call order; tests inspect first() or last().
    QList<Opened> m_opened;
};

void TestNavigator::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_prompter = std::make_unique<FakePrompter>();
    // Resets the process-wide AppState to a default value before the navigator state is built, so
    // values such as obrazec_id do not carry over from an earlier test.
    AppState::instance() = AppState();
    m_screens = std::make_unique<ScreenRegistry>();
    m_state = std::make_unique<NavigatorState>(m_screens.get());
    m_opened.clear();
}

void TestNavigator::cleanup()
{
    // Teardown runs in reverse order of creation, so the navigator state goes before the registry
    // it points at.
    m_state.reset();
    m_screens.reset();
    m_prompter.reset();
    m_folder.reset();
}

void TestNavigator::registerAll()
{
    for (auto it = screensByName().cbegin(); it != screensByName().cend(); ++it) {
        const QString name = it.key();
        // name is captured by value so each handler keeps its own screen name. obrazec_id is read
        // when the handler runs, which lets tests check that a number was set before the screen
        // opened.
        m_screens->setHandler(it.value(), [this, name](Show show) {
            m_opened.append({name, show, AppState::instance().obrazec_id});
        });
    }
}

void TestNavigator::everyButtonResolves_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("obrazec"); // -1: left as it was
    QTest::addColumn<QString>("kind"); // "screen", "template" or "folder"
    QTest::addColumn<QString>("target"); // screen name, or path below the data folder
    QTest::addColumn<int>("show");

    // M, N and D are the Show modes as ints for the table. X (-1) marks a value that does not
    // apply: for obrazec it means obrazec_id is left untouched, and for show it means templates
    // and folders have no Show mode.
    const int M = int(Show::Modal), N = int(Show::NonModal), D = int(Show::NonModalMainDisabled), X = -1;
    // Each helper adds one row named after the heading and number, for example "ГИБДД 3".
    auto screen = [&](const char *h, int n, int o, const char *s, int show) {
        QTest::addRow("%s %d", h, n) << QString::fromUtf8(h) << n << o << "screen" << QString::fromLatin1(s) << show;
    };
    // Template rows give the path without extension; .rtf is appended here.
    auto templ = [&](const char *h, int n, int o, const char *path) {
        QTest::addRow("%s %d", h, n) << QString::fromUtf8(h) << n << o << "template"
                                     << QString::fromUtf8(path) + QStringLiteral(".rtf") << X;
    };
    // Folder rows have neither an obrazec_id nor a Show mode.
    auto folder = [&](const char *h, int n, const char *path) {
        QTest::addRow("%s %d", h, n) << QString::fromUtf8(h) << n << X << "folder" << QString::fromUtf8(path) << X;
    };

    // Headings must match Navigator's headings character for character, and each block lists that
    // heading's buttons from 0 upward. For example, A 1 expects obrazec_id 11 and StudentLists
    // opened modally. A 0 opens Enrolment with Show::NonModalMainDisabled and keeps obrazec_id.
    const char *A = "Запись в автошколу";
    screen(A, 0, X, "Enrolment", D);
    screen(A, 1, 11, "StudentLists", M);
    templ(A, 2, 12, "Запись в автошколу/шаблон/Заявление о приеме");
    templ(A, 3, 13, "Запись в автошколу/шаблон/Договор оказания услуг");
    templ(A, 4, 14, "Запись в автошколу/шаблон/Квитанция об оплате");
    templ(A, 5, 15, "Запись в автошколу/шаблон/Счет на оплату");
    templ(A, 6, 16, "Запись в автошколу/шаблон/Приходно-кассовый ордер");
    templ(A, 7, 17, "Запись в автошколу/шаблон/трехсторонние/Договор на обучение в автошколе (трехсторонний)");
    templ(A, 8, 18, "Запись в автошколу/шаблон/трехсторонние/Заявление о приеме в автошколу (родитель)");

    const char *B = "Окончание автошколы";
    screen(B, 0, 30, "CertificateRegistry", M);
    screen(B, 1, 31, "CertificatePrint", M);
    screen(B, 2, X, "CertificateIssueOrder", M);
    screen(B, 3, 32, "ActOfServices", M);
    screen(B, 4, X, "StudentLists", M);
    templ(B, 5, 33, "Окончание автошколы/шаблон/Акт о выполнении услуг");
    templ(B, 6, 34, "Окончание автошколы/шаблон/АКТ О списании бланков строгой отчетности (Свидетельств)");
    templ(B, 7, 35, "Окончание автошколы/шаблон/Водительская карточка");
    templ(B, 8, 36, "Окончание автошколы/шаблон/Журнал регистрации выдачи Свидетельсв");
    templ(B, 9, 37, "Окончание автошколы/шаблон/Заявление о расторжении договора");
    templ(B, 10, 38, "Окончание автошколы/шаблон/Приказ о выпуске учебной группы");
    templ(B, 11, 39, "Окончание автошколы/шаблон/Приказ об отчислении из автошколы");
    templ(B, 12, 310, "Окончание автошколы/шаблон/Приказ о выдаче свидетельств");

    const char *C = "ГИБДД";
    screen(C, 0, 40, "PoliceRegistration", M);
    screen(C, 1, 42, "StudentLists", M);
    screen(C, 2, 43, "StudentLists", M);
    screen(C, 3, 433, "FinalAttestationProtocol", M);
    screen(C, 4, X, "LicenceApplication", M);
    screen(C, 5, X, "PoliceExport", M);
    screen(C, 6, X, "PoliceOrder33", M);
    screen(C, 7, X, "PoliceTemplates", M);

    const char *Dl = "Учебные группы";
    screen(Dl, 0, X, "GroupEditor", M);
    screen(Dl, 1, X, "StudentLists", M);
    templ(Dl, 2, 22, "Учебные группы/шаблон/Приказ о зачислении на обучение");
    templ(Dl, 3, 23, "Учебные группы/шаблон/Список группы");

    const char *E = "Вождение";
    screen(E, 0, X, "DrivingSchedule", M);
    screen(E, 1, X, "StudentLists", M);
    screen(E, 2, 62, "GroupDocuments", N);
    screen(E, 3, X, "StudentLists", M);
    screen(E, 4, X, "DrivingSchedule", M);
    screen(E, 5, X, "DrivingSchedule", M);
    templ(E, 6, 66, "Вождение/шаблон/График учебного вождения (групповой)");
    templ(E, 7, 67, "Вождение/шаблон/Лист регистрации инструктажа");
    templ(E, 8, 68, "Вождение/шаблон/Путевой лист (арендованное ТС)");
    templ(E, 9, 69, "Вождение/шаблон/Путевой лист (ТС принад. образов. организ.)");
    folder(E, 10, "Вождение/шаблон");
    templ(E, 11, 611, "Вождение/шаблон/Приказ о допуске к практическому вождению в условиях реального ДД");

    const char *F = "Результаты обучения";
    screen(F, 0, 70, "AttestationOrder", M);
    screen(F, 1, 71, "ExamResults", M);
    screen(F, 2, X, "IntermediateProtocol", M);
    screen(F, 3, X, "ExamProtocol", M);
    // A button may open a template stored under another heading's folder, as this row and the one
    // for button 6 do.
    templ(F, 4, 72, "ГИБДД/шаблон/Протокол квалификационного экзамена");
    templ(F, 5, 74, "Результаты обучения/шаблон/Протокол промежуточной аттестации");
    templ(F, 6, 75, "ГИБДД/шаблон/Протокол квалификационного экзамена_новый");

    const char *G = "Теоретические занятия";
    screen(G, 0, 50, "TrainingPlan", M);
    screen(G, 1, 51, "GroupDocuments", N);
    screen(G, 2, 52, "Timetable", M);
    templ(G, 3, 53, "Теоретические занятия/шаблон/Календарный учебный график_A_M_A1_B1");
    templ(G, 4, 54, "Теоретические занятия/шаблон/Календарный учебный график");
    templ(G, 5, 55, "Теоретические занятия/шаблон/Расписание занятий");
    // The double space is part of the expected file name.
    templ(G, 6, 56, "Теоретические занятия/шаблон/Учебный  план");
    folder(G, 7, "Теоретические занятия/шаблон");

    screen("Калькулятор", 0, X, "Calculator", M);
    screen("Сведения об оплате", 0, X, "PaymentList", M);
    screen("Преподаватель", 0, X, "TeacherForm", M);
    screen("Преподаватель", 1, X, "Employees", M);
    screen("Автоинструктор", 0, X, "InstructorForm", M);
    screen("Автоинструктор", 1, X, "Employees", M);
    // The heading keeps its doubled letter; unknownPairDoesNothing checks that the corrected
    // spelling is not recognised.
    screen("Сведениия об автошколе", 0, 110, "SchoolDetails", M);
    screen("Сведениия об автошколе", 1, X, "EducationLicence", M);
    screen("Сведениия об автошколе", 2, X, "BankDetails", M);
    templ("Сведениия об автошколе", 3, 113, "Справочники/Основные сведения об организации");
    screen("Сведения о ТС", 0, X, "VehicleForm", N);
    screen("Сведения о ТС", 1, X, "VehicleList", N);
}

void TestNavigator::everyButtonResolves()
{
    QFETCH(QString, heading);
    QFETCH(int, number);
    QFETCH(int, obrazec);
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(int, show);

    // Handlers are needed here: without them, screen buttons are unavailable and open nothing, as
    // screenWithoutHandlerChangesNothing shows.
    registerAll();
    // The files the buttons open, where the delivered tree puts them.
    if (kind == QLatin1String("template"))
        m_folder->writeFile(QStringLiteral("data/") + target, "{\\rtf1 }");
    // Folder buttons only need the directory to exist. DataFolder::path gives the same full path
    // the prompter is expected to receive.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(DataFolder::path(target)));

    AppState::instance().obrazec_id = Sentinel;
    QVERIFY(m_state->dispatch(heading, number));
    // X rows expect the sentinel to survive; the others expect the row's number, e.g. 433 for
    // ГИБДД 3.
    const int expectedObrazec = obrazec == -1 ? Sentinel : obrazec;
    QCOMPARE(AppState::instance().obrazec_id, expectedObrazec);

    if (kind == QLatin1String("screen")) {
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().screen, target);
        QCOMPARE(int(m_opened.first().show), show);
        // the number is set before the screen opens, so the screen can read it
        QCOMPARE(m_opened.first().obrazec, expectedObrazec);
        // Screen buttons must not reach the prompter at all.
        QVERIFY(m_prompter->opened.isEmpty());
    } else {
        QVERIFY(m_opened.isEmpty());
        // A template or folder is opened through the prompter exactly once, with its full path
        // under the data folder. Because the file or folder exists, no message is shown.
        QCOMPARE(m_prompter->opened, QStringList{DataFolder::path(target)});
        QVERIFY(m_prompter->messages().isEmpty());
    }
}

// Each row pins a heading's button count and its first and last captions. The counts agree with
// everyButtonResolves, e.g. 9 for the enrolment heading, whose buttons there are numbered 0 to 8.
void TestNavigator::listsAreCompleteAndNumberedInOrder_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("Запись в автошколу") << "Запись в автошколу" << 9 << "Добавить обучающегося"
                       << "Шаблон «Заявление о приеме от законных представителей»";
    QTest::newRow("Окончание автошколы") << "Окончание автошколы" << 13 << "Реестр свидетельств о професии водителя"
                       << "Шаблон «Приказ о выдаче свидетельств»";
    QTest::newRow("ГИБДД") << "ГИБДД" << 8 << "Заявление на регистрацию группы" << "Шаблоны документов";
    QTest::newRow("Учебные группы") << "Учебные группы" << 4 << "Добавить/редактировать группу" << "Шаблон «Список группы»";
    QTest::newRow("Вождение") << "Вождение" << 12 << "График учебного вождения"
                       << "Шаблон «Приказ О допуске к практическому вождению в условиях реального ДД»";
    QTest::newRow("Результаты обучения") << "Результаты обучения" << 7 << "Приказ о промежуточной аттестации"
                       << "Шаблон «Протокол проведения экзаменов»";
    QTest::newRow("Теоретические занятия") << "Теоретические занятия" << 8 << "Учебный план" << "Шаблон «Журнал учета занятий»";
    QTest::newRow("Калькулятор") << "Калькулятор" << 1 << "Калькулятор" << "Калькулятор";
    QTest::newRow("Сведения об оплате") << "Сведения об оплате" << 1 << "Список оплат за обучение" << "Список оплат за обучение";
    QTest::newRow("Преподаватель") << "Преподаватель" << 2 << "Внести данные преподавателя" << "Список преподавателей";
    QTest::newRow("Автоинструктор") << "Автоинструктор" << 2 << "Внести данные автоинструктора" << "Список автоинструкторов";
    QTest::newRow("Сведениия об автошколе") << "Сведениия об автошколе" << 4 << "Реквизиты автошколы" << "Шаблон «Сведения об организации»";
    QTest::newRow("Сведения о ТС") << "Сведения о ТС" << 2 << "Внести данные о ТС" << "Сведения о ТС";
}

void TestNavigator::listsAreCompleteAndNumberedInOrder()
{
    QFETCH(QString, heading);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QList<Navigator::Button> list = Navigator::list(heading);
    QCOMPARE(list.size(), count);
    // A button's number must equal its position, so a number and an index into buttons() name the
    // same button.
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(list.at(i).number, i);
    QCOMPARE(list.first().caption, first);
    QCOMPARE(list.last().caption, last);
    // the heading is the caption of the icon that shows the list
    const Navigator::Icon *icon = Navigator::findIcon(heading);
    QVERIFY(icon);
    QCOMPARE(icon->kind, Navigator::IconKind::List);
}

// Each row is a pair that must be refused. 9 is one past the last enrolment button (0 to 8),
// heading matching is case-sensitive, a screen icon's caption or a panel title is not a list
// heading, and an empty heading matches nothing.
void TestNavigator::unknownPairDoesNothing_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("number");
    QTest::newRow("past the end") << "Запись в автошколу" << 9;
    QTest::newRow("negative") << "Учебные группы" << -1;
    QTest::newRow("heading in other case") << "запись в автошколу" << 1;
    QTest::newRow("heading of a screen icon") << "Шаблоны документов" << 0;
    QTest::newRow("corrected spelling") << "Сведения об автошколе" << 0;
    QTest::newRow("panel title") << "Справочники" << 0;
    QTest::newRow("empty heading") << "" << 0;
}

void TestNavigator::unknownPairDoesNothing()
{
    QFETCH(QString, heading);
    QFETCH(int, number);
    registerAll();
    AppState::instance().obrazec_id = Sentinel;
    // Refusal shows only as a false return. Nothing else may change: no screen opens, no message
    // box appears, and obrazec_id is untouched.
    QVERIFY(!m_state->dispatch(heading, number));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_prompter->boxes.isEmpty());
    QCOMPARE(AppState::instance().obrazec_id, Sentinel);
}

// registerAll is not called, so no screen has a handler yet.
void TestNavigator::screenWithoutHandlerChangesNothing()
{
    // Until the trainee lists exist, their buttons must not touch obrazec_id.
    AppState::instance().obrazec_id = Sentinel;
    m_state->click(QStringLiteral("Запись в автошколу"));
    // A screen button without a handler counts as unavailable, while a template button on the same
    // list does not.
    QVERIFY(!m_state->isAvailable(m_state->buttons().at(1)));
    QVERIFY(m_state->isAvailable(m_state->buttons().at(2))); // templates work already
    QVERIFY(!m_state->press(1));
    QCOMPARE(AppState::instance().obrazec_id, Sentinel);
    QVERIFY(m_prompter->boxes.isEmpty());

    bool opened = false;
    // Registering the handler after the list is shown is enough. The same button then reports
    // available, and pressing it sets obrazec_id to 11 before the screen opens.
    m_screens->setHandler(Screen::StudentLists, [&](Show) { opened = true; });
    QVERIFY(m_state->isAvailable(m_state->buttons().at(1)));
    QVERIFY(m_state->press(1));
    QVERIFY(opened);
    QCOMPARE(AppState::instance().obrazec_id, 11);
}

// Three presses in a row show obrazec_id carrying across lists. The enrolment list sets 11. The
// groups list's StudentLists button has no number, so it opens with 11 still set. ГИБДД 2 then
// replaces it with 43.
void TestNavigator::obrazecIdIsKeptByButtonsWithoutNumber()
{
    registerAll();
    m_state->click(QStringLiteral("Запись в автошколу"));
    QVERIFY(m_state->press(1));
    QCOMPARE(AppState::instance().obrazec_id, 11);
    m_state->click(QStringLiteral("Учебные группы"));
    QVERIFY(m_state->press(1));
    QCOMPARE(m_opened.last().screen, QStringLiteral("StudentLists"));
    QCOMPARE(m_opened.last().obrazec, 11);
    QCOMPARE(AppState::instance().obrazec_id, 11);
    // a numbered button overwrites it
    m_state->click(QStringLiteral("ГИБДД"));
    QVERIFY(m_state->press(2));
    QCOMPARE(AppState::instance().obrazec_id, 43);
}

// No file is written, so the template is missing. The number 23 is still expected to be set, and a
// single "file not found" message is shown instead of anything opening.
void TestNavigator::missingTemplateIsToldAndNumberStillSet()
{
    m_state->click(QStringLiteral("Учебные группы"));
    m_state->press(3);
    QCOMPARE(AppState::instance().obrazec_id, 23);
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Файл не найден!")});
    QVERIFY(m_prompter->opened.isEmpty());
}

void TestNavigator::missingFolderIsTold()
{
    m_state->click(QStringLiteral("Теоретические занятия"));
    // Unlike the missing-template case, press is expected to return false here, with one
    // folder-not-found message.
    QVERIFY(!m_state->press(7));
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Папка не найдена!")});
    QVERIFY(m_prompter->opened.isEmpty());
}

// Every row starts from the enrolment list, which has 9 buttons. A Caption click shows a list only
// for a list icon's caption; other captions are ignored. Icon clicks on Статистика open
// AgeStatistics and keep the panel. Icon clicks on Шаблоны документов and Нормативные документы
// open their screens and empty the list. A caption that is no icon changes nothing.
void TestNavigator::iconClick_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("onCaption");
    QTest::addColumn<QString>("heading"); // after the click; list A was shown before
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("opened"); // screen opened by the click itself

    const QString A = QStringLiteral("Запись в автошколу");
    QTest::newRow("icon shows its list") << "Окончание автошколы" << false << "Окончание автошколы" << 13 << "";
    QTest::newRow("caption of a list icon") << "ГИБДД" << true << "ГИБДД" << 8 << "";
    QTest::newRow("caption ignored: Калькулятор") << "Калькулятор" << true << A << 9 << "";
    QTest::newRow("icon Калькулятор") << "Калькулятор" << false << "Калькулятор" << 1 << "";
    QTest::newRow("caption ignored: Преподаватель") << "Преподаватель" << true << A << 9 << "";
    QTest::newRow("Статистика keeps the panel") << "Статистика" << false << A << 9 << "AgeStatistics";
    QTest::newRow("Шаблоны документов empties it") << "Шаблоны документов" << false << "Шаблоны документов" << 0
                                                  << "Templates";
    QTest::newRow("Нормативные документы empties it") << "Нормативные документы" << false
                                                     << "Нормативные документы" << 0 << "Normatives";
    QTest::newRow("caption of Нормативные документы") << "Нормативные документы" << true << A << 9 << "";
    QTest::newRow("not an icon") << "Обучающийся" << false << A << 9 << "";
}

void TestNavigator::iconClick()
{
    QFETCH(QString, caption);
    QFETCH(bool, onCaption);
    QFETCH(QString, heading);
    QFETCH(int, buttons);
    QFETCH(QString, opened);
    registerAll();
    m_state->click(QStringLiteral("Запись в автошколу"));
    // The spy is created after the first click, so it sees only the row's click.
    QSignalSpy changed(m_state.get(), &NavigatorState::changed);
    m_state->click(caption, onCaption ? NavigatorState::Where::Caption : NavigatorState::Where::Icon);
    QCOMPARE(m_state->heading(), heading);
    QCOMPARE(m_state->buttons().size(), buttons);
    // A click opens at most one screen, and that screen is expected to be modal.
    QCOMPARE(m_opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty()) {
        QCOMPARE(m_opened.first().screen, opened);
        QCOMPARE(m_opened.first().show, Show::Modal);
    }
    // changed is expected exactly when the shown heading moves off the enrolment list; opening a
    // screen while the panel stays put emits nothing.
    QCOMPARE(changed.isEmpty(), heading == QStringLiteral("Запись в автошколу"));
}

// For headings with a screen, double-click opens the same screen as button 0 and sets obrazec_id
// when that button has a number (50, 110). For the last four rows it opens nothing, and obrazec_id
// stays 999 even where button 0 would set one, as with Окончание автошколы (30).
void TestNavigator::doubleClick_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("opened"); // empty: the double-click adds nothing to the click
    QTest::addColumn<int>("obrazec");
    QTest::newRow("Запись в автошколу") << "Запись в автошколу" << "Enrolment" << Sentinel;
    QTest::newRow("Учебные группы") << "Учебные группы" << "GroupEditor" << Sentinel;
    QTest::newRow("Вождение") << "Вождение" << "DrivingSchedule" << Sentinel;
    QTest::newRow("Теоретические занятия") << "Теоретические занятия" << "TrainingPlan" << 50;
    QTest::newRow("Калькулятор") << "Калькулятор" << "Calculator" << Sentinel;
    QTest::newRow("Сведения об оплате") << "Сведения об оплате" << "PaymentList" << Sentinel;
    QTest::newRow("Преподаватель") << "Преподаватель" << "TeacherForm" << Sentinel;
    QTest::newRow("Автоинструктор") << "Автоинструктор" << "InstructorForm" << Sentinel;
    QTest::newRow("Сведениия об автошколе") << "Сведениия об автошколе" << "SchoolDetails" << 110;
    QTest::newRow("Сведения о ТС") << "Сведения о ТС" << "VehicleForm" << Sentinel;
    QTest::newRow("Окончание автошколы") << "Окончание автошколы" << "" << Sentinel;
    QTest::newRow("ГИБДД") << "ГИБДД" << "" << Sentinel;
    QTest::newRow("Результаты обучения") << "Результаты обучения" << "" << Sentinel;
    QTest::newRow("Статистика") << "Статистика" << "" << Sentinel;
}

void TestNavigator::doubleClick()
{
    QFETCH(QString, caption);
    QFETCH(QString, opened);
    QFETCH(int, obrazec);
    registerAll();
    AppState::instance().obrazec_id = Sentinel;
    // No click comes first, so m_opened and obrazec_id reflect only what doubleClick itself does.
    m_state->doubleClick(caption);
    QCOMPARE(m_opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty()) {
        QCOMPARE(m_opened.first().screen, opened);
        // When a screen opens, the shown heading is also expected to switch to that caption's
        // list.
        QCOMPARE(m_state->heading(), caption);
    }
    QCOMPARE(AppState::instance().obrazec_id, obrazec);
}

// Runs under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestNavigator)
#include "tst_navigator.moc"
