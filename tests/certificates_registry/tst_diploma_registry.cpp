/*
 * Tests the DiplomaRegistry functions, each against its own fresh RegistryFixture so no rows carry
 * over between tests or data rows. They cover the blank lifecycle (issue, write-off, restore,
 * delete), the parsing and registering of number runs, moving a trainee from one blank to another,
 * and the exact refusal messages. They also check the write-off confirmation question and the type
 * filter of the register list. Most tests end by checking that row 1, where trainees without a
 * blank point, was never written.
 */
#include "RegistryFixture.h"

#include "certificates_registry/DiplomaRegistry.h"
#include "db/Sql.h"

#include <QtTest>

using namespace DiplomaRegistry;

class TestDiplomaRegistry : public QObject
{
    Q_OBJECT
private slots:
    void lifecycle_data();
    void lifecycle();
    void parseRunChecks_data();
    void parseRunChecks();
    void runRefusedNamingRegisteredBlank();
    void runInsertedWhole();
    void changingBlankKeepsResultsAndReleasesOld();
    void blankOfAnotherTraineeRefusedWithItsDate();
    void sameBlankAgainIsAccepted();
    void writeOffQuestionNamesHolder();
    void registerFilterAndRowOne_data();
    void registerFilterAndRowOne();
};

// From a blank on hand and a trainee whose theory result is on a row of his
// own, each step in turn; the last step's outcome and the state after it.
void TestDiplomaRegistry::lifecycle_data()
{
    // Each row is a sequence of step names, replayed in order against one blank and one trainee.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("lastOutcome");
    QTest::addColumn<QString>("type"); // empty: the row is gone
    QTest::addColumn<bool>("linked"); // the trainee holds the blank
    QTest::addColumn<QString>("blankTheory");

    // Outcomes are compared as these words; the mapping is applied after the loop below.
    const QString ok = QStringLiteral("done"), no = QStringLiteral("refused");
    // Issuing copies the trainee's theory result onto the blank and links him to it, so the blank
    // shows "Хорошо". Writing off or restoring leaves the trainee off the blank, and the blank
    // keeps no result.
    QTest::newRow("new → issued") << QStringList { "issue" } << ok << TypeIssued << true << "Хорошо";
    QTest::newRow("issued → written off") << QStringList { "issue", "writeOff" } << ok << TypeWrittenOff << false << "";
    QTest::newRow("written off → restored")
        << QStringList { "issue", "writeOff", "restore" } << ok << TypeNew << false << "";
    QTest::newRow("restored → issued again")
        << QStringList { "issue", "writeOff", "restore", "issue" } << ok << TypeIssued << true << "Хорошо";
    QTest::newRow("new → written off") << QStringList { "writeOff" } << ok << TypeWrittenOff << false << "";
    // Restore only applies to a written-off blank, so a new one is refused and stays new.
    QTest::newRow("new cannot be restored") << QStringList { "restore" } << no << TypeNew << false << "";
    QTest::newRow("written off twice") << QStringList { "writeOff", "writeOff" } << no << TypeWrittenOff << false << "";
    QTest::newRow("written off cannot be issued") << QStringList { "writeOff", "issue" } << no << TypeWrittenOff << false
                                                  << "";
    // deleteNew removes the row, so reading its type yields an empty string, matching the empty
    // expected type.
    QTest::newRow("new deleted") << QStringList { "delete" } << ok << QString() << false << "";
    // The refused delete leaves the issued blank, its link and its copied result as they were.
    QTest::newRow("issued cannot be deleted") << QStringList { "issue", "delete" } << no << TypeIssued << true
                                              << "Хорошо";
}

void TestDiplomaRegistry::lifecycle()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, lastOutcome);
    QFETCH(QString, type);
    QFETCH(bool, linked);
    QFETCH(QString, blankTheory);

    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 group = f.addGroup(QStringLiteral("12-В"));
    const qint64 student = f.addTrainee(group, QStringLiteral("Орлов"));
    // A results row with no series or number, standing for a trainee whose results exist before
    // any blank is issued.
    const qint64 own = f.insert(QStringLiteral("INSERT INTO diploma (exam_theory, diploma_theory_num) VALUES (?, ?)"),
        { QStringLiteral("Хорошо"), 2 });
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET diploma_id = ? WHERE student_id = ?"), { own, student }));
    const qint64 blankId = f.addBlank(QStringLiteral("АВ77"), 1201);

    // Only the final step's outcome is compared; earlier steps in a row are not checked one by
    // one.
    Outcome last = Outcome::Failed;
    QString message;
    for (const QString &step : steps) {
        // Cleared per step, so a Failed outcome reports the message of the step that failed, not
        // an earlier one.
        message.clear();
        if (step == QLatin1String("issue"))
            last = issue(f.db(), { student, QStringLiteral("АВ77"), 1201, QDate(2026, 3, 10), QStringLiteral("Хорошо") },
                &message);
        else if (step == QLatin1String("writeOff"))
            last = writeOff(f.db(), blankId, QStringLiteral("Испорчен при заполнении"), QDate(2026, 3, 11), &message);
        else if (step == QLatin1String("restore"))
            last = restore(f.db(), blankId, &message);
        else if (step == QLatin1String("delete"))
            last = deleteNew(f.db(), blankId, &message);
    }
    // A Failed outcome is turned into its message, so a failing row prints the registry's reason
    // instead of a bare mismatch.
    QCOMPARE(last == Outcome::Done ? QStringLiteral("done") : last == Outcome::Refused ? QStringLiteral("refused")
                                                                                      : message,
        lastOutcome);
    QCOMPARE(f.column(blankId, QStringLiteral("diploma_type")).toString(), type);
    QCOMPARE(f.diplomaOf(student) == blankId, linked);
    QCOMPARE(f.column(blankId, QStringLiteral("exam_theory")).toString(), blankTheory);
    // Whatever happened to the blank, the trainee's result is still his.
    const qint64 now = f.diplomaOf(student);
    QVERIFY(now > 1);
    QCOMPARE(f.column(now, QStringLiteral("exam_theory")).toString(), QStringLiteral("Хорошо"));
    QCOMPARE(f.column(now, QStringLiteral("diploma_theory_num")).toInt(), 2);
    // The write-off reason is kept in diploma_ocenka.
    if (type == TypeWrittenOff)
        QCOMPARE(f.column(blankId, QStringLiteral("diploma_ocenka")).toString(), QStringLiteral("Испорчен при заполнении"));
    // A blank back in the new state carries no issue date.
    if (type == TypeNew)
        QVERIFY(f.column(blankId, QStringLiteral("diploma_date")).isNull());
    QVERIFY(f.rowOneUntouched());
}

void TestDiplomaRegistry::parseRunChecks_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<qint64>("count");

    // The refusal texts are compared exactly, so any change of wording in parseRun fails these
    // rows.
    const QString series = QStringLiteral("Неккоректно поле \"Серия\"!");
    const QString first = QStringLiteral(
        "Неккоректно поле \"Номер первого свидетельства\" (номер свидетельства должен содержать 8 цифр)!");
    const QString last = QStringLiteral(
        "Неккоректно поле \"Номер последнего свидетельства\" (номер свидетельства должен содержать 8 цифр)!");
    // The count is last minus first plus one: 1 to 100 gives 100, and 1201 to 1201 gives 1.
    QTest::newRow("hundred") << "АВ77" << "00000001" << "00000100" << QString() << qint64(100);
    QTest::newRow("hundred and one") << "АВ77" << "00000001" << "00000101" << QString() << qint64(101);
    QTest::newRow("one") << "АВ77" << "00001201" << "00001201" << QString() << qint64(1);
    QTest::newRow("large") << "АВ77" << "00000001" << "00020000" << QString() << qint64(20000);
    // By these rows the series must be exactly four characters; three and five are both refused.
    QTest::newRow("series of three") << "АВ7" << "00000001" << "00000002" << series << qint64(0);
    QTest::newRow("series of five") << "АВ777" << "00000001" << "00000002" << series << qint64(0);
    // A number must be exactly eight digits. Leading zeros are accepted, while seven digits, a
    // letter, a sign or an inner space are refused.
    QTest::newRow("first of seven") << "АВ77" << "0000001" << "00000002" << first << qint64(0);
    QTest::newRow("first with a letter") << "АВ77" << "0000001А" << "00000002" << first << qint64(0);
    QTest::newRow("first with a sign") << "АВ77" << "-0000001" << "00000002" << first << qint64(0);
    QTest::newRow("last with a blank") << "АВ77" << "00000001" << "0000 002" << last << qint64(0);
    QTest::newRow("first above last") << "АВ77" << "00000005" << "00000004"
                                      << "Порядковый номер первого свидетельства больше порядкового номера последнего!"
                                      << qint64(0);
}

void TestDiplomaRegistry::parseRunChecks()
{
    QFETCH(QString, series);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, refusal);
    QFETCH(qint64, count);
    QString why;
    const auto run = parseRun(series, first, last, &why);
    QCOMPARE(why, refusal);
    // A run comes back exactly when no refusal text was written, so success must leave why empty.
    QCOMPARE(run.has_value(), refusal.isEmpty());
    if (run)
        QCOMPARE(run->count(), count);
}

void TestDiplomaRegistry::runRefusedNamingRegisteredBlank()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    f.addBlank(QStringLiteral("АВ77"), 5, TypeIssued);
    const int before = f.count(QStringLiteral("diploma"));
    QString message;
    // The run 1 to 10 contains the issued blank 5, so it is refused as a whole. The message names
    // that blank with its number padded to eight digits, and no row is inserted.
    QCOMPARE(registerRun(f.db(), { QStringLiteral("АВ77"), 1, 10 }, &message), Outcome::Refused);
    QVERIFY2(message.contains(QStringLiteral("АВ77 № 00000005")), qPrintable(message));
    QCOMPARE(f.count(QStringLiteral("diploma")), before);
    // The same numbers in another series are other blanks.
    QCOMPARE(registerRun(f.db(), { QStringLiteral("АВ78"), 1, 10 }, &message), Outcome::Done);
    QCOMPARE(f.count(QStringLiteral("diploma")), before + 10);
}

void TestDiplomaRegistry::runInsertedWhole()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    QString message;
    // 120001 to 132000 inclusive is 12000 blanks, all inserted with type new.
    QCOMPARE(registerRun(f.db(), { QStringLiteral("ВА26"), 120001, 132000 }, &message), Outcome::Done);
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM diploma WHERE diploma_series = 'ВА26' AND diploma_type = 'new'"))
                 .toInt(),
        12000);
    // SQLite's || joins the lowest and highest stored numbers; they hold no padding because they
    // are stored as integers.
    QCOMPARE(f.value(QStringLiteral("SELECT MIN(diploma_number) || '-' || MAX(diploma_number) FROM diploma"
                                    " WHERE diploma_series = 'ВА26'"))
                 .toString(),
        QStringLiteral("120001-132000"));
    // newNumbers lists the series' new blanks, with the lowest number first.
    const auto numbers = newNumbers(f.db(), QStringLiteral("ВА26"));
    QVERIFY(numbers);
    QCOMPARE(numbers->size(), 12000);
    QCOMPARE(numbers->first(), 120001);
}

void TestDiplomaRegistry::changingBlankKeepsResultsAndReleasesOld()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 student = f.addTrainee(f.addGroup(QStringLiteral("3-В")), QStringLiteral("Белов"));
    const qint64 a = f.addBlank(QStringLiteral("АВ77"), 1, TypeIssued);
    const qint64 b = f.addBlank(QStringLiteral("АВ77"), 2);
    // Blank a is set up as a fully filled issued blank held by the trainee, with results, protocol
    // and issue date.
    QVERIFY(f.exec(QStringLiteral("UPDATE diploma SET exam_theory = 'Отлично', diploma_theory_num = 1,"
                                  " exam_practice = 'Хорошо', diploma_pract_num = 3, diploma_num_protokol = '12',"
                                  " diploma_date_protokol = ?, diploma_date = ?, diploma_ocenka = 'Хорошо'"
                                  " WHERE diploma_id = ?"),
        { QDate(2026, 3, 5), QDate(2026, 3, 6), a }));
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET diploma_id = ? WHERE student_id = ?"), { a, student }));

    QString message;
    // Issuing blank 2 moves every result and the protocol onto b, but the issue date becomes the
    // one passed in, replacing a's date.
    QCOMPARE(issue(f.db(), { student, QStringLiteral("АВ77"), 2, QDate(2026, 3, 7), QStringLiteral("Хорошо") }, &message),
        Outcome::Done);
    QCOMPARE(f.diplomaOf(student), b);
    QCOMPARE(f.column(b, QStringLiteral("diploma_type")).toString(), TypeIssued);
    QCOMPARE(f.column(b, QStringLiteral("exam_theory")).toString(), QStringLiteral("Отлично"));
    QCOMPARE(f.column(b, QStringLiteral("diploma_pract_num")).toInt(), 3);
    QCOMPARE(f.column(b, QStringLiteral("diploma_num_protokol")).toString(), QStringLiteral("12"));
    QCOMPARE(Sql::toDate(f.column(b, QStringLiteral("diploma_date_protokol"))), QDate(2026, 3, 5));
    QCOMPARE(Sql::toDate(f.column(b, QStringLiteral("diploma_date"))), QDate(2026, 3, 7));
    // The old blank is on hand again, clean.
    QCOMPARE(f.column(a, QStringLiteral("diploma_type")).toString(), TypeNew);
    QCOMPARE(f.column(a, QStringLiteral("exam_theory")).toString(), QString());
    QVERIFY(f.column(a, QStringLiteral("diploma_date")).isNull());
    QVERIFY(f.column(a, QStringLiteral("diploma_pract_num")).isNull());
    QVERIFY(f.rowOneUntouched());
}

void TestDiplomaRegistry::blankOfAnotherTraineeRefusedWithItsDate()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 group = f.addGroup(QStringLiteral("4-В"));
    const qint64 holder = f.addTrainee(group, QStringLiteral("Громов"));
    const qint64 other = f.addTrainee(group, QStringLiteral("Дятлов"));
    const qint64 blankId = f.addBlank(QStringLiteral("АВ77"), 7, TypeIssued);
    QVERIFY(f.exec(QStringLiteral("UPDATE diploma SET diploma_date = ? WHERE diploma_id = ?"), { QDate(2026, 3, 5), blankId }));
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET diploma_id = ? WHERE student_id = ?"), { blankId, holder }));
    QString message;
    // The blank is held by another trainee. The refusal quotes the holder's issue date as
    // dd.MM.yyyy, and neither trainee's link changes.
    QCOMPARE(issue(f.db(), { other, QStringLiteral("АВ77"), 7, QDate(2026, 3, 9), QStringLiteral("Удовл.") }, &message),
        Outcome::Refused);
    QCOMPARE(message, QStringLiteral("Cвидетельство с таким серией/номером выдано 05.03.2026!"));
    QVERIFY(message.startsWith(QLatin1Char('C'))); // a Latin C
    QCOMPARE(f.diplomaOf(other), 1);
    QCOMPARE(f.diplomaOf(holder), blankId);
    // Number 8 was never registered, so the refusal is the not-found message instead.
    QCOMPARE(issue(f.db(), { other, QStringLiteral("АВ77"), 8, QDate(2026, 3, 9), QStringLiteral("Удовл.") }, &message),
        Outcome::Refused);
    QCOMPARE(message, QStringLiteral("Серия и/или номер свидетельства не найден в списке свидетельств!"));
}

void TestDiplomaRegistry::sameBlankAgainIsAccepted()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 student = f.addTrainee(f.addGroup(QStringLiteral("5-В")), QStringLiteral("Ежов"));
    QString message;
    // No blank with this series and number exists yet, so issuing is refused even with an empty
    // grade.
    QCOMPARE(issue(f.db(), { student, QStringLiteral("АВ77"), 9, QDate(2026, 3, 9), QString() }, &message),
        Outcome::Refused);
    const qint64 blankId = f.addBlank(QStringLiteral("АВ77"), 9);
    QCOMPARE(issue(f.db(), { student, QStringLiteral("АВ77"), 9, QDate(2026, 3, 9), QStringLiteral("Удовл.") }, &message),
        Outcome::Done);
    // Issuing the same blank again to its holder is accepted and overwrites the grade.
    QCOMPARE(issue(f.db(), { student, QStringLiteral("АВ77"), 9, QDate(2026, 3, 10), QStringLiteral("Отлично") }, &message),
        Outcome::Done);
    QCOMPARE(f.diplomaOf(student), blankId);
    QCOMPARE(f.column(blankId, QStringLiteral("diploma_ocenka")).toString(), QStringLiteral("Отлично"));
    // The trainee started on row 1 with no results row, so exactly one row past 1 proves that
    // issuing added no row.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM diploma WHERE diploma_id > 1")).toInt(), 1);
}

void TestDiplomaRegistry::writeOffQuestionNamesHolder()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 student = f.addTrainee(f.addGroup(QStringLiteral("6-В")), QStringLiteral("Жуков"));
    const qint64 issued = f.addBlank(QStringLiteral("АВ77"), 11, TypeIssued);
    const qint64 fresh = f.addBlank(QStringLiteral("АВ77"), 12);
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET diploma_id = ? WHERE student_id = ?"), { issued, student }));
    const auto a = blank(f.db(), issued);
    const auto b = blank(f.db(), fresh);
    QVERIFY(a && b);
    // For a held blank the question names the series, the padded number, the holder's full name
    // and group. A free blank gets only the question itself.
    QCOMPARE(writeOffQuestion(*a),
        QStringLiteral("Бланк серии АВ77 № 00000011 выдан обучающемуся Жуков Иван Петрович (группа 6-В). "
                       "Списать свидетельство?"));
    QCOMPARE(writeOffQuestion(*b), QStringLiteral("Списать свидетельство?"));
}

void TestDiplomaRegistry::registerFilterAndRowOne_data()
{
    QTest::addColumn<bool>("issued");
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<bool>("writtenOff");
    QTest::addColumn<QStringList>("numbers");

    // Each flag selects one blank type, so ticking none lists nothing.
    QTest::newRow("none ticked") << false << false << false << QStringList();
    QTest::newRow("issued") << true << false << false << QStringList { "00000002" };
    QTest::newRow("new") << false << true << false << QStringList { "00000001" };
    QTest::newRow("written off") << false << false << true << QStringList { "00000003" };
    // The expected list is in number order; blanks 1, 2 and 3 are new, issued and written off.
    QTest::newRow("all") << true << true << true << QStringList { "00000001", "00000002", "00000003" };
}

void TestDiplomaRegistry::registerFilterAndRowOne()
{
    QFETCH(bool, issued);
    QFETCH(bool, fresh);
    QFETCH(bool, writtenOff);
    QFETCH(QStringList, numbers);
    RegistryFixture f;
    QVERIFY(f.isValid());
    f.addBlank(QStringLiteral("АВ77"), 1);
    f.addBlank(QStringLiteral("АВ77"), 2, TypeIssued);
    f.addBlank(QStringLiteral("АВ77"), 3, TypeWrittenOff);
    // A trainee's results row has no number and is no blank.
    f.insert(QStringLiteral("INSERT INTO diploma (exam_theory) VALUES ('Хорошо')"));
    const auto list = blanks(f.db(), { issued, fresh, writtenOff });
    QVERIFY(list);
    QStringList got;
    for (const Blank &b : *list) {
        // Row 1 must never be listed as a blank.
        QVERIFY(b.id > 1);
        // paddedNumber writes eight digits, so 1 becomes "00000001".
        got << paddedNumber(b.number);
    }
    QCOMPARE(got, numbers);
}

// Runs without a GUI application; the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_GUILESS_MAIN(TestDiplomaRegistry)
#include "tst_diploma_registry.moc"
