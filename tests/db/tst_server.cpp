/*
 * Runs the database layer against a live PostgreSQL test server. Each test gets a database of its
 * own, either from emptyDatabase(), which records it in m_made, or from MainDbFixture. cleanup()
 * runs after every test: it closes and removes every connection whose name starts with "t_", then
 * drops each recorded database, so connections opened here must carry that prefix. Several tests
 * build the same thing in a SQLite file next to the server copy and compare the two. The last test
 * starts the program itself as a child process.
 */
#include "DbFixture.h"
#include "DbTestKit.h"
#include "MainDbFixture.h"

#include "db/Database.h"
#include "db/ServerAddress.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "demo/DemoGenerator.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The school's database on a PostgreSQL server: made from the same scripts
// as a file, opened with the same checks, and the dialect's engine at work.
// Runs against the server of the run (TARVELIN_TEST_PG).
class TestServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void createdDatabaseMatchesTheFile();
    void createRefusesWhatIsNotEmpty_data();
    void createRefusesWhatIsNotEmpty();
    void openRefusesWhatIsNotOurs_data();
    void openRefusesWhatIsNotOurs();
    void openRefusesAReadOnlyUser();
    void newKeysFollowTheReferenceRows_data();
    void newKeysFollowTheReferenceRows();
    void namesSortAndMatchAsRussian_data();
    void namesSortAndMatchAsRussian();
    void valuesKeepTheirTypes();
    void writersTakeTurns();
    void failedSaveLeavesNothing();
    void checksFindAKeyCounterBehind();
    void compactsInPlace();
    void backupRestoresTheDatabase();
    void readOnlySessionIsSeen();
    void demoSchoolIsTheSameOnBothEngines();
    void commandLineCreatesOnTheServer_data();
    void commandLineCreatesOnTheServer();

private:
    // A new empty database on the server; dropped in cleanup().
    ServerAddress emptyDatabase();
    // A connection of the test's own to address.
    QSqlDatabase connect(const QString &name, const ServerAddress &address);

    // Holds the databases made by emptyDatabase() in the current test. A test that drops one
    // itself also removes it here, so cleanup() does not drop it a second time.
    QList<ServerAddress> m_made;
};

// Only a database that was really created is recorded. On failure a default-constructed address
// comes back, and callers either check it or fail at its first use.
ServerAddress TestServer::emptyDatabase()
{
    ServerAddress a;
    if (DbTestKit::createEmptyServerDatabase(&a))
        m_made << a;
    return a;
}

// A failed open is only warned about: the handle is still configured and returned, so callers
// check isOpen() or fail at their first statement.
QSqlDatabase TestServer::connect(const QString &name, const ServerAddress &address)
{
    QSqlDatabase db = Database::addServerConnection(name, address);
    if (!db.open())
        qWarning("%s", qPrintable(db.lastError().text()));
    SqlDialect::configureConnection(db);
    return db;
}

void TestServer::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip every test function, so a run without a test
    // server stops here with this hint.
    QVERIFY2(DbTestKit::testServer(), "set TARVELIN_TEST_PG to the test server (scripts/test starts one)");
}

void TestServer::cleanup()
{
    // database(name, false) returns the handle without opening it. Closing and removing every "t_"
    // connection first ends this test's sessions before their databases are dropped below.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(QLatin1String("t_"))) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    for (const ServerAddress &a : std::as_const(m_made))
        QVERIFY(DbTestKit::dropServerDatabase(a));
    m_made.clear();
}

void TestServer::createdDatabaseMatchesTheFile()
{
    const ServerAddress a = emptyDatabase();
    QVERIFY(!a.database.isEmpty());
    QString err;
    QVERIFY2(Database::createOnServer(a, &err), qPrintable(err));
    QSqlDatabase pg = connect(QStringLiteral("t_pg"), a);
    QVERIFY(pg.isOpen());
    // The server copy must have the same tables and columns as a main file, and the current schema
    // version.
    QCOMPARE(SqlDialect::tableColumns(pg, &err), Database::expectedColumns(Database::Kind::Main));
    QCOMPARE(SqlDialect::schemaVersion(pg), Database::SchemaVersion);

    TestDataFolder folder;
    const QString path = folder.path(QStringLiteral("main.sqlite"));
    QVERIFY2(Database::create(path, Database::Kind::Main, &err), qPrintable(err));
    Database::Scratch file(path, true);
    QVERIFY(file.isOpen());
    // The same reference rows in every table, and the same indexes.
    const auto tables = Database::expectedColumns(Database::Kind::Main).keys();
    for (const QString &t : tables) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + t;
        // Every table must start with the same number of reference rows on both engines.
        QCOMPARE(Sql::value(pg, count)->toInt(), Sql::value(file.db(), count)->toInt());
    }
    // The server folds unquoted index names to lower case, so the file side lowers its names to
    // match. The pattern ix\_ limits the server side to names with an ix_ prefix, and sqlite%
    // drops SQLite's own automatic indexes.
    const auto pgIndexes = Sql::rows(pg,
        QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"
                       " AND indexname LIKE 'ix\\_%' ORDER BY indexname"));
    const auto fileIndexes = Sql::rows(file.db(),
        QStringLiteral("SELECT lower(name) AS indexname FROM sqlite_master WHERE type = 'index'"
                       " AND name NOT LIKE 'sqlite%' ORDER BY lower(name)"));
    QVERIFY(pgIndexes && fileIndexes);
    // An empty index list on the file side would make the two lists equal without proving
    // anything, so at least one index is required.
    QVERIFY(!fileIndexes->isEmpty());
    QCOMPARE(*pgIndexes, *fileIndexes);
    // The first category keeps its key: screens read categories by position.
    QCOMPARE(Sql::value(pg, QStringLiteral("SELECT category_tc_name FROM category_tc WHERE category_tc_id = 2"))
                 ->toString(),
        Sql::value(file.db(), QStringLiteral("SELECT category_tc_name FROM category_tc WHERE category_tc_id = 2"))
            ->toString());
}

void TestServer::createRefusesWhatIsNotEmpty_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    // Each row prepares the database with statements separated by ';' and names the text the
    // refusal must contain. A newer schema version is refused with its number, while an older one
    // is refused simply as a non-empty database.
    QTest::newRow("a table of its own") << "CREATE TABLE ledger (id integer)" << "не пуста";
    QTest::newRow("a newer schema") << "CREATE TABLE tarvelin_schema_version (version integer);"
                                       "INSERT INTO tarvelin_schema_version VALUES (99)"
                                    << "более новой версией программы (версия схемы 99)";
    QTest::newRow("an older schema") << "CREATE TABLE tarvelin_schema_version (version integer);"
                                        "INSERT INTO tarvelin_schema_version VALUES (1)"
                                     << "не пуста";
}

void TestServer::createRefusesWhatIsNotEmpty()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    const ServerAddress a = emptyDatabase();
    {
        // The block ends only this handle. The "t_setup" connection stays registered and open, and
        // the check below the create reuses it.
        QSqlDatabase db = connect(QStringLiteral("t_setup"), a);
        for (const QString &s : setup.split(u';'))
            QVERIFY(Sql::exec(db, s));
    }
    QString err;
    QVERIFY(!Database::createOnServer(a, &err));
    QVERIFY2(err.contains(reason), qPrintable(err));
    // Nothing of ours was added.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("t_setup"));
    QVERIFY(!SqlDialect::tableColumns(db).contains(QStringLiteral("student")));
}

void TestServer::openRefusesWhatIsNotOurs_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("reason");
    // The empty case runs no setup. "missing" is not SQL but a marker that makes the test aim at a
    // database that does not exist, which fails as Other rather than NotOurs.
    QTest::newRow("empty") << "" << int(Database::Problem::NotOurs) << "не является базой данных автошколы: нет";
    QTest::newRow("foreign tables") << "CREATE TABLE car (car_id integer)" << int(Database::Problem::NotOurs)
                                    << "нет car.car_number, car.car_model";
    QTest::newRow("newer schema") << "CREATE TABLE tarvelin_schema_version (version integer);"
                                     "INSERT INTO tarvelin_schema_version VALUES (7)"
                                  << int(Database::Problem::NotOurs) << "более новой версией программы";
    QTest::newRow("no such database") << "missing" << int(Database::Problem::Other)
                                      << "Не удалось подключиться к серверу баз данных";
}

void TestServer::openRefusesWhatIsNotOurs()
{
    QFETCH(QString, setup);
    QFETCH(int, problem);
    QFETCH(QString, reason);
    ServerAddress a = emptyDatabase();
    if (setup == QLatin1String("missing")) {
        // Appending _gone gives a name no database was made under, while the real database stays
        // in m_made for cleanup().
        a.database += QStringLiteral("_gone");
    } else if (!setup.isEmpty()) {
        QSqlDatabase db = connect(QStringLiteral("t_setup"), a);
        for (const QString &s : setup.split(u';'))
            QVERIFY(Sql::exec(db, s));
    }
    QString err;
    Database::Problem why = Database::Problem::None;
    QVERIFY(!Database::openServer(QStringLiteral("t_main"), a, &err, &why));
    QCOMPARE(int(why), problem);
    QVERIFY2(err.contains(reason), qPrintable(err));
    // A refused open must not leave a "t_main" connection registered behind it.
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("t_main")));
}

void TestServer::openRefusesAReadOnlyUser()
{
    const ServerAddress a = emptyDatabase();
    QString err;
    QVERIFY2(Database::createOnServer(a, &err), qPrintable(err));
    QSqlDatabase db = connect(QStringLiteral("t_owner"), a);
    // A role that may read the register but not change it.
    Sql::exec(db, QStringLiteral("DROP ROLE IF EXISTS tarvelin_reader"));
    QVERIFY(Sql::exec(db, QStringLiteral("CREATE ROLE tarvelin_reader LOGIN")));
    QVERIFY(Sql::exec(db, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO tarvelin_reader")));
    ServerAddress reader = a;
    reader.user = QStringLiteral("tarvelin_reader");
    Database::Problem why = Database::Problem::None;
    // The outcome is kept and checked only after the clean-up below, because a failing QVERIFY
    // returns from the test at once and would leave the role and its grants behind.
    const bool opened = Database::openServer(QStringLiteral("t_main"), reader, &err, &why);
    // The grants are revoked first, since PostgreSQL refuses to drop a role that still holds
    // privileges. The test drops its own database and takes it out of m_made so cleanup() does not
    // try again. It then drops the role over a connection to the test server's own address.
    Sql::exec(db, QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA public FROM tarvelin_reader"));
    db.close();
    QVERIFY(DbTestKit::dropServerDatabase(a));
    m_made.removeAll(a);
    QSqlDatabase admin = connect(QStringLiteral("t_admin"), *DbTestKit::testServer());
    Sql::exec(admin, QStringLiteral("DROP ROLE IF EXISTS tarvelin_reader"));
    QVERIFY(!opened);
    QCOMPARE(why, Database::Problem::ReadOnly);
    QVERIFY2(err.contains(QStringLiteral("только для чтения")), qPrintable(err));
}

void TestServer::newKeysFollowTheReferenceRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");
    // Each insert leaves the key out, so the table's counter assigns it.
    QTest::newRow("categories") << "category_tc" << "INSERT INTO category_tc (category_tc_name) VALUES ('Категория «X»')";
    QTest::newRow("subjects") << "teach_obj" << "INSERT INTO teach_obj (teach_obj_name) VALUES ('Новый предмет')";
    QTest::newRow("curriculum") << "edu_plan" << "INSERT INTO edu_plan (category_tc_id, teach_obj_id) VALUES (2, 1)";
    QTest::newRow("school") << "SCHOOL" << "INSERT INTO SCHOOL (school_name) VALUES ('Вторая')";
    QTest::newRow("trainees") << "student" << "INSERT INTO student (student_family) VALUES ('Первая')";
}

void TestServer::newKeysFollowTheReferenceRows()
{
    QFETCH(QString, table);
    QFETCH(QString, insert);
    MainDbFixture f;
    QVERIFY(f.isValid());
    QVERIFY(SqlDialect::isServer(f.db()));
    // The key column is the lower-cased table name plus _id, so SCHOOL gives school_id. COALESCE
    // turns an empty table's MAX into 0.
    const QString key = table.toLower() + QStringLiteral("_id");
    const qint64 largest = f.value(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key, table)).toLongLong();
    QString err;
    const qint64 first = Sql::insert(f.db(), insert, {}, &err);
    // Example: if the largest reference key is 26, the first new key must be at least 27 and the
    // second exactly one more. MAX must then equal that second key.
    QVERIFY2(first > largest, qPrintable(err));
    const qint64 second = Sql::insert(f.db(), insert, {}, &err);
    QCOMPARE(second, first + 1);
    QCOMPARE(f.value(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toLongLong(), second);
}

void TestServer::namesSortAndMatchAsRussian_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("found");
    // Each row pairs a pattern with the names it must find, in the order russianOrder() gives.
    // "smith" has no wildcard and matches "Smith" only because the match ignores case; "_л%" needs
    // л in second place.
    QTest::newRow("lower finds capital") << "иван%" << QStringList { "Иванов", "ИВАНОВА" };
    QTest::newRow("capital finds lower") << "ЁЛ%" << QStringList { "ёлкин", "Ёлкина" };
    QTest::newRow("inside") << "%ОВ%" << QStringList { "Ельцова", "Жуков", "Иванов", "ИВАНОВА", "Петров" };
    QTest::newRow("one letter") << "_л%" << QStringList { "ёлкин", "Ёлкина", "Ельцова" };
    QTest::newRow("latin") << "smith" << QStringList { "Smith" };
    QTest::newRow("none") << "яков%" << QStringList {};
}

void TestServer::namesSortAndMatchAsRussian()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, found);
    MainDbFixture f;
    QVERIFY(f.isValid());
    // The names go in unsorted, so the order read back comes from the ORDER BY and not from
    // insertion.
    const QStringList names { "Петров", "ёлкин", "Иванов", "Smith", "Ельцова", "ИВАНОВА", "Ёлкина", "Жуков", "еж" };
    for (const QString &n : names)
        QVERIFY(f.insert(QStringLiteral("INSERT INTO student (student_family) VALUES (?)"), { n }) > 0);
    // The dialect supplies the match operator and the text appended after ORDER BY, so one query
    // text serves both engines.
    const QString like = SqlDialect::caseInsensitiveLike(f.db());
    QStringList matched;
    QVERIFY(Sql::forEach(f.db(),
        QStringLiteral("SELECT student_family FROM student WHERE student_family %1 :p ORDER BY student_family%2")
            .arg(like, SqlDialect::russianOrder(f.db())),
        { { QStringLiteral("p"), pattern } }, [&](const Sql::Query &q) { matched << q.text(QStringLiteral("student_family")); }));
    QCOMPARE(matched, found);
    // Ordered as a Russian reader expects: letter case does not split the
    // list, ё stands with е, and Cyrillic comes before Latin.
    QStringList ordered;
    QVERIFY(Sql::forEach(f.db(),
        QStringLiteral("SELECT student_family FROM student ORDER BY student_family") + SqlDialect::russianOrder(f.db()),
        {}, [&](const Sql::Query &q) { ordered << q.text(QStringLiteral("student_family")); }));
    QCOMPARE(ordered, (QStringList { "еж", "ёлкин", "Ёлкина", "Ельцова", "Жуков", "Иванов", "ИВАНОВА", "Петров", "Smith" }));
    // lower() on the server must lower Cyrillic letters as well.
    QCOMPARE(f.value(QStringLiteral("SELECT lower(student_family) FROM student WHERE student_family = ?"), { "ИВАНОВА" })
                 .toString(),
        QStringLiteral("иванова"));
}

void TestServer::valuesKeepTheirTypes()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    const qint64 id = Sql::insert(f.db(),
        QStringLiteral("INSERT INTO student (student_family, student_birthday, student_deleted, gruppa_id)"
                       " VALUES (:f, :b, :d, :g)"),
        { { QStringLiteral("f"), QStringLiteral("Сидоров") }, { QStringLiteral("b"), Sql::date(QDate(2001, 2, 28)) },
            { QStringLiteral("d"), 1 }, { QStringLiteral("g"), QVariant(QMetaType(QMetaType::Int)) } });
    QVERIFY(id > 0);
    const auto row = Sql::row(f.db(), QStringLiteral("SELECT * FROM student WHERE student_id = :id"),
        { { QStringLiteral("id"), id } });
    QVERIFY(row);
    QCOMPARE(Sql::toDate(row->value(QStringLiteral("student_birthday"))), QDate(2001, 2, 28));
    QCOMPARE(row->value(QStringLiteral("student_deleted")).toInt(), 1);
    QVERIFY(row->value(QStringLiteral("gruppa_id")).isNull());
    // Flags compare with 0 and 1 as the program's queries write them.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM student WHERE student_deleted = 1")).toInt(), 1);
    // student_sex was never set, so COALESCE makes it 0. The count is 1 because the fixture's
    // database holds only this student.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM student WHERE COALESCE(student_sex, 0) = 0")).toInt(), 1);
    // A date that is not one is refused, not stored as text.
    QVERIFY(!f.exec(QStringLiteral("UPDATE student SET student_birthday = ? WHERE student_id = ?"),
        { QStringLiteral("вчера"), id }));
    // A date and time column keeps both.
    const QDateTime when(QDate(2025, 4, 1), QTime(9, 30));
    const qint64 plan = f.insert(QStringLiteral("INSERT INTO oplata (oplata_1, oplata_1_sum) VALUES (?, ?)"), { when, 15000 });
    QVERIFY(plan > 0);
    // Reading the column back must give exactly the same QDateTime, date and time both.
    QCOMPARE(f.value(QStringLiteral("SELECT oplata_1 FROM oplata WHERE oplata_id = ?"), { plan }).toDateTime(), when);
}

void TestServer::writersTakeTurns()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    // value() on the optional relies on initTestCase having already found a test server.
    const ServerAddress a = DbTestKit::testServer().value();
    ServerAddress mine = a;
    mine.database = f.db().databaseName();
    // This is a second connection to the fixture's own database, named with t_ so that cleanup()
    // removes it.
    QSqlDatabase other = connect(QStringLiteral("t_other"), mine);
    QVERIFY(other.isOpen());
    // With a lock timeout of 200 ms, the blocked begin fails quickly with a lock timeout error
    // instead of waiting.
    QVERIFY(Sql::exec(other, QStringLiteral("SET lock_timeout = '200ms'")));
    {
        Sql::Transaction tx(f.db());
        QVERIFY(tx.begun());
        // Nothing written yet, and still the other seat's save waits its turn.
        Sql::Transaction second(other);
        QString err;
        QVERIFY(!second.begun(&err));
        QVERIFY2(err.contains(QStringLiteral("lock timeout")), qPrintable(err));
        QVERIFY(f.exec(QStringLiteral("INSERT INTO student (student_family) VALUES ('Первый')")));
        QVERIFY(tx.commit());
    }
    // Once the first transaction has committed and left the block, the second connection can
    // begin, and it sees the one row written.
    Sql::Transaction second(other);
    QVERIFY(second.begun());
    QCOMPARE(Sql::value(other, QStringLiteral("SELECT COUNT(*) FROM student"))->toInt(), 1);
    QVERIFY(second.commit());
}

void TestServer::failedSaveLeavesNothing()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    QString err;
    {
        Sql::Transaction tx(f.db());
        QVERIFY(tx.begun());
        QVERIFY(f.exec(QStringLiteral("INSERT INTO student (student_family) VALUES ('Половина')")));
        // The unknown column makes this statement fail inside the open transaction.
        QVERIFY(!Sql::exec(f.db(), QStringLiteral("INSERT INTO student (nope) VALUES (1)"), {}, &err));
        // The server refuses the rest of a failed transaction, the commit too.
        QVERIFY(!tx.commit(&err));
    }
    // The earlier successful insert was rolled back with the rest, leaving no students.
    QCOMPARE(f.count(QStringLiteral("student")), 0);
    // A new transaction on the same connection works, so the failed one did not leave the session
    // stuck.
    Sql::Transaction again(f.db());
    QVERIFY(again.begun());
    QVERIFY(f.exec(QStringLiteral("INSERT INTO student (student_family) VALUES ('Целая')")));
    QVERIFY(again.commit());
    QCOMPARE(f.count(QStringLiteral("student")), 1);
}

void TestServer::checksFindAKeyCounterBehind()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    QString err;
    QVERIFY2(SqlDialect::quickCheck(f.db(), &err), qPrintable(err));
    QVERIFY2(SqlDialect::integrityCheck(f.db(), &err), qPrintable(err));
    // A row copied in with its key, the counter left where it was.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO gruppa (gruppa_id, gruppa_number) VALUES (500, '5-A')")));
    // quickCheck must name both the table and the key that lies beyond the counter.
    QVERIFY(!SqlDialect::quickCheck(f.db(), &err));
    QVERIFY2(err.contains(QStringLiteral("gruppa")) && err.contains(QStringLiteral("500")), qPrintable(err));
    QVERIFY(!SqlDialect::integrityCheck(f.db(), &err));
    // Moving the counter to 500 makes the next key 501, after which the full check passes again.
    QVERIFY(f.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('gruppa', 'gruppa_id'), 500)")));
    QVERIFY2(SqlDialect::integrityCheck(f.db(), &err), qPrintable(err));
}

void TestServer::compactsInPlace()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    // Fifty rows written and then deleted leave space for compaction to reclaim.
    for (int i = 0; i < 50; ++i)
        QVERIFY(f.insert(QStringLiteral("INSERT INTO student (student_family) VALUES (?)"), { QString::number(i) }) > 0);
    QVERIFY(f.exec(QStringLiteral("DELETE FROM student")));
    QString err;
    // Compaction must finish with no error message and leave the connection open and writable.
    QCOMPARE(SqlDialect::compact(f.db(), &err), SqlDialect::CompactResult::Done);
    QVERIFY(err.isEmpty());
    QVERIFY(f.db().isOpen());
    QVERIFY(f.insert(QStringLiteral("INSERT INTO student (student_family) VALUES ('После')")) > 0);
}

void TestServer::backupRestoresTheDatabase()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    const qint64 id = f.insert(QStringLiteral("INSERT INTO student (student_family) VALUES ('Сохранённый')"));
    QVERIFY(id > 0);
    const QString copy = f.folder.path(QStringLiteral("copy.backup"));
    // The callback stores the last progress it was given, and the last report must show all steps
    // done.
    int done = -1, total = -1;
    QString err;
    QVERIFY2(SqlDialect::backupTo(f.db(), copy, &err, [&](int d, int t) { done = d; total = t; }), qPrintable(err));
    QCOMPARE(done, total);
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(5), QByteArray("PGDMP")); // the custom format
    file.close();

    // Students and every category past id 2 are removed, so the restore has something to bring
    // back: the saved student and all 26 categories.
    QVERIFY(f.exec(QStringLiteral("DELETE FROM student")));
    QVERIFY(f.exec(QStringLiteral("DELETE FROM category_tc WHERE category_tc_id > 2")));
    QVERIFY2(SqlDialect::restoreFrom(f.db(), copy, &err), qPrintable(err));
    QCOMPARE(f.value(QStringLiteral("SELECT student_family FROM student WHERE student_id = ?"), { id }).toString(),
        QStringLiteral("Сохранённый"));
    QCOMPARE(f.count(QStringLiteral("category_tc")), 26);
    // Keys go on after the restored ones, and the restored database passes the checks.
    QVERIFY(f.insert(QStringLiteral("INSERT INTO student (student_family) VALUES ('Новый')")) > id);
    QVERIFY2(SqlDialect::integrityCheck(f.db(), &err), qPrintable(err));

    // A folder that does not exist cannot take the backup, and a missing backup file must be
    // reported as not found.
    QVERIFY(!SqlDialect::backupTo(f.db(), f.folder.path(QStringLiteral("no/such/folder/x.backup")), &err));
    QVERIFY(!err.isEmpty());
    QVERIFY(!SqlDialect::restoreFrom(f.db(), f.folder.path(QStringLiteral("none.backup")), &err));
    QVERIFY2(err.contains(QStringLiteral("не найден")), qPrintable(err));
}

void TestServer::readOnlySessionIsSeen()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    QVERIFY(!SqlDialect::isReadOnly(f.db()));
    // The session default is switched to read only and back again, and isReadOnly() must follow
    // each change.
    QVERIFY(f.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")));
    QVERIFY(SqlDialect::isReadOnly(f.db()));
    QVERIFY(f.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE")));
    QVERIFY(!SqlDialect::isReadOnly(f.db()));
}

void TestServer::demoSchoolIsTheSameOnBothEngines()
{
    // The demo school writes through the program's own stores: on the server
    // it must come out row for row as in a file.
    MainDbFixture server;
    QVERIFY(server.isValid());
    QSqlDatabase pg = server.db();
    QString err;
    // Default options are used on both engines, so the counts and lists below can be compared
    // directly.
    QVERIFY2(DemoGenerator::generate(pg, DemoGenerator::Options(), &err), qPrintable(err));

    TestDataFolder folder;
    const QString path = folder.path(QStringLiteral("demo.sqlite"));
    QVERIFY2(Database::create(path, Database::Kind::Main, &err), qPrintable(err));
    // The file is opened through Database::open as "t_file" and closed at the end of the test.
    QVERIFY2(Database::open(QStringLiteral("t_file"), path, Database::Kind::Main, &err), qPrintable(err));
    QSqlDatabase file = QSqlDatabase::database(QStringLiteral("t_file"));
    QVERIFY2(DemoGenerator::generate(file, DemoGenerator::Options(), &err), qPrintable(err));

    const auto tables = Database::expectedColumns(Database::Kind::Main).keys();
    int rows = 0;
    for (const QString &t : tables) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + t;
        // Each table must hold the same number of rows on both engines, and the total over all
        // tables must pass 1000.
        const int onServer = Sql::value(pg, count)->toInt();
        QCOMPARE(onServer, Sql::value(file, count)->toInt());
        rows += onServer;
    }
    QVERIFY(rows > 1000);
    // The same trainees in the same groups, in the same Russian order.
    const QString list = QStringLiteral(
        "SELECT s.student_family, s.student_name, g.gruppa_number, s.student_birthday FROM student s"
        " JOIN gruppa g ON g.gruppa_id = s.gruppa_id ORDER BY g.gruppa_number, s.student_id");
    const auto a = Sql::rows(pg, list);
    const auto b = Sql::rows(file, list);
    QVERIFY(a && b);
    // Rows are compared by position, so both lists must come out in the same order. Only family
    // name and birthday are compared.
    QCOMPARE(a->size(), b->size());
    for (qsizetype i = 0; i < a->size(); ++i) {
        QCOMPARE(Sql::text(a->at(i), QStringLiteral("student_family")), Sql::text(b->at(i), QStringLiteral("student_family")));
        QCOMPARE(Sql::toDate(a->at(i).value(QStringLiteral("student_birthday"))),
            Sql::toDate(b->at(i).value(QStringLiteral("student_birthday"))));
    }
    QString problems;
    // The server database the demo wrote must also pass the full check.
    QVERIFY2(SqlDialect::integrityCheck(pg, &problems), qPrintable(problems));
    Database::close(QStringLiteral("t_file"));
}

void TestServer::commandLineCreatesOnTheServer_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("address"); // %1: the new database's address
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    // Each row gives what to prepare, the address to pass ("words" means key=value form), the exit
    // status, and the text the output must contain, with %1 replaced by the database's address.
    QTest::newRow("empty database") << "" << "%1" << 0 << "%1";
    QTest::newRow("key words") << "" << "words" << 0 << "%1";
    QTest::newRow("database in use") << "CREATE TABLE ledger (id integer)" << "%1" << 1 << "не пуста";
    // An address that names no database must be refused before anything is created.
    QTest::newRow("no database named") << "" << "postgresql://tarvelin@/" << 1 << "не указана база данных";
    QTest::newRow("no such database") << "" << "%1_gone" << 1 << "Не удалось подключиться к серверу баз данных";
}

void TestServer::commandLineCreatesOnTheServer()
{
    QFETCH(QString, setup);
    QFETCH(QString, address);
    QFETCH(int, status);
    QFETCH(QString, said);
    const ServerAddress a = emptyDatabase();
    if (!setup.isEmpty()) {
        QSqlDatabase db = connect(QStringLiteral("t_setup"), a);
        QVERIFY(Sql::exec(db, setup));
    }
    // The key=value form fills host, port, database name and user from the same address. Every
    // other form replaces %1 with the address as text, so "%1_gone" names a database that does not
    // exist.
    const QString given = address == QLatin1String("words")
        ? QStringLiteral("host=%1 port=%2 dbname=%3 user=%4").arg(a.host).arg(a.port).arg(a.database, a.user)
        : QString(address).replace(QStringLiteral("%1"), a.toString());
    TestDataFolder folder;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child program gets a fresh home folder through the environment, so whatever it writes
    // there lands in this test's temporary folder.
    env.insert(QStringLiteral("TARVELIN_HOME"), folder.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TARVELIN_BINARY), { QStringLiteral("--create-database"), given });
    QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
    // The child gets up to 60 seconds to finish, and its standard output and error are read
    // together.
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QCOMPARE(p.exitCode(), status);
    QVERIFY2(out.contains(QString(said).replace(QStringLiteral("%1"), a.toString())), qPrintable(out));
    QString err;
    // Opening with the test's own code must succeed exactly when the program reported success. In
    // every refused case the test's database stays empty or holds only the ledger table, and
    // either is refused.
    const bool opened = Database::openServer(QStringLiteral("t_main"), a, &err);
    QCOMPARE(opened, status == 0);
    if (opened) {
        // A database the program created must hold the same 26 categories as a new file.
        QCOMPARE(Sql::value(QSqlDatabase::database(QStringLiteral("t_main")),
                     QStringLiteral("SELECT COUNT(*) FROM category_tc"))->toInt(), 26);
    }
}

QTEST_GUILESS_MAIN(TestServer)
#include "tst_server.moc"
