/*
 * Drives the teacher, instructor and vehicle input forms against a StudentDbFixture and checks
 * what reaches the stored rows. init inserts two identical cars, one teacher and one instructor,
 * then builds fresh TfmPrepod and TfmInstruktor forms. Each test opens a form either for adding
 * with startAdd or for editing through update, which calls startUpdate, applies a Change callback
 * to named child widgets and clicks btSave. Data-driven tests describe each edit as such a
 * callback together with the columns it should touch, and stored reads a row back by key for
 * comparison. The fixture's prompter records message boxes and opened files, and refusals are read
 * from it.
 */
#include "GuiTestKit.h"
#include "StudentDbFixture.h"

#include "db/Sql.h"
#include "staff/StaffMember.h"
#include "staff/forms/TfmCar.h"
#include "staff/forms/TfmInstruktor.h"
#include "staff/forms/TfmPrepod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace GuiTestKit;
using Staff::Kind;

// The teacher, instructor and vehicle input forms against stored rows: an
// untouched update leaves every column as it was, each field writes its own
// column and no other, and the fields hide and refuse as the office expects.
class TestStaffForms : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void untouchedUpdateKeepsEveryColumn_data();
    void untouchedUpdateKeepsEveryColumn();
    void eachFieldWritesOnlyItsColumn_data();
    void eachFieldWritesOnlyItsColumn();
    void hiddenFields_data();
    void hiddenFields();
    void addRefusesOrWrites_data();
    void addRefusesOrWrites();
    void vehicleListCarriesKeys();
    void carRoundTrip();
    void carFieldsAndRefusal();

private:
    using Row = QVariantMap;
    using Change = std::function<void(QWidget *)>;
    qint64 insert(const QString &table, const Row &row) const;
    Row stored(Kind kind, qint64 id) const;
    StaffMemberForm *form(Kind kind);
    void update(Kind kind, qint64 id, const Change &change);

    std::unique_ptr<StudentDbFixture> m_db;
    std::unique_ptr<TfmPrepod> m_prepod;
    std::unique_ptr<TfmInstruktor> m_instruktor;
    qint64 m_teacher = 0, m_instructor = 0, m_carA = 0, m_carB = 0;
};

// Builds an INSERT from the row's keys, with one placeholder per key. keys() and values() of a
// QVariantMap walk the same sorted key order, so each value lands in its own column. The returned
// number serves as the new row's key.
qint64 TestStaffForms::insert(const QString &table, const Row &row) const
{
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    return m_db->insert(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, row.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        row.values());
}

// Reads the whole row by the kind's table and key column. A missing row gives an empty map, so a
// later comparison fails instead of dereferencing nothing.
TestStaffForms::Row TestStaffForms::stored(Kind kind, qint64 id) const
{
    const auto row = Sql::row(m_db->db(),
        QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(Staff::table(kind), Staff::keyColumn(kind)),
        { { QStringLiteral("id"), id } });
    return row ? *row : Row();
}

// Every column holds a value of its own; the education is not in the list,
// and the two vehicles share model and number.
void TestStaffForms::init()
{
    m_db = std::make_unique<StudentDbFixture>();
    QVERIFY(m_db->isValid());
    // Both cars get identical values, so the instructor's car list can tell them apart only by
    // key.
    const Row car { { "car_model", "Лада (Гранта)" }, { "car_number", "А123АА53" },
        { "car_kpp", "механическая" }, { "category_tc", "B; " }, { "car_year", QDate(2019, 1, 1) },
        { "car_osago", QDate(2026, 3, 1) } };
    m_carA = insert(QStringLiteral("car"), car);
    m_carB = insert(QStringLiteral("car"), car);
    // Keys must rise in insertion order, because the vehicle list test expects the first twin
    // before the second.
    QVERIFY(m_carA > 0 && m_carB > m_carA);
    // Builds the shared person columns with a table prefix: prepod_ for teachers, Instruktor_ for
    // instructors. Training is switched on with its three fields filled, so hiding them can be
    // checked. Categories are stored with a separator after each, as in "B; C; ".
    auto person = [](const QString &p) {
        auto c = [&p](const char *f) { return p + QLatin1String(f); };
        return Row { { c("family"), "Фамилия" }, { c("name"), "Имя" }, { c("otchestvo"), "Отчество" },
            { c("birth_date"), QDate(1971, 2, 3) }, { c("sex"), 0 }, { c("education"), "Курсы при ДОСААФ" },
            { c("edu_org"), "Образорг" }, { c("edu_qualif"), "Квалиф" }, { c("edu_date"), QDate(1993, 6, 7) },
            { c("training"), 1 }, { c("train_org"), "Дпоорг" }, { c("train_number"), "Программа" },
            { c("train_date"), QDate(2021, 4, 5) }, { c("category_tc"), "B; C; " },
            { c("tc_date"), QDate(1990, 1, 1) }, { c("mobile"), "(912) 345-67-89" } };
    };
    m_teacher = insert(QStringLiteral("prepod"), person(QStringLiteral("prepod_")));
    Row instructor = person(QStringLiteral("Instruktor_"));
    // Only the instructor has a driving licence number and a vehicle. It takes the second twin, so
    // that choosing by key rather than by text can be observed.
    instructor.insert(QStringLiteral("Instruktor_vod_ud"), QStringLiteral("53 07 654321"));
    instructor.insert(QStringLiteral("car_id"), m_carB);
    m_instructor = insert(QStringLiteral("Instruktor"), instructor);
    QVERIFY(m_teacher > 0 && m_instructor > 0);
    m_prepod = std::make_unique<TfmPrepod>();
    m_instruktor = std::make_unique<TfmInstruktor>();
}

void TestStaffForms::cleanup()
{
    m_prepod.reset();
    m_instruktor.reset();
    m_db.reset();
}

// Any kind other than Teacher gets the instructor form; both are driven through their shared
// StaffMemberForm base.
StaffMemberForm *TestStaffForms::form(Kind kind)
{
    return kind == Kind::Teacher ? static_cast<StaffMemberForm *>(m_prepod.get())
                                 : static_cast<StaffMemberForm *>(m_instruktor.get());
}

// Opens the row for editing, applies the change and saves. The save button's caption marks the
// mode: update wording while editing, add wording once the save has ended it. Any recorded message
// box means the save was refused. A failed check here returns only from update, so the calling
// test goes on afterwards.
void TestStaffForms::update(Kind kind, qint64 id, const Change &change)
{
    StaffMemberForm *f = form(kind);
    QVERIFY(f->startUpdate(id));
    f->show();
    auto *save = child<QPushButton>(f, "btSave");
    QVERIFY(save);
    QCOMPARE(save->text(),
        kind == Kind::Teacher ? QStringLiteral("Обновить данные о преподавателе")
                              : QStringLiteral("Обновить данные автоинструктора"));
    change(f);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY2(m_db->prompter.boxes.isEmpty(), qPrintable(m_db->prompter.boxes.value(0).text));
    QVERIFY(!f->isVisible()); // an update closes the form
    QCOMPARE(save->text(),
        kind == Kind::Teacher ? QStringLiteral("Добавить данные о преподавателе")
                              : QStringLiteral("Добавить данные автоинструктора"));
}

// Kind travels as an int, a type QTest columns accept without further registration.
void TestStaffForms::untouchedUpdateKeepsEveryColumn_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("teacher") << int(Kind::Teacher);
    QTest::newRow("instructor") << int(Kind::Instructor);
}

// An update with no edits must leave every column as it was, including the education value the
// form does not list, so the form has to write back exactly what it loaded.
void TestStaffForms::untouchedUpdateKeepsEveryColumn()
{
    QFETCH(int, kind);
    const Kind k = Kind(kind);
    const qint64 id = k == Kind::Teacher ? m_teacher : m_instructor;
    const Row before = stored(k, id);
    update(k, id, [](QWidget *) {});
    QCOMPARE(stored(k, id), before);
}

void TestStaffForms::eachFieldWritesOnlyItsColumn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Change>("change");
    QTest::addColumn<Row>("expected"); // columns (without prefix) that change, and to what

    // text, date and pick build Change callbacks that look up the widget by object name only when
    // run. name is a string literal and value is captured by copy, so both outlive the data
    // function.
    auto text = [](const char *name, const QString &value) {
        return Change([name, value](QWidget *f) { child<QLineEdit>(f, name)->setText(value); });
    };
    auto date = [](const char *name, const QDate &value) {
        return Change([name, value](QWidget *f) { child<QDateEdit>(f, name)->setDate(value); });
    };
    auto pick = [](const char *name, const QString &value) {
        return Change([name, value](QWidget *f) { choose(child<QComboBox>(f, name), value); });
    };
    for (Kind k : { Kind::Teacher, Kind::Instructor }) {
        const char *who = k == Kind::Teacher ? "teacher" : "instructor";
        // row captures who and k by reference and is called only inside the same loop pass, so
        // each row's name and kind match the current form.
        auto row = [&](const char *what, const Change &c, const Row &e) {
            QTest::addRow("%s: %s", who, what) << int(k) << c << e;
        };
        row("surname", text("edFamily", QStringLiteral("Новикова")), { { "family", "Новикова" } });
        row("name", text("edName", QStringLiteral("Ольга")), { { "name", "Ольга" } });
        row("patronymic", text("edOtchestvo", QStringLiteral("Олеговна")), { { "otchestvo", "Олеговна" } });
        row("birth", date("deBirth", QDate(1972, 12, 31)), { { "birth_date", QDate(1972, 12, 31) } });
        // The sample stores sex as 0, so choosing "Муж." must write 1.
        row("sex", pick("cbSex", QStringLiteral("Муж.")), { { "sex", 1 } });
        row("education", pick("cbEducation", QStringLiteral("Среднее общее")),
            { { "education", "Среднее общее" } });
        row("institution", text("edEduOrg", QStringLiteral("Другой вуз")), { { "edu_org", "Другой вуз" } });
        row("qualification", text("edEduQualif", QStringLiteral("Техник")), { { "edu_qualif", "Техник" } });
        row("graduated", date("deEduDate", QDate(1995, 1, 2)), { { "edu_date", QDate(1995, 1, 2) } });
        // "Нет" writes only the flag: the hidden fields keep their values.
        row("no further training", pick("cbTraining", QStringLiteral("Нет")), { { "training", 0 } });
        row("training body", text("edTrainOrg", QStringLiteral("Иной центр")),
            { { "train_org", "Иной центр" } });
        row("programme", text("edTrainNumber", QStringLiteral("Новая программа")),
            { { "train_number", "Новая программа" } });
        row("training date", date("deTrainDate", QDate(2023, 3, 3)), { { "train_date", QDate(2023, 3, 3) } });
        row("experience", date("deTcDate", QDate(1991, 5, 5)), { { "tc_date", QDate(1991, 5, 5) } });
        // Ten typed digits are stored in the bracketed, hyphenated layout the sample uses.
        row("phone", text("edMobile", QStringLiteral("9001112233")), { { "mobile", "(900) 111-22-33" } });
        // An erased phone is stored as NULL, not as an empty string.
        row("phone erased", text("edMobile", QString()), { { "mobile", QVariant() } });
        // Unticking the licence sets the categories and the experience date to NULL, and on the
        // instructor form the licence number as well.
        Row noLicence { { "category_tc", QVariant() }, { "tc_date", QVariant() } };
        if (k == Kind::Instructor)
            noLicence.insert(QStringLiteral("vod_ud"), QVariant());
        row("licence unticked",
            Change([](QWidget *f) { child<QCheckBox>(f, "chLicence")->setChecked(false); }), noLicence);
        // The picker callback is arranged before btCategories is clicked. It ticks every category
        // mentioning «D» and confirms, which appends "D; " after the stored "B; C; ".
        row("categories picked", Change([](QWidget *f) {
            whenModal([](QWidget *picker) {
                auto *list = child<QListWidget>(picker, "lwCategories");
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i)->text().contains(QStringLiteral("«D»")))
                        list->item(i)->setCheckState(Qt::Checked);
                QTest::mouseClick(child<QPushButton>(picker, "btOk"), Qt::LeftButton);
            });
            QTest::mouseClick(child<QPushButton>(f, "btCategories"), Qt::LeftButton);
        }),
            { { "category_tc", "B; C; D; " } });
    }
    // The licence number field exists only on the instructor form, so it gets one row outside the
    // loop.
    QTest::newRow("instructor: licence number")
        << int(Kind::Instructor) << text("edVodUd", QStringLiteral("53 99 000001"))
        << Row { { "vod_ud", "53 99 000001" } };
}

// Starts from the stored row and overrides only the expected columns, then demands that every
// column after the save matches. Staff::column adds the kind's prefix, and the result is
// lower-cased before it is looked up in the row read back.
void TestStaffForms::eachFieldWritesOnlyItsColumn()
{
    QFETCH(int, kind);
    QFETCH(Change, change);
    QFETCH(Row, expected);
    const Kind k = Kind(kind);
    const qint64 id = k == Kind::Teacher ? m_teacher : m_instructor;
    Row want = stored(k, id);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString column = Staff::column(k, it.key()).toLower();
        // A column name missing from the row fails here, so a mistyped expectation cannot pass
        // silently.
        QVERIFY2(want.contains(column), qPrintable(column));
        // Dates are expected as ISO text. The final comparison uses toString, under which a stored
        // date and a stored ISO string read alike.
        want[column] = it.value().typeId() == QMetaType::QDate ? it.value().toDate().toString(Qt::ISODate)
                                                               : it.value();
    }
    update(k, id, change);
    const Row got = stored(k, id);
    // Null-ness and text are both compared. An empty string stored where NULL is expected fails,
    // as does any column changed beyond the expected ones, and the message names the column.
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        QVERIFY2(got.value(it.key()).isNull() == it.value().isNull()
                && got.value(it.key()).toString() == it.value().toString(),
            qPrintable(QStringLiteral("%1: %2 instead of %3")
                           .arg(it.key(), got.value(it.key()).toString(), it.value().toString())));
}

// Each row lists the widgets that must be hidden after the change; every other conditional widget
// must stay visible. The "again" rows check that switching back shows the fields once more.
void TestStaffForms::hiddenFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("hidden");
    const QStringList training { "lbTrainOrg", "edTrainOrg", "lbTrainNumber", "edTrainNumber", "lbTrainDate",
        "deTrainDate" };
    const QStringList licence { "lbCategories", "edCategories", "btCategories", "lbTcDate", "deTcDate" };
    const Change noTraining(
        [](QWidget *f) { choose(child<QComboBox>(f, "cbTraining"), QStringLiteral("Нет")); });
    const Change trainingAgain([](QWidget *f) {
        choose(child<QComboBox>(f, "cbTraining"), QStringLiteral("Нет"));
        choose(child<QComboBox>(f, "cbTraining"), QStringLiteral("Да"));
    });
    const Change noLicence([](QWidget *f) { child<QCheckBox>(f, "chLicence")->setChecked(false); });
    const Change licenceAgain([](QWidget *f) {
        child<QCheckBox>(f, "chLicence")->setChecked(false);
        child<QCheckBox>(f, "chLicence")->setChecked(true);
    });
    QTest::newRow("teacher, as opened") << int(Kind::Teacher) << Change([](QWidget *) {}) << QStringList();
    QTest::newRow("teacher, no training") << int(Kind::Teacher) << noTraining << training;
    QTest::newRow("teacher, training again") << int(Kind::Teacher) << trainingAgain << QStringList();
    QTest::newRow("teacher, no licence") << int(Kind::Teacher) << noLicence << licence;
    QTest::newRow("teacher, licence again") << int(Kind::Teacher) << licenceAgain << QStringList();
    QTest::newRow("instructor, no training") << int(Kind::Instructor) << noTraining << training;
    QTest::newRow("instructor, no licence")
        << int(Kind::Instructor) << noLicence << (licence + QStringList { "lbVodUd", "edVodUd" });
}

// The form is opened for adding, so the training and licence fields start switched on before the
// change runs.
void TestStaffForms::hiddenFields()
{
    QFETCH(int, kind);
    QFETCH(Change, change);
    QFETCH(QStringList, hidden);
    StaffMemberForm *f = form(Kind(kind));
    f->startAdd();
    f->show();
    change(f);
    const QStringList all { "lbTrainOrg", "edTrainOrg", "lbTrainNumber", "edTrainNumber", "lbTrainDate",
        "deTrainDate", "lbCategories", "edCategories", "btCategories", "lbTcDate", "deTcDate", "lbVodUd",
        "edVodUd" };
    for (const QString &name : all) {
        QWidget *w = f->findChild<QWidget *>(name);
        if (!w) {
            // Only the teacher form may lack the licence number widgets; any other missing name
            // fails.
            QVERIFY2(Kind(kind) == Kind::Teacher && name.endsWith(QLatin1String("VodUd")), qPrintable(name));
            continue;
        }
        // isVisibleTo(f) reports whether the widget is shown up to the form, following explicit
        // hiding.
        QVERIFY2(w->isVisibleTo(f) == !hidden.contains(name), qPrintable(name));
    }
}

// An empty refusal means the save must succeed and store storedPhone; otherwise exactly that
// message is expected and nothing is written. named fills the fields every row needs, and then
// runs it before the row's own edit, so each refusal comes from that one edit.
void TestStaffForms::addRefusesOrWrites_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QVariant>("storedPhone");
    const Change named([](QWidget *f) {
        child<QLineEdit>(f, "edFamily")->setText(QStringLiteral("О'Нил")); // a quote must not break anything
        child<QLineEdit>(f, "edName")->setText(QStringLiteral("Мария"));
        child<QLineEdit>(f, "edOtchestvo")->setText(QStringLiteral("Ивановна"));
        child<QDateEdit>(f, "deBirth")->setDate(QDate(1985, 5, 5));
    });
    auto then = [named](const std::function<void(QWidget *)> &more) {
        return Change([named, more](QWidget *f) {
            named(f);
            more(f);
        });
    };
    for (Kind k : { Kind::Teacher, Kind::Instructor }) {
        const char *who = k == Kind::Teacher ? "teacher" : "instructor";
        // Leaving the phone alone stores NULL.
        QTest::addRow("%s: untouched phone stored empty", who) << int(k) << named << QString() << QVariant();
        QTest::addRow("%s: full phone", who) << int(k) << then([](QWidget *f) {
            QTest::keyClicks(child<QLineEdit>(f, "edMobile"), "9215550011");
        }) << QString() << QVariant(QStringLiteral("(921) 555-00-11"));
        // Five of the ten digits are refused as incomplete, and nothing is stored.
        QTest::addRow("%s: partly typed phone", who)
            << int(k) << then([](QWidget *f) { QTest::keyClicks(child<QLineEdit>(f, "edMobile"), "92155"); })
            << Staff::Messages::PhoneIncomplete << QVariant();
        QTest::addRow("%s: no patronymic", who)
            << int(k) << then([](QWidget *f) { child<QLineEdit>(f, "edOtchestvo")->clear(); })
            << QStringLiteral("Не заполнены поля ФИО!") << QVariant();
        // A birth date of today is refused as too young.
        QTest::addRow("%s: birth date left at today", who) << int(k) << then([](QWidget *f) {
            child<QDateEdit>(f, "deBirth")->setDate(QDate::currentDate());
        }) << Staff::Messages::TooYoung << QVariant();
        // A graduation date before the birth date set by named is refused.
        QTest::addRow("%s: graduated before birth", who) << int(k) << then([](QWidget *f) {
            child<QDateEdit>(f, "deEduDate")->setDate(QDate(1984, 1, 1));
        }) << Staff::Messages::EduBeforeBirth << QVariant();
    }
}

void TestStaffForms::addRefusesOrWrites()
{
    QFETCH(int, kind);
    QFETCH(Change, change);
    QFETCH(QString, refusal);
    QFETCH(QVariant, storedPhone);
    const Kind k = Kind(kind);
    StaffMemberForm *f = form(k);
    f->startAdd();
    f->show();
    change(f);
    // The count is taken after the edits and before the click, so the comparison sees only what
    // the save wrote.
    const int before = m_db->count(Staff::table(k));
    QTest::mouseClick(child<QPushButton>(f, "btSave"), Qt::LeftButton);
    // On refusal there is exactly one message and no new row, and the typed name is still in
    // place.
    if (!refusal.isEmpty()) {
        QCOMPARE(m_db->prompter.messages(), QStringList { refusal });
        QCOMPARE(m_db->count(Staff::table(k)), before);
        QCOMPARE(child<QLineEdit>(f, "edName")->text(), QStringLiteral("Мария")); // nothing is lost
        return;
    }
    QVERIFY2(m_db->prompter.boxes.isEmpty(), qPrintable(m_db->prompter.boxes.value(0).text));
    QCOMPARE(m_db->count(Staff::table(k)), before + 1);
    // The new row is found by the surname with an apostrophe, passed as a bound value, so both
    // storing and finding it must cope with the quote.
    const QVariant phone = m_db->value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(Staff::column(k, QStringLiteral("mobile")), Staff::table(k),
                                               Staff::column(k, QStringLiteral("family"))),
        { QStringLiteral("О'Нил") });
    QCOMPARE(phone.isNull(), storedPhone.isNull());
    QCOMPARE(phone.toString(), storedPhone.toString());
    // Adding leaves the form open and empty for the next entry.
    QVERIFY(f->isVisible());
    QVERIFY(child<QLineEdit>(f, "edFamily")->text().isEmpty());
    // After an add the form is not in update mode.
    QVERIFY(!f->isUpdating());
}

// The vehicle list starts with "-" for no vehicle, then shows each car as its model with the
// number in brackets, keyed by item data. The twins share their text and differ only by key.
void TestStaffForms::vehicleListCarriesKeys()
{
    m_instruktor->startAdd();
    m_instruktor->show();
    auto *cars = child<QComboBox>(m_instruktor.get(), "cbCar");
    QVERIFY(cars);
    QCOMPARE(cars->count(), 3);
    QCOMPARE(cars->itemText(0), QStringLiteral("-"));
    QCOMPARE(cars->itemText(1), QStringLiteral("Лада (Гранта) (А123АА53)"));
    QCOMPARE(cars->itemText(2), cars->itemText(1));
    QCOMPARE(cars->itemData(1).toLongLong(), m_carA);
    QCOMPARE(cars->itemData(2).toLongLong(), m_carB);

    // The stored vehicle is the second of the twins, and stays so.
    QVERIFY(m_instruktor->startUpdate(m_instructor));
    // Index 2 is the second twin, chosen by the stored key rather than by the matching text.
    QCOMPARE(cars->currentIndex(), 2);
    // Picking index 1 stores the first twin's key, and picking the "-" entry stores NULL.
    update(
        Kind::Instructor, m_instructor, [](QWidget *f) { child<QComboBox>(f, "cbCar")->setCurrentIndex(1); });
    QCOMPARE(stored(Kind::Instructor, m_instructor).value(QStringLiteral("car_id")).toLongLong(), m_carA);
    update(
        Kind::Instructor, m_instructor, [](QWidget *f) { child<QComboBox>(f, "cbCar")->setCurrentIndex(0); });
    QVERIFY(stored(Kind::Instructor, m_instructor).value(QStringLiteral("car_id")).isNull());
}

// Round-trips the first car through TfmCar. An untouched update must store the same row. A
// transmission value the form does not list then reads as automatic and is written back that way
// once saved.
void TestStaffForms::carRoundTrip()
{
    TfmCar car;
    // Dates as dates: a file gives them as text, the server as dates.
    auto row = [&] {
        Row r = *Sql::row(m_db->db(), QStringLiteral("SELECT * FROM car WHERE car_id = :id"),
            { { QStringLiteral("id"), m_carA } });
        for (const char *date : { "car_year", "car_osago" })
            r[QLatin1String(date)] = Sql::toDate(r.value(QLatin1String(date)));
        return r;
    };
    const Row before = row();
    QVERIFY(car.startUpdate(m_carA));
    car.show();
    auto *save = child<QPushButton>(&car, "btSave");
    QCOMPARE(save->text(), TfmCar::UpdateCaption);
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(m_db->prompter.boxes.isEmpty());
    QVERIFY(!car.isVisible());
    QCOMPARE(save->text(), TfmCar::AddCaption);
    QCOMPARE(row(), before);

    // A transmission written some other way reads as automatic.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE car SET car_kpp = 'ручная' WHERE car_id = ?"), { m_carA }));
    QVERIFY(car.startUpdate(m_carA));
    QCOMPARE(child<QComboBox>(&car, "cbKpp")->currentText(), QStringLiteral("автоматическая"));
    child<QDateEdit>(&car, "deOsago")->setDate(QDate(2027, 2, 28));
    QTest::mouseClick(save, Qt::LeftButton);
    // Only the transmission and the insurance date may differ from the first snapshot.
    Row after = before;
    after[QStringLiteral("car_kpp")] = QStringLiteral("автоматическая");
    after[QStringLiteral("car_osago")] = QDate(2027, 2, 28);
    QCOMPARE(row(), after);
}

// Covers the vehicle form on adding: the year edit's bounds, the category picker, refusal without
// a transmission, and a successful add that leaves the form open and emptied.
void TestStaffForms::carFieldsAndRefusal()
{
    TfmCar car;
    car.startAdd();
    car.show();
    auto *year = child<QDateEdit>(&car, "deYear");
    // One day before the edit's earliest date is clamped up to that date.
    year->setDate(QDate(1969, 12, 31));
    QCOMPARE(year->date(), QDate(1970, 1, 1));
    // A year ahead is clamped down to today, so the edit's latest date is the current one.
    year->setDate(QDate::currentDate().addYears(1));
    QCOMPARE(year->date(), QDate::currentDate());

    child<QLineEdit>(&car, "edNumber")->setText(QStringLiteral("Х001ХХ53"));
    child<QLineEdit>(&car, "edModel")->setText(QStringLiteral("МАЗ"));
    // The category text cannot be typed; only the picker opened by btCategory fills it, here with
    // "C; ".
    QVERIFY(child<QLineEdit>(&car, "edCategory")->isReadOnly());
    whenModal([](QWidget *picker) {
        auto *list = child<QListWidget>(picker, "lwCategories");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().contains(QStringLiteral("«C»")))
                list->item(i)->setCheckState(Qt::Checked);
        QTest::mouseClick(child<QPushButton>(picker, "btOk"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&car, "btCategory"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(&car, "edCategory")->text(), QStringLiteral("C; "));

    auto *save = child<QPushButton>(&car, "btSave");
    const int before = m_db->count(QStringLiteral("car"));
    QTest::mouseClick(save, Qt::LeftButton); // no transmission yet
    QCOMPARE(m_db->prompter.messages(), QStringList { QStringLiteral("Не все поля заполнены!") });
    QCOMPARE(m_db->count(QStringLiteral("car")), before);

    choose(child<QComboBox>(&car, "cbKpp"), QStringLiteral("механическая"));
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(m_db->count(QStringLiteral("car")), before + 1);
    QCOMPARE(m_db->value(QStringLiteral("SELECT category_tc FROM car WHERE car_number = ?"),
                     { QStringLiteral("Х001ХХ53") })
                 .toString(),
        QStringLiteral("C; "));
    QVERIFY(car.isVisible()); // open for the next vehicle, emptied
    QVERIFY(child<QLineEdit>(&car, "edNumber")->text().isEmpty());
    // Index -1 means no transmission is selected, as for a fresh vehicle.
    QCOMPARE(child<QComboBox>(&car, "cbKpp")->currentIndex(), -1);
}

QTEST_MAIN(TestStaffForms)
#include "tst_staff_forms.moc"
