/*
 * Tests the scheduling rules behind the driving pages. These cover parsing and validating slot
 * texts, stored slot sets, and the life of an instructor's week: create, book, duplicate, archive
 * and remove. They also cover refusals for existing weeks and double bookings, trainee hour totals
 * and the iCalendar export. Most tests build a DrivingFixture, write rows through DrivingSchedule
 * or directly with addRow, then check the returned Result and the grafik table. Tests read refusal
 * for rule messages shown to the user and error for database failures.
 */
#include "DrivingFixture.h"

#include "demo/DemoGenerator.h"
#include "driving/DrivingCalendar.h"
#include "driving/DrivingSlots.h"

#include <QtTest>

using namespace DrivingSchedule;
using DrivingSlots::Choice;
using DrivingSlots::Slot;

namespace {

// "!" before a slot leaves its place unticked.
QList<Choice> choicesOf(const QStringList &texts)
{
    QList<Choice> out;
    for (const QString &t : texts) {
        // A text starting with "!" is an unticked place; the mark is stripped before parsing.
        const bool ticked = !t.startsWith(u'!');
        // An unparsable text becomes a default Slot, so validate still receives one choice per
        // place.
        out << Choice{ticked, DrivingSlots::parse(ticked ? t : t.mid(1)).value_or(Slot{})};
    }
    return out;
}

// Returns a copy of one row with a student booked on one day (0 is Monday); the given list is not
// changed.
Row edited(const QList<Row> &rows, int index, int day, qint64 student)
{
    Row r = rows.at(index);
    r.students[day] = student;
    return r;
}

} // namespace

class TestDrivingRules : public QObject
{
    Q_OBJECT
private slots:
    void parseSlot_data();
    void parseSlot();
    void durationText_data();
    void durationText();
    void validateSlots_data();
    void validateSlots();
    void slotSets();
    void weekLifecycle();
    void existenceChecks_data();
    void existenceChecks();
    void createAndDuplicateAreAtomic();
    void doubleBooking_data();
    void doubleBooking();
    void duplicateRefusesClashes();
    void traineeHours_data();
    void traineeHours();
    void escapeText_data();
    void escapeText();
    void foldLine_data();
    void foldLine();
    void weekCalendar();
    void demoWeeksHoldNoClash();
};

void TestDrivingRules::parseSlot_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("minutes");
    // Minutes are end minus start: 09:30 − 08:00 = 90.
    QTest::newRow("stored form") << "08:00 - 09:30" << true << 90;
    QTest::newRow("no blanks, dots") << "8.00-9.30" << true << 90;
    QTest::newRow("en dash") << "17:00 – 19:00" << true << 120;
    // An end before the start still parses, giving −60; rejecting it is left to validate.
    QTest::newRow("end before start") << "10:00 - 09:00" << true << -60;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("start only") << "08:00" << false << 0;
    // Hours above 23 and minutes above 59 make the whole text invalid.
    QTest::newRow("hour out of range") << "25:00 - 26:00" << false << 0;
    QTest::newRow("minutes out of range") << "08:75 - 09:00" << false << 0;
    QTest::newRow("words") << "утро - вечер" << false << 0;
}

void TestDrivingRules::parseSlot()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, minutes);
    const auto slot = DrivingSlots::parse(text);
    QCOMPARE(slot.has_value(), valid);
    if (slot)
        QCOMPARE(slot->minutes(), minutes);
}

void TestDrivingRules::durationText_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    // Whole hours keep the blank after "ч." and drop the minutes part.
    QTest::newRow("90") << 90 << "1 ч. 30 мин.";
    QTest::newRow("120 keeps its blank") << 120 << "2 ч. ";
    QTest::newRow("45") << 45 << "0 ч. 45 мин.";
    // Hours are not wrapped at 24: 1500 minutes print as 25 hours.
    QTest::newRow("1500") << 1500 << "25 ч. ";
}

void TestDrivingRules::durationText()
{
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(DrivingSlots::durationText(minutes), text);
}

void TestDrivingRules::validateSlots_data()
{
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QString>("refusal");
    // An empty refusal means the places are accepted.
    QTest::newRow("built-in") << QStringList{"08:00 - 10:00", "10:00 - 12:00", "12:00 - 14:00", "15:00 - 17:00"} << "";
    // Places are named by ordinal words in list order.
    QTest::newRow("end equals start, first")
        << QStringList{"08:00 - 08:00"} << "Проверьте корректность промежутков времени первого занятия!";
    QTest::newRow("end before start, third")
        << QStringList{"08:00 - 09:00", "09:00 - 10:00", "12:00 - 11:00"}
        << "Проверьте корректность промежутков времени третьего занятия!";
    QTest::newRow("overlap")
        << QStringList{"08:00 - 09:30", "09:00 - 10:30"}
        << "Время второго занятия пересекается со временем первого занятия!";
    // The third place, 08:30 - 12:30, overlaps both others; it is reported against the first
    // place, 12:00 - 13:00, whatever the list order.
    QTest::newRow("overlap out of order")
        << QStringList{"12:00 - 13:00", "08:00 - 09:00", "08:30 - 12:30"}
        << "Время третьего занятия пересекается со временем первого занятия!";
    // An end equal to the next start is not an overlap.
    QTest::newRow("touching ends") << QStringList{"08:00 - 09:30", "09:30 - 11:00"} << "";
    // Unticked places are skipped by both checks, even when their times are wrong or overlap.
    QTest::newRow("unticked wrong place ignored") << QStringList{"08:00 - 09:30", "!11:00 - 10:00"} << "";
    QTest::newRow("unticked overlap ignored") << QStringList{"08:00 - 09:30", "!09:00 - 10:00"} << "";
}

void TestDrivingRules::validateSlots()
{
    QFETCH(QStringList, places);
    QFETCH(QString, refusal);
    QCOMPARE(DrivingSlots::validate(choicesOf(places)), refusal);
}

void TestDrivingRules::slotSets()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    // Eight places; empty texts stand for unused places.
    const QStringList texts{"07:00 - 08:30", "", "09:00 - 10:30", "", "", "", "", ""};
    QString error;
    QVERIFY2(DrivingSlots::saveDefault(f.db(), texts, &error), qPrintable(error));
    QCOMPARE(*DrivingSlots::load(f.db(), DrivingSlots::DefaultSetId), texts);
    const int before = f.count(QStringLiteral("grafik_hours"));
    // append stores a new set and returns its id, which must exceed 1, and adds exactly one
    // grafik_hours row.
    const qint64 id = DrivingSlots::append(f.db(), {"10:00 - 11:00"}, &error);
    QVERIFY2(id > 1, qPrintable(error));
    QCOMPARE(f.count(QStringLiteral("grafik_hours")), before + 1);
    QCOMPARE(DrivingSlots::load(f.db(), id)->value(0), QStringLiteral("10:00 - 11:00"));
    // The dialog's places: empty texts are unticked, ticked ones keep their times.
    const QList<Choice> c = DrivingSlots::fromTexts(texts);
    QVERIFY(c.at(0).ticked && !c.at(1).ticked && c.at(2).ticked);
    // Converting the choices back yields the original eight texts, empty places included.
    QCOMPARE(DrivingSlots::texts(c), texts);
}

void TestDrivingRules::weekLifecycle()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 t1 = f.addTrainee(QStringLiteral("Антонов"));
    // The empty third place creates no row, so each instructor gets three rows.
    const QStringList times{"08:00 - 09:30", "09:40 - 11:10", "", "11:20 - 12:50"};
    QVERIFY(create(f.db(), f.petrov, f.car1, f.monday, times, 1).ok);
    QVERIFY(create(f.db(), f.sidorov, f.car2, f.monday, times, 1).ok);
    QCOMPARE(f.rowCount(f.petrov, f.monday), 3);
    auto list = *weeks(f.db(), f.petrov, false);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().monday, f.monday);
    QCOMPARE(list.first().carModel, QStringLiteral("Lada Vesta"));

    // Save a booking, then copy the week with it.
    auto rs = *rows(f.db(), f.petrov, f.monday);
    QCOMPARE(rs.at(1).time, QStringLiteral("09:40 - 11:10"));
    // Books Антонов on Wednesday (day 2) in the second slot.
    rs[1].students[2] = t1;
    const Result saved = save(f.db(), rs);
    QVERIFY2(saved.ok, qPrintable(saved.refusal + saved.error));
    // duplicate copies the week to the next Monday, bookings and car included.
    QVERIFY(duplicate(f.db(), f.petrov, f.monday).ok);
    const auto next = *rows(f.db(), f.petrov, f.monday.addDays(7));
    QCOMPARE(next.size(), 3);
    QCOMPARE(next.at(1).students[2], t1);
    QCOMPARE(next.at(1).carId, f.car1);

    // Archive hides the week, restore brings it back; the other instructor is untouched.
    QVERIFY(setArchived(f.db(), f.petrov, f.monday, true).ok);
    // Archiving hides 03.03; only the copied week still lists without archived weeks.
    QCOMPARE(weeks(f.db(), f.petrov, false)->size(), 1);
    list = *weeks(f.db(), f.petrov, true);
    // With archived weeks both are listed, the archived 03.03 first.
    QCOMPARE(list.size(), 2);
    QVERIFY(list.first().archived);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM grafik WHERE Instruktor_id = ? AND grafik_arhive = 1"),
                 {f.sidorov}).toInt(), 0);
    QVERIFY(setArchived(f.db(), f.petrov, f.monday, false).ok);
    QCOMPARE(weeks(f.db(), f.petrov, false)->size(), 2);

    // remove deletes only that instructor's week; his copied week and Сидоров's rows remain.
    QVERIFY(remove(f.db(), f.petrov, f.monday).ok);
    QCOMPARE(f.rowCount(f.petrov, f.monday), 0);
    QCOMPARE(f.rowCount(f.petrov, f.monday.addDays(7)), 3);
    QCOMPARE(f.rowCount(f.sidorov, f.monday), 3);
}

void TestDrivingRules::existenceChecks_data()
{
    QTest::addColumn<QString>("existing"); // "", "active", "archived", "other"
    QTest::addColumn<QString>("action"); // "create", "duplicate", "create-tuesday"
    QTest::addColumn<QString>("refusal");
    QTest::newRow("create, free Monday") << "" << "create" << "";
    // Even an archived week on that Monday blocks creation.
    QTest::newRow("create, week exists") << "active" << "create" << Messages::WeekExists;
    QTest::newRow("create, only archived") << "archived" << "create" << Messages::WeekExists;
    QTest::newRow("create, other instructor's") << "other" << "create" << "";
    QTest::newRow("create, not a Monday") << "" << "create-tuesday" << Messages::NotMonday;
    QTest::newRow("duplicate, next free") << "" << "duplicate" << "";
    QTest::newRow("duplicate, next exists") << "active" << "duplicate" << Messages::WeekExists;
    QTest::newRow("duplicate, next archived") << "archived" << "duplicate" << Messages::WeekExists;
    QTest::newRow("duplicate, next other instructor's") << "other" << "duplicate" << "";
}

void TestDrivingRules::existenceChecks()
{
    QFETCH(QString, existing);
    QFETCH(QString, action);
    QFETCH(QString, refusal);
    DrivingFixture f;
    QVERIFY(f.isValid());
    // duplicate targets the Monday after the source week.
    const QDate target = action == "duplicate" ? f.monday.addDays(7) : f.monday;
    // duplicate needs a source week, here one row.
    if (action == "duplicate")
        f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:30"));
    if (!existing.isEmpty())
        f.addRow(existing == "other" ? f.sidorov : f.petrov, 0, target, QStringLiteral("10:00 - 11:00"), {},
            existing == "archived");
    const int before = f.count(QStringLiteral("grafik"));
    Result r;
    if (action == "duplicate")
        r = duplicate(f.db(), f.petrov, f.monday);
    else
        r = create(f.db(), f.petrov, f.car1, action == "create-tuesday" ? f.monday.addDays(1) : f.monday,
            {"08:00 - 09:30", "09:40 - 11:10"}, 1);
    QCOMPARE(r.refusal, refusal);
    QCOMPARE(r.ok, refusal.isEmpty());
    // Success adds one row per slot: two for create, one for duplicating the one-row week; a
    // refusal adds none.
    QCOMPARE(f.count(QStringLiteral("grafik")), before + (refusal.isEmpty() ? (action == "duplicate" ? 1 : 2) : 0));
}

void TestDrivingRules::createAndDuplicateAreAtomic()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    // The third row of any write fails: nothing of the week may stay.
    QVERIFY(DbTestKit::refuse(f.db(), QStringLiteral("no_noon"), QStringLiteral("grafik"), QStringLiteral("INSERT"),
                              QStringLiteral("refused by test"), QStringLiteral("NEW.grafik_time = '12:00 - 13:00'")));
    Result r = create(f.db(), f.petrov, f.car1, f.monday, {"08:00 - 09:00", "10:00 - 11:00", "12:00 - 13:00"}, 1);
    QVERIFY(!r.ok);
    // A database failure comes back in error, not in refusal.
    QVERIFY(r.refusal.isEmpty());
    QVERIFY(r.error.contains(QStringLiteral("refused by test")));
    // The two rows written before the failure did not remain.
    QCOMPARE(f.count(QStringLiteral("grafik")), 0);

    // The refusal is lifted so the source week can be seeded directly, then set again so that
    // duplicate's copy of the noon row fails.
    QVERIFY(DbTestKit::allow(f.db(), QStringLiteral("no_noon"), QStringLiteral("grafik")));
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:00"));
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("12:00 - 13:00"));
    QVERIFY(DbTestKit::refuse(f.db(), QStringLiteral("no_noon"), QStringLiteral("grafik"), QStringLiteral("INSERT"),
                              QStringLiteral("refused by test"), QStringLiteral("NEW.grafik_time = '12:00 - 13:00'")));
    r = duplicate(f.db(), f.petrov, f.monday);
    QVERIFY(!r.ok);
    // None of the copied rows remain in the next week.
    QCOMPARE(f.rowCount(f.petrov, f.monday.addDays(7)), 0);
}

// Петров books trainee A in his 09:00 - 10:30 slot on Wednesday (day 2),
// after another booking is already there.
void TestDrivingRules::doubleBooking_data()
{
    QTest::addColumn<QString>("other"); // the booking already stored
    QTest::addColumn<QString>("clash"); // expected text part, empty when accepted
    // Each text is instructor, car, start, "-", end, then the booking "A", "B" or "-", optionally
    // "@day", and optionally "archived".
    QTest::newRow("trainee with another instructor")
        << "sidorov car2 09:00 - 10:30 A"
        << "Обучающийся Антонов И. И. уже записан на вождение к автоинструктору Сидоров С. О.: среда, 09:00 - 10:30.";
    QTest::newRow("trainee, partly overlapping slot")
        << "sidorov car2 10:00 - 11:30 A"
        << "Обучающийся Антонов И. И. уже записан на вождение к автоинструктору Сидоров С. О.: среда, 10:00 - 11:30.";
    QTest::newRow("trainee, slot after") << "sidorov car2 10:30 - 12:00 A" << "";
    QTest::newRow("trainee, other day") << "sidorov car2 09:00 - 10:30 A@3" << "";
    QTest::newRow("trainee, archived week") << "sidorov car2 09:00 - 10:30 A archived" << "";
    QTest::newRow("vehicle with another instructor")
        << "orlov car1 09:00 - 10:30 B"
        << "ТС Lada Vesta (А123ВС69) уже занято у автоинструктора Орлов О. П.: среда, 09:00 - 10:30.";
    QTest::newRow("vehicle, other's slot free") << "orlov car1 09:00 - 10:30 -" << "";
    QTest::newRow("other vehicle, other trainee") << "sidorov car2 09:00 - 10:30 B" << "";
    QTest::newRow("same instructor twice")
        << "petrov car1 09:30 - 11:00 B"
        << "Автоинструктор Петров П. И. уже занят в это время с обучающимся Борисов И. И.: среда, 09:30 - 11:00.";
}

void TestDrivingRules::doubleBooking()
{
    QFETCH(QString, other);
    QFETCH(QString, clash);
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 a = f.addTrainee(QStringLiteral("Антонов"));
    const qint64 b = f.addTrainee(QStringLiteral("Борисов"));
    QVERIFY(create(f.db(), f.petrov, f.car1, f.monday, {"09:00 - 10:30"}, 1).ok);

    // After splitting on blanks, p.at(3) is the dash, so the stored time is rebuilt from p.at(2)
    // and p.at(4).
    const QStringList p = other.split(u' ');
    const qint64 who = p.at(0) == "sidorov" ? f.sidorov : p.at(0) == "orlov" ? f.orlov : f.petrov;
    const qint64 car = p.at(1) == "car1" ? f.car1 : f.car2;
    const QString booking = p.at(5);
    // Without "@", the day is 2 (Wednesday); "A@3" books Thursday instead.
    const int day = booking.contains(u'@') ? booking.section(u'@', 1).toInt() : 2;
    const QChar trainee = booking.at(0);
    QList<qint64> days(7, 0);
    // "-" leaves the day empty, so the other row only occupies the car.
    days[day] = trainee == u'A' ? a : trainee == u'B' ? b : 0;
    f.addRow(who, car, f.monday, p.at(2) + " - " + p.at(4), days, other.endsWith(QStringLiteral("archived")));

    const QList<Row> stored = *rows(f.db(), f.petrov, f.monday, true);
    // The first stored row gets Антонов booked on Wednesday; the edit is unsaved, so clashes
    // checks it against what is stored.
    const QList<Row> mine{edited(stored.mid(0, 1), 0, 2, a)};
    const auto found = clashes(f.db(), mine);
    QVERIFY(found);
    // save runs the same check and must refuse exactly when clashes found one.
    const Result r = save(f.db(), mine);
    if (clash.isEmpty()) {
        QVERIFY2(found->isEmpty(), qPrintable(found->isEmpty() ? QString() : found->first().text));
        QVERIFY2(r.ok, qPrintable(r.refusal + r.error));
        // When accepted, the Wednesday cell holds Антонов's id.
        QCOMPARE(f.value(QStringLiteral("SELECT grafik_sre FROM grafik WHERE grafik_id = ?"), {mine.first().id}).toLongLong(), a);
        return;
    }
    // One clash, pointing to index 0 of the edited list and day 2.
    QCOMPARE(found->size(), 1);
    QCOMPARE(found->first().row, 0);
    QCOMPARE(found->first().day, 2);
    QCOMPARE(found->first().text, clash);
    QVERIFY(!r.ok);
    QVERIFY(r.refusal.contains(clash));
    // A refused save leaves the Wednesday cell NULL.
    QVERIFY(f.value(QStringLiteral("SELECT grafik_sre FROM grafik WHERE grafik_id = ?"), {mine.first().id}).isNull());
}

void TestDrivingRules::duplicateRefusesClashes()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 a = f.addTrainee(QStringLiteral("Антонов"));
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("09:00 - 10:30"), {a});
    // Антонов is already booked next Monday with Сидоров at the same time, so copying Петров's
    // week would book him twice.
    f.addRow(f.sidorov, f.car2, f.monday.addDays(7), QStringLiteral("09:00 - 10:30"), {a});
    const Result r = duplicate(f.db(), f.petrov, f.monday);
    QVERIFY(!r.ok);
    QVERIFY(r.refusal.contains(QStringLiteral("Сидоров С. О.: понедельник, 09:00 - 10:30")));
    // The refusal writes nothing to the next week.
    QCOMPARE(f.rowCount(f.petrov, f.monday.addDays(7)), 0);
}

void TestDrivingRules::traineeHours_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("text");
    QTest::newRow("manual gearbox")
        << false << "Антонов И. И.: записано на вождение 4 ч. 30 мин. из 56 ч. по учебному плану";
    QTest::newRow("automatic gearbox")
        << true << "Антонов И. И.: записано на вождение 4 ч. 30 мин. из 54 ч. по учебному плану";
}

void TestDrivingRules::traineeHours()
{
    QFETCH(bool, automatic);
    QFETCH(QString, text);
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 a = f.addTrainee(QStringLiteral("Антонов"), QStringLiteral("Иван"), QStringLiteral("Ильич"), automatic);
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:30"), {a, 0, a}); // twice, 180 min
    f.addRow(f.sidorov, f.car2, f.monday.addDays(7), QStringLiteral("10:00 - 11:30"), {0, a}); // 90 min
    f.addRow(f.sidorov, f.car2, f.monday, QStringLiteral("12:00 - 13:30"), {a}, true); // archived: not counted
    f.addRow(f.orlov, 0, f.monday, QStringLiteral("вечером"), {0, 0, 0, a}); // unreadable: no time
    const auto h = DrivingSchedule::traineeHours(f.db(), a);
    QVERIFY(h);
    // 180 + 90 = 270 minutes; the archived week and the unreadable time add nothing.
    QCOMPARE(h->bookedMinutes, 270);
    QCOMPARE(h->text(), text);
}

void TestDrivingRules::escapeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Вождение" << "Вождение";
    // Commas, semicolons and backslashes get a backslash; a newline becomes the two characters \n.
    QTest::newRow("comma and semicolon") << "Kia Rio, Е456КМ69; B" << "Kia Rio\\, Е456КМ69\\; B";
    QTest::newRow("backslash") << "a\\b" << "a\\\\b";
    QTest::newRow("newline") << "строка1\nстрока2" << "строка1\\nстрока2";
}

void TestDrivingRules::escapeText()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(DrivingCalendar::escapeText(text), escaped);
}

void TestDrivingRules::foldLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("short") << "SUMMARY:Вождение";
    QTest::newRow("long Cyrillic") << "DESCRIPTION:" + QString(60, QChar(0x0416)); // two octets each
    QTest::newRow("long ASCII") << "DESCRIPTION:" + QString(200, u'x');
    // Exactly 75 octets fit on one line.
    QTest::newRow("exactly 75") << QString(75, u'y');
}

void TestDrivingRules::foldLine()
{
    QFETCH(QString, line);
    const QByteArray folded = DrivingCalendar::foldLine(line);
    QVERIFY(folded.endsWith("\r\n"));
    // Drops the final CRLF and splits on LF; each part's trailing CR is removed below.
    const QList<QByteArray> physical = folded.chopped(2).split('\n');
    for (int i = 0; i < physical.size(); ++i) {
        QByteArray l = physical.at(i);
        if (l.endsWith('\r'))
            l.chop(1);
        // No physical line may exceed 75 octets.
        QVERIFY2(l.size() <= 75, l.constData());
        // Decoding and re-encoding must give the same bytes, so no UTF-8 sequence is split across
        // a fold.
        QVERIFY(QString::fromUtf8(l).toUtf8() == l); // no character cut in two
        QCOMPARE(l.startsWith(' '), i > 0); // a continuation starts with a blank
    }
    // A line is folded only when its UTF-8 form exceeds 75 octets.
    QCOMPARE(physical.size() == 1, line.toUtf8().size() <= 75);
    QByteArray unfolded = folded;
    // Removing each CRLF followed by a blank must restore the original line.
    unfolded.replace("\r\n ", "");
    QCOMPARE(QString::fromUtf8(unfolded.chopped(2)), line);
}

void TestDrivingRules::weekCalendar()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    Instructor in{f.petrov, QStringLiteral("Петров"), QStringLiteral("Павел"), QStringLiteral("Ильич"), {}, f.car1};
    // Row 11 books student 1 on Monday and student 2 on Wednesday; row 12 books student 1 on
    // Sunday.
    Row r1{11, f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:30"), {1, 0, 2, 0, 0, 0, 0}, 1, false};
    Row r2{12, f.petrov, f.car1, f.monday, QStringLiteral("18:30 - 20:00"), {0, 0, 0, 0, 0, 0, 1}, 1, false};
    // Row 13's time cannot be read, so its seven bookings yield no event; the three events all
    // come from r1 and r2.
    Row bad{13, f.petrov, f.car1, f.monday, QStringLiteral("вечером"), {1, 1, 1, 1, 1, 1, 1}, 1, false};
    const DrivingDocuments::WeekView view{in, Week{f.monday, f.car1, false, QStringLiteral("Lada Vesta")}, {r1, r2, bad}};
    const QByteArray ics = DrivingCalendar::weekCalendar(view, {{1, QStringLiteral("Антонов И. И.")},
                                                                {2, QStringLiteral("Борисов И. И.")}},
        QStringLiteral("Lada Vesta (А123ВС69)"), QDateTime(QDate(2025, 2, 28), QTime(9, 0), Qt::UTC));
    QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    QVERIFY(ics.endsWith("END:VCALENDAR\r\n"));
    // Every LF must belong to a CRLF.
    QCOMPARE(ics.count("\n"), ics.count("\r\n")); // every line ends CRLF
    QCOMPARE(ics.count("BEGIN:VEVENT"), 3);
    QByteArray unfolded = ics;
    unfolded.replace("\r\n ", "");
    const QString text = QString::fromUtf8(unfolded);
    // Event times are written as local times with no zone.
    QVERIFY(text.contains("DTSTART:20250303T080000\r\nDTEND:20250303T093000"));
    QVERIFY(text.contains("DTSTART:20250305T080000")); // Wednesday
    QVERIFY(text.contains("DTSTART:20250309T183000\r\nDTEND:20250309T200000")); // Sunday
    // The comma in the summary is escaped.
    QVERIFY(text.contains("SUMMARY:Вождение: Борисов И. И.\\, Lada Vesta (А123ВС69)"));
    QVERIFY(text.contains("DESCRIPTION:Обучающийся: Антонов И. И.\\nАвтоинструктор: Петров Павел Ильич\\nТС: Lada Vesta (А123ВС69)"));
    // The stamp is the given time in UTC, marked with Z.
    QVERIFY(text.contains("DTSTAMP:20250228T090000Z"));
    // This UID must appear exactly once.
    QCOMPARE(text.count("UID:grafik-11-1@tarvelin"), 1);
}

// The demo school shows every instructor's weeks around today, none of
// them double-booked.
void TestDrivingRules::demoWeeksHoldNoClash()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    DemoGenerator::Options o;
    // A fixed today makes the generated weeks deterministic.
    o.today = QDate(2025, 3, 5);
    QSqlDatabase db = f.db();
    QString error;
    QVERIFY2(DemoGenerator::generate(db, o, &error), qPrintable(error));
    const auto all = instructors(db);
    QVERIFY(all && all->size() == o.instructors);
    int booked = 0;
    for (const Instructor &in : *all) {
        const auto list = weeks(db, in.id, true);
        QVERIFY(list);
        QCOMPARE(list->size(), 5);
        // Five weeks per instructor, starting 10.02.2025, three weeks before the week that holds
        // today; the first is archived and the third, 24.02, is not.
        QCOMPARE(list->first().monday, QDate(2025, 2, 10));
        QVERIFY(list->first().archived && !list->at(2).archived);
        for (const Week &w : *list) {
            const auto week = rows(db, in.id, w.monday);
            QVERIFY(week && !week->isEmpty());
            const auto found = clashes(db, *week);
            QVERIFY(found);
            QVERIFY2(found->isEmpty(), qPrintable(found->isEmpty() ? QString() : found->first().text));
            for (const Row &r : *week)
                for (qint64 id : r.students)
                    booked += id != 0;
        }
    }
    // The demo must book more than 20 cells per instructor week, counted over all instructors.
    QVERIFY(booked > o.instructors * 5 * 20);
}

QTEST_GUILESS_MAIN(TestDrivingRules)
#include "tst_driving_rules.moc"
