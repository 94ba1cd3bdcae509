/*
 * Checks the exam-results functions and document builders against a RegistryFixture database. It
 * covers the attempt-number rules, how a trainee's first result creates a diploma row of his own,
 * which subject names are attested, how protocol number and date pairs are grouped, which markers
 * each template holds, how three protocol documents are filled, and how certificate text is
 * formatted. Document tests share one path: build a DocumentFill, fill it into an RTF file, check
 * that leftovers finds no unreplaced marker, then look for expected text.
 */
#include "../certificates_registry/RegistryFixture.h"

#include "exam/ExamDocuments.h"
#include "exam/ExamResults.h"

#include <QtTest>

#include <functional>

using namespace ExamResults;
using namespace RegistryDocs;

namespace {
using Build = std::function<std::optional<DocumentFill>(RegistryFixture &, qint64 group, QString *)>;
}
// Both types are declared as metatypes so QTest can hold them in data columns.
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(RegistryDocs::Markers)

class TestExamResults : public QObject
{
    Q_OBJECT
private slots:
    void attemptRules_data();
    void attemptRules();
    void firstResultCreatesOneOwnRow_data();
    void firstResultCreatesOneOwnRow();
    void attemptOutsideRangeRefused();
    void subjectsAttested_data();
    void subjectsAttested();
    void protocolEntriesAreData();
    void templatesHoldTheirMarkers_data();
    void templatesHoldTheirMarkers();
    void protocolsFilledFromDemoSchool_data();
    void protocolsFilledFromDemoSchool();
    void certificateNumberPadded_data();
    void certificateNumberPadded();
};

// shown: what the attempt field shows (0 empty); step: "" for a grade
// choice, "up"/"down" for an arrow; stored: -1 for none.
void TestExamResults::attemptRules_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("stored");
    // A grade with no attempt shown gives 1; with an attempt shown it keeps it; a cleared grade
    // gives none; arrows step within 1 to 100, and down from empty gives 1, not 0.
    QTest::newRow("grade, nothing shown") << "Хорошо" << 0 << "" << 1;
    QTest::newRow("grade keeps shown attempt") << "Отлично" << 3 << "" << 3;
    QTest::newRow("grade cleared") << "" << 3 << "" << -1;
    QTest::newRow("up from empty") << "Хорошо" << 0 << "up" << 1;
    QTest::newRow("up") << "Хорошо" << 4 << "up" << 5;
    QTest::newRow("up stops at 100") << "Хорошо" << 100 << "up" << 100;
    QTest::newRow("down") << "Хорошо" << 4 << "down" << 3;
    QTest::newRow("down stops at 1") << "Хорошо" << 1 << "down" << 1;
    QTest::newRow("down from empty") << "Хорошо" << 0 << "down" << 1;
}

void TestExamResults::attemptRules()
{
    QFETCH(QString, grade);
    QFETCH(int, shown);
    QFETCH(QString, step);
    QFETCH(int, stored);
    // An empty step takes the grade path through attemptFor; otherwise stepAttempt steps up or
    // down from the shown value.
    const std::optional<int> a = step.isEmpty() ? attemptFor(grade, shown) : stepAttempt(shown, step == QLatin1String("up"));
    QCOMPARE(a.value_or(-1), stored);

    // And as it lands in the database, for a trainee without a row of his own.
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 student = f.addTrainee(f.addGroup(QStringLiteral("1-В")), QStringLiteral("Абрамов"));
    qint64 row = 0;
    QString error;
    // setPart writes the grade and attempt and returns the diploma row through row, so the columns
    // can be read back.
    QVERIFY2(setPart(f.db(), student, Part::Practice, grade, a, &row, &error), qPrintable(error));
    QCOMPARE(f.column(row, QStringLiteral("exam_practice")).toString(), grade);
    const QVariant n = f.column(row, QStringLiteral("diploma_pract_num"));
    // A null attempt column maps to -1 to match the table's none.
    QCOMPARE(n.isNull() ? -1 : n.toInt(), stored);
}

void TestExamResults::firstResultCreatesOneOwnRow_data()
{
    QTest::addColumn<QString>("what"); // theory, practice or overall
    QTest::addColumn<QString>("column");
    QTest::newRow("theory") << "theory" << "exam_theory";
    QTest::newRow("practice") << "practice" << "exam_practice";
    QTest::newRow("overall") << "overall" << "diploma_ocenka";
}

void TestExamResults::firstResultCreatesOneOwnRow()
{
    QFETCH(QString, what);
    QFETCH(QString, column);
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 group = f.addGroup(QStringLiteral("2-В"));
    const qint64 a = f.addTrainee(group, QStringLiteral("Белов"));
    const qint64 b = f.addTrainee(group, QStringLiteral("Васин"));
    const int before = f.count(QStringLiteral("diploma"));
    // Overall results go through setOverall; parts go through setPart with the attempt attemptFor
    // gives for a grade with nothing shown.
    auto write = [&](qint64 student, const QString &grade, qint64 *row) {
        QString error;
        bool ok = false;
        if (what == QLatin1String("overall"))
            ok = setOverall(f.db(), student, grade, row, &error);
        else
            ok = setPart(f.db(), student, what == QLatin1String("theory") ? Part::Theory : Part::Practice, grade,
                attemptFor(grade, 0), row, &error);
        QVERIFY2(ok, qPrintable(error));
    };
    qint64 first = 0, second = 0, other = 0;
    write(a, QStringLiteral("Хорошо"), &first);
    write(a, QStringLiteral("Отлично"), &second);
    write(b, QStringLiteral("Удовл."), &other);
    // A row id above 1 means a new row was made, not the row 1 that a trainee without results
    // points at.
    QVERIFY(first > 1);
    QCOMPARE(second, first); // the second result goes into the same row
    QVERIFY(other > 1 && other != first);
    // Two trainees with three writes make exactly two new rows, one each.
    QCOMPARE(f.count(QStringLiteral("diploma")), before + 2);
    QCOMPARE(f.diplomaOf(a), first);
    QCOMPARE(f.diplomaOf(b), other);
    QCOMPARE(f.column(first, column).toString(), QStringLiteral("Отлично"));
    QCOMPARE(f.column(other, column).toString(), QStringLiteral("Удовл."));
    QVERIFY(f.rowOneUntouched());
    // rows lists the group's entries, and the first is a's row.
    const auto list = rows(f.db(), group);
    QVERIFY(list);
    QCOMPARE(list->size(), 2);
    QCOMPARE(list->at(0).diplomaId, first);
}

void TestExamResults::attemptOutsideRangeRefused()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 student = f.addTrainee(f.addGroup(QStringLiteral("3-В")), QStringLiteral("Гусев"));
    const int before = f.count(QStringLiteral("diploma"));
    QString error;
    // Attempts 101 and 0 lie outside 1 to 100 and the third grade is not one known, so all three
    // are refused.
    QVERIFY(!setPart(f.db(), student, Part::Theory, QStringLiteral("Хорошо"), 101, nullptr, &error));
    QVERIFY(!setPart(f.db(), student, Part::Theory, QStringLiteral("Хорошо"), 0, nullptr, &error));
    QVERIFY(!setPart(f.db(), student, Part::Theory, QStringLiteral("Пять"), 1, nullptr, &error));
    // The refusals create no row, and the trainee still points at row 1.
    QCOMPARE(f.count(QStringLiteral("diploma")), before);
    QCOMPARE(f.diplomaOf(student), 1);
}

void TestExamResults::subjectsAttested_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("attested");
    // Driving subjects count only when both transmissions are named; manual-only, automatic-only,
    // the qualification exam and first aid are not attested, while an ordinary subject is.
    QTest::newRow("both transmissions") << "Вождение транспортных средств категории «B» (с механической и автоматической трансмиссией)" << true;
    QTest::newRow("manual only") << "Вождение транспортных средств категории «B» (с механической трансмиссией)" << false;
    QTest::newRow("automatic only") << "Вождение транспортных средств категории «B» (с автоматической трансмиссией)" << false;
    QTest::newRow("qualification exam") << "Квалификационный экзамен" << false;
    QTest::newRow("first aid") << "Первая помощь при дорожно-транспортном происшествии" << false;
    QTest::newRow("ordinary") << "Основы законодательства в сфере дорожного движения" << true;
}

void TestExamResults::subjectsAttested()
{
    QFETCH(QString, name);
    QFETCH(bool, attested);
    QCOMPARE(isAttestationSubject(name), attested);
}

void TestExamResults::protocolEntriesAreData()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 group = f.addGroup(QStringLiteral("4-В"));
    // Three overall results give three new diploma rows with consecutive ids above 1.
    for (const char *family : { "Аксенов", "Борисов", "Волков" }) {
        const qint64 s = f.addTrainee(group, QString::fromUtf8(family));
        QVERIFY(setOverall(f.db(), s, QStringLiteral("Хорошо")));
    }
    // Two share protocol 12 of 5 March 2015; the third's has a number with " от " in it.
    QVERIFY(f.exec(QStringLiteral("UPDATE diploma SET diploma_num_protokol = ?, diploma_date_protokol = ? WHERE diploma_id > 1"
                                  " AND diploma_id < (SELECT MAX(diploma_id) FROM diploma)"),
        { QStringLiteral("12"), QDate(2015, 3, 5) }));
    // The newest row gets a number containing " от ", which must stay whole rather than be split
    // at the separator text() puts between number and date.
    QVERIFY(f.exec(QStringLiteral("UPDATE diploma SET diploma_num_protokol = ?, diploma_date_protokol = ?"
                                  " WHERE diploma_id = (SELECT MAX(diploma_id) FROM diploma)"),
        { QStringLiteral("7-К от ДПО"), QDate(2015, 3, 6) }));
    // protocols gives one entry per distinct number and date, so three rows yield two entries,
    // protocol 12 first.
    const auto list = protocols(f.db(), group);
    QVERIFY(list);
    QCOMPARE(list->size(), 2);
    QCOMPARE(list->at(0).number, QStringLiteral("12"));
    QCOMPARE(list->at(0).date, QDate(2015, 3, 5));
    QCOMPARE(list->at(0).text(), QStringLiteral("12 от 05.03.2015"));
    QCOMPARE(list->at(1).number, QStringLiteral("7-К от ДПО"));

    QString error;
    // The final protocol is built for protocol 12 with three commission names; fill writes it to
    // the RTF file and returns its text.
    auto doc = ExamDocuments::finalProtocol(f.db(), group, list->at(0), { QStringLiteral("Соколова Анна Викторовна"),
        QStringLiteral("Петров Олег Иванович"), QStringLiteral("Лебедев Юрий Павлович") }, &error);
    QVERIFY2(doc, qPrintable(error));
    const QString text = fill(*doc, f.folder.path(QStringLiteral("final.rtf")), &error);
    QVERIFY(text.contains(QStringLiteral("ПРОТОКОЛ № 12")));
    // The date is written with its day in guillemets and the month name in words.
    QVERIFY(text.contains(QStringLiteral("«05» марта 2015 г.")));
    QCOMPARE(leftovers(text), QStringList());
}

void TestExamResults::templatesHoldTheirMarkers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Markers>("expected");
    // Each count is how often the marker appears in the template; for example the chairman and
    // both members appear twice in the final protocol.
    QTest::newRow("final protocol") << ExamDocuments::FinalTemplate
                                    << markers({ { "#cat#", 1 }, { "#ном_прот#", 1 }, { "#date#", 1 }, { "#month#", 1 },
                                           { "#year#", 1 }, { "#город#", 1 }, { "#назв_автошколы#", 1 },
                                           { "#должность#", 1 }, { "#ФИО_рук#", 1 }, { "#председатель#", 2 },
                                           { "#член_1#", 2 }, { "#член_2#", 2 }, { "#gruppa#", 1 }, { "#таблица#", 1 },
                                           { "#чел_всего#", 1 }, { "#чел_отч#", 1 }, { "#чел_доп#", 1 } });
    QTest::newRow("exam sheet") << ExamDocuments::SheetTemplate
                                << markers({ { "#ном_прот#", 1 }, { "#дата#", 1 }, { "#фио_экзаменатора#", 1 },
                                       { "#назв_автошколы#", 1 } });
    QTest::newRow("intermediate") << ExamDocuments::IntermediateTemplate
                                  << markers({ { "#таблица#", 1 }, { "#группа#", 1 }, { "#ФИО_преп#", 2 },
                                         { "#предмет#", 1 }, { "#дата#", 1 }, { "#категория#", 1 }, { "#сокр_назв#", 1 } });
}

void TestExamResults::templatesHoldTheirMarkers()
{
    QFETCH(QString, file);
    QFETCH(Markers, expected);
    // markersOf reads the template and counts each marker, so a marker added, dropped or repeated
    // fails the row.
    QCOMPARE(markersOf(file), expected);
}

void TestExamResults::protocolsFilledFromDemoSchool_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("expected");
    // The final protocol uses the group's first protocol; an empty list returns an empty optional
    // so the test fails at the check on doc.
    QTest::newRow("final protocol") << Build([](RegistryFixture &f, qint64 g, QString *e) {
        const auto list = protocols(f.db(), g, e);
        if (!list || list->isEmpty())
            return std::optional<DocumentFill>();
        return ExamDocuments::finalProtocol(f.db(), g, list->first(),
            { QStringLiteral("Соколова Анна Викторовна"), QStringLiteral("Петров Олег Иванович"),
                QStringLiteral("Лебедев Юрий Павлович") },
            e);
    }) << QStringList { "Квалификационный экзамен", "Теоретические знания", "Председатель комиссии", "Соколова Анна Викторовна" };
    QTest::newRow("exam sheet") << Build([](RegistryFixture &f, qint64 g, QString *e) {
        return ExamDocuments::examSheet(f.db(), g, QStringLiteral("15"), QDate(2026, 3, 5), QStringLiteral("Петров Олег Иванович"), e);
    }) << QStringList { "ПРОТОКОЛ ПРОВЕДЕНИЯ ЭКЗАМЕНОВ № 15", "05 марта 2026 г.", "Петров Олег Иванович", "(МТ)" };
    QTest::newRow("intermediate") << Build([](RegistryFixture &f, qint64 g, QString *e) {
        return ExamDocuments::intermediateProtocol(f.db(), g, QStringLiteral("Петров Олег Иванович"),
            QStringLiteral("Основы управления транспортными средствами"), QDate(2026, 3, 5), e);
    }) << QStringList { "«Основы управления транспортными средствами»", "05.03.2026", "Отметка о зачёте" };
}

void TestExamResults::protocolsFilledFromDemoSchool()
{
    QFETCH(Build, build);
    QFETCH(QStringList, expected);
    // true opens the fixture with demo school data; the group taken is the lowest gruppa_id whose
    // trainees have a protocol number.
    RegistryFixture f(true);
    QVERIFY(f.isValid());
    const qint64 group = f.value(QStringLiteral("SELECT s.gruppa_id FROM student s JOIN diploma d ON d.diploma_id = s.diploma_id"
                                                " WHERE d.diploma_num_protokol <> '' ORDER BY s.gruppa_id"))
                             .toLongLong();
    QVERIFY(group > 0);
    QString error;
    auto doc = build(f, group, &error);
    QVERIFY2(doc, qPrintable(error));
    const QString text = fill(*doc, f.folder.path(QStringLiteral("out.rtf")), &error);
    // An empty text means fill failed, and its error is printed.
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    QCOMPARE(leftovers(text), QStringList());
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e));
    // The family that sorts last in the group must appear too, showing the document's table
    // reaches every trainee, not just the first.
    const QString family = f.value(QStringLiteral("SELECT student_family FROM student WHERE gruppa_id = ?"
                                                  " ORDER BY student_family DESC"),
                                { group })
                               .toString();
    QVERIFY2(text.contains(family), qPrintable(family));
}

void TestExamResults::certificateNumberPadded_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("text");
    // Numbers shorter than eight digits are zero-padded to eight, 1234 becoming 00001234; longer
    // ones stay whole; an empty series or a zero number gives " - ".
    QTest::newRow("short") << "АВ77" << qint64(1234) << "АВ77 № 00001234, 06.03.2026";
    QTest::newRow("eight digits") << "АВ77" << qint64(12345678) << "АВ77 № 12345678, 06.03.2026";
    QTest::newRow("longer") << "АВ77" << qint64(123456789) << "АВ77 № 123456789, 06.03.2026";
    QTest::newRow("no series") << "" << qint64(1234) << " - ";
    QTest::newRow("no number") << "АВ77" << qint64(0) << " - ";
}

void TestExamResults::certificateNumberPadded()
{
    QFETCH(QString, series);
    QFETCH(qint64, number);
    QFETCH(QString, text);
    // The date argument is printed after the number in dd.MM.yyyy form.
    QCOMPARE(ExamDocuments::certificateText(series, number, QDate(2026, 3, 6)), text);
}

QTEST_GUILESS_MAIN(TestExamResults)
#include "tst_exam_results.moc"
