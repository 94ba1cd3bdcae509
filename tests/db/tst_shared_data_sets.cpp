/*
 * Checks SharedDataSets against a main database file opened as the main connection: open() returns
 * a list of problems, empty on success, and gruppa() and student() give record models whose
 * derived columns turn stored flags and codes into display text. One test runs with no main
 * connection to see the failure reported, and one checks that open lists do not stop another
 * connection with no wait from writing to the same file.
 */
#include "TestDataFolder.h"

#include "db/Database.h"
#include "db/SharedDataSets.h"
#include "db/Sql.h"
#include "students/lists/SearchResultModel.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QtTest>

// The data sets the main window keeps open carry the derived columns screens show.
class TestSharedDataSets : public QObject
{
    Q_OBJECT
private slots:
    void derivedColumns();
    void closedConnectionIsReported();
    void openListsLetOtherSeatsSave();
};

void TestSharedDataSets::derivedColumns()
{
    TestDataFolder folder;
    const QString path = folder.path(QStringLiteral("m.sqlite"));
    QString err;
    QVERIFY(Database::create(path, Database::Kind::Main, &err));
    QVERIFY(Database::open(QLatin1String(Database::MainConnection), path, Database::Kind::Main, &err));
    {
        QSqlQuery q(Database::main());
        // Group 1 is archived and group 2 is not, which the arhive column is checked against
        // below.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_arhive) VALUES ('1', 2, 1), ('2', 3, 0)")));
        // The student of group 2 is inserted first, so 'А' of group 1 coming out as record 0 shows
        // the list is ordered by group, not by insertion.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_med_akpp, student_deleted) "
                                      "VALUES (2, 'Б', 0, 1), (1, 'А', 1, 0)")));
    }
    SharedDataSets sets;
    QVERIFY(sets.open().isEmpty());
    QCOMPARE(sets.gruppa()->rowCount(), 2);
    const QSqlRecord g1 = sets.gruppa()->record(0);
    // An archive flag of 1 reads as "Да", while a 0 reads as empty text rather than as a "no".
    QCOMPARE(g1.value(QStringLiteral("arhive")).toString(), QStringLiteral("Да"));
    QCOMPARE(g1.value(QStringLiteral("category_name")).toString(), QStringLiteral("Категория «B»"));
    QCOMPARE(sets.gruppa()->record(1).value(QStringLiteral("arhive")).toString(), QString());
    // trainees ordered by group
    const QSqlRecord s1 = sets.student()->record(0);
    QCOMPARE(s1.value(QStringLiteral("student_family")).toString(), QStringLiteral("А"));
    // KPP maps student_med_akpp 1 to one text and 0, for the second student, to the other.
    QCOMPARE(s1.value(QStringLiteral("KPP")).toString(), QStringLiteral("автоматическая"));
    QCOMPARE(s1.value(QStringLiteral("deleted")).toString(), QString());
    const QSqlRecord s2 = sets.student()->record(1);
    QCOMPARE(s2.value(QStringLiteral("KPP")).toString(), QStringLiteral("механическая"));
    QCOMPARE(s2.value(QStringLiteral("deleted")).toString(), QStringLiteral("Да"));
    QCOMPARE(sets.categoryName(13), QStringLiteral("Подкатегория «C1»"));
    // The school record is filled even though this test inserted no school row.
    QVERIFY(!sets.school().school.isEmpty());
    sets.close();
    Database::close(QLatin1String(Database::MainConnection));
}

void TestSharedDataSets::closedConnectionIsReported()
{
    SharedDataSets sets;
    // No main connection is open in this test, so open() reports exactly one problem and the
    // models stay empty.
    QCOMPARE(sets.open().size(), 1);
    QCOMPARE(sets.student()->rowCount(), 0);
}

void TestSharedDataSets::openListsLetOtherSeatsSave()
{
    TestDataFolder folder;
    const QString path = folder.path(QStringLiteral("m.sqlite"));
    QString err;
    QVERIFY(Database::create(path, Database::Kind::Main, &err));
    QVERIFY(Database::open(QLatin1String(Database::MainConnection), path, Database::Kind::Main, &err));
    {
        // More rows than a list reads in one go.
        Sql::Transaction tx(Database::main());
        for (int i = 0; i < 600; ++i) {
            QVERIFY(Sql::exec(Database::main(), QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id) VALUES (:n, 3)"),
                              {{QStringLiteral("n"), QString::number(i)}}));
            QVERIFY(Sql::exec(Database::main(),
                              QStringLiteral("INSERT INTO student (gruppa_id, student_family) VALUES (:g, 'Иванов')"),
                              {{QStringLiteral("g"), i + 1}}));
        }
        QVERIFY(tx.commit());
    }
    SharedDataSets sets;
    QVERIFY(sets.open().isEmpty());
    // All 600 students are in the shared list.
    QCOMPARE(sets.student()->rowCount(), 600);
    SearchResultModel search;
    QVERIFY(search.listAll(Database::main()));

    // Another workstation that does not wait saves while the window shows both.
    const QString seat = QStringLiteral("seat");
    {
        // With a busy timeout of 0 the second connection fails at once on any lock it meets, so
        // the insert passes only if the open lists leave the file free for a writer.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), seat);
        other.setDatabaseName(path);
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(other.open());
        QString why;
        QVERIFY2(Sql::exec(other, QStringLiteral("INSERT INTO gruppa (gruppa_number) VALUES ('новая')"), {}, &why),
                 qPrintable(why));
        other.close();
    }
    // The name is removed after the scope, once the handle using it is gone.
    QSqlDatabase::removeDatabase(seat);
    // The search list still shows its 600 rows after the other seat's write.
    QCOMPARE(search.rowCount(), 600);
    search.clear();
    sets.close();
    Database::close(QLatin1String(Database::MainConnection));
}

QTEST_GUILESS_MAIN(TestSharedDataSets)
#include "tst_shared_data_sets.moc"
