/*
 * Checks the start-up reminder in InsuranceReminder. It turns an insurance or medical last day
 * into a state against a fixed today, and reads its switch and certificate length from config.ini.
 * It also builds lines from the car and student tables, joins them into one text, and shows a
 * single box through the fixture's prompter. Pure date and text functions are tested without a
 * database. The line and box tests each open their own MainDbFixture. Every date is measured from
 * Today, so results do not depend on the clock.
 */
#include "MainDbFixture.h"

#include "staff/InsuranceReminder.h"

#include <QtTest>

#include <memory>

namespace R = InsuranceReminder;

// The reminder shown once at start: insurance of vehicles and medical
// certificates of trainees, its boundaries and its switch.
class TestStartReminder : public QObject
{
    Q_OBJECT
private slots:
    void insuranceBoundaries_data();
    void insuranceBoundaries();
    void medicalLastDay_data();
    void medicalLastDay();
    void settings_data();
    void settings();

    void vehicleLines();
    void traineeLines();
    void longListsAreCut();
    void shownOnceWhenSomethingRunsOut();
};

namespace {
// Every boundary and expected date below is counted from this day.
const QDate Today(2025, 6, 15);
}

// Ended means before today. EndsSoon covers today up to 30 days ahead. 31 days is Valid. A null
// date is Unknown, not Ended.
void TestStartReminder::insuranceBoundaries_data()
{
    QTest::addColumn<QDate>("lastDay");
    QTest::addColumn<int>("state");
    QTest::newRow("ended long ago") << QDate(2024, 1, 1) << int(R::State::Ended);
    QTest::newRow("ended yesterday") << Today.addDays(-1) << int(R::State::Ended);
    QTest::newRow("ends today") << Today << int(R::State::EndsSoon);
    QTest::newRow("ends tomorrow") << Today.addDays(1) << int(R::State::EndsSoon);
    QTest::newRow("ends in 30 days") << Today.addDays(30) << int(R::State::EndsSoon);
    QTest::newRow("ends in 31 days") << Today.addDays(31) << int(R::State::Valid);
    QTest::newRow("not entered") << QDate() << int(R::State::Unknown);
}

void TestStartReminder::insuranceBoundaries()
{
    QFETCH(QDate, lastDay);
    QFETCH(int, state);
    QCOMPARE(int(R::state(lastDay, Today)), state);
}

// An issue date 2024-06-15 with 12 months ends 2025-06-15, and the certificate is still valid that
// day. Days that do not exist in the target month fall back to its last day, so both 29 February
// and 31 August end on 2025-02-28.
void TestStartReminder::medicalLastDay_data()
{
    QTest::addColumn<QDate>("issued");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("lastDay");
    QTest::newRow("a year") << QDate(2024, 6, 15) << 12 << QDate(2025, 6, 15);
    QTest::newRow("leap day") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28);
    QTest::newRow("31st into a short month") << QDate(2024, 8, 31) << 6 << QDate(2025, 2, 28);
    QTest::newRow("not entered") << QDate() << 12 << QDate();
}

void TestStartReminder::medicalLastDay()
{
    QFETCH(QDate, issued);
    QFETCH(int, months);
    QFETCH(QDate, lastDay);
    QCOMPARE(R::medicalLastDay(issued, months), lastDay);
}

// An empty file means on, with 12 months. "0", "false" and "Нет" switch it off. A non-number or
// zero for MedicalMonths falls back to 12. Keys outside [Reminders] are ignored.
void TestStartReminder::settings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("months");
    QTest::newRow("empty file") << QByteArray() << true << 12;
    QTest::newRow("switched off") << QByteArray("[Reminders]\nShowAtStart=0\n") << false << 12;
    QTest::newRow("false") << QByteArray("[Reminders]\nShowAtStart=false\n") << false << 12;
    QTest::newRow("нет") << QByteArray("[Reminders]\nShowAtStart=Нет\n") << false << 12;
    QTest::newRow("on") << QByteArray("[Reminders]\nShowAtStart=1\nMedicalMonths=24\n") << true << 24;
    QTest::newRow("months not a number") << QByteArray("[Reminders]\nMedicalMonths=год\n") << true << 12;
    QTest::newRow("months zero") << QByteArray("[Reminders]\nMedicalMonths=0\n") << true << 12;
    QTest::newRow("other section") << QByteArray("[fmWorkers]\nShowAtStart=0\n") << true << 12;
}

void TestStartReminder::settings()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, enabled);
    QFETCH(int, months);
    TestDataFolder folder;
    // Writes the ini bytes as config.ini in the folder and passes its path to both readers.
    const QString path = folder.writeFile(QStringLiteral("config.ini"), ini);
    QCOMPARE(R::enabled(path), enabled);
    QCOMPARE(R::medicalMonths(path), months);
}

// Of five cars, only the ended one, the one ending today and the one 30 days ahead give lines. 31
// days ahead and a NULL date give none. Three days before Today is 12.06.2025.
void TestStartReminder::vehicleLines()
{
    MainDbFixture db;
    QVERIFY(db.isValid());
    const QString sql = QStringLiteral("INSERT INTO car (car_model, car_number, car_osago) VALUES (?, ?, ?)");
    QVERIFY(db.insert(sql, { QStringLiteral("Лада Гранта"), QStringLiteral("А001АА53"), Today.addDays(-3) }));
    QVERIFY(db.insert(sql, { QStringLiteral("Лада Гранта"), QStringLiteral("А002АА53"), Today }));
    QVERIFY(db.insert(sql, { QStringLiteral("Kia Rio"), QStringLiteral("А003АА53"), Today.addDays(30) }));
    QVERIFY(db.insert(sql, { QStringLiteral("Kia Rio"), QStringLiteral("А004АА53"), Today.addDays(31) }));
    QVERIFY(db.insert(sql, { QStringLiteral("Прицеп"), QStringLiteral("АА1234 53"), QVariant() }));
    QCOMPARE(R::vehicleLines(db.db(), Today),
        (QStringList { QStringLiteral("Лада Гранта (А001АА53) — полис ОСАГО закончился 12.06.2025"),
            QStringLiteral("Лада Гранта (А002АА53) — полис ОСАГО заканчивается сегодня, 15.06.2025"),
            QStringLiteral(
                "Kia Rio (А003АА53) — полис ОСАГО заканчивается 15.07.2025 (осталось дней: 30)") }));
}

// Expelled students and students in archived groups are skipped whatever their date. A student
// with no date gives no line.
void TestStartReminder::traineeLines()
{
    MainDbFixture db;
    QVERIFY(db.isValid());
    const QString group = QStringLiteral("INSERT INTO gruppa (gruppa_number, gruppa_arhive) VALUES (?, ?)");
    const qint64 open = db.insert(group, { QStringLiteral("7-B"), 0 });
    const qint64 archived = db.insert(group, { QStringLiteral("1-B"), 1 });
    const QString student
        = QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, "
                         "student_otchestvo, student_med_date, student_deleted) VALUES (?, ?, ?, ?, ?, ?)");
    auto add = [&](qint64 g, const char *family, const QVariant &issued, bool expelled = false) {
        QVERIFY(db.insert(student,
            { g, QString::fromUtf8(family), QStringLiteral("Иван"), QStringLiteral("Иванович"), issued,
                expelled ? 1 : 0 }));
    };
    add(open, "Ранний", Today.addYears(-1).addDays(-1)); // ran out yesterday
    add(open, "Сегодняшний", Today.addYears(-1)); // valid through today
    add(open, "Месячный", Today.addYears(-1).addDays(30)); // 30 days left
    add(open, "Свежий", Today.addYears(-1).addDays(31)); // 31 days left: nothing to say
    add(open, "Безсправки", QVariant()); // no date stored
    add(open, "Отчисленный", Today.addYears(-3), true);
    add(archived, "Выпускник", Today.addYears(-3));
    // Older files keep dates as text.
    add(open, "Текстовый", QStringLiteral("01.02.2020"));

    // The expected lines are in alphabetical order by family, not insertion order. A text date
    // "01.02.2020" plus 12 months gives 01.02.2021.
    QCOMPARE(R::traineeLines(db.db(), Today, 12),
        (QStringList { QStringLiteral("Месячный Иван Иванович (группа 7-B) — срок действия медицинской "
                                      "справки истекает 15.07.2025 (осталось дней: 30)"),
            QStringLiteral(
                "Ранний Иван Иванович (группа 7-B) — срок действия медицинской справки истёк 14.06.2025"),
            QStringLiteral("Сегодняшний Иван Иванович (группа 7-B) — срок действия медицинской справки "
                           "истекает сегодня, 15.06.2025"),
            QStringLiteral("Текстовый Иван Иванович (группа 7-B) — срок действия медицинской справки истёк "
                           "01.02.2021") }));
    // A longer validity from config.ini leaves them all valid but the oldest.
    QCOMPARE(R::traineeLines(db.db(), Today, 60).size(), 1);
}

// MaxLines+4 vehicle lines keep the first MaxLines, each ending in a newline, and then a "… и ещё
// 4" count. The medical section appears only when there are trainee lines. Two empty lists give an
// empty text.
void TestStartReminder::longListsAreCut()
{
    QStringList many;
    for (int i = 1; i <= R::MaxLines + 4; ++i)
        many << QStringLiteral("ТС %1").arg(i);
    const QString text = R::text(many, { QStringLiteral("Иванов") });
    QVERIFY(text.contains(QStringLiteral("ТС %1\n").arg(R::MaxLines)));
    QVERIFY(!text.contains(QStringLiteral("ТС %1").arg(R::MaxLines + 1)));
    QVERIFY(text.contains(QStringLiteral("… и ещё 4")));
    QVERIFY(text.contains(QStringLiteral("медицинской справки обучающихся")));
    QVERIFY(text.endsWith(QStringLiteral("[Reminders], параметр ShowAtStart=0.")));
    QCOMPARE(R::text({}, {}), QString());
    QVERIFY(!R::text({ QStringLiteral("ТС") }, {}).contains(QStringLiteral("медицинской")));
}

// The same ini path is used throughout. Writing into the folder again replaces its content before
// the last call.
void TestStartReminder::shownOnceWhenSomethingRunsOut()
{
    MainDbFixture db;
    QVERIFY(db.isValid());
    const QString ini = db.folder.writeFile(QStringLiteral("config.ini"), QByteArray());
    // The reminder is enabled by the empty file, but with nothing ending there is no box and the
    // result is false.
    QVERIFY(!R::showAtStart(db.db(), ini, Today)); // nothing to remind of: no box
    QVERIFY(db.prompter.boxes.isEmpty());

    QVERIFY(db.insert(
        QStringLiteral("INSERT INTO car (car_model, car_number, car_osago) VALUES ('Kia Rio', 'А1', ?)"),
        { Today }));
    // A car whose insurance ends today is enough to show exactly one box with the reminder
    // caption.
    QVERIFY(R::showAtStart(db.db(), ini, Today));
    QCOMPARE(db.prompter.boxes.size(), 1);
    QCOMPARE(db.prompter.boxes[0].caption, R::Caption);
    QVERIFY(db.prompter.boxes[0].text.contains(
        QStringLiteral("Kia Rio (А1) — полис ОСАГО заканчивается сегодня")));

    db.folder.writeFile(QStringLiteral("config.ini"), QByteArray("[Reminders]\nShowAtStart=0\n"));
    // Switched off, it returns false and no new box appears, even though the car still qualifies.
    QVERIFY(!R::showAtStart(db.db(), ini, Today));
    QCOMPARE(db.prompter.boxes.size(), 1);
}

QTEST_GUILESS_MAIN(TestStartReminder)
#include "tst_start_reminder.moc"
