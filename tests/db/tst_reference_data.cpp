/*
 * Checks the rows that a freshly created main database and address database already hold before
 * anyone uses them. initTestCase builds both files in a temporary folder. It then opens the main
 * one as connection "ref", or a copy on the test server instead when the run is on the server, and
 * the address file as "addr". Every test reads through those two names, most of them through
 * count(). No test writes, so the tests can run in any order. cleanupTestCase closes both
 * connections and drops the server copy if one was made.
 */
#include "DbTestKit.h"
#include "TestDataFolder.h"

#include "db/Database.h"
#include "db/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The reference rows that the rest of the program relies on by key or name.
class TestReferenceData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void reservedRowsExist_data();
    void reservedRowsExist();
    void categoriesAreKeyedInOrder();
    void categoryNamesCarryTheirCode_data();
    void categoryNamesCarryTheirCode();
    void licencePickerOffersFourteen();
    void journalShortNamesExist_data();
    void journalShortNamesExist();
    void curriculumCoversStandardCategories_data();
    void curriculumCoversStandardCategories();
    void curriculumReferencesAreValid();
    void paymentPurposesForEachKind();
    void defaultDrivingSlots();
    void addressListsAreFilled();
    void regionsHaveTopLevelEntries();

private:
    // Runs a single-value query on the named connection and returns the value as an int. When
    // DbTestKit::value gives back no valid value, the result is -1, which no expected count here
    // equals, so a failed query never passes as an empty table (0).
    int count(const QString &sql, const QString &connection = QStringLiteral("ref"));
    // Owns the temporary folder that holds both database files. It lives for the whole run because
    // the address file stays open in every run, and the main file stays open in a file run.
    std::unique_ptr<TestDataFolder> m_folder;
    std::optional<ServerAddress> m_server; // the main database, when the run is on the server
};

int TestReferenceData::count(const QString &sql, const QString &connection)
{
    const QVariant v = DbTestKit::value(QSqlDatabase::database(connection), sql);
    return v.isValid() ? v.toInt() : -1;
}

void TestReferenceData::initTestCase()
{
    m_folder = std::make_unique<TestDataFolder>();
    QString err;
    const QString main = m_folder->path(QStringLiteral("main.sqlite"));
    const QString addr = m_folder->path(QStringLiteral("adress.sqlite"));
    QVERIFY2(Database::create(main, Database::Kind::Main, &err), qPrintable(err));
    QVERIFY2(Database::create(addr, Database::Kind::Address, &err), qPrintable(err));
    // Both files are always created. On a server run the main file stays unused and "ref" points
    // at a server copy, while addresses always come from the file.
    if (DbTestKit::onServer()) {
        ServerAddress a;
        QVERIFY(DbTestKit::createServerCopy(&a));
        m_server = a;
        QVERIFY2(Database::openServer(QStringLiteral("ref"), a, &err), qPrintable(err));
    } else {
        QVERIFY2(Database::open(QStringLiteral("ref"), main, Database::Kind::Main, &err), qPrintable(err));
    }
    QVERIFY2(Database::open(QStringLiteral("addr"), addr, Database::Kind::Address, &err), qPrintable(err));
}

void TestReferenceData::cleanupTestCase()
{
    // The connections are closed before the server copy is dropped, so the drop does not run while
    // this test still holds a session on it.
    Database::close(QStringLiteral("ref"));
    Database::close(QStringLiteral("addr"));
    if (m_server)
        QVERIFY(DbTestKit::dropServerDatabase(*m_server));
}

void TestReferenceData::reservedRowsExist_data()
{
    QTest::addColumn<QString>("sql");
    // Each row counts matching rows, and the test needs exactly one, so a missing row and a
    // duplicate key both fail.
    QTest::newRow("diploma 1") << "SELECT COUNT(*) FROM diploma WHERE diploma_id = 1";
    QTest::newRow("prichina_zameny 1") << "SELECT COUNT(*) FROM prichina_zameny WHERE prichina_zameny_id = 1";
    QTest::newRow("grafik_hours 1") << "SELECT COUNT(*) FROM grafik_hours WHERE grafik_hours_id = 1";
    // The school row counts only when it also refers to license 1, the row checked next.
    QTest::newRow("school 1") << "SELECT COUNT(*) FROM SCHOOL WHERE school_id = 1 AND license_id = 1";
    QTest::newRow("license 1") << "SELECT COUNT(*) FROM license WHERE license_id = 1";
}

void TestReferenceData::reservedRowsExist()
{
    QFETCH(QString, sql);
    QCOMPARE(count(sql), 1);
}

void TestReferenceData::categoriesAreKeyedInOrder()
{
    const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("ref"));
    QSqlQuery q(db);
    // The order rows were written in: the row id of a file, the place in a new server table.
    const QString written = SqlDialect::isServer(db) ? QStringLiteral("ctid") : QStringLiteral("rowid");
    QVERIFY(q.exec(QStringLiteral("SELECT category_tc_id FROM category_tc ORDER BY ") + written));
    // Ids must run 1, 2, 3 and on in write order with no gap or repeat, and the first id that
    // differs from expected fails. After the loop, expected is one past the last id, so the final
    // check also catches too few or too many rows. An empty table leaves expected at 1 and fails
    // with 0.
    int expected = 1;
    while (q.next())
        QCOMPARE(q.value(0).toInt(), expected++);
    QCOMPARE(expected - 1, 26);
}

void TestReferenceData::categoryNamesCarryTheirCode_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    // Ids 8 and 9 are not listed, so their names go unchecked. Several codes occur under more than
    // one id, since only the code inside the name is compared.
    const std::pair<int, const char *> rows[] = {
        {1, "A"},   {2, "B"},   {3, "C"},   {4, "D"},   {5, "BE"},  {6, "CE"}, {7, "DE"},
        {10, "M"},  {11, "A1"}, {12, "B1"}, {13, "C1"}, {14, "D1"}, {15, "C1E"}, {16, "D1E"},
        {17, "C"},  {18, "C1"}, {19, "D"},  {20, "D1"}, {21, "B"},  {22, "D"}, {23, "D1"},
        {24, "B"},  {25, "C"},  {26, "C1"}};
    for (const auto &[id, code] : rows)
        QTest::newRow(qPrintable(QString::number(id))) << id << QString::fromLatin1(code);
}

void TestReferenceData::categoryNamesCarryTheirCode()
{
    QFETCH(int, id);
    QFETCH(QString, code);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("ref")));
    q.prepare(QStringLiteral("SELECT category_tc_name FROM category_tc WHERE category_tc_id = ?"));
    q.addBindValue(id);
    QVERIFY(q.exec() && q.next());
    const QString name = q.value(0).toString();
    // documents take the code between the last « and » in the last seven characters
    const QString tail = name.right(7);
    // Example: for a name whose last seven characters are "x «C1E»", the tail holds « at index 2
    // and » at index 6, so mid(3, 3) gives "C1E". A name shorter than seven characters is taken
    // whole as the tail.
    const int open = tail.lastIndexOf(QChar(0x00AB));
    const int close = tail.indexOf(QChar(0x00BB), open);
    // Searching for » only from the « that was found keeps a stray » earlier in the tail from
    // being taken.
    QVERIFY2(open >= 0 && close > open, qPrintable(name));
    QCOMPARE(tail.mid(open + 1, close - open - 1), code);
}

void TestReferenceData::licencePickerOffersFourteen()
{
    // Counts ids up to 16 other than 8 and 9. When ids 1 to 16 all exist, 16 - 2 = 14 rows remain.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM category_tc WHERE category_tc_id <= 16 "
                                  "AND category_tc_id <> 8 AND category_tc_id <> 9")),
             14);
}

void TestReferenceData::journalShortNamesExist_data()
{
    QTest::addColumn<QString>("sokr");
    for (const char *s : {"ОЗ", "ПС", "ОУ", "ПП", "УиТО", "ОГП", "ОПП",
                          "ОУ-\u0410", "ОУ-\u04101", "ОУ-B", "ОУ-B1", "ОУ-\u0421", "ОУ-\u04211",
                          "ОУ-D", "ОУ-D1", "ОУ-M"})
        QTest::newRow(s) << QString::fromUtf8(s);
}

void TestReferenceData::journalShortNamesExist()
{
    QFETCH(QString, sokr);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("ref")));
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM teach_obj WHERE teach_obj_sokr = ?"));
    q.addBindValue(sokr);
    QVERIFY(q.exec() && q.next());
    // There must be exactly one row per short name, so a duplicate fails just as a missing one
    // does.
    QCOMPARE(q.value(0).toInt(), 1);
}

void TestReferenceData::curriculumCoversStandardCategories_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("ownSubject");
    QTest::newRow("A") << 1 << QStringLiteral("ОУ-\u0410");
    QTest::newRow("B") << 2 << QStringLiteral("ОУ-B");
    QTest::newRow("C") << 3 << QStringLiteral("ОУ-\u0421");
    QTest::newRow("D") << 4 << QStringLiteral("ОУ-D");
    // BE and CE list no subject of their own, so only their total hours are checked.
    QTest::newRow("BE") << 5 << QString();
    QTest::newRow("CE") << 6 << QString();
    QTest::newRow("M") << 10 << QStringLiteral("ОУ-M");
    QTest::newRow("A1") << 11 << QStringLiteral("ОУ-\u04101");
    QTest::newRow("B1") << 12 << QStringLiteral("ОУ-B1");
    QTest::newRow("C1") << 13 << QStringLiteral("ОУ-\u04211");
    QTest::newRow("D1") << 14 << QStringLiteral("ОУ-D1");
}

void TestReferenceData::curriculumCoversStandardCategories()
{
    QFETCH(int, id);
    QFETCH(QString, ownSubject);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("ref")));
    // When the category has no plan rows, SUM yields NULL, which reads as 0 and fails the hours
    // check.
    q.prepare(QStringLiteral("SELECT SUM(edu_plan_theory + edu_plan_practice) FROM edu_plan WHERE category_tc_id = ?"));
    q.addBindValue(id);
    QVERIFY(q.exec() && q.next());
    QVERIFY2(q.value(0).toInt() > 20, "a programme has hours");
    if (ownSubject.isEmpty())
        return;
    // The list holds five shared short names plus the category's own one. Six matching rows is
    // what one plan row per listed subject gives.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM edu_plan p JOIN teach_obj t ON t.teach_obj_id = p.teach_obj_id "
                             "WHERE p.category_tc_id = ? AND t.teach_obj_sokr IN ('ОЗ', 'ПС', 'ОУ', 'ПП', 'УиТО', ?)"));
    q.addBindValue(id);
    q.addBindValue(ownSubject);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 6);
}

void TestReferenceData::curriculumReferencesAreValid()
{
    // Counts plan rows whose subject key or category key points at no existing row, so any such
    // row makes the count non-zero.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM edu_plan p WHERE NOT EXISTS (SELECT 1 FROM teach_obj t "
                                  "WHERE t.teach_obj_id = p.teach_obj_id) OR NOT EXISTS (SELECT 1 FROM "
                                  "category_tc c WHERE c.category_tc_id = p.category_tc_id)")),
             0);
}

void TestReferenceData::paymentPurposesForEachKind()
{
    // DISTINCT counts each kind once however many texts it has, so 3 means each of the three kinds
    // has at least one row with non-empty text.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT spravka_type) FROM spravka WHERE spravka_type IN "
                                  "('kvitancia', 'platejka', 'prihodnokassoviy') AND spravka_text <> ''")),
             3);
}

void TestReferenceData::defaultDrivingSlots()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("ref")));
    // Columns are read by position: column 0 is skipped and columns 1 to 8 are the slots, so the
    // table's column order matters here.
    QVERIFY(q.exec(QStringLiteral("SELECT * FROM grafik_hours WHERE grafik_hours_id = 1")) && q.next());
    const QRegularExpression slot(QStringLiteral("^\\d\\d:\\d\\d - \\d\\d:\\d\\d$"));
    int filled = 0;
    for (int i = 1; i <= 8; ++i) {
        // An empty or NULL slot is skipped. A filled slot must look like "08:00 - 09:30", and at
        // least four of the eight slots must be filled.
        const QString s = q.value(i).toString();
        if (s.isEmpty())
            continue;
        QVERIFY2(slot.match(s).hasMatch(), qPrintable(s));
        ++filled;
    }
    QVERIFY(filled >= 4);
}

void TestReferenceData::addressListsAreFilled()
{
    const QString a = QStringLiteral("addr");
    // These queries read the address database through the "addr" connection rather than count()'s
    // default "ref".
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM doc_type"), a) >= 5);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM grajdanstvo WHERE grajdanstvo_name = 'Российская Федерация'"), a), 1);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM nasel_punkt WHERE nasel_punkt_sokr <> ''"), a) >= 5);
}

void TestReferenceData::regionsHaveTopLevelEntries()
{
    const QString a = QStringLiteral("addr");
    // Exactly 89 codes must end in 00, and the next query requires that no name occurs twice.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM soato_adress WHERE soato_id % 100 = 0"), a), 89);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT soato_name FROM soato_adress GROUP BY soato_name HAVING COUNT(*) > 1)"), a), 0);
    // the top-level entry of a code is its first two digits (of four) followed by 00
    QSqlQuery q(QSqlDatabase::database(a));
    // The codes go into a set for lookup and into a list for the walk below. Example: code 705
    // pads to "0705", so code 700 must exist, and code 1234 needs 1200.
    QVERIFY(q.exec(QStringLiteral("SELECT soato_id FROM soato_adress")));
    QSet<int> codes;
    QList<int> all;
    while (q.next()) {
        codes.insert(q.value(0).toInt());
        all << q.value(0).toInt();
    }
    for (int code : all) {
        const QString padded = QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
        // A code above 9999 pads to more than four characters and fails here.
        QVERIFY2(padded.size() == 4, qPrintable(padded));
        QVERIFY2(codes.contains((padded.left(2) + QStringLiteral("00")).toInt()), qPrintable(padded));
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM soato_adress WHERE soato_name LIKE 'москов%'"), a) >= 1, true);
}

QTEST_GUILESS_MAIN(TestReferenceData)
#include "tst_reference_data.moc"
