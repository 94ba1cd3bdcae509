/*
 * Checks the registration application that GroupRegistration fills from a database built by
 * RegistrationFixture. Each test adds groups, teachers and instructors to the fixture and puts
 * their keys into a Choice. It then has GroupRegistration::application produce a document and
 * reads it back through FilledApplication, whose rows(0) is the teacher table and rows(1) the
 * instructor table. The checks compare cells, whole text lines, markers the template still holds
 * (leftovers) and stray blanks. Each data-driven test pairs a _data method that builds the rows
 * with a method that fetches the columns by the same names.
 */
#include "RegistrationFixture.h"

#include "FakePrompter.h"

#include "demo/DemoGenerator.h"
#include "training/plan/TrainingPlan.h"

#include <QtTest>

using GroupRegistration::Choice;
using Staffer = RegistrationFixture::Staffer;
using Markers = QMap<QString, int>;
using Week = std::array<bool, 7>;

// Registers the seven-day array with the meta-type system, which QTest::addColumn<Week> in
// groupLines_data needs.
Q_DECLARE_METATYPE(Week)

namespace {

// Monday is index 0, as the groupLines rows show: indexes 5 and 6 print as суббота and
// воскресенье, so indexes 1 and 3 here are Tuesday and Thursday.
const Week TuesdayThursday { false, true, false, true, false, false, false };

// Only the family name is set; every other field keeps the Staffer defaults, which the tests
// expect to print as " Иван Петрович, 09.04.1975" and "Высшее профессиональное".
Staffer person(const QString &family)
{
    Staffer s;
    s.family = family;
    return s;
}

// The filled application of the choice, read back; the test fails when it
// cannot be made.
FilledApplication filled(
    RegistrationFixture &f, const Choice &c, const QString &name = QStringLiteral("out.rtf"))
{
    FilledApplication out;
    QString error;
    // The fixed RegistrationFixture::Today is passed so that dates and years of experience in the
    // text do not depend on the day the tests run.
    auto doc = GroupRegistration::application(f.db(), c, RegistrationFixture::Today, &error);
    // On failure out stays empty, so the caller's row and text checks fail instead of the run
    // stopping here; qWarning only says why.
    if (!doc) {
        qWarning("no application: %s", qPrintable(error));
        return out;
    }
    // The document is written under the given name in the fixture's folder and read back from
    // there; schoolAndLicence uses a second name for its second application.
    if (!out.read(*doc, f.folder.path(name), &error))
        qWarning("application not read back: %s", qPrintable(error));
    return out;
}

// Blanks doubled or standing before punctuation, in any line of the text.
QStringList badBlanks(const QString &text)
{
    // A line with several faults is appended once per fault, so the list can hold duplicates; the
    // tests only compare it with an empty list.
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n')))
        for (const char *bad : { "  ", " ,", " .", " ;", " :", " )" })
            if (line.contains(QLatin1String(bad)))
                out << line;
    return out;
}

} // namespace

class TestGroupRegistration : public QObject
{
    Q_OBJECT
private slots:
    void experience_data();
    void experience();
    void templateHoldsItsMarkers();
    void instructorRows_data();
    void instructorRows();
    void teacherRows_data();
    void teacherRows();
    void furtherTraining_data();
    void furtherTraining();
    void instructorDetails_data();
    void instructorDetails();
    void groupLines_data();
    void groupLines();
    void schoolAndLicence();
    void staffChosenByKey();
    void vanishedStaffRefused_data();
    void vanishedStaffRefused();
    void offeredSubjects();
    void missingTemplateReported();
    void demoSchoolApplication();
};

// Expected experience text for a licence date: whole years before Today, and "-" when there is no
// full year, no date, or a date after Today.
void TestGroupRegistration::experience_data()
{
    QTest::addColumn<QDate>("since");
    QTest::addColumn<QString>("years");
    const QDate t = RegistrationFixture::Today;
    QTest::newRow("10 years and 2 days") << t.addYears(-10).addDays(-2) << "10";
    QTest::newRow("200 days") << t.addDays(-200) << "-";
    QTest::newRow("no date") << QDate() << "-";
    // 365 days back still gives "-", while 366 gives "1": a year counts only once it has fully
    // passed.
    QTest::newRow("365 days is not a year") << t.addDays(-365) << "-";
    QTest::newRow("366 days") << t.addDays(-366) << "1";
    // One day short of 20 years gives 19, so the count is truncated to whole years, not rounded.
    QTest::newRow("a day short of 20 years") << t.addYears(-20).addDays(1) << "19";
    QTest::newRow("35 years") << t.addYears(-35) << "35";
    QTest::newRow("in the future") << t.addDays(40) << "-";
}

void TestGroupRegistration::experience()
{
    QFETCH(QDate, since);
    QFETCH(QString, years);
    // The value compared is the printed text, so "-" stands both for less than a year and for no
    // date.
    QCOMPARE(GroupRegistration::experience(since, RegistrationFixture::Today), years);
}

void TestGroupRegistration::templateHoldsItsMarkers()
{
    // The marker map below must match exactly, so a missing marker, an extra marker or a wrong
    // count fails the test. Single markers must appear once. Teacher and instructor markers must
    // appear once per slot of their table.
    Markers expected;
    for (const char *once : { "#gruppa#", "#gruppa_vid#", "#date1#", "#month1#", "#year1#", "#date2#",
             "#month2#", "#year2#", "#дни#", "#time1#", "#time4#", "#category#", "#lic_number#", "#date_lic#",
             "#month_lic#", "#year_lic#", "#кем_лицензия#", "#срок_лицензии#", "#назв_организации#",
             "#address#", "#tel#", "#www#" })
        expected.insert(QString::fromUtf8(once), 1);
    for (const char *teacher : { "#обр_препод#", "#спец_препод#", "#квал_пр_дата#", "#квал_пр_оу#",
             "#квал_пр_квал#", "#ФИО_препод#", "#преп_др#" })
        expected.insert(QString::fromUtf8(teacher), GroupRegistration::TeacherSlots);
    // "#предмет#" is counted twice, not once per teacher slot.
    expected.insert(QStringLiteral("#предмет#"), 2);
    for (const char *instructor : { "#ФИО_мастер#", "#мастер_др#", "#обр_мастер#", "#стаж#", "#категории#",
             "#номер_ву#", "#квал_мас_дата#", "#квал_мас_оу#", "#квал_мас_квал#" })
        expected.insert(QString::fromUtf8(instructor), GroupRegistration::InstructorSlots);

    // listFile reports each marker with its count; putting the list into a map makes the
    // comparison ignore its order.
    QList<TemplateMarkers::Count> list;
    QString error;
    QVERIFY2(
        TemplateMarkers::listFile(RegistrationFixture::sourceTemplate(), &list, &error), qPrintable(error));
    Markers found;
    for (const auto &c : list)
        found.insert(c.marker, c.count);
    QCOMPARE(found, expected);

    // Each teacher and each instructor is a row of its own table, so that
    // a place left empty goes with its row.
    QFile f(RegistrationFixture::sourceTemplate());
    QVERIFY(f.open(QIODevice::ReadOnly));
    RtfDocument doc;
    QVERIFY(doc.read(f.readAll()));
    // Table 0 holds the teachers and table 1 the instructors, each with one heading row plus one
    // row per slot.
    QCOMPARE(int(doc.tables().size()), 2);
    QCOMPARE(int(doc.tables()[0].rows.size()), 1 + GroupRegistration::TeacherSlots);
    QCOMPARE(int(doc.tables()[1].rows.size()), 1 + GroupRegistration::InstructorSlots);
}

void TestGroupRegistration::instructorRows_data()
{
    QTest::addColumn<QList<int>>("lists"); // lists (0-based) holding an instructor, in list order
    QTest::newRow("instructors 1 and 2 only") << QList<int> { 0, 1 };
    QTest::newRow("none") << QList<int> {};
    // The indexes run up to 9, so this row relies on the choice holding at least ten instructor
    // slots.
    QTest::newRow("all ten") << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    // A list left empty in the middle must not leave an empty row: the table below has only as
    // many rows as chosen instructors.
    QTest::newRow("1 and 3, 2 left empty") << QList<int> { 0, 2 };
    QTest::newRow("the last list only") << QList<int> { 9 };
}

void TestGroupRegistration::instructorRows()
{
    QFETCH(QList<int>, lists);
    RegistrationFixture f;
    QVERIFY(f.isValid());
    const QStringList families { "Алексеев", "Борисов", "Воронин", "Горелов", "Данилов", "Ершов", "Жуков",
        "Зайцев", "Ильин", "Кузнецов" };
    QList<qint64> keys;
    // All ten instructors exist in the database; only those whose list index appears in lists are
    // put into the choice.
    for (const QString &family : families)
        keys << f.addInstructor(person(family));
    Choice c;
    c.groupId = f.addGroup(QStringLiteral("7-В"), TuesdayThursday);
    for (int list : lists)
        c.instructors[size_t(list)] = keys.at(list);

    const FilledApplication app = filled(f, c);
    const QList<QStringList> rows = app.rows(1);
    // Rows come out in list order without gaps, so for {0, 2} the second row is Воронин, the
    // instructor of list 2.
    QCOMPARE(rows.size(), lists.size());
    for (int i = 0; i < lists.size(); ++i)
        QCOMPARE(rows.at(i).at(0), families.at(lists.at(i)) + QStringLiteral(" Иван Петрович, 09.04.1975"));
    // Instructors that are in the database but were not chosen must appear nowhere in the text.
    for (int i = 0; i < families.size(); ++i)
        QCOMPARE(app.text.contains(families.at(i)), lists.contains(i));
    // No teacher was chosen: the teacher table keeps its heading only.
    QCOMPARE(app.rows(0).size(), 0);
    // No template marker may be left over after filling.
    QCOMPARE(app.leftovers(), QStringList());
    QCOMPARE(badBlanks(app.text), QStringList());
}

void TestGroupRegistration::teacherRows_data()
{
    QTest::addColumn<QList<int>>("places"); // 0 first, 1 second, 2 first aid
    QTest::newRow("all three") << QList<int> { 0, 1, 2 };
    QTest::newRow("none") << QList<int> {};
    QTest::newRow("first aid only") << QList<int> { 2 };
    QTest::newRow("second only") << QList<int> { 1 };
    // Rows come out in place order with the second place skipped, so row 1 carries the first aid
    // subject.
    QTest::newRow("first and first aid") << QList<int> { 0, 2 };
}

void TestGroupRegistration::teacherRows()
{
    QFETCH(QList<int>, places);
    RegistrationFixture f;
    QVERIFY(f.isValid());
    const QStringList families { "Соколова", "Лебедев", "Морозова" };
    Choice c;
    c.groupId = f.addGroup(QStringLiteral("8-В"), TuesdayThursday);
    // The subject strings end with a blank, as the screen builds them; the cell is expected to
    // hold the same string, blank included.
    c.subjects1 = QStringLiteral("«Основы законодательства в сфере дорожного движения» ");
    c.subjects2 = QStringLiteral(
        "«Психофизиологические основы деятельности водителя», «Основы управления транспортными средствами» ");
    // The first aid place has no subject choice of its own; its cell is expected to hold this
    // fixed text.
    const QStringList subjects { c.subjects1, c.subjects2,
        QStringLiteral("«Первая помощь при дорожно-транспортном происшествии»") };
    // Each place value is an index into both c.teachers and families, so place 2 always gets
    // Морозова.
    for (int slot : places)
        c.teachers[size_t(slot)] = f.addTeacher(person(families.at(slot)));

    const FilledApplication app = filled(f, c);
    const QList<QStringList> rows = app.rows(0);
    QCOMPARE(rows.size(), places.size());
    for (int i = 0; i < places.size(); ++i) {
        QCOMPARE(rows.at(i).at(0), families.at(places.at(i)) + QStringLiteral(" Иван Петрович, 09.04.1975"));
        QCOMPARE(rows.at(i).at(1), subjects.at(places.at(i)));
        // Education and specialty share one cell, separated by a line break.
        QCOMPARE(rows.at(i).at(2), QStringLiteral("Высшее профессиональное\nИнженер-механик"));
    }
    // The first aid subject appears only when a first aid teacher is chosen.
    QCOMPARE(app.text.contains(QStringLiteral("Первая помощь")), places.contains(2));
    QCOMPARE(app.rows(1).size(), 0);
    QCOMPARE(app.leftovers(), QStringList());
}

void TestGroupRegistration::furtherTraining_data()
{
    QTest::addColumn<bool>("training");
    QTest::addColumn<QString>("org");
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("cell");
    // The cell holds the date, the organisation and the programme in brackets. An empty
    // organisation drops it together with its comma. An empty programme drops the brackets but
    // keeps the trailing blank. No training gives "-".
    QTest::newRow("trained") << true << "АНО ДПО «Учебный центр»"
                             << "Педагогические основы"
                             << "12.03.2025, АНО ДПО «Учебный центр» (Педагогические основы)";
    QTest::newRow("no further training") << false << "АНО ДПО «Учебный центр»"
                                         << "Педагогические основы"
                                         << "-";
    QTest::newRow("trained, organisation unknown") << true << ""
                                                   << "Педагогические основы"
                                                   << "12.03.2025 (Педагогические основы)";
    QTest::newRow("trained, programme unknown") << true << "АНО ДПО «Учебный центр»"
                                                << ""
                                                << "12.03.2025, АНО ДПО «Учебный центр» ";
}

// The same rule for a teacher and an instructor, each in a filled row
// between two rows of trained colleagues.
void TestGroupRegistration::furtherTraining()
{
    QFETCH(bool, training);
    QFETCH(QString, org);
    QFETCH(QString, programme);
    QFETCH(QString, cell);
    RegistrationFixture f;
    QVERIFY(f.isValid());
    // s is the staff member under test. other keeps the default training details and changes only
    // its programme, which gives otherCell.
    Staffer s = person(QStringLiteral("Павлов"));
    s.training = training;
    s.trainOrg = org;
    s.trainNumber = programme;
    Staffer other = person(QStringLiteral("Романов"));
    other.trainNumber = QStringLiteral("Программа");
    const QString otherCell = QStringLiteral("12.03.2025, АНО ДПО «Учебный центр» (Программа)");
    Choice c;
    c.groupId = f.addGroup(QStringLiteral("9-В"), TuesdayThursday);
    // The same Staffer is added as three separate teachers, so the middle row sits between two
    // rows whose cells differ from it.
    c.teachers = { f.addTeacher(other), f.addTeacher(s), f.addTeacher(other) };
    c.instructors[0] = f.addInstructor(other);
    c.instructors[1] = f.addInstructor(s);
    c.instructors[2] = f.addInstructor(other);

    const FilledApplication app = filled(f, c);
    const QList<QStringList> teachers = app.rows(0);
    const QList<QStringList> instructors = app.rows(1);
    QCOMPARE(teachers.size(), 3);
    QCOMPARE(instructors.size(), 3);
    // The further-training cell is column 3 in a teacher row and column 5 in an instructor row.
    QCOMPARE(teachers.at(1).at(3), cell);
    QCOMPARE(instructors.at(1).at(5), cell);
    for (int row : { 0, 2 }) {
        QCOMPARE(teachers.at(row).at(3), otherCell);
        QCOMPARE(instructors.at(row).at(5), otherCell);
    }
    QCOMPARE(app.leftovers(), QStringList());
}

void TestGroupRegistration::instructorDetails_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QDate>("since");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<QStringList>("cells"); // name, education, licence, categories, years
    const QDate t = RegistrationFixture::Today;
    // The trailing separator of "B; C; " is dropped in the categories cell, and the licence cell
    // reads number, comma, issue date.
    QTest::newRow("licensed 10 years and 2 days")
        << QDate(1980, 2, 29) << "B; C; " << t.addYears(-10).addDays(-2) << "69 16 123456"
        << QStringList { "Титов Иван Петрович, 29.02.1980", "Высшее профессиональное",
               "69 16 123456, " + t.addYears(-10).addDays(-2).toString("dd.MM.yyyy"), "B; C", "10" };
    QTest::newRow("licensed 200 days ago")
        << QDate(1980, 2, 29) << "B" << t.addDays(-200) << "69 16 000001"
        << QStringList { "Титов Иван Петрович, 29.02.1980", "Высшее профессиональное",
               "69 16 000001, " + t.addDays(-200).toString("dd.MM.yyyy"), "B", "-" };
    // Without a birth date the name cell has no comma, and an empty licence, empty categories and
    // missing years each print "-".
    QTest::newRow("no licence data") << QDate() << "" << QDate() << ""
                                     << QStringList { "Титов Иван Петрович", "Высшее профессиональное", "-",
                                            "-", "-" };
    // A licence date without a number prints the date alone; the expected "16" rests on the fixed
    // RegistrationFixture::Today.
    QTest::newRow("date without number") << QDate(1990, 1, 1) << "A; B; " << QDate(2010, 5, 20) << ""
                                         << QStringList { "Титов Иван Петрович, 01.01.1990",
                                                "Высшее профессиональное", "20.05.2010", "A; B", "16" };
}

void TestGroupRegistration::instructorDetails()
{
    QFETCH(QDate, birth);
    QFETCH(QString, categories);
    QFETCH(QDate, since);
    QFETCH(QString, licence);
    QFETCH(QStringList, cells);
    RegistrationFixture f;
    QVERIFY(f.isValid());
    Staffer s = person(QStringLiteral("Титов"));
    // tcDate is the licence date that feeds the years cell, and vodUd is the licence number, as
    // the data columns map them.
    s.birth = birth;
    s.categories = categories;
    s.tcDate = since;
    s.vodUd = licence;
    Choice c;
    c.groupId = f.addGroup(QStringLiteral("10-В"), TuesdayThursday);
    c.instructors[0] = f.addInstructor(s);
    const FilledApplication app = filled(f, c);
    const QList<QStringList> rows = app.rows(1);
    QCOMPARE(rows.size(), 1);
    // Only the first five cells are compared; the sixth is further training, which furtherTraining
    // checks.
    QCOMPARE(rows.at(0).mid(0, 5), cells);
    QCOMPARE(app.leftovers(), QStringList());
    QCOMPARE(badBlanks(app.text), QStringList());
}

void TestGroupRegistration::groupLines_data()
{
    QTest::addColumn<Week>("days");
    QTest::addColumn<QTime>("secondEnd");
    QTest::addColumn<QString>("daysLine");
    QTest::addColumn<QString>("timeLine");
    QTest::newRow("Tuesday and Thursday")
        << TuesdayThursday << QTime(21, 10) << "дни занятий: вторник, четверг;"
        << "время занятий: с 18:00 до 21:10.";
    QTest::newRow("Monday to Friday") << Week { true, true, true, true, true, false, false } << QTime(21, 10)
                                      << "дни занятий: понедельник, вторник, среда, четверг, пятница;"
                                      << "время занятий: с 18:00 до 21:10.";
    QTest::newRow("weekend") << Week { false, false, false, false, false, true, true } << QTime(21, 10)
                             << "дни занятий: суббота, воскресенье;"
                             << "время занятий: с 18:00 до 21:10.";
    // An invalid second end means a single class, so the time line ends at the first class's end,
    // 19:30.
    QTest::newRow("one class a day: ends with the first")
        << Week { false, false, true, false, false, false, false } << QTime() << "дни занятий: среда;"
        << "время занятий: с 18:00 до 19:30.";
}

void TestGroupRegistration::groupLines()
{
    QFETCH(Week, days);
    QFETCH(QTime, secondEnd);
    QFETCH(QString, daysLine);
    QFETCH(QString, timeLine);
    RegistrationFixture f;
    QVERIFY(f.isValid());
    Choice c;
    // The second class start 19:40 is passed only when its end is valid; otherwise both are left
    // invalid.
    c.groupId = f.addGroup(QStringLiteral("11-В"), days, QTime(18, 0), QTime(19, 30),
        secondEnd.isValid() ? QTime(19, 40) : QTime(), secondEnd);
    const FilledApplication app = filled(f, c);
    const QStringList lines = app.text.split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(daysLine), qPrintable(app.text));
    QVERIFY2(lines.contains(timeLine), qPrintable(app.text));
    // These lines are the same for every row, whatever the days and times.
    QVERIFY(lines.contains(QStringLiteral("вид обучения: подготовка;")));
    QVERIFY(lines.contains(
        QStringLiteral("программа обучения (категория, подкатегория транспортных средств): Категория «B»;")));
    QVERIFY(lines.contains(QStringLiteral("срок обучения: с «12» января 2026 г. по «30» апреля 2026 г.;")));
    // The group number sits inside a longer line, so it is looked for in the whole text.
    QVERIFY(app.text.contains(QStringLiteral("учебную группу № 11-В,")));
    QCOMPARE(app.leftovers(), QStringList());
    QCOMPARE(badBlanks(app.text), QStringList());
}

void TestGroupRegistration::schoolAndLicence()
{
    RegistrationFixture f;
    QVERIFY(f.isValid());
    Choice c;
    c.groupId = f.addGroup(QStringLiteral("12-В"), TuesdayThursday);
    FilledApplication app = filled(f, c);
    const QStringList lines = app.text.split(QLatin1Char('\n'));
    // The school's name, address, phone and site must each form a whole line of the text.
    QVERIFY2(lines.contains(QStringLiteral(
                 "от Частное учреждение дополнительного профессионального образования «Автошкола «Вираж»")),
        qPrintable(app.text));
    QVERIFY(lines.contains(QStringLiteral("Юридический адрес: 170100, г. Тверь, ул. Советская, д. 12")));
    QVERIFY(lines.contains(QStringLiteral("Телефон: 8 (4822) 35-17-40")));
    QVERIFY(lines.contains(QStringLiteral("Сайт в сети «Интернет»: www.virazh-tver.ru")));
    // The licence sentence is matched as a substring of the whole text, not as a whole line.
    QVERIFY2(
        app.text.contains(QStringLiteral("лицензии на осуществление образовательной деятельности № 6912 от "
                                         "«05» марта 2019 г.; орган, выдавший лицензию: Министерство "
                                         "образования Тверской области; срок действия лицензии: бессрочно.")),
        qPrintable(app.text));

    // A name without quotes of its own gets both.
    QVERIFY(f.exec(QStringLiteral("UPDATE SCHOOL SET school_name = ? WHERE school_id = 1"),
        { QStringLiteral("Вираж") }));
    // The second application is written under its own name so it does not overwrite the first
    // output.
    app = filled(f, c, QStringLiteral("plain.rtf"));
    QVERIFY(app.text.split(QLatin1Char('\n'))
                .contains(QStringLiteral(
                    "от Частное учреждение дополнительного профессионального образования «Вираж»")));
}

// Namesakes: the one chosen is printed, never the first of that surname.
void TestGroupRegistration::staffChosenByKey()
{
    RegistrationFixture f;
    QVERIFY(f.isValid());
    Staffer first = person(QStringLiteral("Иванов"));
    first.education = QStringLiteral("Среднее профессиональное");
    first.birth = QDate(1960, 1, 1);
    Staffer second = person(QStringLiteral("Иванов"));
    second.name = QStringLiteral("Олег");
    second.education = QStringLiteral("Высшее профессиональное");
    second.birth = QDate(1985, 7, 15);
    // The first namesake gets the lower key, while the choice holds the second key. Finding staff
    // by surname would therefore print the wrong person.
    f.addTeacher(first);
    const qint64 teacher = f.addTeacher(second);
    f.addInstructor(first);
    const qint64 instructor = f.addInstructor(second);
    Choice c;
    c.groupId = f.addGroup(QStringLiteral("13-В"), TuesdayThursday);
    c.teachers[0] = teacher;
    c.instructors[0] = instructor;
    const FilledApplication app = filled(f, c);
    QCOMPARE(app.rows(0).size(), 1);
    QCOMPARE(app.rows(0).at(0).at(0), QStringLiteral("Иванов Олег Петрович, 15.07.1985"));
    QCOMPARE(app.rows(1).at(0).at(0), QStringLiteral("Иванов Олег Петрович, 15.07.1985"));
    QCOMPARE(app.rows(1).at(0).at(1), QStringLiteral("Высшее профессиональное"));
    // 1960 occurs only in the first namesake's birth date, so its absence shows nothing of that
    // person reached the text.
    QVERIFY(!app.text.contains(QStringLiteral("1960")));
}

void TestGroupRegistration::vanishedStaffRefused_data()
{
    QTest::addColumn<bool>("teacher");
    QTest::addColumn<QString>("message");
    QTest::newRow("teacher") << true
                             << "Преподаватель не найден: возможно, его удалили на другом рабочем месте.";
    QTest::newRow("instructor") << false
                                << "Автоинструктор не найден: возможно, его удалили на другом рабочем месте.";
}

void TestGroupRegistration::vanishedStaffRefused()
{
    QFETCH(bool, teacher);
    QFETCH(QString, message);
    RegistrationFixture f;
    QVERIFY(f.isValid());
    Choice c;
    c.groupId = f.addGroup(QStringLiteral("14-В"), TuesdayThursday);
    // The staff member goes into a slot other than the first (teacher place 2, instructor list 4),
    // so the lookup is not checked only for the first slot.
    const qint64 id = teacher ? f.addTeacher(person(QStringLiteral("Орлов")))
                              : f.addInstructor(person(QStringLiteral("Орлов")));
    (teacher ? c.teachers[2] : c.instructors[4]) = id;
    // Before the delete the same choice yields a document, so the failure afterwards comes from
    // the deleted row alone.
    QVERIFY(GroupRegistration::application(f.db(), c, RegistrationFixture::Today));
    QVERIFY(f.exec(teacher ? QStringLiteral("DELETE FROM prepod WHERE prepod_id = ?")
                           : QStringLiteral("DELETE FROM Instruktor WHERE Instruktor_id = ?"),
        { id }));
    QString error;
    QVERIFY(!GroupRegistration::application(f.db(), c, RegistrationFixture::Today, &error));
    QCOMPARE(error, message);

    // The test takes 9999 as a key with no group; it must fail with its own message.
    c.groupId = 9999;
    QVERIFY(!GroupRegistration::application(f.db(), c, RegistrationFixture::Today, &error));
    QVERIFY(error.contains(QStringLiteral("Группа не найдена")));
}

void TestGroupRegistration::offeredSubjects()
{
    RegistrationFixture f;
    QVERIFY(f.isValid());
    const int group = f.addGroup(QStringLiteral("15-В"), TuesdayThursday);
    QString error;
    const auto offered = GroupRegistration::offeredSubjects(f.db(), group, &error);
    QVERIFY2(offered, qPrintable(error));
    // Plan 2 is loaded for comparison; the offered list must be shorter, since some plan subjects
    // are left out.
    const auto plan = TrainingPlan::load(f.db(), 2);
    QVERIFY(plan && plan->size() > offered->size());
    QVERIFY(offered->contains(QStringLiteral("Основы законодательства в сфере дорожного движения")));
    // In plan order, without first aid, the examination and single-gearbox driving.
    int at = 0;
    for (const QString &s : *offered) {
        // at only moves forward, so finding each offered subject at or after the previous one
        // proves the offered list keeps plan order.
        while (at < plan->size() && plan->at(at).subject != s)
            ++at;
        QVERIFY2(at < plan->size(), qPrintable(s));
        QVERIFY(!s.contains(QStringLiteral("помощь")) && !s.contains(QStringLiteral("валификац")));
        // A subject naming one gearbox kind must also name the other, so subjects for a single
        // gearbox are never offered.
        QCOMPARE(s.contains(QStringLiteral("еханичес")), s.contains(QStringLiteral("автоматич")));
    }
    // First aid must be in the plan; otherwise its absence from the offered list would prove
    // nothing.
    bool firstAidInPlan = false;
    for (const TrainingPlan::Row &r : *plan)
        firstAidInPlan = firstAidInPlan || r.subject.contains(QStringLiteral("помощь"));
    QVERIFY(firstAidInPlan);
    // An unknown group gives no list at all, not an empty one.
    QVERIFY(!GroupRegistration::offeredSubjects(f.db(), 9999));
}

void TestGroupRegistration::missingTemplateReported()
{
    // The fixture is built with false, and the test expects the template to be absent.
    RegistrationFixture f(false);
    QVERIFY(f.isValid());
    Choice c;
    c.groupId = f.addGroup(QStringLiteral("16-В"), TuesdayThursday);
    auto doc = GroupRegistration::application(f.db(), c, RegistrationFixture::Today);
    // The document is still made; the absent template shows only when show() runs, which returns
    // an empty string, puts up one message box and opens no file.
    QVERIFY(doc);
    QCOMPARE(doc->show(), QString());
    QCOMPARE(f.prompter.boxes.size(), 1);
    QCOMPARE(f.prompter.boxes.at(0).text, QStringLiteral("Файл шаблона не найден!"));
    QCOMPARE(f.prompter.boxes.at(0).caption, QStringLiteral("Внимание!"));
    QVERIFY(f.prompter.opened.isEmpty());
}

// Every group of the demonstration school with its whole staff gives an
// application without a marker left.
void TestGroupRegistration::demoSchoolApplication()
{
    RegistrationFixture f;
    QVERIFY(f.isValid());
    DemoGenerator::Options o;
    // A fixed seed and the fixed Today are passed so that the generated school can be repeated.
    o.seed = 2112;
    o.today = RegistrationFixture::Today;
    o.trainees = 60;
    QSqlDatabase db = f.db();
    QString error;
    QVERIFY2(DemoGenerator::generate(db, o, &error), qPrintable(error));
    const auto teachers = GroupRegistration::teachers(db);
    const auto instructors = GroupRegistration::instructors(db);
    // At least three teachers are needed to fill all three teacher places below.
    QVERIFY(teachers && teachers->size() >= 3);
    QVERIFY(instructors && !instructors->isEmpty());
    // The group with the lowest key among those not archived (gruppa_arhive = 0) is used.
    const qint64 group
        = f.value(QStringLiteral("SELECT MIN(gruppa_id) FROM gruppa WHERE gruppa_arhive = 0")).toLongLong();
    QVERIFY(group > 0);
    Choice c;
    c.groupId = int(group);
    for (int i = 0; i < 3; ++i)
        c.teachers[size_t(i)] = teachers->at(i).id;
    const auto subjects = GroupRegistration::offeredSubjects(db, c.groupId);
    QVERIFY(subjects && subjects->size() >= 2);
    c.subjects1 = QStringLiteral("«%1» ").arg(subjects->at(0));
    c.subjects2 = QStringLiteral("«%1» ").arg(subjects->at(1));
    // Instructors fill the lists from the first, up to the number of slots.
    for (int i = 0; i < instructors->size() && i < GroupRegistration::InstructorSlots; ++i)
        c.instructors[size_t(i)] = instructors->at(i).id;
    const FilledApplication app = filled(f, c);
    QCOMPARE(app.leftovers(), QStringList());
    QCOMPARE(app.rows(0).size(), 3);
    // The expected row count is the smaller of the instructor count and InstructorSlots, so
    // instructors beyond the slots are left out.
    QCOMPARE(app.rows(1).size(), std::min(int(instructors->size()), GroupRegistration::InstructorSlots));
    for (const QStringList &row : app.rows(1)) {
        QVERIFY(row.at(4) != QLatin1String("-")); // every demo instructor has years of driving
        // Column 5, further training, must also be filled for every demo instructor.
        QVERIFY(row.at(5) != QLatin1String("-"));
    }
    QCOMPARE(badBlanks(app.text), QStringList());
}

// Builds the test program's main, which runs the private slots of the class.
QTEST_MAIN(TestGroupRegistration)
#include "tst_group_registration.moc"
