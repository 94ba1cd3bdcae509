#include "DbFixture.h"
#include "DbTestKit.h"

#include <QtTest>

namespace {

// Both program databases, as the trainee fixtures open them.
struct BothDatabases : DbFixture
{
    BothDatabases()
    {
        m_ok = openCopy(Database::Kind::Main, folder.path(QStringLiteral("main.sqlite")))
            && openCopy(Database::Kind::Address, folder.path(QStringLiteral("adress.sqlite")));
    }
};

} // namespace

class TestDbTestKit : public QObject
{
    Q_OBJECT
private slots:
    void named_data();
    void named();
    void countsMustAgree_data();
    void countsMustAgree();
    void helpersBindInOrder();
    void helpersReportFailure();
    void otherConnection();
    void closesOnlyWhatItOpened();
};

void TestDbTestKit::named_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("binds");
    QTest::addColumn<QString>("statement");
    QTest::newRow("none") << "SELECT 1" << QVariantList {} << "SELECT 1";
    QTest::newRow("two") << "SELECT ? + ?" << QVariantList { 1, 2 } << "SELECT :b1 + :b2";
    QTest::newRow("in text") << "SELECT '?', ?" << QVariantList { 1 } << "SELECT '?', :b1";
    QTest::newRow("doubled quote") << "SELECT 'it''s ?' || ?" << QVariantList { 1 }
                                   << "SELECT 'it''s ?' || :b1";
    QTest::newRow("quoted name") << "SELECT \"a?\" FROM t WHERE x = ?" << QVariantList { 1 }
                                 << "SELECT \"a?\" FROM t WHERE x = :b1";
    QTest::newRow("ten and more") << "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                  << QVariantList { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }
                                  << "VALUES (:b1, :b2, :b3, :b4, :b5, :b6, :b7, :b8, :b9, :b10, :b11)";
}

void TestDbTestKit::named()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, binds);
    QFETCH(QString, statement);
    const std::optional<DbTestKit::Named> n = DbTestKit::named(sql, binds);
    QVERIFY(n);
    QCOMPARE(n->statement, statement);
    QCOMPARE(n->params.size(), binds.size());
    for (int i = 0; i < binds.size(); ++i)
        QCOMPARE(n->params.value(QStringLiteral("b%1").arg(i + 1)), binds.at(i));
}

void TestDbTestKit::countsMustAgree_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("binds");
    QTest::newRow("too few values") << "SELECT ?, ?" << QVariantList { 1 };
    QTest::newRow("too many values") << "SELECT ?" << QVariantList { 1, 2 };
    QTest::newRow("mark only in text") << "SELECT '?'" << QVariantList { 1 };
}

void TestDbTestKit::countsMustAgree()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, binds);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("values bound to a statement")));
    QVERIFY(!DbTestKit::named(sql, binds));
}

void TestDbTestKit::helpersBindInOrder()
{
    BothDatabases f;
    QVERIFY(f.isValid());
    const int before = f.count(QStringLiteral("gruppa"));
    const qint64 id = f.insert(
        QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_arhive) VALUES (?, ?, ?)"),
        { QStringLiteral("7-'?'"), 2, 1 });
    QVERIFY(id > 0);
    QCOMPARE(f.count(QStringLiteral("gruppa")), before + 1);
    QCOMPARE(f.value(QStringLiteral("SELECT MAX(gruppa_id) FROM gruppa")).toLongLong(), id);
    QCOMPARE(
        f.value(QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = ?"), { id }).toString(),
        QStringLiteral("7-'?'"));
    QCOMPARE(f.value(QStringLiteral(
                         "SELECT category_tc_id || '/' || gruppa_arhive FROM gruppa WHERE gruppa_id = ?"),
                  { id })
                 .toString(),
        QStringLiteral("2/1"));
    QVERIFY(f.exec(QStringLiteral("UPDATE gruppa SET gruppa_arhive = ? WHERE gruppa_id = ?"), { 0, id }));
    QCOMPARE(
        f.value(QStringLiteral("SELECT gruppa_arhive FROM gruppa WHERE gruppa_id = ?"), { id }).toInt(), 0);
    // no row: an invalid value, not a zero
    QVERIFY(!f.value(QStringLiteral("SELECT gruppa_id FROM gruppa WHERE gruppa_id = ?"), { id + 1000 })
                 .isValid());
}

void TestDbTestKit::helpersReportFailure()
{
    BothDatabases f;
    QVERIFY(f.isValid());
    QVERIFY(!f.exec(QStringLiteral("UPDATE no_such_table SET x = ?"), { 1 }));
    QVERIFY(!f.value(QStringLiteral("SELECT x FROM no_such_table")).isValid());
    QCOMPARE(f.insert(QStringLiteral("INSERT INTO no_such_table (x) VALUES (?)"), { 1 }), 0);
    // a statement whose marks and values differ runs not at all
    const int before = f.count(QStringLiteral("gruppa"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("values bound to a statement")));
    QVERIFY(!f.exec(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id) VALUES (?, 2)"),
        { QStringLiteral("x"), 3 }));
    QCOMPARE(f.count(QStringLiteral("gruppa")), before);
}

void TestDbTestKit::otherConnection()
{
    BothDatabases f;
    QVERIFY(f.isValid());
    QVERIFY(f.exec(QStringLiteral("CREATE TABLE probe (x TEXT)"), {}, f.address()));
    QVERIFY(
        f.exec(QStringLiteral("INSERT INTO probe (x) VALUES (?)"), { QStringLiteral("адрес") }, f.address()));
    QCOMPARE(f.count(QStringLiteral("probe"), f.address()), 1);
    QCOMPARE(
        f.value(QStringLiteral("SELECT x FROM probe"), {}, f.address()).toString(), QStringLiteral("адрес"));
    // the main database has no such table
    QVERIFY(!f.value(QStringLiteral("SELECT COUNT(*) FROM probe")).isValid());
}

void TestDbTestKit::closesOnlyWhatItOpened()
{
    const QString own = QStringLiteral("own");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), own);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
    }
    {
        BothDatabases f;
        QVERIFY(f.isValid());
        QVERIFY(QSqlDatabase::contains(QLatin1String(Database::MainConnection)));
        QVERIFY(QSqlDatabase::contains(QLatin1String(Database::AddressConnection)));
    }
    QVERIFY(!QSqlDatabase::contains(QLatin1String(Database::MainConnection)));
    QVERIFY(!QSqlDatabase::contains(QLatin1String(Database::AddressConnection)));
    QVERIFY(QSqlDatabase::database(own, false).isOpen());
    Database::close(own);
}

QTEST_GUILESS_MAIN(TestDbTestKit)
#include "tst_db_test_kit.moc"
