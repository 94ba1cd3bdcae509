/*
 * Drives the transfer window end to end: a demo school file made once in initTestCase is set as
 * the application's open file, an address is typed, and the transfer button is clicked or
 * transfer() called. FakePrompter collects the message boxes the window shows, so each test checks
 * the single box, the progress bar and the buttons, and counts the tables left on the target
 * through serverTables. cleanup closes the "t_" connections and the main connection before
 * dropping every database recorded in m_made.
 */
#include "DbTestKit.h"
#include "FakePrompter.h"
#include "GuiTestKit.h"
#include "TestDataFolder.h"

#include "common/AppState.h"
#include "db/Database.h"
#include "db/ServerAddress.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "demo/DemoGenerator.h"
#include "maintenance/forms/TfmServerTransfer.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QTimer>
#include <QtTest>

using GuiTestKit::child;

// The window that moves the open database file to the server of the run.
class TestServerTransferForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void movesAndTells_data();
    void movesAndTells();
    void stopLeavesTheServerEmpty();
    void nothingToMoveFromAServer();

private:
    ServerAddress emptyDatabase();
    int serverTables(const ServerAddress &a);

    TestDataFolder m_folder;
    // The demo school file built once in initTestCase and shared by every test.
    QString m_file;
    QList<ServerAddress> m_made;
};

void TestServerTransferForm::initTestCase()
{
    QVERIFY2(DbTestKit::testServer(), "set TARVELIN_TEST_PG to the test server (scripts/test starts one)");
    m_file = m_folder.path(QStringLiteral("school.sqlite"));
    QString err;
    QVERIFY2(Database::create(m_file, Database::Kind::Main, &err), qPrintable(err));
    // The Scratch stays open until initTestCase returns, covering the demo generation below.
    Database::Scratch file(m_file);
    QSqlDatabase db = file.db();
    DemoGenerator::Options o;
    o.groups = 3;
    o.trainees = 30;
    o.today = QDate(2026, 3, 2);
    QVERIFY2(DemoGenerator::generate(db, o, &err), qPrintable(err));
}

void TestServerTransferForm::cleanup()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(QLatin1String("t_"))) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    // nothingToMoveFromAServer opens the main connection on a server copy; it is closed before
    // that copy is dropped below.
    Database::close(QLatin1String(Database::MainConnection));
    for (const ServerAddress &a : std::as_const(m_made))
        QVERIFY(DbTestKit::dropServerDatabase(a));
    m_made.clear();
}

ServerAddress TestServerTransferForm::emptyDatabase()
{
    ServerAddress a;
    if (DbTestKit::createEmptyServerDatabase(&a))
        m_made << a;
    return a;
}

int TestServerTransferForm::serverTables(const ServerAddress &a)
{
    // Returns the target's table count, or -1 when the connection or the read fails, a value no
    // case expects.
    QSqlDatabase db = Database::addServerConnection(QStringLiteral("t_look"), a);
    if (!db.open())
        return -1;
    QString err;
    const int n = int(SqlDialect::tableColumns(db, &err).size());
    db.close();
    return err.isEmpty() ? n : -1;
}

void TestServerTransferForm::movesAndTells_data()
{
    QTest::addColumn<QString>("setup");   // run on the target first
    QTest::addColumn<QString>("address"); // %1: the target's address
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("tablesAfter"); // -1: as many as a school has
    // "%1" types the target's own address; the "no database named" address has no placeholder, so
    // arg leaves it as written; in the "in use" case the one table left is the setup's own.
    QTest::newRow("empty database") << "" << "%1" << true << "База данных перенесена на сервер" << -1;
    QTest::newRow("database in use") << "CREATE TABLE ledger (id integer)" << "%1" << false << "не пуста" << 1;
    QTest::newRow("no database named") << "" << "postgresql://tarvelin@/" << false << "не указана база данных" << 0;
    QTest::newRow("no such database") << "" << "%1_gone" << false << "Не удалось подключиться" << 0;
}

void TestServerTransferForm::movesAndTells()
{
    QFETCH(QString, setup);
    QFETCH(QString, address);
    QFETCH(bool, moved);
    QFETCH(QString, said);
    QFETCH(int, tablesAfter);
    FakePrompter prompter;
    const ServerAddress a = emptyDatabase();
    QVERIFY(!a.database.isEmpty());
    if (!setup.isEmpty()) {
        QSqlDatabase db = Database::addServerConnection(QStringLiteral("t_setup"), a);
        QVERIFY(db.open());
        QVERIFY(Sql::exec(db, setup));
    }
    // The window takes its source from the file the application has open.
    AppState::instance().FilePath = m_file;
    TfmServerTransfer w;
    w.show();
    QCOMPARE(w.source(), m_file);
    QVERIFY(child<QLabel>(&w, "lbSource")->text().contains(QDir::toNativeSeparators(m_file)));
    auto *go = child<QPushButton>(&w, "btTransfer");
    QVERIFY(go->isEnabled());
    // The socket folder of the test server rides in the address.
    QString typed = address.arg(a.toString());
    // The database name is replaced where it stands in the address, so whatever follows the name
    // stays in place and only the name points nowhere.
    if (address == u"%1_gone")
        typed = a.toString().replace(a.database, a.database + QStringLiteral("_gone"));
    child<QLineEdit>(&w, "leAddress")->setText(typed);
    child<QLineEdit>(&w, "lePassword")->setText(QStringLiteral("секрет"));
    QCOMPARE(child<QLineEdit>(&w, "lePassword")->echoMode(), QLineEdit::Password);
    // The click runs the whole move before returning, so the checks below see its finished state.
    QTest::mouseClick(go, Qt::LeftButton);

    QVERIFY(!w.isBusy());
    QVERIFY(w.isVisible());
    // Exactly one box tells the outcome, for success and for each refusal alike.
    QCOMPARE(prompter.boxes.size(), 1);
    QVERIFY2(prompter.boxes.first().text.contains(said), qPrintable(prompter.boxes.first().text));
    // The bar stands at 100 after a move and at 0 after any refusal.
    QCOMPARE(child<QProgressBar>(&w, "pbProgress")->value(), moved ? 100 : 0);
    QCOMPARE(child<QPushButton>(&w, "btClose")->text(), QStringLiteral("Закрыть"));
    QVERIFY(go->isEnabled());
    if (moved)
        QVERIFY(child<QLabel>(&w, "lbResult")->text().contains(QStringLiteral("совпало")));
    // -1 stands for the full set of a school's tables, taken from the expected columns map.
    const int expected = tablesAfter >= 0 ? tablesAfter : int(Database::expectedColumns(Database::Kind::Main).size());
    QCOMPARE(serverTables(a), expected);
    // The password is never shown back.
    for (const FakePrompter::Box &b : std::as_const(prompter.boxes))
        QVERIFY(!b.text.contains(QStringLiteral("секрет")) && !b.detail.contains(QStringLiteral("секрет")));
}

void TestServerTransferForm::stopLeavesTheServerEmpty()
{
    FakePrompter prompter;
    const ServerAddress a = emptyDatabase();
    AppState::instance().FilePath = m_file;
    TfmServerTransfer w;
    w.show();
    child<QLineEdit>(&w, "leAddress")->setText(a.toString());
    auto *close = child<QPushButton>(&w, "btClose");
    bool wasStop = false;
    // Pressed while the move runs: the window stays, the move stops.
    QTimer::singleShot(0, close, [&] {
        wasStop = close->text() == QStringLiteral("Остановить") && w.isBusy();
        close->click();
    });
    // transfer() returns false for the stopped move.
    QVERIFY(!w.transfer());
    QVERIFY(wasStop);
    QVERIFY(w.isVisible());
    QCOMPARE(prompter.boxes.size(), 1);
    QVERIFY(prompter.boxes.first().text.contains(QStringLiteral("Перенос прерван")));
    // A stop is told as information, with the interruption text checked above.
    QCOMPARE(prompter.boxes.first().icon, Prompter::Icon::Information);
    QCOMPARE(serverTables(a), 0);
    // Not busy any more: the same button closes.
    close->click();
    QVERIFY(!w.isVisible());
}

void TestServerTransferForm::nothingToMoveFromAServer()
{
    FakePrompter prompter;
    ServerAddress a;
    QVERIFY(DbTestKit::createServerCopy(&a));
    m_made << a;
    QString err;
    // The program's main connection is opened on a server database, so the window sees no file to
    // move even though FilePath still names one.
    QVERIFY2(Database::openServer(QLatin1String(Database::MainConnection), a, &err), qPrintable(err));
    AppState::instance().FilePath = m_file;
    TfmServerTransfer w;
    QVERIFY(w.source().isEmpty());
    QVERIFY(!child<QPushButton>(&w, "btTransfer")->isEnabled());
    QVERIFY(child<QLabel>(&w, "lbSource")->text().contains(QStringLiteral("переносить нечего")));
    // With nothing to move, transfer() refuses without showing any box.
    QVERIFY(!w.transfer());
    QVERIFY(prompter.boxes.isEmpty());
}

QTEST_MAIN(TestServerTransferForm)
#include "tst_server_transfer_form.moc"
