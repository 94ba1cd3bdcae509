/*
 * Checks the reference-list helpers, the region search and the licence-category list against a
 * database built by StudentDbFixture. init builds a new fixture before each test and fails the
 * test if it is not valid, and cleanup destroys it, so rows one test adds or deletes never reach
 * another. Each _data function feeds rows that its test reads with QFETCH. Reference lists and
 * region lookups use the fixture's address connection, and licence categories use its main one.
 */
#include "StudentDbFixture.h"

#include "students/LicenceCategories.h"
#include "students/ReferenceLists.h"
#include "db/RegionSearch.h"

#include <QtTest>

#include <memory>

using L = ReferenceLists::List;
// Registers the enum with the meta-type system; without it QTest::addColumn and QFETCH cannot
// carry ReferenceLists::List values in a data table.
Q_DECLARE_METATYPE(ReferenceLists::List)

// The address-base lists behind the enrolment form: reference values, the
// region type-ahead, the licence categories.
class TestReferenceLists : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_db = std::make_unique<StudentDbFixture>();
        QVERIFY(m_db->isValid());
    }
    // Resetting the pointer deletes the fixture after each test, so the next init starts from a
    // new one.
    void cleanup() { m_db.reset(); }

    void addDialogTexts_data();
    void addDialogTexts();
    void addAppendsOnceInTableOrder();
    void regionSearch_data();
    void regionSearch();
    void regionCompletion();
    void regionTopLevel_data();
    void regionTopLevel();
    void categories();

private:
    std::unique_ptr<StudentDbFixture> m_db;
};

void TestReferenceLists::addDialogTexts_data()
{
    // Each row pairs a list with the add-dialog label and hint it must produce. The medical row
    // expects an empty hint, and the issuing-body label carries the document type handed to
    // addLabel after a colon.
    QTest::addColumn<ReferenceLists::List>("list");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hint");
    QTest::newRow("citizenship") << L::Grajdanstvo << QStringLiteral("Гражданство")
                                 << QStringLiteral("Заглавными буквами, например, РОССИЙСКАЯ ФЕДЕРАЦИЯ");
    QTest::newRow("document") << L::DocType << QStringLiteral("Тип документа")
                              << QStringLiteral("Заглавными буквами, например, ПАСПОРТ РФ");
    QTest::newRow("issuing body") << L::OrganPassport << QStringLiteral("Орган, выдавший документ: Военный билет")
                                  << QStringLiteral("По паспорту");
    QTest::newRow("settlement") << L::NasPunktNazv << QStringLiteral("Населенный пункт")
                                << QStringLiteral("Название населенного пункта, например, Мурманск");
    QTest::newRow("district") << L::Raion << QStringLiteral("Район")
                              << QStringLiteral("Название района, например, Алексеевский");
    QTest::newRow("street") << L::Street << QStringLiteral("Улица")
                            << QStringLiteral("Название улицы, например, Ворошилова");
    QTest::newRow("medical") << L::Medicine << QStringLiteral("Орган, выдавший медицинскую справку") << QString();
}

void TestReferenceLists::addDialogTexts()
{
    QFETCH(ReferenceLists::List, list);
    QFETCH(QString, label);
    QFETCH(QString, hint);
    // Every row passes the same document type, but only the OrganPassport label contains it, so
    // the other labels ignore the argument.
    QCOMPARE(ReferenceLists::addLabel(list, QStringLiteral("Военный билет")), label);
    QCOMPARE(ReferenceLists::addHint(list), hint);
}

void TestReferenceLists::addAppendsOnceInTableOrder()
{
    // Captured first, so the check depends only on what add appends and not on the rows the
    // fixture ships with.
    const QStringList before = ReferenceLists::values(m_db->address(), L::Street);
    // Surrounding blanks are trimmed, so this stores Ворошилова. The third call repeats it, still
    // returns true and adds nothing: the comparison below sees exactly two new entries at the end,
    // in the order added.
    QVERIFY(ReferenceLists::add(m_db->address(), L::Street, QStringLiteral("  Ворошилова ")));
    QVERIFY(ReferenceLists::add(m_db->address(), L::Street, QStringLiteral("Аэропорт")));
    QVERIFY(ReferenceLists::add(m_db->address(), L::Street, QStringLiteral("Ворошилова")));
    QCOMPARE(ReferenceLists::values(m_db->address(), L::Street),
             (before + QStringList{QStringLiteral("Ворошилова"), QStringLiteral("Аэропорт")}));
    QString error;
    // A value of blanks only is refused, and the error text is filled in.
    QVERIFY(!ReferenceLists::add(m_db->address(), L::Street, QStringLiteral("   "), &error));
    QVERIFY(!error.isEmpty());
    const QStringList citizenships = ReferenceLists::values(m_db->address(), L::Grajdanstvo);
    // The shipped citizenship list must start with this entry.
    QCOMPARE(citizenships.first(), QStringLiteral("Российская Федерация"));
}

void TestReferenceLists::regionSearch_data()
{
    // Each row gives what was typed and the names the search must return from the three regions
    // inserted in the test.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    const QString msk = QStringLiteral("Москва"), mo = QStringLiteral("Московская область");
    // Both names starting with Мос match and Мурманская область does not. The lower-case and
    // padded rows show that matching ignores case and blanks, while the result keeps the stored
    // spelling.
    QTest::newRow("Мос") << QStringLiteral("Мос") << QStringList{msk, mo};
    QTest::newRow("lower case") << QStringLiteral("мос") << QStringList{msk, mo};
    QTest::newRow("upper case, blanks") << QStringLiteral("  МОСКОВ ") << QStringList{mo};
    QTest::newRow("no match") << QStringLiteral("Москвич") << QStringList();
    // Percent and underscore are matched as plain letters. As SQL LIKE wildcards, "%ква" and "М_с"
    // would both match Москва.
    QTest::newRow("percent is a letter") << QStringLiteral("%ква") << QStringList();
    QTest::newRow("underscore is a letter") << QStringLiteral("М_с") << QStringList();
}

void TestReferenceLists::regionSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    // Emptying the table first leaves exactly three known names, so each row's result is fully
    // determined.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM soato_adress"), {}, m_db->address()));
    for (const char *name : {"Москва", "Мурманская область", "Московская область"})
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO soato_adress (soato_id, soato_name) VALUES (1, ?)"),
                           {QString::fromUtf8(name)}, m_db->address()));
    QCOMPARE(RegionSearch::find(m_db->address(), typed), found);
}

void TestReferenceLists::regionCompletion()
{
    const QStringList found{QStringLiteral("Москва"), QStringLiteral("Московская область")};
    // complete takes the first found name in its stored case and selects the part after the typed
    // text. "мос" is three characters, so the selection starts at 3 and covers "ква". An empty
    // found list gives no completion.
    const auto c = RegionSearch::complete(QStringLiteral("мос"), found);
    QVERIFY(c);
    QCOMPARE(c->text, QStringLiteral("Москва"));
    QCOMPARE(c->selectionStart, 3); // "ква" is the completed part
    QVERIFY(!RegionSearch::complete(QStringLiteral("Мос"), {}));
    // The delivered classifier answers too.
    QVERIFY(RegionSearch::find(m_db->address(), QStringLiteral("мурм")).contains(QStringLiteral("Мурманская область")));
}

void TestReferenceLists::regionTopLevel_data()
{
    // The place name, its classifier code (0 when not found) and the top-level entry it belongs
    // to, written as a four-digit code and a name.
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("topLevel");
    // The delivered classifier: subjects 01-08 are stored with three digits.
    QTest::newRow("city of 01") << "г. Барнаул" << 101 << "0100 Алтайский край";
    QTest::newRow("city of 03") << "г. Сочи" << 302 << "0300 Краснодарский край";
    QTest::newRow("city of 04") << "г. Норильск" << 402 << "0400 Красноярский край";
    QTest::newRow("city of 05") << "г. Владивосток" << 501 << "0500 Приморский край";
    QTest::newRow("city of 07") << "г. Ставрополь" << 701 << "0700 Ставропольский край";
    QTest::newRow("city of 08") << "г. Хабаровск" << 801 << "0800 Хабаровский край";
    QTest::newRow("subject itself") << "Алтайский край" << 100 << "0100 Алтайский край";
    QTest::newRow("four digits") << "г. Благовещенск" << 1001 << "1000 Амурская область";
    QTest::newRow("unknown") << "Атлантида" << 0 << "";
    QTest::newRow("empty") << "" << 0 << "";
}

void TestReferenceLists::regionTopLevel()
{
    QFETCH(QString, place);
    QFETCH(int, code);
    QFETCH(QString, topLevel);
    QCOMPARE(RegionSearch::code(m_db->address(), place), code);
    QCOMPARE(RegionSearch::topLevelEntry(m_db->address(), place), topLevel);
    // codeText left-pads to four digits, so 101 becomes "0101" and 1001 stays "1001", while 0 is
    // shown as a plain "0".
    QCOMPARE(RegionSearch::codeText(code), code == 0 ? QStringLiteral("0") : QString::number(code).rightJustified(4, QLatin1Char('0')));
}

void TestReferenceLists::categories()
{
    // names reads the main database, not the address one.
    const QStringList names = LicenceCategories::names(m_db->db());
    QSqlQuery q(m_db->db());
    QVERIFY(q.exec(QStringLiteral("SELECT category_tc_id, category_tc_name FROM category_tc ORDER BY category_tc_id")));
    QStringList expected;
    while (q.next()) {
        const int id = q.value(0).toInt();
        // The expected list is every category_tc name in id order, leaving out ids above 16 and
        // ids 8 and 9.
        if (id <= 16 && id != 8 && id != 9)
            expected << q.value(1).toString();
    }
    // Guards against an empty table, which would let the comparison pass with nothing in it.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(names, expected);
    // selection keeps the letters inside each name's guillemets and ends every code with "; ", the
    // last one included. An empty selection gives an empty string.
    QCOMPARE(LicenceCategories::selection({QStringLiteral("Категория «B»"), QStringLiteral("Категория «C»")}),
             QStringLiteral("B; C; "));
    QCOMPARE(LicenceCategories::code(QStringLiteral("Подкатегория «C1»")), QStringLiteral("C1"));
    QCOMPARE(LicenceCategories::selection({}), QString());
}

// Runs the tests under a QCoreApplication with no GUI. The moc include supplies the Q_OBJECT code
// for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestReferenceLists)
#include "tst_reference_lists.moc"
