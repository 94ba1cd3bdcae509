/*
 * Tests the Sql helpers on a table t made fresh in init for each test, either in a SQLite file in
 * a temporary folder or, when DbTestKit::onServer() is true, in a new server database with the
 * schema text translated for it. open() gives further connections to the same database with a
 * chosen wait on locks, which the lock test uses as a second workstation. cleanup closes and
 * removes every connection, drops the server database if one was made, and deletes the folder with
 * the file.
 */
#include "DbTestKit.h"

#include "db/PostgresSchema.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"

#include <QSqlError>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <QtTest>

// The one road to the database: named binding, the error path, keys of new
// rows, and the transaction guard's all-or-nothing and early write lock.
class TestSql : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsValueRowAndRows();
    void reportsDriverTextOnFailure();
    void insertGivesTheNewRowsKey();
    void guardRollsBackUnlessCommitted();
    void guardTakesTheWriteLockAtOnce();
    void datesReadInEveryStoredForm_data();
    void datesReadInEveryStoredForm();
    void invalidDateIsStoredAsNull();
    void takenQueryFeedsAModel();

private:
    QSqlDatabase open(const QString &name, int busyMs = 5000);

    std::unique_ptr<QTemporaryDir> m_dir;
    QSqlDatabase m_db;
    std::optional<ServerAddress> m_server; // the database of the test when the run is on the server
};

QSqlDatabase TestSql::open(const QString &name, int busyMs)
{
    if (m_server) {
        QSqlDatabase db = Database::addServerConnection(name, *m_server);
        if (!db.open())
            qWarning("cannot open: %s", qPrintable(db.lastError().text()));
        SqlDialect::configureConnection(db);
        // The server takes lock_timeout in milliseconds, where 0 means waiting without limit, so a
        // requested 0 is raised to 1 to keep the meaning of hardly waiting.
        Sql::exec(db, QStringLiteral("SELECT set_config('lock_timeout', :ms, false)"),
            { { QStringLiteral("ms"), QString::number(qMax(busyMs, 1)) } });
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // Every connection of a test opens the same file, so two connections meet on one database.
    db.setDatabaseName(m_dir->filePath(QStringLiteral("t.sqlite")));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
    if (!db.open())
        qWarning("cannot open: %s", qPrintable(db.lastError().text()));
    return db;
}

void TestSql::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server.reset();
    if (DbTestKit::onServer()) {
        ServerAddress a;
        QVERIFY(DbTestKit::createEmptyServerDatabase(&a));
        m_server = a;
    }
    m_db = open(QStringLiteral("a"));
    // The column Name is written in mixed case so the tests can see names come back in lower case.
    const QString table = QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, d DATE);");
    QVERIFY(Database::runScript(m_db, m_server ? PostgresSchema::translateSchema(table) : table));
    // The first name is stored with spaces around it; readsValueRowAndRows expects Sql::text to
    // return it without them.
    QVERIFY(Sql::exec(m_db, QStringLiteral("INSERT INTO t (Name) VALUES (:n)"),
        { { QStringLiteral("n"), QStringLiteral(" Анна ") } }));
    QVERIFY(Sql::exec(m_db, QStringLiteral("INSERT INTO t (Name) VALUES (:n)"),
        { { QStringLiteral("n"), QStringLiteral("Борис") } }));
}

void TestSql::cleanup()
{
    m_db.close();
    // m_db is cleared first so no handle to "a" remains when the connections are removed.
    m_db = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    if (m_server)
        QVERIFY(DbTestKit::dropServerDatabase(*m_server));
    m_dir.reset();
}

void TestSql::readsValueRowAndRows()
{
    const auto name = Sql::value(
        m_db, QStringLiteral("SELECT Name FROM t WHERE id = :id"), { { QStringLiteral("id"), 2 } });
    QVERIFY(name);
    QCOMPARE(name->toString(), QStringLiteral("Борис"));

    const auto none = Sql::value(
        m_db, QStringLiteral("SELECT Name FROM t WHERE id = :id"), { { QStringLiteral("id"), 99 } });
    // A query that finds no row is not an error: the result is present and holds an invalid
    // QVariant.
    QVERIFY(none);
    QVERIFY(!none->isValid());

    // Column names come back in lower case, whatever the schema wrote.
    const auto row
        = Sql::row(m_db, QStringLiteral("SELECT * FROM t WHERE id = :id"), { { QStringLiteral("id"), 1 } });
    QVERIFY(row);
    QCOMPARE(Sql::text(*row, QStringLiteral("name")), QStringLiteral("Анна"));
    QVERIFY(row->contains(QStringLiteral("id")));

    const auto rows = Sql::rows(m_db, QStringLiteral("SELECT id FROM t ORDER BY id DESC"));
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    QCOMPARE(rows->at(0).value(QStringLiteral("id")).toInt(), 2);

    QStringList names;
    // forEach calls the lambda once per row in query order; here q.text asks for the column as the
    // schema wrote it.
    QVERIFY(Sql::forEach(m_db, QStringLiteral("SELECT Name FROM t ORDER BY id"), {},
        [&](const Sql::Query &q) { names << q.text(QStringLiteral("Name")); }));
    QCOMPARE(names, (QStringList { QStringLiteral("Анна"), QStringLiteral("Борис") }));
}

void TestSql::reportsDriverTextOnFailure()
{
    QString error;
    QVERIFY(!Sql::row(m_db, QStringLiteral("SELECT * FROM missing WHERE id = :id"),
        { { QStringLiteral("id"), 1 } }, &error));
    QVERIFY2(error.contains(QStringLiteral("missing")), qPrintable(error));

    error.clear();
    int changed = -1;
    QVERIFY(!Sql::exec(m_db, QStringLiteral("UPDATE t SET nope = 1"), {}, &error, &changed));
    QVERIFY2(error.contains(QStringLiteral("nope")), qPrintable(error));
    // A failed exec leaves the changed count as it was, -1 here.
    QCOMPARE(changed, -1);

    QVERIFY(Sql::exec(m_db, QStringLiteral("UPDATE t SET Name = :n WHERE id = :id"),
        { { QStringLiteral("n"), QStringLiteral("В") }, { QStringLiteral("id"), 2 } }, &error, &changed));
    // The successful update reports the one row it changed.
    QCOMPARE(changed, 1);
}

void TestSql::insertGivesTheNewRowsKey()
{
    QString error;
    const qint64 key = Sql::insert(m_db, QStringLiteral("INSERT INTO t (Name) VALUES (:n)"),
        { { QStringLiteral("n"), QStringLiteral("Вера") } }, &error);
    QVERIFY2(key > 0, qPrintable(error));
    QCOMPARE(Sql::value(
                 m_db, QStringLiteral("SELECT Name FROM t WHERE id = :id"), { { QStringLiteral("id"), key } })
                 ->toString(),
        QStringLiteral("Вера"));
    // A failed insert returns 0, a key no new row gets, and fills the error text.
    QCOMPARE(Sql::insert(m_db, QStringLiteral("INSERT INTO nowhere (x) VALUES (:x)"),
                 { { QStringLiteral("x"), 1 } }, &error),
        0);
    QVERIFY(!error.isEmpty());
}

void TestSql::guardRollsBackUnlessCommitted()
{
    auto count = [&] { return Sql::value(m_db, QStringLiteral("SELECT COUNT(*) FROM t"))->toInt(); };
    {
        Sql::Transaction tx(m_db);
        QVERIFY(tx.begun());
        QVERIFY(Sql::exec(m_db, QStringLiteral("DELETE FROM t")));
        QCOMPARE(count(), 0);
    } // left without commit: a failed step further on
    // The guard left without commit rolled the delete back, so both rows are there again.
    QCOMPARE(count(), 2);
    {
        Sql::Transaction tx(m_db);
        QVERIFY(Sql::exec(m_db, QStringLiteral("DELETE FROM t WHERE id = 1")));
        QString error;
        QVERIFY2(tx.commit(&error), qPrintable(error));
    }
    // The committed delete removed only row 1.
    QCOMPARE(count(), 1);
    // A new transaction can start after both, so none was left open.
    Sql::Transaction again(m_db);
    QVERIFY(again.begun());
}

void TestSql::guardTakesTheWriteLockAtOnce()
{
    // Another workstation that does not wait.
    QSqlDatabase other = open(QStringLiteral("b"), 0);
    // The second connection waits 0 ms, or 1 ms on the server.
    QVERIFY(other.isOpen());
    {
        Sql::Transaction tx(m_db);
        QVERIFY(tx.begun());
        // Nothing written yet, and still the other seat must wait its turn:
        // a read-then-write save here cannot fail half-way on "locked".
        QString error;
        if (m_server) {
            // The server locks rows, not the database: it is the other
            // seat's guard that waits.
            Sql::Transaction second(other);
            // The first guard's begin already holds its lock, so the second guard's begin gives up
            // after the 1 ms lock_timeout set in open().
            QVERIFY(!second.begun(&error));
            QVERIFY2(error.contains(QStringLiteral("lock timeout")), qPrintable(error));
        } else {
            // On a file the first guard holds the write lock from its begin, so a write from the
            // seat that does not wait fails at once with "locked".
            QVERIFY(!Sql::exec(other, QStringLiteral("INSERT INTO t (Name) VALUES ('x')"), {}, &error));
            QVERIFY2(error.contains(QStringLiteral("locked")), qPrintable(error));
        }
        QVERIFY(tx.commit());
    }
    // Once the first guard has committed, the same write goes through.
    QVERIFY(Sql::exec(other, QStringLiteral("INSERT INTO t (Name) VALUES ('x')")));
    other.close();
}

void TestSql::datesReadInEveryStoredForm_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QDate>("expected");
    const QDate d(2024, 3, 5);
    QTest::newRow("date") << QVariant(d) << d;
    QTest::newRow("date and time") << QVariant(QDateTime(d, QTime(13, 45))) << d;
    QTest::newRow("iso text") << QVariant(QStringLiteral("2024-03-05")) << d;
    QTest::newRow("iso with time") << QVariant(QStringLiteral("2024-03-05T00:00:00.000")) << d;
    QTest::newRow("russian text") << QVariant(QStringLiteral("05.03.2024")) << d;
    // Empty text, a null and unreadable text all give an invalid date.
    QTest::newRow("empty") << QVariant(QString()) << QDate();
    QTest::newRow("null") << QVariant() << QDate();
    QTest::newRow("junk") << QVariant(QStringLiteral("вчера")) << QDate();
}

void TestSql::datesReadInEveryStoredForm()
{
    QFETCH(QVariant, stored);
    QFETCH(QDate, expected);
    QCOMPARE(Sql::toDate(stored), expected);
}

void TestSql::invalidDateIsStoredAsNull()
{
    QVERIFY(Sql::exec(m_db, QStringLiteral("UPDATE t SET d = :d WHERE id = 1"),
        { { QStringLiteral("d"), Sql::date(QDate()) } }));
    QVERIFY(Sql::exec(m_db, QStringLiteral("UPDATE t SET d = :d WHERE id = 2"),
        { { QStringLiteral("d"), Sql::date(QDate(2025, 1, 31)) } }));
    QVERIFY(Sql::value(m_db, QStringLiteral("SELECT d FROM t WHERE id = 1"))->isNull());
    const auto row = Sql::row(m_db, QStringLiteral("SELECT d FROM t WHERE id = 2"));
    QCOMPARE(Sql::toDate(row->value(QStringLiteral("d"))), QDate(2025, 1, 31));
}

void TestSql::takenQueryFeedsAModel()
{
    Sql::Query q(
        m_db, QStringLiteral("SELECT Name FROM t WHERE id >= :id ORDER BY id"), Sql::Query::Scroll::Any);
    QVERIFY(q.bind(QStringLiteral("id"), 1).exec());
    QSqlQueryModel model;
    // take() hands the executed query to the model, which reads both rows with id >= 1 in key
    // order.
    model.setQuery(q.take());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Борис"));
}

QTEST_GUILESS_MAIN(TestSql)
#include "tst_sql.moc"
