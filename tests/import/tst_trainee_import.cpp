/*
 * Checks the trainee import end to end: reading a sheet file in any supported format into numbered
 * rows, parsing date text, finding the faults in a row, dropping faulty rows, and writing the kept
 * rows into a group of the main database. Rows flow from readRows through TI::check, whose kept
 * rows feed TI::transfer, whose Outcome in turn feeds TI::report. Each database test builds its
 * own ImportFixture, adds a group, and compares table counts taken before and after the transfer.
 * Date and age checks are judged against the fixed Today, so results do not depend on the clock.
 */
#include "MainDbFixture.h"

#include "documents/sheet/SheetFile.h"
#include "import/TraineeImport.h"

#include <QTest>

namespace TI = TraineeImport;

namespace {

// Fixed reference day handed to check and faultsOf, so age limits are stable: 16.06.2024 is one
// day after it and counts as born tomorrow, while 14.06.1924 is a hundred years and a day before
// it and counts as over a hundred.
const QDate Today(2024, 6, 15);

// IMPORT_FIXTURES must expand to a string literal, since it is joined to "/" at compile time
// before the name is appended.
QString fixture(const QString &name) { return QStringLiteral(IMPORT_FIXTURES "/") + name; }

// A failed read logs its error and yields no rows, so the calling test fails on a row count
// instead of using an unread table.
QList<TI::Row> readRows(const QString &name)
{
    const SheetRead read = readSheetFile(fixture(name));
    if (!read.ok)
        qWarning("%s", qPrintable(read.error));
    return read.ok ? TI::rowsOf(read.table) : QList<TI::Row>();
}

// Builds a row by hand from its sheet line number and its cells, for tests that need no file; the
// line number is what skipped rows and reports cite.
TI::Row row(int line, const QStringList &cells) { return {line, cells}; }

// Main database fixture plus the two helpers the transfer tests need: a fresh target group and a
// count of the trainees in it.
struct ImportFixture : MainDbFixture
{
    // Inserts a new group and returns its id; each call adds another group with the same number,
    // which duplicatesAreSkipped uses for its second group. The end date set here reappears as the
    // plan end date of an imported trainee.
    int group()
    {
        return int(insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, gruppa_end_date, gruppa_arhive)"
                                         " VALUES ('7-А', ?, 0)"),
                          {QDate(2024, 9, 30)}));
    }
    int traineesOf(int g) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM student WHERE gruppa_id = ?"), {g}).toInt();
    }
};

} // namespace

// QtTest runs the private slots in declaration order; a slot ending in _data supplies the data
// rows for the slot of the same name without the suffix.
class TestTraineeImport : public QObject
{
    Q_OBJECT

private slots:
    void formatsReadToTheSameRows_data();
    void formatsReadToTheSameRows();
    void checkKeepsSevenOfTen();
    void sampleWorkbookShowsTheLayout();
    void parseDate_data();
    void parseDate();
    void faults_data();
    void faults();
    void transferWritesTraineesWithPlans();
    void duplicatesAreSkipped();
    void failureMidImportLeavesNothing();
    void missingGroupWritesNothing();
};

// The plain csv, read inside the test, is the reference; these rows name the other files that must
// read to the same rows.
void TestTraineeImport::formatsReadToTheSameRows_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "trainees.xlsx";
    QTest::newRow("xls") << "trainees.xls";
    QTest::newRow("csv cp1251 commas") << "trainees_cp1251.csv";
}

// Dates come out as the dd.MM.yyyy text whether the workbook stored them as
// dates (xlsx, xls) or as text (csv); the impossible 31.02.2000 stays text.
void TestTraineeImport::formatsReadToTheSameRows()
{
    QFETCH(QString, file);
    // The reference is checked first so that a broken csv cannot make every format agree on a
    // wrong result: ten rows, the first holding surname, name, patronymic and birth date in that
    // order.
    const QList<TI::Row> reference = readRows(QStringLiteral("trainees.csv"));
    QCOMPARE(reference.size(), 10);
    QCOMPARE(reference.at(0).cells.mid(0, 4), (QStringList{"Абрамов", "Илья", "Петрович", "05.01.2001"}));
    const QList<TI::Row> rows = readRows(file);
    QCOMPARE(rows.size(), reference.size());
    // Rows must match one for one, sheet line numbers included; only the first KnownColumns cells
    // are compared, so extra trailing columns a format may carry do not count.
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).line, reference.at(i).line);
        for (int c = 0; c < TI::KnownColumns; ++c)
            QCOMPARE(rows.at(i).cell(c), reference.at(i).cell(c));
    }
}

// Ten rows, two without a patronymic and one born on 31.02.2000: seven stay.
void TestTraineeImport::checkKeepsSevenOfTen()
{
    // check splits the rows into those kept and those rejected, each rejected entry holding its
    // row and the faults found in it.
    const TI::Checked c = TI::check(readRows(QStringLiteral("trainees.csv")), Today);
    QCOMPARE(c.rows.size(), 7);
    QCOMPARE(c.removed.size(), 3);
    // The message is built from the count alone.
    QCOMPARE(TI::removedMessage(int(c.removed.size())), QStringLiteral("Удалено 3 не корректных значений."));
    QList<int> lines;
    QList<int> columns;
    // Each rejected row here has exactly one fault; collecting lines and columns in order shows
    // the rejections come out in file order.
    for (const TI::Rejected &r : c.removed) {
        lines << r.row.line;
        QCOMPARE(r.faults.size(), 1);
        columns << r.faults.first().column;
    }
    QCOMPARE(lines, (QList<int>{4, 5, 7}));
    QCOMPARE(columns, (QList<int>{TI::Otchestvo, TI::Birthday, TI::Otchestvo}));
    QCOMPARE(c.rows.first().cell(TI::Family), QStringLiteral("Абрамов")); // the first row is checked like all
}

// The delivered sample: the twelve headers, and an example row that the
// check keeps as it is, so that it shows a valid row.
void TestTraineeImport::sampleWorkbookShowsTheLayout()
{
    // The template lives three folders above the fixture folder; the header row of its table must
    // equal TI::headers().
    const SheetRead read = readSheetFile(QStringLiteral(IMPORT_FIXTURES "/../../../templates/doc/шаблон импорта.xlsx"));
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.table.rowTexts(0), TI::headers());
    // Only one row comes back although the table also holds the header row, so rowsOf leaves the
    // header out.
    const QList<TI::Row> rows = TI::rowsOf(read.table);
    QCOMPARE(rows.size(), 1);
    const TI::Checked c = TI::check(rows, Today);
    QCOMPARE(c.removed.size(), 0);
    QCOMPARE(c.rows.size(), 1);
    const TI::Row &example = c.rows.first();
    QCOMPARE(TI::parseDate(example.cell(TI::Birthday)), QDate(2001, 3, 15));
    QCOMPARE(TI::parseDate(example.cell(TI::DocDate)), QDate(2021, 4, 20));
    QCOMPARE(example.cell(TI::DocSeries), QStringLiteral("4512"));
    // Every known column of the example is filled; a failure names the header of the empty column.
    for (int column = 0; column < TI::KnownColumns; ++column)
        QVERIFY2(!example.cell(column).isEmpty(), qPrintable(TI::headers().at(column)));
}

// Accepted forms: day.month.year with a one- or two-digit day and month and a four-digit year,
// blanks around the text, and ISO year-month-day. Anything else, dates missing from the calendar
// included, must give a null QDate.
void TestTraineeImport::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("dd.MM.yyyy") << "05.01.2001" << QDate(2001, 1, 5);
    QTest::newRow("d.M.yyyy") << "5.1.2001" << QDate(2001, 1, 5);
    QTest::newRow("mixed widths") << "05.1.2001" << QDate(2001, 1, 5);
    QTest::newRow("blanks around") << "  29.02.2000 " << QDate(2000, 2, 29);
    QTest::newRow("iso") << "1995-11-30" << QDate(1995, 11, 30);
    // 2000 is a leap year and 2001 is not, so 29 February parses only for 2000.
    QTest::newRow("29 Feb of a common year") << "29.02.2001" << QDate();
    QTest::newRow("31 February") << "31.02.2000" << QDate();
    QTest::newRow("month 13") << "01.13.2000" << QDate();
    QTest::newRow("day 0") << "00.01.2000" << QDate();
    // Field widths are checked: the year needs exactly four digits and the day at most two.
    QTest::newRow("two-digit year") << "05.01.01" << QDate();
    QTest::newRow("five-digit year") << "05.01.20011" << QDate();
    QTest::newRow("three-digit day") << "005.01.2001" << QDate();
    QTest::newRow("sign in a field") << "+5.01.2001" << QDate();
    QTest::newRow("letters") << "05.янв.2001" << QDate();
    QTest::newRow("trailing dot") << "05.01.2001." << QDate();
    // The ISO form accepts only dashes and a bare date, with no time part.
    QTest::newRow("iso with slashes") << "1995/11/30" << QDate();
    QTest::newRow("iso with a time") << "1995-11-30T00:00" << QDate();
    QTest::newRow("iso month 00") << "1995-00-30" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestTraineeImport::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // A rejected text must yield the default, invalid QDate, which is what the empty expectations
    // compare equal to.
    QCOMPARE(TI::parseDate(text), date);
}

// Each row gives the cells of a trainee row and the columns whose faults are expected, in the
// order faultsOf reports them.
void TestTraineeImport::faults_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<int>>("columns");

    const QStringList good{"Ильин", "Артем", "Денисович", "30.11.1995"};
    QTest::newRow("good") << good << QList<int>{};
    QTest::newRow("short date form") << QStringList{"Ильин", "Артем", "Денисович", "1.2.1995"} << QList<int>{};
    QTest::newRow("iso date") << QStringList{"Ильин", "Артем", "Денисович", "1995-02-01"} << QList<int>{};
    // Every required field is blank, a single space counts as blank, and the four faults come in
    // column order.
    QTest::newRow("all empty") << QStringList{"", " ", "", ""}
                               << QList<int>{TI::Family, TI::Name, TI::Otchestvo, TI::Birthday};
    QTest::newRow("blank name") << QStringList{"Ильин", "  ", "Денисович", "30.11.1995"} << QList<int>{TI::Name};
    QTest::newRow("31 February") << QStringList{"Ильин", "Артем", "Денисович", "31.02.2000"}
                                 << QList<int>{TI::Birthday};
    QTest::newRow("words for a date") << QStringList{"Ильин", "Артем", "Денисович", "давно"}
                                      << QList<int>{TI::Birthday};
    QTest::newRow("born tomorrow") << QStringList{"Ильин", "Артем", "Денисович", "16.06.2024"}
                                   << QList<int>{TI::Birthday};
    QTest::newRow("over a hundred") << QStringList{"Ильин", "Артем", "Денисович", "14.06.1924"}
                                    << QList<int>{TI::Birthday};
    // The extra cells put the issue date at index 8, where this row expects TI::DocDate; the four
    // empty cells before it raise nothing, so those columns may stay empty.
    QTest::newRow("bad issue date") << (good + QStringList{"", "", "", "", "32.01.2015"})
                                    << QList<int>{TI::DocDate};
}

void TestTraineeImport::faults()
{
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, columns);
    QList<int> found;
    for (const TI::Fault &f : TI::faultsOf(row(2, cells), Today)) {
        QVERIFY(!f.reason.isEmpty());
        found << f.column;
    }
    QCOMPARE(found, columns);
}

// The seven kept rows of the xlsx go into a new group: each adds a trainee, a payment plan and a
// payment record, and progress is reported row by row.
void TestTraineeImport::transferWritesTraineesWithPlans()
{
    ImportFixture f;
    QVERIFY(f.isValid());
    const int g = f.group();
    // Counts are taken first so that records already in the pristine database do not matter.
    const int plansBefore = f.count(QStringLiteral("oplata"));
    const int factsBefore = f.count(QStringLiteral("oplata_fact"));
    const TI::Checked c = TI::check(readRows(QStringLiteral("trainees.xlsx")), Today);
    QList<int> progress;
    // The callback gets rows done and the total; the total stays the row count and the last call
    // reports every row done.
    const TI::Outcome o = TI::transfer(f.db(), g, c.rows, [&](int done, int total) {
        QCOMPARE(total, 7);
        progress << done;
    });
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.added, 7);
    QVERIFY(o.skipped.isEmpty());
    QCOMPARE(progress.last(), 7);
    QCOMPARE(f.traineesOf(g), 7);
    QCOMPARE(f.count(QStringLiteral("oplata")), plansBefore + 7);
    QCOMPARE(f.count(QStringLiteral("oplata_fact")), factsBefore + 7);
    // The statements are reused from row to row: each trainee still has a
    // plan of its own with its payment record.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(DISTINCT s.oplata_id) FROM student s"
                                    " JOIN oplata o ON o.oplata_id = s.oplata_id"
                                    " JOIN oplata_fact p ON p.oplata_id = o.oplata_id WHERE s.gruppa_id = ?"),
                     {g})
                 .toInt(),
             7);
    // With nothing skipped the report is only the added count.
    QCOMPARE(TI::report(o), QStringLiteral("Добавлено обучающихся: 7."));

    // One imported trainee joined with its plan and looked up by surname, to check how the sheet
    // cells map onto columns; the dereference assumes the row is found.
    const QVariantMap b = *Sql::row(
        f.db(),
        QStringLiteral("SELECT s.*, o.oplata_money_total, o.oplata_num, o.oplata_end_date FROM student s"
                       " JOIN oplata o ON o.oplata_id = s.oplata_id WHERE s.student_family = :f"),
        {{QStringLiteral("f"), QStringLiteral("Белова")}});
    QCOMPARE(b.value("student_name").toString(), QStringLiteral("Анна"));
    QCOMPARE(Sql::toDate(b.value("student_birthday")), QDate(1999, 12, 31));
    QCOMPARE(b.value("student_doc_type").toString(), QStringLiteral("ПАСПОРТ РФ"));
    QCOMPARE(b.value("student_doc_series").toString(), QStringLiteral("4702"));
    QCOMPARE(b.value("student_doc_number").toString(), QStringLiteral("654321"));
    QCOMPARE(Sql::toDate(b.value("student_doc_date")), QDate(2014, 1, 15));
    // Each medical category is followed by "; ", so one category reads "B; " and two read "B; C;
    // ".
    QCOMPARE(b.value("student_med_cat").toString(), QStringLiteral("B; "));
    QCOMPARE(b.value("student_med_akpp").toInt(), 1);
    QCOMPARE(b.value("student_sex").toInt(), 0);
    QCOMPARE(b.value("student_about").toString(), QStringLiteral("ОУ: МГТУ"));
    // The new plan starts with a zero total, number 1, and the end date of the group made by
    // group().
    QCOMPARE(b.value("oplata_money_total").toInt(), 0);
    QCOMPARE(b.value("oplata_num").toInt(), 1);
    QCOMPARE(Sql::toDate(b.value("oplata_end_date")), QDate(2024, 9, 30));
    // Both reference ids are set to 1 by the import.
    QCOMPARE(b.value("diploma_id").toInt(), 1);
    QCOMPARE(b.value("prichina_zameny_id").toInt(), 1);

    const QVariantMap d = *Sql::row(f.db(), QStringLiteral("SELECT * FROM student WHERE student_family = :f"),
                                    {{QStringLiteral("f"), QStringLiteral("Дмитриев")}});
    QCOMPARE(d.value("student_med_cat").toString(), QStringLiteral("B; C; "));
    QCOMPARE(d.value("student_med_akpp").toInt(), 0);
    QCOMPARE(d.value("student_sex").toInt(), 1);
}

// Four rows against one trainee already in the group and one in another group: two rows are
// skipped and two added.
void TestTraineeImport::duplicatesAreSkipped()
{
    ImportFixture f;
    QVERIFY(f.isValid());
    const int g = f.group();
    const int other = f.group();
    // Already in the group, in other letter case; the same person in another group does not count.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo,"
                                  " student_birthday) VALUES (?, 'АБРАМОВ', 'илья', 'Петрович', ?)"),
                   {g, QDate(2001, 1, 5)}));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo,"
                                  " student_birthday) VALUES (?, 'Жуков', 'Павел', 'Викторович', ?)"),
                   {other, QDate(1985, 2, 14)}));
    const QStringList zhukov{"Жуков", "Павел", "Викторович", "14.02.1985"};
    // Row 2 matches the stored trainee despite letter case; row 3's person exists only in the
    // other group and is added; row 4 differs from row 2 only in birth date and is added; row 5
    // repeats row 3 within the file.
    const QList<TI::Row> rows{row(2, {"Абрамов", "Илья", "Петрович", "05.01.2001"}), row(3, zhukov),
                              row(4, {"Абрамов", "Илья", "Петрович", "06.01.2001"}), row(5, zhukov)};
    // No progress callback is passed here, so transfer works without one.
    const TI::Outcome o = TI::transfer(f.db(), g, rows);
    QVERIFY2(o.ok, qPrintable(o.error));
    QCOMPARE(o.added, 2);
    QCOMPARE(o.skipped.size(), 2);
    QCOMPARE(o.skipped.at(0).line, 2);
    QCOMPARE(o.skipped.at(0).reason, QStringLiteral("обучающийся уже есть в группе"));
    QCOMPARE(o.skipped.at(1).line, 5);
    QCOMPARE(o.skipped.at(1).reason, QStringLiteral("повторяет строку 3"));
    // One trainee was in the group already, plus the two added.
    QCOMPARE(f.traineesOf(g), 3);
    QCOMPARE(TI::report(o), QStringLiteral("Добавлено обучающихся: 2.\nПропущено строк: 2:\n"
                                           "строка 2 — обучающийся уже есть в группе\n"
                                           "строка 5 — повторяет строку 3"));

    // The same file again adds nobody.
    const TI::Outcome again = TI::transfer(f.db(), g, rows);
    QVERIFY(again.ok);
    QCOMPARE(again.added, 0);
    // On the second run rows 2, 3 and 4 are all in the group already and row 5 still repeats row
    // 3.
    QCOMPARE(again.skipped.size(), 4);
}

// The database refuses the sixth trainee: the five before it, their plans
// and payment records are gone too.
void TestTraineeImport::failureMidImportLeavesNothing()
{
    ImportFixture f;
    QVERIFY(f.isValid());
    const int g = f.group();
    // Installs a refusal named refuse of INSERT into student for the sixth kept row's surname,
    // failing with the text disk full.
    QVERIFY(DbTestKit::refuse(f.db(), QStringLiteral("refuse"), QStringLiteral("student"), QStringLiteral("INSERT"),
                              QStringLiteral("disk full"), QStringLiteral("NEW.student_family = 'Ильин'")));
    const int students = f.count(QStringLiteral("student"));
    const int plans = f.count(QStringLiteral("oplata"));
    const int facts = f.count(QStringLiteral("oplata_fact"));
    const TI::Checked c = TI::check(readRows(QStringLiteral("trainees.csv")), Today);
    // Confirms the refused trainee is the sixth kept row, so five rows are written before the
    // failure.
    QCOMPARE(c.rows.at(5).cell(TI::Family), QStringLiteral("Ильин"));
    const TI::Outcome o = TI::transfer(f.db(), g, c.rows);
    QVERIFY(!o.ok);
    QVERIFY2(o.error.contains(QStringLiteral("disk full")), qPrintable(o.error));
    // added reads 0 although five inserts had succeeded, matching the unchanged counts below.
    QCOMPARE(o.added, 0);
    QCOMPARE(f.count(QStringLiteral("student")), students);
    QCOMPARE(f.count(QStringLiteral("oplata")), plans);
    QCOMPARE(f.count(QStringLiteral("oplata_fact")), facts);
    // and the connection is usable afterwards
    QVERIFY(DbTestKit::allow(f.db(), QStringLiteral("refuse"), QStringLiteral("student")));
    // Once the refusal is lifted the same rows import in full into the same group, none of them
    // counted as already present.
    QVERIFY(TI::transfer(f.db(), g, c.rows).ok);
    QCOMPARE(f.traineesOf(g), 7);
}

void TestTraineeImport::missingGroupWritesNothing()
{
    ImportFixture f;
    QVERIFY(f.isValid());
    const int students = f.count(QStringLiteral("student"));
    // The group id is never created by the fixture; transfer refuses with a fixed message and
    // writes no student.
    const TI::Outcome o = TI::transfer(f.db(), 987654, {row(2, {"Ильин", "Артем", "Денисович", "30.11.1995"})});
    QVERIFY(!o.ok);
    QCOMPARE(o.error, QStringLiteral("Учебная группа не найдена."));
    QCOMPARE(f.count(QStringLiteral("student")), students);
}

// A core application without widgets is enough here; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTraineeImport)
#include "tst_trainee_import.moc"
