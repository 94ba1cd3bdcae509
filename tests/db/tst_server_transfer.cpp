/*
 * Checks that moving a school from a database file into an empty server database copies every
 * table row for row with its keys, or leaves the target as empty as it was on any failure. Each
 * test builds a fresh demo file with demoFile and a fresh server database with emptyDatabase,
 * calls ServerTransfer::copy, then reads the server back over a connection whose name starts with
 * "t_". cleanup relies on that prefix: it closes and removes those connections, then drops every
 * database recorded in m_made, so each test starts from nothing. Values read from the file and
 * from the server are put into one text form by comparable before they are compared.
 */
#include "DbTestKit.h"
#include "TestDataFolder.h"

#include "db/Database.h"
#include "db/ServerAddress.h"
#include "db/ServerTransfer.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "demo/DemoGenerator.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QtTest>

// A school kept in a file moved to an empty database on the server of the
// run (TARVELIN_TEST_PG): whole, with its keys, or not at all.
class TestServerTransfer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void demoSchoolMovesRowForRow();
    void newRowsGetFreshKeys_data();
    void newRowsGetFreshKeys();
    void failureLeavesTheServerEmpty_data();
    void failureLeavesTheServerEmpty();
    void targetInUseIsRefused_data();
    void targetInUseIsRefused();
    void sourceNotOursIsRefused_data();
    void sourceNotOursIsRefused();

private:
    // A demo school in a new file of the folder; its path, empty on failure.
    QString demoFile(int trainees = 40);
    ServerAddress emptyDatabase();
    QSqlDatabase connect(const QString &name, const ServerAddress &address);
    static QByteArray digest(const QString &path);
    // A value as both engines should agree on it.
    static QString comparable(const QVariant &v);

    TestDataFolder m_folder;
    // Server databases made by emptyDatabase; cleanup drops them all after each test and empties
    // the list.
    QList<ServerAddress> m_made;
    // Counter that gives every file of the run its own name; demoFile and sourceNotOursIsRefused
    // both advance it.
    int m_files = 0;
};

void TestServerTransfer::initTestCase()
{
    // Every test needs the server, so without it the whole case stops here instead of failing test
    // by test.
    QVERIFY2(DbTestKit::testServer(), "set TARVELIN_TEST_PG to the test server (scripts/test starts one)");
}

void TestServerTransfer::cleanup()
{
    // The test connections are closed and removed before the drops below, so no connection of the
    // test is left on a database that is being dropped.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(QLatin1String("t_"))) {
            // database(name, false) fetches the handle without opening it again, so closing it
            // here never opens a new session first.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    for (const ServerAddress &a : std::as_const(m_made))
        QVERIFY(DbTestKit::dropServerDatabase(a));
    m_made.clear();
}

QString TestServerTransfer::demoFile(int trainees)
{
    // The pre-increment makes each call's name new, school1, school2 and so on, so no test reuses
    // another test's file.
    const QString path = m_folder.path(QStringLiteral("school%1.sqlite").arg(++m_files));
    QString err;
    if (!Database::create(path, Database::Kind::Main, &err)) {
        qWarning("%s", qPrintable(err));
        return QString();
    }
    {
        // The Scratch and its handle live only in this block, so they are gone before the path is
        // handed to a copy.
        Database::Scratch file(path);
        QSqlDatabase db = file.db();
        DemoGenerator::Options o;
        o.groups = 4;
        o.trainees = trainees;
        o.today = QDate(2026, 3, 2);
        // On a failed generation the caller gets an empty path, which every caller checks before
        // going on.
        if (!DemoGenerator::generate(db, o, &err)) {
            qWarning("%s", qPrintable(err));
            return QString();
        }
    }
    return path;
}

ServerAddress TestServerTransfer::emptyDatabase()
{
    ServerAddress a;
    // Only a database that was really made is recorded for dropping; on failure the returned
    // address keeps an empty database name, which callers test.
    if (DbTestKit::createEmptyServerDatabase(&a))
        m_made << a;
    return a;
}

QSqlDatabase TestServerTransfer::connect(const QString &name, const ServerAddress &address)
{
    QSqlDatabase db = Database::addServerConnection(name, address);
    // A failed open only warns and the dialect setup still runs on the handle; the caller decides
    // by checking isOpen.
    if (!db.open())
        qWarning("%s", qPrintable(db.lastError().text()));
    SqlDialect::configureConnection(db);
    return db;
}

QByteArray TestServerTransfer::digest(const QString &path)
{
    QFile f(path);
    // A file that cannot be read gives an empty digest.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString TestServerTransfer::comparable(const QVariant &v)
{
    // A null from either side becomes one marker, so the two engines' nulls compare equal.
    if (v.isNull())
        return QStringLiteral("<null>");
    // A typed date from the server becomes ISO text such as "2024-03-05", the very text the file
    // holds for a date, so the two match.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    // A typed date-time is written with a space and no milliseconds, the same shape the pattern
    // below cuts stored text to.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString s = v.toString();
    // A file keeps dates and times as ISO text.
    static const QRegularExpression stamp(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d)[T ](\\d\\d:\\d\\d:\\d\\d)"));
    // The pattern needs a time part, so stored text such as "2024-03-05T13:45:00.000" becomes
    // "2024-03-05 13:45:00", while a bare date like "2024-03-05" does not match and passes through
    // unchanged.
    const QRegularExpressionMatch m = stamp.match(s);
    if (m.hasMatch())
        return m.captured(1) + QLatin1Char(' ') + m.captured(2);
    // An empty result from a value that is not text counts as null, so it equals a null on the
    // other side; empty text stays empty text.
    if (s.isEmpty() && v.typeId() != QMetaType::QString)
        return QStringLiteral("<null>");
    return s;
}

void TestServerTransfer::demoSchoolMovesRowForRow()
{
    const QString path = demoFile();
    QVERIFY(!path.isEmpty());
    // The hash taken before the move is compared after it, so any byte the copy writes to the file
    // fails the test.
    const QByteArray before = digest(path);
    const ServerAddress a = emptyDatabase();
    QVERIFY(!a.database.isEmpty());

    QList<qint64> steps;
    qint64 all = -1;
    // The callback records every count it is told and keeps the last total; returning true lets
    // the copy go on.
    const ServerTransfer::Outcome out = ServerTransfer::copy(path, a, [&](qint64 done, qint64 total) {
        steps << done;
        all = total;
        return true;
    });
    QVERIFY2(out.ok, qPrintable(out.error));
    QVERIFY(!out.cancelled);
    // Nothing was written to the file.
    QCOMPARE(digest(path), before);
    // The bar moves forward only and ends full.
    QVERIFY(steps.size() > 2);
    // The first report comes before any row is written, at 0.
    QCOMPARE(steps.first(), 0);
    QCOMPARE(steps.last(), all);
    // is_sorted accepts repeated counts, so the bar may stand still but never step back.
    QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));

    Database::Scratch file(path, true);
    QVERIFY(file.isOpen());
    QSqlDatabase pg = connect(QStringLiteral("t_pg"), a);
    QVERIFY(pg.isOpen());
    QString err;
    // The server must end with exactly the tables and columns the program expects of a main
    // database, and with the same schema version.
    QCOMPARE(SqlDialect::tableColumns(pg, &err), Database::expectedColumns(Database::Kind::Main));
    QCOMPARE(SqlDialect::schemaVersion(pg), Database::SchemaVersion);

    const QMap<QString, QStringList> tables = Database::expectedColumns(Database::Kind::Main);
    qint64 rows = 0;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        // Every row, value for value, in key order: the keys are kept.
        const QString select = QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(it.value().join(QStringLiteral(", ")), it.key());
        // The same SELECT runs on both sides; ORDER BY 1 sorts by the first listed column, so the
        // rows line up value for value only if the keys were copied unchanged.
        Sql::Query inFile(file.db(), select);
        Sql::Query onServer(pg, select);
        QVERIFY2(inFile.exec(&err), qPrintable(err));
        QVERIFY2(onServer.exec(&err), qPrintable(err));
        qint64 n = 0;
        while (inFile.next()) {
            // The server must have a row wherever the file has one; the message names the table
            // that ran short.
            QVERIFY2(onServer.next(), qPrintable(it.key()));
            for (int c = 0; c < it.value().size(); ++c)
                QVERIFY2(comparable(inFile.value(c)) == comparable(onServer.value(c)),
                    qPrintable(QStringLiteral("%1.%2: %3 / %4")
                                   .arg(it.key(), it.value().at(c), comparable(inFile.value(c)), comparable(onServer.value(c)))));
            ++n;
        }
        // Nor may the server have rows beyond the file's.
        QVERIFY2(!onServer.next(), qPrintable(it.key()));
        // The copy's own count for this table must equal the rows found here.
        QCOMPARE(out.rows.value(it.key()), n);
        rows += n;
    }
    // Summed over all tables, the rows equal the total the callback was given, so the bar's total
    // is a count of rows.
    QCOMPARE(all, rows);
    // The default demoFile asks for 40 trainees, so at least that many students must have arrived.
    QVERIFY(Sql::value(pg, QStringLiteral("SELECT COUNT(*) FROM student"))->toInt() >= 40);
    // The key counters follow the copied keys, as the server's check wants.
    QVERIFY2(SqlDialect::integrityCheck(pg, &err), qPrintable(err));
    // The test connection is closed before the program opens the same database under its own
    // connection name.
    pg.close();
    // And the program opens the moved school as its own.
    QVERIFY2(Database::openServer(QStringLiteral("t_opened"), a, &err), qPrintable(err));
}

void TestServerTransfer::newRowsGetFreshKeys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("insert");
    // Each row names a table, its key column and an insert that leaves the key for the server to
    // choose.
    QTest::newRow("trainee") << "student" << "student_id" << "INSERT INTO student (student_family) VALUES ('Новикова')";
    QTest::newRow("group") << "gruppa" << "gruppa_id" << "INSERT INTO gruppa (gruppa_number) VALUES ('99-Н')";
    QTest::newRow("reference row") << "category_tc" << "category_tc_id"
                                   << "INSERT INTO category_tc (category_tc_name) VALUES ('Tm')";
}

void TestServerTransfer::newRowsGetFreshKeys()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, insert);
    const QString path = demoFile(12);
    QVERIFY(!path.isEmpty());
    // The largest key in the file is the value the server's key counter must continue from.
    qint64 largest = 0;
    {
        Database::Scratch file(path, true);
        largest = Sql::value(file.db(), QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table))->toLongLong();
    }
    QVERIFY(largest > 0);
    const ServerAddress a = emptyDatabase();
    const ServerTransfer::Outcome out = ServerTransfer::copy(path, a);
    QVERIFY2(out.ok, qPrintable(out.error));
    QSqlDatabase pg = connect(QStringLiteral("t_pg"), a);
    QString err;
    // Example: if the file's largest student_id is 12, the first new row on the server must get
    // 13; a counter left at its start would give 1 and clash with a copied row.
    const qint64 id = Sql::insert(pg, insert, {}, &err);
    QVERIFY2(id > 0, qPrintable(err));
    QCOMPARE(id, largest + 1);
    // The returned key must name exactly one row of the table.
    QCOMPARE(Sql::value(pg, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :id").arg(table, key),
                 { { QStringLiteral("id"), id } })->toInt(), 1);
}

void TestServerTransfer::failureLeavesTheServerEmpty_data()
{
    QTest::addColumn<QString>("spoil");  // run on a copy of the file before the move
    QTest::addColumn<int>("stopAt");     // rows after which the bar is told to stop, -1: never
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("cancelled");
    // The first two cases stop the copy through the callback; stopAt 0 refuses the very first
    // report, before any row.
    QTest::newRow("stopped half-way") << "" << 60 << "Перенос прерван" << true;
    QTest::newRow("stopped before the first row") << "" << 0 << "Перенос прерван" << true;
    // The last two cases write text into a date or a number column of the row with the largest
    // key, so the copy fails only after earlier rows were already written on the server.
    QTest::newRow("a date that is not one") << "UPDATE student SET student_birthday = 'весной' WHERE student_id = "
                                               "(SELECT MAX(student_id) FROM student)"
                                            << -1 << "весной" << false;
    QTest::newRow("a number that is not one") << "UPDATE gruppa SET gruppa_max = 'много' WHERE gruppa_id = "
                                                 "(SELECT MAX(gruppa_id) FROM gruppa)"
                                              << -1 << "много" << false;
}

void TestServerTransfer::failureLeavesTheServerEmpty()
{
    QFETCH(QString, spoil);
    QFETCH(int, stopAt);
    QFETCH(QString, said);
    QFETCH(bool, cancelled);
    const QString path = demoFile(20);
    QVERIFY(!path.isEmpty());
    if (!spoil.isEmpty()) {
        Database::Scratch file(path);
        QString err;
        QVERIFY2(Sql::exec(file.db(), spoil, {}, &err), qPrintable(err));
    }
    const ServerAddress a = emptyDatabase();
    qint64 reached = 0;
    // The callback keeps the last count and asks to stop once done reaches stopAt; with -1 it
    // never stops. For stopAt 60 it answers true below 60 and false at 60.
    const ServerTransfer::Outcome out = ServerTransfer::copy(path, a, [&](qint64 done, qint64) {
        reached = done;
        return stopAt < 0 || done < stopAt;
    });
    QVERIFY(!out.ok);
    QCOMPARE(out.cancelled, cancelled);
    QVERIFY2(out.error.contains(said), qPrintable(out.error));
    QVERIFY2(out.error.contains(QStringLiteral("осталась пустой")), qPrintable(out.error));
    // A failed copy reports no per-table counts at all.
    QVERIFY(out.rows.isEmpty());
    // A stop lands exactly on the refused count, which also shows no report came after the
    // refusal.
    if (stopAt >= 0)
        QCOMPARE(reached, qint64(stopAt));
    else
        QVERIFY(reached > 0); // it failed after rows had been written
    QSqlDatabase pg = connect(QStringLiteral("t_pg"), a);
    QString err;
    // No table left and no read error: the failed copy left the database as empty as it was made.
    QVERIFY(SqlDialect::tableColumns(pg, &err).isEmpty());
    QVERIFY(err.isEmpty());
    // With no tables the schema version reads as 0.
    QCOMPARE(SqlDialect::schemaVersion(pg), 0);
    // The same database takes the move once the cause is gone.
    if (spoil.isEmpty()) {
        // Only the stopped cases try again, since a spoiled file would fail the same way.
        const ServerTransfer::Outcome again = ServerTransfer::copy(path, a);
        QVERIFY2(again.ok, qPrintable(again.error));
    }
}

void TestServerTransfer::targetInUseIsRefused_data()
{
    QTest::addColumn<bool>("ourSchool");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("count"); // the rows that must stay as they were
    // The first two cases put a foreign table on the target, the third a full school made on the
    // server by createOnServer.
    QTest::newRow("another program's table") << false << "CREATE TABLE ledger (id integer); INSERT INTO ledger VALUES (7)"
                                             << "SELECT COUNT(*) FROM ledger";
    // The + 1 lets the empty table pass the before > 0 check while the count still has to read the
    // table afterwards.
    QTest::newRow("an empty table") << false << "CREATE TABLE note (id integer)" << "SELECT COUNT(*) + 1 FROM note";
    QTest::newRow("a school made on the server") << true << "" << "SELECT COUNT(*) FROM category_tc";
}

void TestServerTransfer::targetInUseIsRefused()
{
    QFETCH(bool, ourSchool);
    QFETCH(QString, setup);
    QFETCH(QString, count);
    const QString path = demoFile(8);
    QVERIFY(!path.isEmpty());
    const ServerAddress a = emptyDatabase();
    QString err;
    if (ourSchool)
        QVERIFY2(Database::createOnServer(a, &err), qPrintable(err));
    qint64 before = 0;
    {
        QSqlDatabase pg = connect(QStringLiteral("t_setup"), a);
        // The setup text is split on ';' and each non-empty statement runs on its own.
        for (const QString &statement : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            QVERIFY2(Sql::exec(pg, statement.trimmed(), {}, &err), qPrintable(err));
        before = Sql::value(pg, count)->toLongLong();
        QVERIFY(before > 0);
    }
    bool told = false;
    // The callback only notes that it was called; told staying false shows the refusal comes
    // before any row is counted.
    const ServerTransfer::Outcome out = ServerTransfer::copy(path, a, [&](qint64, qint64) {
        told = true;
        return true;
    });
    QVERIFY(!out.ok);
    QVERIFY(!told);
    QVERIFY2(out.error.contains(QStringLiteral("не пуста")), qPrintable(out.error));
    // The message names the target database, so the user can tell which one was refused.
    QVERIFY2(out.error.contains(a.database), qPrintable(out.error));
    QSqlDatabase pg = connect(QStringLiteral("t_pg"), a);
    // The rows on the target are exactly as they were before the attempt.
    QCOMPARE(Sql::value(pg, count)->toLongLong(), before);
}

void TestServerTransfer::sourceNotOursIsRefused_data()
{
    QTest::addColumn<QString>("content"); // "-": no file at all
    QTest::addColumn<QString>("said");
    QTest::newRow("missing file") << "-" << "не найден";
    QTest::newRow("text file") << "Список группы 12-B" << "не является базой данных автошколы";
}

void TestServerTransfer::sourceNotOursIsRefused()
{
    QFETCH(QString, content);
    QFETCH(QString, said);
    // The shared counter gives a name no other test used; with "-" nothing is written, so the path
    // does not exist.
    const QString path = m_folder.path(QStringLiteral("other%1.sqlite").arg(++m_files));
    if (content != u"-") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A file holding plain text, not a database.
        f.write(content.toUtf8());
    }
    const ServerAddress a = emptyDatabase();
    const ServerTransfer::Outcome out = ServerTransfer::copy(path, a);
    QVERIFY(!out.ok);
    QVERIFY2(out.error.contains(said), qPrintable(out.error));
    QSqlDatabase pg = connect(QStringLiteral("t_pg"), a);
    QString err;
    // A refused source leaves the target without any table.
    QVERIFY(SqlDialect::tableColumns(pg, &err).isEmpty());
}

QTEST_GUILESS_MAIN(TestServerTransfer)
#include "tst_server_transfer.moc"
