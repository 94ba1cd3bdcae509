#include "TimetableFixture.h"

#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "training/timetable/TimetableDocuments.h"

#include <QtTest>

using namespace TimetableDocuments;
using Timetable::Kind;

namespace {

RtfDocument readRtf(const QString &path)
{
    QFile f(path);
    RtfDocument doc;
    if (f.open(QIODevice::ReadOnly))
        doc.read(f.readAll());
    return doc;
}

QMap<QString, int> markersOf(const QString &relative)
{
    QList<TemplateMarkers::Count> list;
    QString error;
    if (!TemplateMarkers::listFile(DataFolder::path(relative), &list, &error))
        qWarning("%s", qPrintable(error));
    QMap<QString, int> out;
    for (const TemplateMarkers::Count &c : list)
        out.insert(c.marker, c.count);
    return out;
}

// Values the fills put at one marker, in order.
QStringList valuesAt(const DocumentFill &doc, const QString &marker)
{
    QStringList out;
    for (const DocumentFill::Fill &f : doc.fills())
        if (f.marker == marker)
            out << f.value;
    return out;
}

int ceilHalf(int hours)
{
    return (hours + 1) / 2;
}

} // namespace

class TestTimetableDocuments : public QObject
{
    Q_OBJECT
private slots:
    void journalTemplateHoldsItsCategory_data();
    void journalTemplateHoldsItsCategory();
    void libraryFilesExist();
    void timetableDocument();
    void journalTrainees_data();
    void journalTrainees();
    void journalDates();
    void journalTellsDatesWithoutPlace();
    void journalOfCategoryWithoutFile();
    void entryRefusals_data();
    void entryRefusals();
    void emptyPlanIsTold();
};

void TestTimetableDocuments::journalTemplateHoldsItsCategory_data()
{
    QTest::addColumn<int>("category");
    for (int c = 1; c <= 26; ++c)
        if (!Timetable::categorySuffix(c).isEmpty())
            QTest::addRow("%s", qPrintable(Timetable::categorySuffix(c))) << c;
}

// Each journal holds the trainee places, and per subject of its programme a
// date place (twice) per pair of plan hours, the teacher and the grid names.
void TestTimetableDocuments::journalTemplateHoldsItsCategory()
{
    QFETCH(int, category);
    TimetableFixture f(category);
    QVERIFY(f.isValid());
    const auto plan = TimetableBook::plan(f.db(), category);
    QVERIFY(plan);
    QMap<QString, int> expected;
    for (const QString &m : TraineeMarkers)
        expected.insert(m, TraineeSlots);
    for (const char *m : {"#группа#", "#дата_начало#", "#дата_конец#", "#название_орг#"})
        expected.insert(QString::fromUtf8(m), 1);
    int grids = 0;
    for (const Timetable::JournalSubject &s : Timetable::journalSubjects(category)) {
        const Timetable::PlanSubject *p = nullptr;
        for (const Timetable::PlanSubject &x : *plan)
            if (x.subject == s.subject)
                p = &x;
        QVERIFY2(p, qPrintable(s.subject));
        expected.insert(teacherMarker(s.key), 1);
        for (int n = 1; n <= ceilHalf(p->theory); ++n)
            expected.insert(lessonMarker(s.key, Kind::Theory, n), 2);
        for (int n = 1; n <= ceilHalf(p->practice); ++n)
            expected.insert(lessonMarker(s.key, Kind::Practice, n), 2);
        grids += qMax(1, (ceilHalf(p->theory) + ceilHalf(p->practice) + 13) / 14);
    }
    expected.insert(GridNameMarker, grids * TraineeSlots);
    QCOMPARE(markersOf(journalTemplate(category)), expected);
}

void TestTimetableDocuments::libraryFilesExist()
{
    TimetableFixture f;
    QVERIFY(f.isValid());
    QCOMPARE(markersOf(timetableTemplate()), timetableMarkers());
    // The journal blank for any programme is filled by hand.
    const QString all = QStringLiteral("Теоретические занятия/шаблон/Журнал учета занятий (все категории).rtf");
    QVERIFY(QFileInfo::exists(DataFolder::path(all)));
    QVERIFY(markersOf(all).isEmpty());
    for (int c = 1; c <= 26; ++c) {
        if (Timetable::categorySuffix(c).isEmpty())
            continue;
        const QString plan = lessonPlanFile(c);
        QVERIFY2(QFileInfo::exists(DataFolder::path(plan)), qPrintable(plan));
        const RtfDocument doc = readRtf(DataFolder::path(plan));
        QVERIFY(TemplateMarkers::list(doc).isEmpty());
        // Every subject of the programme has its thematic plan with the plan's totals.
        const auto subjects = TimetableBook::plan(f.db(), c);
        QVERIFY(subjects);
        int theory = 0;
        for (const Timetable::PlanSubject &p : *subjects) {
            QVERIFY2(doc.text().contains(QStringLiteral("(%1)").arg(p.subject)), qPrintable(plan + p.subject));
            theory += p.theory;
        }
        QVERIFY(doc.text().contains(QStringLiteral("Итого по теоретическому обучению")));
        QVERIFY2(doc.text().contains(QString::number(theory)), qPrintable(plan));
    }
}

void TestTimetableDocuments::timetableDocument()
{
    TimetableFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addLesson(QDate(2025, 2, 5), 1, QStringLiteral("ПС"), QStringLiteral("ПЗ"), 2, QStringLiteral("4")));
    QVERIFY(f.addLesson(QDate(2025, 2, 3), 0, QStringLiteral("ОЗ"), QStringLiteral("Т"), 2, QStringLiteral("1")));
    const auto g = TimetableBook::loadGroup(f.db(), f.groupId);
    QVERIFY(g);
    const auto rows = TimetableBook::lessons(f.db(), f.groupId);
    QVERIFY(rows);
    QString error;
    auto doc = timetable(f.db(), *g, *rows, &error);
    QVERIFY2(doc, qPrintable(error));
    QMap<QString, int> filled;
    for (const DocumentFill::Fill &x : doc->fills())
        ++filled[x.marker];
    filled.insert(QStringLiteral("#таблица#"), 1);
    QCOMPARE(filled, timetableMarkers());

    const QString out = f.folder.path(QStringLiteral("timetable.rtf"));
    QVERIFY2(doc->saveAs(out, &error), qPrintable(error));
    const RtfDocument result = readRtf(out);
    QVERIFY(TemplateMarkers::list(result).isEmpty());
    const QString text = result.text();
    for (const char *e : {"учебной группы № 12-В", "Категория «B»", "с «03» февраля 2025 г. по «30» мая 2025 г.",
             "Директор АНО ДПО «Автошкола Старт»", "Иванов П. С.", "03.02.2025", "18:00 - 19:30", "Т-1",
             "19:40 - 21:10", "ПЗ-4"})
        QVERIFY2(text.contains(QString::fromUtf8(e)), e);
    // Rows in the order given: the earlier date first.
    QVERIFY(text.indexOf(QStringLiteral("03.02.2025")) < text.indexOf(QStringLiteral("05.02.2025")));
    QFile::copy(out, QStringLiteral("/tmp/timetable_document.rtf"));
}

void TestTimetableDocuments::journalTrainees_data()
{
    QTest::addColumn<int>("trainees");
    QTest::addColumn<int>("blanked"); // places emptied of each trainee marker
    QTest::addColumn<int>("leftOut");
    QTest::newRow("5 trainees") << 5 << 25 << 0;
    QTest::newRow("30 trainees") << 30 << 0 << 0;
    QTest::newRow("31 trainees") << 31 << 0 << 1;
}

void TestTimetableDocuments::journalTrainees()
{
    QFETCH(int, trainees);
    QFETCH(int, blanked);
    QFETCH(int, leftOut);
    TimetableFixture f;
    QVERIFY(f.isValid());
    for (int i = 1; i <= trainees; ++i)
        QVERIFY(f.addTrainee(i));
    // One trainee who left is still in the journal: the classes were held.
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET student_deleted = 1 WHERE student_family = ?"),
        {QStringLiteral("Слушатель02")}));
    QVERIFY(f.fillPlan());
    const auto g = TimetableBook::loadGroup(f.db(), f.groupId);
    QVERIFY(g);
    QString error;
    QList<int> steps;
    auto j = journal(f.db(), *g, &error, [&](int done, int total) { steps << done * 1000 + total; });
    QVERIFY2(j, qPrintable(error));
    QCOMPARE(j->trainees, trainees);
    QCOMPARE(j->traineePlaces, TraineeSlots);
    QCOMPARE(j->leftOut.size(), leftOut);
    const int total = trainees + 8 + 1;
    QCOMPARE(steps.size(), total);
    QCOMPARE(steps.last(), total * 1000 + total);

    for (const QString &m : TraineeMarkers) {
        const QStringList values = valuesAt(j->doc, m);
        QCOMPARE(values.size(), TraineeSlots);
        QCOMPARE(values.count(QString()), blanked);
    }
    const QStringList names = valuesAt(j->doc, QStringLiteral("#stud#"));
    QCOMPARE(names.first(), QStringLiteral("Слушатель01 Иван Ильич"));
    QCOMPARE(names.at(1), QStringLiteral("Слушатель02 Иван Ильич"));
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#мс#")).first(), QStringLiteral("М-1, 10.01.2025"));
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#мж#")).first(),
        QStringLiteral("Тверская обл., г. Тверь, ул. Советская, д. 1"));
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#др#")).first(), QStringLiteral("02.01.2000"));
    // Every grid lists the trainees from the first, the rest of its places empty.
    const QStringList grid = valuesAt(j->doc, GridNameMarker);
    QCOMPARE(grid.size() % TraineeSlots, 0);
    for (int k = 0; k < grid.size(); k += TraineeSlots) {
        QCOMPARE(grid.at(k), QStringLiteral("Слушатель01 И. И."));
        QCOMPARE(grid.mid(k, TraineeSlots).count(QString()), blanked);
    }
    if (leftOut) {
        QCOMPARE(j->leftOut, QStringList{QStringLiteral("Слушатель31 Иван Ильич")});
        QVERIFY(leftOutText(*j).contains(QStringLiteral("не вошли 1 (Слушатель31 Иван Ильич)")));
    } else {
        QVERIFY(leftOutText(*j).isEmpty());
    }

    const QString out = f.folder.path(QStringLiteral("journal.rtf"));
    QVERIFY2(j->doc.saveAs(out, &error), qPrintable(error));
    const RtfDocument result = readRtf(out);
    // Every place was filled or emptied: no marker is left for the school to erase.
    QCOMPARE(TemplateMarkers::list(result), QList<TemplateMarkers::Count>());
    QVERIFY(result.text().contains(QStringLiteral("АНО ДПО «Автошкола Старт»")));
    QVERIFY(result.text().contains(QStringLiteral("Учебная группа № 12-В")));
    QCOMPARE(result.text().contains(QStringLiteral("Слушатель31")), false);
    if (trainees == 30)
        QFile::copy(out, QStringLiteral("/tmp/journal_30.rtf"));
}

void TestTimetableDocuments::journalDates()
{
    TimetableFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addTrainee(1));
    // ОЗ: a pair of one-hour classes, then a two-hour class, a practical
    // class; ПС by the other teacher. The first row read gives the teacher.
    const QDate mon(2025, 2, 3), wed(2025, 2, 5), fri(2025, 2, 7);
    QVERIFY(f.addLesson(mon, 0, QStringLiteral("ОЗ"), QStringLiteral("Т"), 1, QStringLiteral("1")));
    QVERIFY(f.addLesson(mon, 0, QStringLiteral("ОЗ"), QStringLiteral("Т"), 1, QStringLiteral("2")));
    QVERIFY(f.addLesson(wed, 1, QStringLiteral("ОЗ"), QStringLiteral("Т"), 2, QStringLiteral("3")));
    QVERIFY(f.addLesson(fri, 0, QStringLiteral("ОЗ"), QStringLiteral("ПЗ"), 2, QStringLiteral("1")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO raspisanie (gruppa_id, raspisanie_date, raspisanie_time,"
                                  " raspisanie_predmet, raspisanie_tema_type, edu_plan_id, prepod_fio, raspisanie_hour)"
                                  " VALUES (?, ?, '18:00 - 19:30', 'ПС', 'Т-1', 11, 'Белова И. О.', 2)"),
        {f.groupId, fri}));
    const auto g = TimetableBook::loadGroup(f.db(), f.groupId);
    QVERIFY(g);
    QString error;
    const auto j = journal(f.db(), *g, &error);
    QVERIFY2(j, qPrintable(error));
    const QString m = QStringLiteral("03.02.2025"), w = QStringLiteral("05.02.2025"), fr = QStringLiteral("07.02.2025");
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#оз_т_1#")), (QStringList{m, m}));
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#оз_т_2#")), (QStringList{w, w}));
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#оз_т_3#")), (QStringList{QString(), QString()}));
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#оз_п_1#")), (QStringList{fr, fr}));
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#пс_т_1#")), (QStringList{fr, fr}));
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#преподаватель_оз#")), QStringList{QStringLiteral("Соколов А. П.")});
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#преподаватель_пс#")), QStringList{QStringLiteral("Белова И. О.")});
    QCOMPARE(valuesAt(j->doc, QStringLiteral("#преподаватель_огп#")), QStringList{QString()});
    // Every place of the subject gets a value: 15 of theory, 5 of practice.
    int ozTheory = 0;
    for (const DocumentFill::Fill &x : j->doc.fills())
        ozTheory += x.marker.startsWith(QStringLiteral("#оз_т_")) ? 1 : 0;
    QCOMPARE(ozTheory, 30);
    QCOMPARE(j->datesLeftOut, 0);
}

void TestTimetableDocuments::journalTellsDatesWithoutPlace()
{
    TimetableFixture f;
    QVERIFY(f.isValid());
    // ОГП has 8 hours, four places; six one-hour classes in six periods
    // are six lessons, two of them without a place.
    for (int i = 0; i < 6; ++i)
        QVERIFY(f.addLesson(QDate(2025, 2, 3).addDays(2 * (i / 2)), i % 2, QStringLiteral("ОГП"), QStringLiteral("Т"), 1));
    const auto g = TimetableBook::loadGroup(f.db(), f.groupId);
    QVERIFY(g);
    const auto j = journal(f.db(), *g);
    QVERIFY(j);
    QCOMPARE(j->datesLeftOut, 2);
    QVERIFY(leftOutText(*j).contains(QStringLiteral("Даты 2 занятий не поместились")));
}

void TestTimetableDocuments::journalOfCategoryWithoutFile()
{
    TimetableFixture f(8);
    QVERIFY(f.isValid());
    QVERIFY(journalTemplate(8).isEmpty());
    const auto g = TimetableBook::loadGroup(f.db(), f.groupId);
    QVERIFY(g);
    QString error;
    QVERIFY(!journal(f.db(), *g, &error));
    QCOMPARE(error, JournalMissingText);
    QCOMPARE(lessonPlanMissingText(2),
        QStringLiteral("Файл \\Теоретические занятия\\шаблон\\планы занятий\\план занятий_\u0412.rtf не найден! "
                       "Возможно он просто отсутствует, но Вы сами можете разработать его и сохранить по указанному пути!"));
}

void TestTimetableDocuments::entryRefusals_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("period"); // -1: none chosen
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("refusal"); // "outside": the training period text
    const QDate d(2025, 3, 3);
    const QString t = QStringLiteral("Соколов А. П.");
    const QString missing = Timetable::MissingFieldsText;
    QTest::newRow("valid") << d << 1 << "ОЗ" << "Т" << "3" << t << "2" << "";
    QTest::newRow("first day") << QDate(2025, 2, 3) << 0 << "ПП" << "ПЗ" << "20" << t << "1" << "";
    QTest::newRow("last day") << QDate(2025, 5, 30) << 0 << "ОПП" << "Т" << "1" << t << "2" << "";
    QTest::newRow("no period") << d << -1 << "ОЗ" << "Т" << "3" << t << "2" << missing;
    QTest::newRow("no subject") << d << 0 << "" << "Т" << "3" << t << "2" << missing;
    QTest::newRow("no kind") << d << 0 << "ОЗ" << "" << "3" << t << "2" << missing;
    QTest::newRow("empty topic entry") << d << 0 << "ОЗ" << "Т" << "" << t << "2" << missing;
    QTest::newRow("no teacher") << d << 0 << "ОЗ" << "Т" << "3" << "" << "2" << missing;
    QTest::newRow("day before the course") << QDate(2025, 2, 2) << 0 << "ОЗ" << "Т" << "3" << t << "2" << "outside";
    QTest::newRow("day after the course") << QDate(2025, 5, 31) << 0 << "ОЗ" << "Т" << "3" << t << "2" << "outside";
    QTest::newRow("three hours") << d << 0 << "ОЗ" << "Т" << "3" << t << "3" << missing;
    QTest::newRow("topic 21") << d << 0 << "ОЗ" << "Т" << "21" << t << "2" << missing;
    QTest::newRow("subject of another programme") << d << 0 << "ОУ-С" << "Т" << "1" << t << "2" << missing;
}

void TestTimetableDocuments::entryRefusals()
{
    QFETCH(QDate, date);
    QFETCH(int, period);
    QFETCH(QString, subject);
    QFETCH(QString, kind);
    QFETCH(QString, topic);
    QFETCH(QString, teacher);
    QFETCH(QString, hours);
    QFETCH(QString, refusal);
    TimetableFixture f;
    QVERIFY(f.isValid());
    const auto g = TimetableBook::loadGroup(f.db(), f.groupId);
    QVERIFY(g);
    QCOMPARE(g->periods, (QStringList{QStringLiteral("18:00 - 19:30"), QStringLiteral("19:40 - 21:10")}));
    const TimetableBook::Entry e{date, period < 0 ? QString() : g->periods.at(period), subject, kind, topic, teacher, hours};
    QString error;
    const int id = TimetableBook::add(f.db(), *g, e, &error);
    if (refusal == QStringLiteral("outside"))
        refusal = TimetableBook::dateOutsideText(*g);
    QCOMPARE(error, refusal);
    QCOMPARE(f.count(QStringLiteral("raspisanie")), refusal.isEmpty() ? 1 : 0);
    if (!refusal.isEmpty())
        return;
    const auto rows = TimetableBook::lessons(f.db(), f.groupId);
    QVERIFY(rows && rows->size() == 1);
    const Timetable::Lesson &l = rows->first();
    QCOMPARE(l.id, id);
    QCOMPARE(l.date, date);
    QCOMPARE(l.time, e.time);
    QCOMPARE(l.kind, kind + QLatin1Char('-') + topic);
    QCOMPARE(l.teacher, teacher);
    QCOMPARE(l.hours, hours.toInt());
    // The plan row of the group's own category.
    QCOMPARE(f.value(QStringLiteral("SELECT category_tc_id FROM edu_plan WHERE edu_plan_id = ?"), {l.planId}).toInt(), 2);
    QVERIFY(TimetableBook::dateOutsideText(*g).contains(QStringLiteral("с 03.02.2025 по 30.05.2025")));
}

void TestTimetableDocuments::emptyPlanIsTold()
{
    TimetableFixture f(9);
    QVERIFY(f.isValid());
    const auto g = TimetableBook::loadGroup(f.db(), f.groupId);
    QVERIFY(g);
    QVERIFY(g->plan.isEmpty());
    QCOMPARE(g->categoryName, QStringLiteral("Категория «Tb»"));
    QString error;
    QCOMPARE(TimetableBook::add(f.db(), *g,
                 {QDate(2025, 3, 3), g->periods.first(), QStringLiteral("ОЗ"), QStringLiteral("Т"), QStringLiteral("1"),
                     QStringLiteral("Соколов А. П."), QStringLiteral("2")},
                 &error),
        0);
    QCOMPARE(error, TimetableBook::emptyPlanText(*g));
    QVERIFY(error.contains(QStringLiteral("группы 12-В (Категория «Tb»)")));
}

QTEST_GUILESS_MAIN(TestTimetableDocuments)
#include "tst_timetable_documents.moc"
