/*
 * Tests DbTestKit::refuse, which installs a named trigger on a table for one event, with an
 * optional condition and an error message. Any statement that matches the trigger fails with that
 * message, while other statements on the same table still go through. The second test shows that
 * such a failure inside an Sql::Transaction leaves no trace of the statements before it in the
 * same guard.
 */
#include "DbTestKit.h"
#include "MainDbFixture.h"

#include "db/Sql.h"

#include <QtTest>

// The tests' way to make a save fail half-way, on either engine, and what
// the transaction guard makes of it.
class TestFaultInjection : public QObject
{
    Q_OBJECT
private slots:
    void refusedStatementFails_data();
    void refusedStatementFails();
    void refusalInsideAGuardLeavesNothing();
};

void TestFaultInjection::refusedStatementFails_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("refused");  // a statement the trigger stops
    QTest::addColumn<QString>("allowed");  // one it lets through
    // An empty condition refuses every insert. An empty allowed string skips the check that some
    // statement still passes.
    QTest::newRow("insert, all rows") << "INSERT" << ""
                                      << "INSERT INTO gruppa (gruppa_number) VALUES ('1-А')" << "";
    QTest::newRow("insert, one name") << "INSERT" << "NEW.gruppa_number = '2-Б'"
                                      << "INSERT INTO gruppa (gruppa_number) VALUES ('2-Б')"
                                      << "INSERT INTO gruppa (gruppa_number) VALUES ('3-В')";
    QTest::newRow("update") << "UPDATE" << "NEW.gruppa_max > 30"
                            << "UPDATE gruppa SET gruppa_max = 31" << "UPDATE gruppa SET gruppa_max = 20";
    QTest::newRow("delete") << "DELETE" << "OLD.gruppa_number = 'Старая'"
                            << "DELETE FROM gruppa WHERE gruppa_number = 'Старая'"
                            << "DELETE FROM gruppa WHERE gruppa_number = 'Другая'";
}

void TestFaultInjection::refusedStatementFails()
{
    QFETCH(QString, event);
    QFETCH(QString, condition);
    QFETCH(QString, refused);
    QFETCH(QString, allowed);
    MainDbFixture f;
    QVERIFY(f.isValid());
    // The rows named 'Старая' and 'Другая' give the delete row one row to refuse and one to allow.
    // The update row touches both rows.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO gruppa (gruppa_number) VALUES ('Старая'), ('Другая')")));
    QVERIFY(DbTestKit::refuse(f.db(), QStringLiteral("refuse_gruppa"), QStringLiteral("gruppa"), event,
        QStringLiteral("сбой записи 'gruppa'"), condition));
    const int before = f.count(QStringLiteral("gruppa"));
    QString error;
    QVERIFY(!Sql::exec(f.db(), refused, {}, &error));
    QVERIFY2(error.contains(QStringLiteral("сбой записи 'gruppa'")), qPrintable(error));
    // An unchanged row count shows that the refused statement applied nothing, even for the update
    // that covers several rows.
    QCOMPARE(f.count(QStringLiteral("gruppa")), before);
    if (!allowed.isEmpty())
        QVERIFY2(Sql::exec(f.db(), allowed, {}, &error), qPrintable(error));
}

void TestFaultInjection::refusalInsideAGuardLeavesNothing()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    QVERIFY(DbTestKit::refuse(f.db(), QStringLiteral("refuse_oplata"), QStringLiteral("oplata_fact"),
        QStringLiteral("INSERT"), QStringLiteral("диск полон")));
    QString error;
    {
        // No commit is called before the guard leaves this scope, and the zero counts below show
        // that the earlier oplata insert did not survive.
        Sql::Transaction tx(f.db());
        QVERIFY(tx.begun(&error));
        QVERIFY(Sql::insert(f.db(), QStringLiteral("INSERT INTO oplata (oplata_money_total) VALUES (1000)"), {}, &error) > 0);
        QVERIFY(!Sql::exec(f.db(), QStringLiteral("INSERT INTO oplata_fact (oplata_id) VALUES (1)"), {}, &error));
    }
    // The trigger's message must reach the caller through the error text of the failing exec.
    QVERIFY2(error.contains(QStringLiteral("диск полон")), qPrintable(error));
    QCOMPARE(f.count(QStringLiteral("oplata")), 0);
    QCOMPARE(f.count(QStringLiteral("oplata_fact")), 0);
}

QTEST_GUILESS_MAIN(TestFaultInjection)
#include "tst_fault_injection.moc"
