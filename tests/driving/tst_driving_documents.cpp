/*
 * Checks that the weekly driving schedule and the waybill are built correctly from a stored week.
 * They must fill exactly the markers their templates hold, and the right values must land at each
 * marker. Most tests call makeWeek, which writes three slots of Петров's week through the fixture
 * and loads a WeekView with the DrivingSchedule queries. The test then asks DrivingDocuments for a
 * DocumentFill and reads its ordered marker/value fills. The helper checkFillsCoverTemplate
 * compares the fill counts per marker with the counts read from the copied template file, so
 * changing a template without changing the code fails here. The last test saves each document and
 * reads the result back as RTF.
 */
#include "DrivingFixture.h"

#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "driving/DrivingDocuments.h"

#include <QtTest>

using namespace DrivingDocuments;
using namespace DrivingSchedule;

namespace {

// Reads a file's markers with their occurrence counts. On a read error it logs the error and still
// returns the map, so the caller's comparison reports the mismatch instead of aborting.
QMap<QString, int> markersOfFile(const QString &path)
{
    QList<TemplateMarkers::Count> list;
    QString error;
    if (!TemplateMarkers::listFile(path, &list, &error))
        qWarning("%s", qPrintable(error));
    QMap<QString, int> out;
    for (const TemplateMarkers::Count &c : list)
        out.insert(c.marker, c.count);
    return out;
}

// Values the fills put at one marker, in order.
QStringList valuesAt(const DocumentFill &doc, const QString &marker)
{
    // Keeps fill order and duplicates, so a marker filled twice yields two values.
    QStringList out;
    for (const DocumentFill::Fill &f : doc.fills())
        if (f.marker == marker)
            out << f.value;
    return out;
}

QString valueAt(const DocumentFill &doc, const QString &marker)
{
    const QStringList v = valuesAt(doc, marker);
    // Returns the single value, or a text such as "<2 values>" or "<0 values>", so a marker filled
    // twice or never fails the comparison with a readable message.
    return v.size() == 1 ? v.first() : QStringLiteral("<%1 values>").arg(v.size());
}

// The fills count exactly what the template holds.
void checkFillsCoverTemplate(const DocumentFill &doc, const QMap<QString, int> &expected)
{
    // Counting per marker also catches a fill for a marker the template lacks. A failed QCOMPARE
    // returns only from this helper, so the calling test goes on with its own checks.
    QMap<QString, int> counted;
    for (const DocumentFill::Fill &f : doc.fills())
        ++counted[f.marker];
    QCOMPARE(counted, expected);
}

} // namespace

class TestDrivingDocuments : public QObject
{
    Q_OBJECT
private slots:
    void templatesHoldTheirMarkers_data();
    void templatesHoldTheirMarkers();
    void instructorSchedule();
    void traineeScheduleByKey();
    void waybillLines_data();
    void waybillLines();
    void waybillOverflow();
    void waybillWithoutVehicle();
    void waybillBadTime();
    void documentsLeaveNoMarker_data();
    void documentsLeaveNoMarker();

private:
    // Keeps the fixture alive as long as the view, whose ids point into its database; a, b and
    // twin hold the trainees' ids.
    struct Week
    {
        DrivingFixture f;
        qint64 a = 0, b = 0, twin = 0;
        WeekView view;
    };
    // Петров's week of 03.03.2025 on the Lada: three slots, Антонов twice on
    // Wednesday, Борисов on Monday, a second "Антонов И. И." on Friday.
    static void makeWeek(Week &w);
};

void TestDrivingDocuments::makeWeek(Week &w)
{
    DrivingFixture &f = w.f;
    w.a = f.addTrainee(QStringLiteral("Антонов"));
    w.b = f.addTrainee(QStringLiteral("Борисов"));
    w.twin = f.addTrainee(QStringLiteral("Антонов"), QStringLiteral("Игорь"), QStringLiteral("Иванович"));
    // First slot: Борисов on Monday (day 0), Антонов on Wednesday (day 2).
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:30"), {w.b, 0, w.a});
    // Second slot: Антонов on Wednesday and the twin, whose initials are also И. И., on Friday.
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("09:40 - 11:40"), {0, 0, w.a, 0, w.twin});
    // Third slot has no booking but still prints its time line.
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("12:00 - 12:45"));
    w.view.instructor = *instructor(f.db(), f.petrov);
    // The false flag leaves archived weeks out, and value(0) takes the first week listed, here the
    // only one.
    w.view.week = weeks(f.db(), f.petrov, false)->value(0);
    w.view.rows = *rows(f.db(), f.petrov, f.monday);
}

void TestDrivingDocuments::templatesHoldTheirMarkers_data()
{
    // Each row pairs a template path relative to the data folder with the marker set it must hold.
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("waybill");
    QTest::newRow("schedule") << scheduleTemplate() << false;
    // Offered for editing in the template library only.
    QTest::newRow("schedule, individual") << QStringLiteral("Вождение/шаблон/График учебного вождения (индивидуальный).rtf")
                                          << false;
    QTest::newRow("waybill, rented") << rentedWaybillTemplate() << true;
    QTest::newRow("waybill, own") << ownWaybillTemplate() << true;
}

void TestDrivingDocuments::templatesHoldTheirMarkers()
{
    QFETCH(QString, relative);
    QFETCH(bool, waybill);
    DrivingFixture f;
    QVERIFY(f.isValid());
    // The markers found in the copied file must equal the set the code fills, count for count, so
    // template and code change together.
    QCOMPARE(markersOfFile(DataFolder::path(relative)), waybill ? waybillMarkers() : scheduleMarkers());
}

void TestDrivingDocuments::instructorSchedule()
{
    Week w;
    QVERIFY(w.f.isValid());
    makeWeek(w);
    // Trainee key 0 prints every booked trainee; 27.02.2025 is the document date that goes to
    // #дата#.
    const auto doc = schedule(w.f.db(), w.view, 0, QDate(2025, 2, 27));
    QVERIFY(doc);
    checkFillsCoverTemplate(*doc, scheduleMarkers());
    // The instructor's name fills two places, the first with a leading blank.
    QCOMPARE(valuesAt(*doc, "#ФИО_инструктора#"), (QStringList{" Петров Павел Ильич", "Петров Павел Ильич"}));
    // #дата1# and #дата2# are the day numbers of the week's Monday (03) and Sunday (09); month and
    // year carry leading blanks.
    QCOMPARE(valueAt(*doc, "#дата1#"), QStringLiteral("03"));
    QCOMPARE(valueAt(*doc, "#месяц1#"), QStringLiteral(" марта"));
    QCOMPARE(valueAt(*doc, "#год#"), QStringLiteral(" 2025 г."));
    QCOMPARE(valueAt(*doc, "#дата2#"), QStringLiteral("09"));
    QCOMPARE(valueAt(*doc, "#дата#"), QStringLiteral("27 февраля 2025 г."));
    QCOMPARE(valueAt(*doc, "#ТС_марка#"), QStringLiteral("Lada Vesta"));
    QCOMPARE(valueAt(*doc, "#time_1#"), QStringLiteral("08:00 - 09:30"));
    QCOMPARE(valueAt(*doc, "#time_3#"), QStringLiteral("12:00 - 12:45"));
    // Lines number the slots from 1 in row order, and each day has its own prefix: #pon_1# is
    // Monday of the first slot.
    QCOMPARE(valueAt(*doc, "#pon_1#"), QStringLiteral("Борисов И. И."));
    QCOMPARE(valueAt(*doc, "#sre_2#"), QStringLiteral("Антонов И. И."));
    // The twin's Friday booking prints the same short name as Антонов's.
    QCOMPARE(valueAt(*doc, "#fri_2#"), QStringLiteral("Антонов И. И."));
    // Lines 4 to 8 are blanked.
    for (int n = 4; n <= ScheduleLines; ++n) {
        QCOMPARE(valueAt(*doc, QStringLiteral("#time_%1#").arg(n)), QString());
        QCOMPARE(valueAt(*doc, QStringLiteral("#vos_%1#").arg(n)), QString());
    }
}

// The twin has the same surname and initials: only the key decides.
void TestDrivingDocuments::traineeScheduleByKey()
{
    Week w;
    QVERIFY(w.f.isValid());
    makeWeek(w);
    // Key w.a keeps only Антонов's bookings, although the twin's Friday booking prints the same
    // name.
    const auto doc = schedule(w.f.db(), w.view, w.a, QDate(2025, 2, 27));
    QVERIFY(doc);
    QStringList named;
    // Keeps filled per-day markers: the fifth character is '_' and the second is ASCII. That keeps
    // #sre_1# and drops Cyrillic markers such as #ФИО_инструктора#, whose fifth character is also
    // '_'.
    for (const DocumentFill::Fill &fill : doc->fills())
        if (!fill.value.isEmpty() && fill.marker.size() > 4 && fill.marker.at(4) == u'_'
            && fill.marker.at(1).unicode() < 0x80 && !fill.marker.startsWith(QStringLiteral("#time")))
            named << fill.marker;
    // Only Wednesday in slots 1 and 2 is Антонов's; the twin's #fri_2# stays empty.
    QCOMPARE(named, (QStringList{"#sre_1#", "#sre_2#"}));
    QCOMPARE(valueAt(*doc, "#sre_1#"), QStringLiteral("Антонов И. И."));
    // Slot times stay filled in a trainee's schedule.
    QCOMPARE(valueAt(*doc, "#time_2#"), QStringLiteral("09:40 - 11:40"));
}

void TestDrivingDocuments::waybillLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("values"); // ФИО, gr, дата, начало, конец, время
    // Waybill lines follow day order, then slot order: Monday slot 1, Wednesday slots 1 and 2,
    // Friday slot 2.
    QTest::newRow("Monday") << 1 << QStringList{"Борисов И. И.", "7-В", "03.03.2025", "08:00", "09:30", "1 ч. 30 мин."};
    QTest::newRow("Wednesday, first slot")
        << 2 << QStringList{"Антонов И. И.", "7-В", "05.03.2025", "08:00", "09:30", "1 ч. 30 мин."};
    QTest::newRow("Wednesday, second slot")
        << 3 << QStringList{"Антонов И. И.", "7-В", "05.03.2025", "09:40", "11:40", "2 ч. "};
    QTest::newRow("Friday") << 4 << QStringList{"Антонов И. И.", "7-В", "07.03.2025", "09:40", "11:40", "2 ч. "};
    // Lines past the last booking are filled with empty values.
    QTest::newRow("unused") << 5 << QStringList{"", "", "", "", "", ""};
}

void TestDrivingDocuments::waybillLines()
{
    QFETCH(int, line);
    QFETCH(QStringList, values);
    Week w;
    QVERIFY(w.f.isValid());
    makeWeek(w);
    const auto way = waybill(w.f.db(), w.view, Vehicle::Own);
    QVERIFY(way);
    checkFillsCoverTemplate(way->doc, waybillMarkers());
    const QStringList words{"ФИО", "gr", "дата", "начало", "конец", "время"};
    for (int i = 0; i < words.size(); ++i)
        QCOMPARE(valueAt(way->doc, QStringLiteral("#%1_%2#").arg(words.at(i)).arg(line)), values.at(i));
    // Four booked cells: 90 + 90 + 120 + 120 = 420 minutes, which #час# and #мин# show as 7 and 0.
    QCOMPARE(way->lessons, 4);
    QCOMPARE(way->totalMinutes, 90 + 90 + 120 + 120);
    QCOMPARE(valueAt(way->doc, "#час#"), QStringLiteral("7"));
    QCOMPARE(valueAt(way->doc, "#мин#"), QStringLiteral("0"));
    // The registration plate fills two places.
    QCOMPARE(valuesAt(way->doc, "#рег_номер#"), (QStringList{"А123ВС69", "А123ВС69"}));
    QCOMPARE(valueAt(way->doc, "#Ф_И_О#"), QStringLiteral(" Петров Павел Ильич"));
    QCOMPARE(valueAt(way->doc, "#вод_уд#"), QStringLiteral("69 12 345678"));
    QCOMPARE(valueAt(way->doc, "#сокр_название#"), QStringLiteral("АНО ДПО «Автошкола Старт»"));
    // No notice is produced when every booking fits and every time parses.
    QVERIFY(waybillNotice(*way).isEmpty());
}

void TestDrivingDocuments::waybillOverflow()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 a = f.addTrainee(QStringLiteral("Антонов"));
    // 6 slots of 45 minutes on 7 days: 42 lessons.
    for (int s = 0; s < 6; ++s)
        f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("%1:00 - %1:45").arg(8 + s, 2, 10, QLatin1Char('0')),
            {a, a, a, a, a, a, a});
    // The loop above writes slots 08:00 - 08:45 through 13:00 - 13:45, each booked on all seven
    // days.
    WeekView view{*instructor(f.db(), f.petrov), weeks(f.db(), f.petrov, false)->value(0), *rows(f.db(), f.petrov, f.monday)};
    const auto way = waybill(f.db(), view, Vehicle::Rented);
    QVERIFY(way);
    checkFillsCoverTemplate(way->doc, waybillMarkers());
    // All 42 bookings count in lessons, although the template holds fewer lines.
    QCOMPARE(way->lessons, 42);
    QCOMPARE(valueAt(way->doc, "#дата_36#"), QStringLiteral("08.03.2025")); // Saturday's last slot
    QCOMPARE(valueAt(way->doc, "#начало_36#"), QStringLiteral("13:00"));
    // The total covers all 42 lessons, printed or not: 42 × 45 = 1890 minutes, which is 31 h 30
    // min.
    QCOMPARE(valueAt(way->doc, "#час#"), QStringLiteral("31"));
    QCOMPARE(valueAt(way->doc, "#мин#"), QStringLiteral("30"));
    // The six Sunday lessons that did not fit (42 − 36) are reported in the notice.
    QVERIFY(waybillNotice(*way).contains(QStringLiteral("последние 6 не вошли")));
}

void TestDrivingDocuments::waybillWithoutVehicle()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 a = f.addTrainee(QStringLiteral("Антонов"));
    // Орлов has no vehicle and the row's car is 0.
    f.addRow(f.orlov, 0, f.monday, QStringLiteral("08:00 - 09:30"), {a});
    WeekView view{*instructor(f.db(), f.orlov), weeks(f.db(), f.orlov, false)->value(0), *rows(f.db(), f.orlov, f.monday)};
    const auto way = waybill(f.db(), view, Vehicle::Own);
    QVERIFY(way);
    // Plate and model become blanks in both of their places, rather than failing the waybill.
    QCOMPARE(valuesAt(way->doc, "#рег_номер#"), (QStringList{"", ""}));
    QCOMPARE(valuesAt(way->doc, "#авто_марка#"), (QStringList{"", ""}));
}

void TestDrivingDocuments::waybillBadTime()
{
    DrivingFixture f;
    QVERIFY(f.isValid());
    const qint64 a = f.addTrainee(QStringLiteral("Антонов"));
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("08:00 - 09:30"), {a});
    // "8 -" has a start but no end.
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("8 -"), {0, a});
    f.addRow(f.petrov, f.car1, f.monday, QStringLiteral("после обеда"), {0, 0, a});
    WeekView view{*instructor(f.db(), f.petrov), weeks(f.db(), f.petrov, false)->value(0), *rows(f.db(), f.petrov, f.monday)};
    const auto way = waybill(f.db(), view, Vehicle::Own);
    QVERIFY(way);
    // All three bookings count as lessons, but only the readable 90 minutes add to the total;
    // unreadable texts are kept in badTimes in row order.
    QCOMPARE(way->lessons, 3);
    QCOMPARE(way->totalMinutes, 90);
    QCOMPARE(way->badTimes, (QStringList{"8 -", "после обеда"}));
    QCOMPARE(valueAt(way->doc, "#начало_2#"), QStringLiteral("8"));
    QCOMPARE(valueAt(way->doc, "#время_2#"), QString());
    // The notice lists the unreadable texts joined by "; ".
    QVERIFY(waybillNotice(*way).contains(QStringLiteral("8 -; после обеда")));
}

void TestDrivingDocuments::documentsLeaveNoMarker_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("instructor's schedule") << "instructor";
    QTest::newRow("trainee's schedule") << "trainee";
    QTest::newRow("waybill, rented") << "rented";
    QTest::newRow("waybill, own") << "own";
}

void TestDrivingDocuments::documentsLeaveNoMarker()
{
    QFETCH(QString, kind);
    Week w;
    QVERIFY(w.f.isValid());
    makeWeek(w);
    std::optional<DocumentFill> doc;
    // The trainee's schedule uses Антонов's key; the instructor's schedule uses 0.
    if (kind == "instructor" || kind == "trainee")
        doc = schedule(w.f.db(), w.view, kind == "trainee" ? w.a : 0, QDate(2025, 2, 27));
    else if (auto way = waybill(w.f.db(), w.view, kind == "rented" ? Vehicle::Rented : Vehicle::Own))
        doc = way->doc;
    QVERIFY(doc);
    const QString out = w.f.folder.path(kind + QStringLiteral(".rtf"));
    QString error;
    QVERIFY2(doc->saveAs(out, &error), qPrintable(error));
    // After saving, not one marker may remain in the written file.
    QCOMPARE(markersOfFile(out), (QMap<QString, int>{}));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    RtfDocument rtf;
    QVERIFY(rtf.read(file.readAll()));
    // Both names must appear in the RTF's plain text, which shows the fills reached the file.
    QVERIFY(rtf.text().contains(QStringLiteral("Антонов И. И.")));
    QVERIFY(rtf.text().contains(QStringLiteral("Петров Павел Ильич")));
}

QTEST_GUILESS_MAIN(TestDrivingDocuments)
#include "tst_driving_documents.moc"
