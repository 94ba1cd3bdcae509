/*
 * Tests frmConnectToDB and the helpers around it: which choices enable OK, how the server fields
 * build a ServerAddress and back, how a remembered choice is shown, when a password may be
 * remembered, how PasswordStore::keep writes or removes the kept password, and how server errors
 * become Russian reasons. Most slots are table-driven: a _data slot lists the rows, and the slot
 * of the same name fetches one row per run. A FakePasswordStore made on the stack becomes the
 * store for its slot and is uninstalled when it goes out of scope.
 */
#include "FakePasswordStore.h"
#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "app/frmConnectToDB.h"
#include "db/Database.h"
#include "db/ServerAddress.h"
#include "maintenance/DatabaseMaintenance.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// Looks up a widget by object name and stops the whole run with qFatal when it is missing, so a
// renamed widget fails loudly instead of crashing on a null pointer.
template <typename T> T *child(frmConnectToDB &d, const char *name)
{
    auto *w = d.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

} // namespace

class TestConnectDialog : public QObject
{
    Q_OBJECT
private slots:
    void okFollowsTheChoice_data();
    void okFollowsTheChoice();
    void fieldsMakeTheAddress_data();
    void fieldsMakeTheAddress();
    void rememberedChoiceIsShown_data();
    void rememberedChoiceIsShown();
    void rememberNeedsAStore();
    void keepFollowsTheTick_data();
    void keepFollowsTheTick();
    void refusalsAreRussian_data();
    void refusalsAreRussian();
};

// OK is enabled for a file choice only when the file exists, and for a server choice only when the
// database name is not blank; three spaces count as blank. The server rows show that an existing
// file does not enable OK on its own.
void TestConnectDialog::okFollowsTheChoice_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("existingFile");
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("ok");
    QTest::newRow("file that exists") << false << true << QString() << true;
    QTest::newRow("file missing") << false << false << QStringLiteral("school") << false;
    QTest::newRow("server with database") << true << false << QStringLiteral("school") << true;
    QTest::newRow("server, database blank") << true << true << QStringLiteral("   ") << false;
    QTest::newRow("server, database empty") << true << true << QString() << false;
}

void TestConnectDialog::okFollowsTheChoice()
{
    QFETCH(bool, server);
    QFETCH(bool, existingFile);
    QFETCH(QString, database);
    QFETCH(bool, ok);
    TestDataFolder folder;
    frmConnectToDB d;
    // writeFile creates the file and returns its path; path only names a file that is never
    // written.
    child<QLineEdit>(d, "edFilePath")->setText(existingFile ? folder.writeFile(QStringLiteral("a.sqlite"), "x")
                                                            : folder.path(QStringLiteral("none.sqlite")));
    child<QRadioButton>(d, server ? "rbServer" : "rbFile")->setChecked(true);
    // An empty database string types nothing, so the field stays empty.
    QTest::keyClicks(child<QLineEdit>(d, "edDatabase"), database);
    QCOMPARE(d.isServer(), server);
    QCOMPARE(child<QPushButton>(d, "btOk")->isEnabled(), ok);
    // only the chosen kind can be typed into
    QCOMPARE(child<QLineEdit>(d, "edHost")->isEnabled(), server);
    QCOMPARE(child<QLineEdit>(d, "edFilePath")->isEnabled(), !server);
}

// The shown address leaves out the default port 5432 and writes any other port. It never includes
// the password and takes the host, database and user trimmed; non-ASCII user and database names
// appear percent-encoded.
void TestConnectDialog::fieldsMakeTheAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("shown");
    QTest::newRow("office server") << QStringLiteral("office-pc") << 5432 << QStringLiteral("school")
                                   << QStringLiteral("manager") << QStringLiteral("s3cret")
                                   << QStringLiteral("postgresql://manager@office-pc/school");
    QTest::newRow("other port") << QStringLiteral("192.168.1.10") << 6543 << QStringLiteral("avto")
                                << QStringLiteral("kassa") << QString()
                                << QStringLiteral("postgresql://kassa@192.168.1.10:6543/avto");
    QTest::newRow("padded, Cyrillic") << QStringLiteral(" srv ") << 5432 << QStringLiteral(" школа ")
                                      << QStringLiteral(" бухгалтер ") << QStringLiteral(" пароль с пробелом ")
                                      << QStringLiteral("postgresql://%D0%B1%D1%83%D1%85%D0%B3%D0%B0%D0%BB%D1%82%D0%B5%D1%80@srv/%D1%88%D0%BA%D0%BE%D0%BB%D0%B0");
}

void TestConnectDialog::fieldsMakeTheAddress()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, shown);
    frmConnectToDB d;
    child<QRadioButton>(d, "rbServer")->setChecked(true);
    child<QLineEdit>(d, "edHost")->setText(host);
    child<QSpinBox>(d, "sbPort")->setValue(port);
    child<QLineEdit>(d, "edDatabase")->setText(database);
    child<QLineEdit>(d, "edUser")->setText(user);
    child<QLineEdit>(d, "edPassword")->setText(password);
    const ServerAddress a = d.serverAddress();
    QCOMPARE(a.host, host.trimmed());
    QCOMPARE(a.port, port);
    QCOMPARE(a.database, database.trimmed());
    QCOMPARE(a.user, user.trimmed());
    QCOMPARE(a.password, password); // a password is taken exactly as typed
    QCOMPARE(a.toString(), shown);
    // The first row's password must never show up in the text form.
    QVERIFY(!a.toString().contains(QStringLiteral("s3cret")));
    QCOMPARE(child<QLineEdit>(d, "edPassword")->echoMode(), QLineEdit::Password);
    // and back into the fields
    frmConnectToDB again;
    // Setting the address on a fresh dialog must switch it to server and give back an equal
    // address, password included.
    again.setServerAddress(a);
    QVERIFY(again.isServer());
    QCOMPARE(again.serverAddress(), a);
}

// A remembered choice is either a server address or a file path. A host parameter in the query
// names a socket folder, which is shown as the host, and a missing port shows 5432. In these rows
// the password field is filled and the box ticked only when the store holds a password under the
// remembered string.
void TestConnectDialog::rememberedChoiceIsShown_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("keptPassword"); // "-" for none kept
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("server with kept password")
        << QStringLiteral("postgresql://manager@office-pc:6000/school") << QStringLiteral("s3cret") << true
        << QStringLiteral("office-pc") << 6000 << QStringLiteral("school") << QStringLiteral("manager")
        << QStringLiteral("s3cret") << true;
    QTest::newRow("server, password asked each time")
        << QStringLiteral("postgresql://kassa@srv/avto") << QStringLiteral("-") << true << QStringLiteral("srv")
        << 5432 << QStringLiteral("avto") << QStringLiteral("kassa") << QString() << false;
    QTest::newRow("socket folder") << QStringLiteral("postgresql://office@/school?host=/run/postgresql")
                                   << QStringLiteral("-") << true << QStringLiteral("/run/postgresql") << 5432
                                   << QStringLiteral("school") << QStringLiteral("office") << QString() << false;
    QTest::newRow("missing file") << QStringLiteral("/nowhere/school.sqlite") << QStringLiteral("-") << false
                                  << QString() << 5432 << QString() << QString() << QString() << false;
}

void TestConnectDialog::rememberedChoiceIsShown()
{
    QFETCH(QString, remembered);
    QFETCH(QString, keptPassword);
    QFETCH(bool, server);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, ticked);
    FakePasswordStore store;
    // The remembered string itself is the store key.
    if (keptPassword != QLatin1String("-"))
        store.kept.insert(remembered, keptPassword);
    frmConnectToDB d;
    d.showChoice(remembered);
    QCOMPARE(d.isServer(), server);
    QCOMPARE(child<QLineEdit>(d, "edHost")->text(), host);
    QCOMPARE(child<QSpinBox>(d, "sbPort")->value(), port);
    QCOMPARE(child<QLineEdit>(d, "edDatabase")->text(), database);
    QCOMPARE(child<QLineEdit>(d, "edUser")->text(), user);
    QCOMPARE(child<QLineEdit>(d, "edPassword")->text(), password);
    QCOMPARE(d.rememberPassword(), ticked);
    // The store is read exactly once for a server choice and not at all for a file.
    QCOMPARE(store.reads, server ? 1 : 0);
    if (!server)
        QCOMPARE(d.filePath(), QString()); // a file that is not there is not offered
}

void TestConnectDialog::rememberNeedsAStore()
{
    {
        frmConnectToDB d;
        auto *box = child<QCheckBox>(d, "cbRemember");
        QCOMPARE(box->text(), QStringLiteral("Запомнить"));
        QVERIFY(!box->isEnabled());
        QVERIFY(!box->toolTip().isEmpty());
        d.setRememberPassword(true);
        QVERIFY(!d.rememberPassword());
    }
    // With a store installed before the dialog is built, the box is enabled and a real click ticks
    // it.
    FakePasswordStore store;
    frmConnectToDB d;
    child<QRadioButton>(d, "rbServer")->setChecked(true);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(child<QCheckBox>(d, "cbRemember")->isEnabled());
    auto *box = child<QCheckBox>(d, "cbRemember");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2)); // on the box itself
    QVERIFY(d.rememberPassword());
}

// keep writes the password under the address key when ticked and the password is not empty,
// replacing an older one. When unticked, or when the password is empty even though ticked, it
// removes what was kept.
void TestConnectDialog::keepFollowsTheTick_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("before"); // kept before; "-" none
    QTest::addColumn<QString>("after");  // kept after; "-" none
    QTest::newRow("ticked: kept") << true << QStringLiteral("s3cret") << QStringLiteral("-") << QStringLiteral("s3cret");
    QTest::newRow("ticked: replaced") << true << QStringLiteral("new") << QStringLiteral("old") << QStringLiteral("new");
    QTest::newRow("unticked: forgotten") << false << QStringLiteral("s3cret") << QStringLiteral("old")
                                         << QStringLiteral("-");
    QTest::newRow("no password: nothing kept") << true << QString() << QStringLiteral("old") << QStringLiteral("-");
}

void TestConnectDialog::keepFollowsTheTick()
{
    QFETCH(bool, remember);
    QFETCH(QString, password);
    QFETCH(QString, before);
    QFETCH(QString, after);
    FakePasswordStore store;
    ServerAddress a;
    a.host = QStringLiteral("office-pc");
    a.database = QStringLiteral("school");
    a.user = QStringLiteral("manager");
    a.password = password;
    const QString key = QStringLiteral("postgresql://manager@office-pc/school");
    // The key is the address text, which carries no password, so a changed password replaces the
    // entry instead of adding a second one.
    QCOMPARE(PasswordStore::keyOf(a), key);
    if (before != QLatin1String("-"))
        store.kept.insert(key, before);
    QVERIFY(PasswordStore::keep(a, remember));
    QCOMPARE(store.kept.contains(key), after != QLatin1String("-"));
    if (after != QLatin1String("-"))
        QCOMPARE(store.kept.value(key), after);
    // No key other than this address's key may be left in the store.
    QCOMPARE(store.kept.size(), store.kept.contains(key) ? 1 : 0);
    // a refusing store is reported, not ignored
    store.refuse = true;
    a.password = QStringLiteral("x");
    QString error;
    QVERIFY(!PasswordStore::keep(a, true, &error));
    QCOMPARE(error, QStringLiteral("store locked"));
}

// Each row gives the driver's message, the problem kind as an int, and the reason expected after
// the fixed opening sentence. Known driver messages name the user, database or host taken from the
// address, while rows of kind NotOurs or ReadOnly expect no reason at all.
void TestConnectDialog::refusalsAreRussian_data()
{
    // The enum is stored as an int so that it fits the int column and the call below.
    const int Other = int(Database::Problem::Other);
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("reason");
    QTest::newRow("wrong password")
        << QStringLiteral("FATAL:  password authentication failed for user \"manager\"\nQPSQL: Unable to connect")
        << Other << QStringLiteral("Сервер не принял имя пользователя «manager» или пароль. Проверьте их и повторите.");
    QTest::newRow("no such role")
        << QStringLiteral("FATAL:  role \"manager\" does not exist\nQPSQL: Unable to connect")
        << Other << QStringLiteral("Сервер не принял имя пользователя «manager» или пароль. Проверьте их и повторите.");
    QTest::newRow("no such database")
        << QStringLiteral("FATAL:  database \"school\" does not exist\nQPSQL: Unable to connect")
        << Other << QStringLiteral("На сервере нет базы данных «school». Проверьте её название.");
    QTest::newRow("host unknown")
        << QStringLiteral("could not translate host name \"office-pc\" to address: Name or service not known")
        << Other << QStringLiteral("Сервер баз данных office-pc недоступен. Проверьте имя сервера, порт и подключение к сети.");
    QTest::newRow("refused")
        << QStringLiteral("connection to server at \"office-pc\" (10.0.0.2), port 5432 failed: Connection refused")
        << Other << QStringLiteral("Сервер баз данных office-pc недоступен. Проверьте имя сервера, порт и подключение к сети.");
    QTest::newRow("not allowed")
        << QStringLiteral("FATAL:  no pg_hba.conf entry for host \"10.0.0.5\", user \"manager\", database \"school\"")
        << Other << QStringLiteral("Сервер не разрешает пользователю «manager» подключаться к базе данных «school». "
                          "Обратитесь к администратору сервера.");
    QTest::newRow("newer schema")
        << QStringLiteral("База данных создана более новой версией программы (версия схемы 7).")
        << int(Database::Problem::NotOurs)
        << QString();
    QTest::newRow("not ours, names tables")
        << QStringLiteral("База данных school на сервере не является базой данных автошколы: нет gruppa.")
        << int(Database::Problem::NotOurs)
        << QString();
    QTest::newRow("read-only") << QStringLiteral("База данных school на сервере открыта только для чтения.")
                               << int(Database::Problem::ReadOnly)
                               << QString();
    QTest::newRow("anything else") << QStringLiteral("ERROR:  out of shared memory") << Other
                                   << QStringLiteral("Сервер сообщил об ошибке.");
}

void TestConnectDialog::refusalsAreRussian()
{
    QFETCH(QString, driver);
    QFETCH(int, problem);
    QFETCH(QString, reason);
    ServerAddress a;
    a.host = QStringLiteral("office-pc");
    a.database = QStringLiteral("school");
    a.user = QStringLiteral("manager");
    // A reached database's own reason is left to the prompter, which adds it.
    QCOMPARE(DatabaseMaintenance::serverProblemText(a, driver, problem),
             QStringLiteral("Не удалось открыть базу данных на сервере.")
                 + (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason));
}

// QTEST_MAIN builds the application object and runs every private slot of TestConnectDialog.
QTEST_MAIN(TestConnectDialog)
#include "tst_connect_dialog.moc"
