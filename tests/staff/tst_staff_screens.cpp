/*
 * Drives the staff and vehicle list screens and their entry forms against a test main database. It
 * checks that buttons follow whether the register has rows, and that the move buttons shift the
 * grid's current row. Delete must ask a question naming what still uses the entry and remove only
 * the entry, while edit and add must open the shared form in the right mode. The main window's
 * ribbon and navigator must reach every screen. Most tests build their own `MainDbFixture`, whose
 * prompter records every message box and answers from a queue, so questions are compared as text;
 * the last test grabs demo-school pictures and checks that each screen fits an office display.
 */
#include "GuiTestKit.h"
#include "MainDbFixture.h"

#include "app/AppStyle.h"
#include "app/NavigatorItem.h"
#include "app/NavigatorView.h"
#include "app/Startup.h"
#include "app/TfmMain.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "demo/DemoGenerator.h"
#include "navigation/NavigatorState.h"
#include "staff/StaffListModel.h"
#include "staff/VehicleListModel.h"
#include "staff/forms/RegisterGrid.h"
#include "staff/forms/StaffScreens.h"
#include "staff/forms/TfmCar.h"
#include "staff/forms/TfmCars.h"
#include "staff/forms/TfmInstruktor.h"
#include "staff/forms/TfmPrepod.h"
#include "staff/forms/TfmWorkers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace GuiTestKit;
using Staff::Kind;

// The list screens of staff and vehicles: their buttons, the delete
// question, how the main window reaches them, and how they look on the
// demo school (pictures to $TARVELIN_GRAB_DIR when set).
class TestStaffScreens : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests, giving widgets the program's style and Russian locale, so sizes,
    // dates and texts match what users see.
    void initTestCase()
    {
        AppStyle::apply(*qApp);
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); // as the program runs
    }

    void buttonsFollowTheRegister();
    void deleteAsksNamingTheUse_data();
    void deleteAsksNamingTheUse();
    void editOpensTheEntry();
    void vehicleDeleteAsksNamingTheUse();
    void mainWindowReachesEveryScreen();
    void demoSchoolPictures();
};

namespace {

// Inserts a teacher with a fixed first name, patronymic and birth date, varying only the surname,
// and returns the new row id. Tests add surnames in alphabetical order, so the Last button lands
// on the one added last.
qint64 addTeacher(const DbFixture &db, const QString &family)
{
    return db.insert(QStringLiteral("INSERT INTO prepod (prepod_family, prepod_name, prepod_otchestvo, "
                                    "prepod_birth_date) VALUES (?, 'Анна', 'Ивановна', '1970-01-01')"),
        { family });
}

// Same for instructors, with category B. The car id is optional, and a null `QVariant` binds as
// SQL NULL.
qint64 addInstructor(const DbFixture &db, const QString &family, const QVariant &car = QVariant())
{
    return db.insert(
        QStringLiteral("INSERT INTO Instruktor (Instruktor_family, Instruktor_name, "
                       "Instruktor_otchestvo, Instruktor_birth_date, Instruktor_category_tc, car_id) "
                       "VALUES (?, 'Пётр', 'Петрович', '1970-01-01', 'B; ', ?)"),
        { family, car });
}

// Fails if the grabbed picture is empty. Only when `TARVELIN_GRAB_DIR` is set is it saved there as
// `name.png`, with the folder created first.
void grab(QWidget *w, const QString &name)
{
    const QImage image = w->grab().toImage();
    QVERIFY(!image.isNull());
    const QString dir = qEnvironmentVariable("TARVELIN_GRAB_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        QVERIFY(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
}

// The window fits an office screen of 1280×800 with its frame and the taskbar.
void fitsOfficeScreen(QWidget *w)
{
    // A window cannot shrink below the larger of its layout hint and any set minimum. Against
    // 1280×800 this leaves 20 pixels of width for the frame and 60 of height for frame and
    // taskbar.
    const QSize need = w->minimumSizeHint().expandedTo(w->minimumSize());
    QVERIFY2(need.width() <= 1260 && need.height() <= 740,
        qPrintable(
            QStringLiteral("%1 needs %2×%3").arg(w->objectName()).arg(need.width()).arg(need.height())));
}

} // namespace

// An empty register disables edit, delete and the move buttons but keeps add enabled. After three
// teachers and a reload, teacher edit and delete come on, while the still-empty instructor side
// stays off.
void TestStaffScreens::buttonsFollowTheRegister()
{
    MainDbFixture db;
    QVERIFY(db.isValid());
    TfmWorkers w;
    w.show();
    for (const char *name :
        { "btPrepodEdit", "btPrepodDelete", "btInstruktorEdit", "btInstruktorDelete", "btPrepodLast" })
        QVERIFY2(!child<QWidget>(&w, name)->isEnabled(), name);
    QVERIFY(child<QPushButton>(&w, "btPrepodAdd")->isEnabled());

    addTeacher(db, QStringLiteral("Антонова"));
    addTeacher(db, QStringLiteral("Борисова"));
    addTeacher(db, QStringLiteral("Власова"));
    // The screen does not see rows inserted behind its back until `reload`, which also puts the
    // current row on the first entry.
    w.reload();
    QVERIFY(child<QPushButton>(&w, "btPrepodEdit")->isEnabled());
    QVERIFY(child<QPushButton>(&w, "btPrepodDelete")->isEnabled());
    QVERIFY(!child<QPushButton>(&w, "btInstruktorEdit")->isEnabled());

    QTableView *grid = w.grid(Kind::Teacher);
    QCOMPARE(grid->currentIndex().row(), 0);
    QTest::mouseClick(child<QToolButton>(&w, "btPrepodLast"), Qt::LeftButton);
    QCOMPARE(grid->currentIndex().row(), 2);
    // Next on the last of three rows stays at row 2 rather than wrapping.
    QTest::mouseClick(child<QToolButton>(&w, "btPrepodNext"), Qt::LeftButton);
    QCOMPARE(grid->currentIndex().row(), 2);
    QTest::mouseClick(child<QToolButton>(&w, "btPrepodPrior"), Qt::LeftButton);
    QCOMPARE(grid->currentIndex().row(), 1);
    QTest::mouseClick(child<QToolButton>(&w, "btPrepodFirst"), Qt::LeftButton);
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(grid->model()->headerData(14, Qt::Horizontal).toString(),
        QStringLiteral("Стаж вождения (c какого года)"));
}

// `kind` travels as an int and is cast back to `Kind` in the test. The rows cover both answers,
// with and without a use; the question text depends on the use and the entry, never on the answer.
void TestStaffScreens::deleteAsksNamingTheUse_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("used");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("caption");
    const QString teacher = QStringLiteral("Удалить данные о преподавателе?");
    const QString instructor = QStringLiteral("Удалить данные об инструкторе?");
    QTest::newRow("teacher, unused, no")
        << int(Kind::Teacher) << false << false << QStringLiteral("Власова Анна Ивановна") << teacher;
    QTest::newRow("teacher, unused, yes")
        << int(Kind::Teacher) << false << true << QStringLiteral("Власова Анна Ивановна") << teacher;
    QTest::newRow("teacher in the timetable, yes")
        << int(Kind::Teacher) << true << true
        << QStringLiteral(
               "Власова Анна Ивановна\n\nЭти данные ещё используются:\n— занятия в расписании: 1\n\n"
               "Эти записи останутся на месте.")
        << teacher;
    QTest::newRow("instructor with driving weeks, no")
        << int(Kind::Instructor) << true << false
        << QStringLiteral("Власов Пётр Петрович\n\nЭти данные ещё используются:\n— недели графика учебного "
                          "вождения: 1\n\nЭти записи останутся на месте.")
        << instructor;
    QTest::newRow("instructor with driving weeks, yes")
        << int(Kind::Instructor) << true << true
        << QStringLiteral("Власов Пётр Петрович\n\nЭти данные ещё используются:\n— недели графика учебного "
                          "вождения: 1\n\nЭти записи останутся на месте.")
        << instructor;
}

void TestStaffScreens::deleteAsksNamingTheUse()
{
    QFETCH(int, kind);
    QFETCH(bool, used);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QString, caption);
    MainDbFixture db;
    QVERIFY(db.isValid());
    const Kind k = Kind(kind);
    // Two entries are added so that one remains after a delete. The second is the one deleted,
    // reached through the Last button.
    if (k == Kind::Teacher) {
        addTeacher(db, QStringLiteral("Антонова"));
        const qint64 id = addTeacher(db, QStringLiteral("Власова"));
        // The timetable row names the teacher by surname and initials in `prepod_fio`, and that is
        // what the question counts as one lesson.
        if (used)
            QVERIFY(db.exec(QStringLiteral(
                "INSERT INTO raspisanie (gruppa_id, prepod_fio) VALUES (1, 'Власова А. И.')")));
        // The id goes unused for teachers, since the timetable row links by name.
        Q_UNUSED(id);
    } else {
        addInstructor(db, QStringLiteral("Антонов"));
        const qint64 id = addInstructor(db, QStringLiteral("Власов"));
        // The driving-week row links to the instructor by id.
        if (used)
            QVERIFY(
                db.exec(QStringLiteral("INSERT INTO grafik (Instruktor_id, car_id) VALUES (?, 0)"), { id }));
    }
    TfmWorkers w;
    w.show();
    const QString prefix = k == Kind::Teacher ? QStringLiteral("btPrepod") : QStringLiteral("btInstruktor");
    QTest::mouseClick(child<QToolButton>(&w, prefix + QStringLiteral("Last")), Qt::LeftButton);
    // The answer is queued before the click, since the question is asked during the click and
    // takes the next queued value.
    db.prompter.answers.enqueue(yes);
    QTest::mouseClick(child<QPushButton>(&w, prefix + QStringLiteral("Delete")), Qt::LeftButton);
    // Exactly one question is asked, in the row's text, and its caption depends only on the kind.
    QCOMPARE(db.prompter.questions(), QStringList { question });
    QCOMPARE(db.prompter.boxes.at(0).caption, caption);
    // Yes leaves one of the two entries, both in the table and in the screen's model; no leaves
    // both.
    QCOMPARE(db.count(Staff::table(k)), yes ? 1 : 2);
    QCOMPARE(w.model(k)->rowCount(), yes ? 1 : 2);
    // What used the entry is still there.
    QCOMPARE(db.count(QStringLiteral("raspisanie")) + db.count(QStringLiteral("grafik")), used ? 1 : 0);
}

// Edit on the last instructor opens the shared `fmInstruktor` form in update mode, filled with
// that entry. Saving with no message box hides the form, writes the column and refreshes the
// register. Add then reuses the same form instance, cleared and in add mode.
void TestStaffScreens::editOpensTheEntry()
{
    MainDbFixture db;
    QVERIFY(db.isValid());
    addInstructor(db, QStringLiteral("Антонов"));
    addInstructor(db, QStringLiteral("Власов"));
    TfmWorkers w;
    w.show();
    QTest::mouseClick(child<QToolButton>(&w, "btInstruktorLast"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&w, "btInstruktorEdit"), Qt::LeftButton);
    TfmInstruktor *form = fmInstruktor();
    QVERIFY(form->isVisible());
    QVERIFY(form->isUpdating());
    QCOMPARE(child<QPushButton>(form, "btSave")->text(), QStringLiteral("Обновить данные автоинструктора"));
    QCOMPARE(child<QLineEdit>(form, "edFamily")->text(), QStringLiteral("Власов"));
    child<QLineEdit>(form, "edVodUd")->setText(QStringLiteral("53 11 222333"));
    QTest::mouseClick(child<QPushButton>(form, "btSave"), Qt::LeftButton);
    // On failure the box text is printed, so the refusal that blocked the save can be read.
    QVERIFY2(db.prompter.boxes.isEmpty(), qPrintable(db.prompter.boxes.value(0).text));
    QVERIFY(!form->isVisible());
    QCOMPARE(db.value(QStringLiteral(
                          "SELECT Instruktor_vod_ud FROM Instruktor WHERE Instruktor_family = 'Власов'"))
                 .toString(),
        QStringLiteral("53 11 222333"));
    // The register shows the save at once.
    const int vodUd = w.model(Kind::Instructor)->columnCount() - 1;
    // Row 1 is the second instructor, and the licence number sits in the model's last column.
    QCOMPARE(w.model(Kind::Instructor)->index(1, vodUd).data().toString(), QStringLiteral("53 11 222333"));

    // "Добавить запись" opens the form empty, in add mode.
    QTest::mouseClick(child<QPushButton>(&w, "btInstruktorAdd"), Qt::LeftButton);
    QVERIFY(form->isVisible());
    QVERIFY(!form->isUpdating());
    QVERIFY(child<QLineEdit>(form, "edFamily")->text().isEmpty());
    form->close();
}

// Two cars are added, one whose insurance ended yesterday and one ending in ten days. The second
// is assigned to an instructor and used by one driving week, so its delete question lists both
// uses.
void TestStaffScreens::vehicleDeleteAsksNamingTheUse()
{
    MainDbFixture db;
    QVERIFY(db.isValid());
    const QString sql
        = QStringLiteral("INSERT INTO car (car_model, car_number, car_osago) VALUES ('Kia Rio', ?, ?)");
    db.insert(sql, { QStringLiteral("А001АА53"), QDate::currentDate().addDays(-1) });
    const qint64 car = db.insert(sql, { QStringLiteral("А002АА53"), QDate::currentDate().addDays(10) });
    const qint64 instructor = addInstructor(db, QStringLiteral("Власов"), car);
    QVERIFY(db.exec(
        QStringLiteral("INSERT INTO grafik (Instruktor_id, car_id) VALUES (?, ?)"), { instructor, car }));

    TfmCars cars;
    cars.show();
    QCOMPARE(cars.model()->rowCount(), 2);
    // Row 0 is the ended policy and row 1 the one ending in ten days; each gets its own background
    // in the `Osago` column.
    QCOMPARE(cars.model()->index(0, VehicleListModel::Osago).data(Qt::BackgroundRole),
        QVariant(VehicleListModel::EndedColour));
    QCOMPARE(cars.model()->index(1, VehicleListModel::Osago).data(Qt::BackgroundRole),
        QVariant(VehicleListModel::EndsSoonColour));
    QTest::mouseClick(child<QToolButton>(&cars, "btLast"), Qt::LeftButton);
    // The first answer is no, so the question is asked but nothing is deleted.
    db.prompter.answers.enqueue(false);
    QTest::mouseClick(child<QPushButton>(&cars, "btDelete"), Qt::LeftButton);
    const QString question = QStringLiteral(
        "Kia Rio (А002АА53)\n\nЭти данные ещё используются:\n— недели графика учебного вождения: 1\n"
        "— закреплено за автоинструктором: Власов Пётр Петрович\n\nЭти записи останутся на месте.");
    QCOMPARE(db.prompter.questions(), QStringList { question });
    QCOMPARE(db.prompter.boxes.at(0).caption, QStringLiteral("Удалить данные о ТС?"));
    QCOMPARE(db.count(QStringLiteral("car")), 2);

    db.prompter.answers.enqueue(true);
    QTest::mouseClick(child<QPushButton>(&cars, "btDelete"), Qt::LeftButton);
    // After yes, the car goes but what used it stays. The instructor's `car_id` becomes NULL and
    // the driving week's `car_id` reads 0.
    QCOMPARE(db.count(QStringLiteral("car")), 1);
    QCOMPARE(cars.model()->rowCount(), 1);
    QVERIFY(db.value(QStringLiteral("SELECT car_id FROM Instruktor")).isNull());
    QCOMPARE(db.value(QStringLiteral("SELECT car_id FROM grafik")).toInt(), 0);

    // The last one goes without a question about use.
    db.prompter.answers.enqueue(true);
    QTest::mouseClick(child<QPushButton>(&cars, "btDelete"), Qt::LeftButton);
    // The remaining car is current after the delete, and with no uses the question is only its
    // model and number.
    QCOMPARE(db.prompter.questions().last(), QStringLiteral("Kia Rio (А001АА53)"));
    QCOMPARE(db.count(QStringLiteral("car")), 0);
    // With the table empty, edit and delete are disabled again.
    QVERIFY(!child<QPushButton>(&cars, "btDelete")->isEnabled());
    QVERIFY(!child<QPushButton>(&cars, "btEdit")->isEnabled());
}

// Prepares and opens the default main database in a test data folder, much as startup does,
// without `MainDbFixture`. A handler for each modal window is set before its trigger, since the
// window runs inside the trigger call and the handler is what closes it.
void TestStaffScreens::mainWindowReachesEveryScreen()
{
    TestDataFolder folder;
    FakePrompter prompter;
    // Resets the global `AppState`, so that state from earlier tests does not carry over.
    AppState::instance() = AppState();
    QString err;
    QVERIFY2(Startup::prepareDataFolder(&err), qPrintable(err));
    QVERIFY(Database::open(QLatin1String(Database::MainConnection), DataFolder::defaultMainDatabase(),
        Database::Kind::Main, &err));
    AppState::instance().FilePath = DataFolder::defaultMainDatabase();
    {
        TfmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        for (const char *id : { "actEmployees", "actVehicles" })
            QVERIFY2(main.command(QLatin1String(id))->isEnabled(), id);
        for (const char *icon : { "Преподаватель", "Автоинструктор", "Сведения о ТС" })
            QVERIFY2(main.navigatorView()->item(QString::fromUtf8(icon))->isEnabled(), icon);

        // Ribbon "Сотрудники": the list screen, modal.
        whenModal([](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Данные о сотрудниках"));
            w->close();
        });
        main.command(QStringLiteral("actEmployees"))->trigger();

        // Navigator "Преподаватель", first button: the teacher form in add
        // mode; its summary button leads to the list screen.
        bool listShown = false;
        whenModal([&listShown](QWidget *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Внести данные преподавателя"));
            QCOMPARE(child<QPushButton>(form, "btSave")->text(),
                QStringLiteral("Добавить данные о преподавателе"));
            // The form's summary button opens the list as a further modal window from inside the
            // form's handler, so its handler is registered there. `QTRY_VERIFY` then waits until
            // that handler has run.
            whenModal([&listShown](QWidget *list) {
                listShown = list->windowTitle() == QStringLiteral("Данные о сотрудниках");
                list->close();
            });
            QTest::mouseClick(child<QPushButton>(form, "btSummary"), Qt::LeftButton);
        });
        QVERIFY(main.navigator()->dispatch(QStringLiteral("Преподаватель"), 0));
        QTRY_VERIFY(listShown);

        whenModal([](QWidget *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Внести персональные данные автоинструктора"));
            form->close();
        });
        QVERIFY(main.navigator()->dispatch(QStringLiteral("Автоинструктор"), 0));

        // The vehicle panel opens its screens beside the main window.
        QVERIFY(main.navigator()->dispatch(QStringLiteral("Сведения о ТС"), 1));
        QTRY_VERIFY(fmCars()->isVisible());
        QVERIFY(!fmCars()->isModal());
        fmCars()->close();
        QVERIFY(main.navigator()->dispatch(QStringLiteral("Сведения о ТС"), 0));
        QTRY_VERIFY(fmCar()->isVisible());
        QCOMPARE(child<QPushButton>(fmCar(), "btSave")->text(), TfmCar::AddCaption);
        QTest::mouseClick(child<QPushButton>(fmCar(), "btSummary"), Qt::LeftButton);
        QTRY_VERIFY(fmCars()->isVisible());
        QVERIFY(!fmCar()->isVisible());
        fmCars()->close();

        // Ribbon "Сведения о ТС": the same register, modal this time.
        whenModal([](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Сведения о транспортных средствах"));
            w->close();
        });
        main.command(QStringLiteral("actVehicles"))->trigger();
        // No message box appeared anywhere along the way.
        QVERIFY2(prompter.boxes.isEmpty(), qPrintable(prompter.boxes.value(0).text));
    }
    // Closes the connection opened at the start of this test.
    Database::close(QLatin1String(Database::MainConnection));
}

// Generates the demo school into the fixture database, then moves the first car's insurance to
// four days ago and the last car's to twelve days ahead. Each screen and form is shown, checked
// against the office screen and grabbed. Forms open in update mode on the first row of their
// register.
void TestStaffScreens::demoSchoolPictures()
{
    MainDbFixture db;
    QVERIFY(db.isValid());
    QSqlDatabase main = db.db();
    QString error;
    QVERIFY2(DemoGenerator::generate(main, DemoGenerator::Options(), &error), qPrintable(error));
    // One policy ended and one about to, so the colours show.
    QVERIFY(
        db.exec(QStringLiteral("UPDATE car SET car_osago = ? WHERE car_id = (SELECT MIN(car_id) FROM car)"),
            { QDate::currentDate().addDays(-4) }));
    QVERIFY(
        db.exec(QStringLiteral("UPDATE car SET car_osago = ? WHERE car_id = (SELECT MAX(car_id) FROM car)"),
            { QDate::currentDate().addDays(12) }));

    TfmWorkers *workers = fmWorkers();
    // A size close to an office screen. `fitsOfficeScreen` judges the minimum size, not this one.
    workers->resize(1280, 760);
    workers->show();
    fitsOfficeScreen(workers);
    QVERIFY(workers->model(Kind::Teacher)->rowCount() > 0);
    QVERIFY(workers->model(Kind::Instructor)->rowCount() > 0);
    grab(workers, QStringLiteral("TfmWorkers"));
    // The list is closed, but its models are still read below for the first ids.
    workers->close();

    TfmPrepod *prepod = fmPrepod();
    QVERIFY(prepod->startUpdate(workers->model(Kind::Teacher)->idAt(0)));
    prepod->show();
    fitsOfficeScreen(prepod);
    grab(prepod, QStringLiteral("TfmPrepod"));
    // Switching training off and unticking the licence gives the second picture, with those fields
    // hidden.
    choose(child<QComboBox>(prepod, "cbTraining"), QStringLiteral("Нет"));
    child<QCheckBox>(prepod, "chLicence")->setChecked(false);
    grab(prepod, QStringLiteral("TfmPrepod_hidden"));
    prepod->close();

    TfmInstruktor *instruktor = fmInstruktor();
    QVERIFY(instruktor->startUpdate(workers->model(Kind::Instructor)->idAt(0)));
    instruktor->show();
    fitsOfficeScreen(instruktor);
    // The first demo instructor shows a chosen car rather than the combo's first entry.
    QVERIFY(child<QComboBox>(instruktor, "cbCar")->currentIndex() > 0);
    grab(instruktor, QStringLiteral("TfmInstruktor"));
    instruktor->close();

    TfmCars *cars = fmCars();
    cars->show();
    fitsOfficeScreen(cars);
    QVERIFY(cars->model()->rowCount() > 0);
    RegisterGrid::moveTo(cars->grid(), 2); // off the first row, whose colour is under the selection
    grab(cars, QStringLiteral("TfmCars"));

    TfmCar *car = fmCar();
    QVERIFY(car->startUpdate(cars->model()->idAt(0)));
    car->show();
    fitsOfficeScreen(car);
    grab(car, QStringLiteral("TfmCar"));
    car->close();
    cars->close();
    // The fixture's prompter saw no message box during the whole run.
    QVERIFY2(db.prompter.boxes.isEmpty(), qPrintable(db.prompter.boxes.value(0).text));
}

// `QTEST_MAIN` builds a full `QApplication`, since these tests show widgets.
QTEST_MAIN(TestStaffScreens)
#include "tst_staff_screens.moc"
