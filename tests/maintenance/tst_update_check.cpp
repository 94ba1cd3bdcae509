/*
 * Tests the update check alone and through the main window and update window, against a local HTTP
 * server that records each file name requested. init writes config.ini pointing UpdateUrl at that
 * server, stores 1.6 as the installed version, and installs a connectivity probe answering Online.
 * Tests switch the probe to Offline where needed, and cleanup removes it. Because probeQuestions
 * counts probe calls, a test can tell that a check has decided without waiting on timers.
 */
#include "FakePrompter.h"
#include "GuiTestKit.h"
#include "LocalHttpServer.h"
#include "TestDataFolder.h"

#include "app/TfmMain.h"
#include "app/TfmShowUpdate.h"
#include "app/TfmUpdate.h"
#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "maintenance/Connectivity.h"
#include "maintenance/UpdateCheck.h"

#include <QDir>
#include <QLabel>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// "Версия 1.7\r\n- Исправлена печать договора" as the maker's Windows editor saves it.
const QByteArray ChangeLog1251("\xC2\xE5\xF0\xF1\xE8\xFF 1.7\r\n- \xC8\xF1\xEF\xF0\xE0\xE2\xEB\xE5\xED\xE0 "
                               "\xEF\xE5\xF7\xE0\xF2\xFC \xE4\xEE\xE3\xEE\xE2\xEE\xF0\xE0");

using GuiTestKit::child;

// How often a check asked whether the system is online: once it has asked,
// it has decided, so a test can see "no request" without waiting.
int &probeQuestions()
{
    // One counter shared by every probe lambda and the tests; answerConnectivity resets it to zero
    // each time it installs a probe.
    static int asked = 0;
    return asked;
}

void answerConnectivity(Connectivity::State state)
{
    probeQuestions() = 0;
    // The probe captures the state by value and gives the same answer on every call, counting each
    // one.
    Connectivity::setProbe([state] {
        ++probeQuestions();
        return state;
    });
}

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void backgroundCheck_data();
    void backgroundCheck();
    void offlineMakesNoRequest();
    void withoutAnAddressNothingIsAsked();
    void noticeWaitsTwoSecondsAfterTheCheck();
    void noticeFollowsTheCheck();
    void sameVersionShowsNoNotice();
    void updateWindowUpToDate();
    void updateWindowShowsChangeLog();
    void updateWindowIgnoresVersionWithLineBreak();
    void updateWindowOffline();
    void updateWindowSaysWhyTheCheckFailed_data();
    void updateWindowSaysWhyTheCheckFailed();
    void updateWindowHelpAndLinks();
    void noticeYesOpensTheUpdateWindow();

private:
    void writeConfig();

    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
    std::unique_ptr<LocalHttpServer> m_server;
};

// Disables any proxy so requests reach the local server directly.
void TestUpdateCheck::initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

void TestUpdateCheck::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_prompter = std::make_unique<FakePrompter>();
    AppState::instance() = AppState();
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->start());
    // writeConfig reads the server's base URL, so it must run after start().
    writeConfig();
    AppSettings settings;
    // Each test compares the published version against this installed 1.6.
    settings.setValue(QStringLiteral("ProgrammVersion"), QStringLiteral("1.6"));
    settings.sync();
    answerConnectivity(Connectivity::State::Online);
}

void TestUpdateCheck::cleanup()
{
    Connectivity::setProbe({});
    m_server.reset();
    m_prompter.reset();
    m_folder.reset();
}

void TestUpdateCheck::writeConfig()
{
    // The page addresses are fixed so the links test can compare the exact URLs opened.
    m_folder->writeFile(QStringLiteral("data/config.ini"),
                        "[Program]\nUpdateUrl=" + m_server->baseUrl().toString().toUtf8()
                            + "\nHomePage=https://tarvelin.example/\nUpdatePage=https://tarvelin.example/programmy/\n"
                              "VideoPage=https://video.example/tarvelin\n");
}

void TestUpdateCheck::backgroundCheck_data()
{
    // Versions compare by number, part by part: 1.10 and 2 are newer than 1.6, while 1.6 and 1.5
    // are not. A trailing CRLF or a UTF-8 byte-order mark is tolerated; HTML or a missing file
    // gives no notice.
    QTest::addColumn<QByteArray>("published"); // empty: the server has no version file
    QTest::addColumn<QString>("offered");      // empty: no notice
    QTest::newRow("1.7") << QByteArray("1.7") << "1.7";
    QTest::newRow("1.6") << QByteArray("1.6") << "";
    QTest::newRow("1.10") << QByteArray("1.10") << "1.10";
    QTest::newRow("2") << QByteArray("2") << "2";
    QTest::newRow("1.5") << QByteArray("1.5") << "";
    QTest::newRow("line break after") << QByteArray("1.7\r\n") << "1.7";
    QTest::newRow("marked UTF-8") << QByteArray("\xEF\xBB\xBF" "1.7") << "1.7";
    QTest::newRow("not a version") << QByteArray("<html>moved</html>") << "";
    QTest::newRow("no file") << QByteArray() << "";
}

void TestUpdateCheck::backgroundCheck()
{
    QFETCH(QByteArray, published);
    QFETCH(QString, offered);
    if (!published.isEmpty())
        m_server->serve(QStringLiteral("version.txt"), published);
    UpdateCheck check;
    QSignalSpy available(&check, &UpdateCheck::updateAvailable);
    QSignalSpy finished(&check, &UpdateCheck::finished);
    QVERIFY(check.startBackground());
    QVERIFY(finished.wait(10000));
    QCOMPARE(available.size(), offered.isEmpty() ? 0 : 1);
    if (!offered.isEmpty())
        QCOMPARE(available.first().first().toString(), offered);
    // The background check asks only for version.txt, never for the change log, and creates no
    // archive folder.
    QCOMPARE(m_server->requests, QStringList{QStringLiteral("version.txt")});
    QVERIFY(!QFileInfo::exists(DataFolder::path(QStringLiteral("Архив"))));
}

void TestUpdateCheck::offlineMakesNoRequest()
{
    m_server->serve(QStringLiteral("version.txt"), "1.7");
    answerConnectivity(Connectivity::State::Offline);
    TfmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Polls until the probe has been asked; only then does an empty request list prove that no
    // request was made.
    QTRY_VERIFY(probeQuestions() > 0); // the check has decided
    QVERIFY(m_server->requests.isEmpty());
    QVERIFY(!window.updateCheck()->isRunning());
    QVERIFY(!window.updateTimer()->isActive());
    QVERIFY(!window.updateNotice()->isVisible());
    QVERIFY(!QFileInfo::exists(DataFolder::path(QStringLiteral("Архив"))));
    QVERIFY(m_prompter->boxes.isEmpty());
}

void TestUpdateCheck::withoutAnAddressNothingIsAsked()
{
    // As delivered: no address in config.ini, and none built in.
    m_folder->writeFile(QStringLiteral("data/config.ini"), "[Program]\n");
    m_server->serve(QStringLiteral("version.txt"), "1.7");
    UpdateCheck check;
    QVERIFY(!check.makerInfo().hasUpdateAddress());
    QVERIFY(!check.startBackground());
    QVERIFY(!check.startFull());
    QVERIFY(!check.isRunning());
    TfmUpdate w;
    w.show();
    QTRY_COMPARE(m_prompter->messages(), QStringList{TfmUpdate::NotConfiguredText});
    QCOMPARE(probeQuestions(), 0); // not even the network was asked about
    QVERIFY(m_server->requests.isEmpty());
}

void TestUpdateCheck::noticeWaitsTwoSecondsAfterTheCheck()
{
    m_server->serve(QStringLiteral("version.txt"), "1.7");
    TfmMain window;
    QCOMPARE(window.noticeDelay(), 2000);
    QSignalSpy available(window.updateCheck(), &UpdateCheck::updateAvailable);
    window.show();
    QVERIFY(available.wait(10000));
    // The notice is due when the single-shot timer, started by the check, runs out.
    QTimer *due = window.updateTimer();
    QVERIFY(due->isActive());
    QVERIFY(due->isSingleShot());
    // With a 2000 ms delay, more than 1500 ms left right after updateAvailable shows the timer
    // started when the check answered, not when the window was shown.
    QVERIFY2(due->remainingTime() > 1500, qPrintable(QString::number(due->remainingTime())));
    QVERIFY(!window.updateNotice()->isVisible());
}

void TestUpdateCheck::noticeFollowsTheCheck()
{
    m_server->serve(QStringLiteral("version.txt"), "1.7");
    TfmMain window;
    // With a zero delay the notice still appears only after the timer fires, not inside
    // updateAvailable itself.
    window.setNoticeDelay(0);
    QSignalSpy available(window.updateCheck(), &UpdateCheck::updateAvailable);
    window.show();
    QVERIFY(available.wait(10000));
    TfmShowUpdate *notice = window.updateNotice();
    QVERIFY(!notice->isVisible());
    QVERIFY(window.updateTimer()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 1000); // well before the default 2 s
    QCOMPARE(notice->objectName(), QStringLiteral("fmShowUpdate"));
    QCOMPARE(notice->windowTitle(), QStringLiteral("Обновление"));
    QCOMPARE(notice->firstText(), QStringLiteral("Доступно обновление программы!"));
    QCOMPARE(notice->secondText(), QStringLiteral("Версия для обновления: 1.7"));
    QCOMPARE(child<QLabel>(notice, "lbQuestion")->text(), QStringLiteral("Запустить процедуру обновления?"));
    // shown once a run: showing the window again does not check again
    const int asked = probeQuestions();
    window.hide();
    window.show();
    QCoreApplication::processEvents(); // a new check would start from a zero timer
    QCOMPARE(probeQuestions(), asked);
    QVERIFY(!window.updateCheck()->isRunning());
    QCOMPARE(m_server->requests, QStringList{QStringLiteral("version.txt")});
    // Pressing btNo hides the notice.
    QTest::mouseClick(child<QPushButton>(notice, "btNo"), Qt::LeftButton);
    QVERIFY(!notice->isVisible());
}

void TestUpdateCheck::sameVersionShowsNoNotice()
{
    m_server->serve(QStringLiteral("version.txt"), "1.6");
    TfmMain window;
    window.setNoticeDelay(0);
    QSignalSpy finished(window.updateCheck(), &UpdateCheck::finished);
    window.show();
    QVERIFY(finished.wait(10000));
    // No newer version: the timer never starts, and the notice stays hidden with its default first
    // text.
    QVERIFY(!window.updateTimer()->isActive());
    QCoreApplication::processEvents(); // a zero delay would have shown it by now
    QVERIFY(!window.updateNotice()->isVisible());
    QCOMPARE(window.updateNotice()->firstText(), QStringLiteral("Доступно обновление"));
}

void TestUpdateCheck::updateWindowUpToDate()
{
    m_server->serve(QStringLiteral("version.txt"), "1.6");
    // The change log is served but must not be requested when the installed version is current, so
    // only version.txt appears in the requests.
    m_server->serve(QStringLiteral("changelog.txt"), ChangeLog1251);
    TfmUpdate w;
    QSignalSpy done(&w, &TfmUpdate::checkFinished);
    w.show();
    QVERIFY(done.wait(10000));
    QCOMPARE(w.objectName(), QStringLiteral("fmUpdate"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Обновление"));
    QCOMPARE(child<QLabel>(&w, "lbVersion")->text(), QStringLiteral("1.6"));
    QCOMPARE(child<QLabel>(&w, "lbAvailable")->text(), QStringLiteral("Доступна версия: 1.6"));
    QLabel *line = child<QLabel>(&w, "lbNewVersion");
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("Версия программы актуальная. Обновление не требуется."));
    QVERIFY(line->styleSheet().contains(QLatin1String("#1e8c3a")));
    QVERIFY(!child<QLabel>(&w, "lbStatus")->isVisible());
    QVERIFY(child<QPlainTextEdit>(&w, "mmChangeLog")->toPlainText().isEmpty());
    QCOMPARE(m_server->requests, QStringList{QStringLiteral("version.txt")});
}

void TestUpdateCheck::updateWindowShowsChangeLog()
{
    m_server->serve(QStringLiteral("version.txt"), "1.7");
    m_server->serve(QStringLiteral("changelog.txt"), ChangeLog1251);
    TfmUpdate w;
    QSignalSpy done(&w, &TfmUpdate::checkFinished);
    w.show();
    QVERIFY(!child<QLabel>(&w, "lbNewVersion")->isVisible()); // hidden until the answer
    QVERIFY(done.wait(10000));
    QCOMPARE(child<QLabel>(&w, "lbAvailable")->text(), QStringLiteral("Доступна версия: 1.7"));
    QLabel *line = child<QLabel>(&w, "lbNewVersion");
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("Доступна новая версия программы!"));
    // The Windows-1251 bytes with CRLF line ends appear decoded, with line breaks shown as \n.
    QCOMPARE(child<QPlainTextEdit>(&w, "mmChangeLog")->toPlainText(),
             QStringLiteral("Версия 1.7\n- Исправлена печать договора"));
    QCOMPARE(m_server->requests, (QStringList{QStringLiteral("version.txt"), QStringLiteral("changelog.txt")}));

    // shown again: asks again
    w.hide();
    m_server->requests.clear();
    w.show();
    QVERIFY(done.wait(10000));
    // Showing the window again repeats both requests.
    QCOMPARE(m_server->requests.size(), 2);
}

void TestUpdateCheck::updateWindowIgnoresVersionWithLineBreak()
{
    // Unlike the background check, the update window treats "1.7\n" as unreadable: no available
    // version, no new-version line and no message box.
    m_server->serve(QStringLiteral("version.txt"), "1.7\n");
    TfmUpdate w;
    QSignalSpy done(&w, &TfmUpdate::checkFinished);
    w.show();
    QVERIFY(done.wait(10000));
    QCOMPARE(child<QLabel>(&w, "lbAvailable")->text(), QStringLiteral("Доступна версия: "));
    QVERIFY(!child<QLabel>(&w, "lbNewVersion")->isVisible());
    QVERIFY(m_prompter->boxes.isEmpty());
}

void TestUpdateCheck::updateWindowSaysWhyTheCheckFailed_data()
{
    // Rows cover a missing version file (404), an unreadable version, a newer 9.9 without a change
    // log (404 on the change log) and a server that is gone; each gives its own status text.
    QTest::addColumn<QByteArray>("version"); // empty: the server has no version file
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<QString>("status");
    QTest::newRow("no version file") << QByteArray() << false
                                     << "Проверка не выполнена: сервер обновлений ответил ошибкой 404.";
    QTest::newRow("unreadable version") << QByteArray("1.7\n") << false
                                        << "Проверка не выполнена: номер версии на сервере обновлений не удалось "
                                           "прочитать.";
    QTest::newRow("no change log") << QByteArray("9.9") << false
                                   << "Проверка не выполнена: список изменений не получен: сервер обновлений "
                                      "ответил ошибкой 404.";
    QTest::newRow("server down") << QByteArray("1.7") << true
                                 << "Проверка не выполнена: нет связи с сервером обновлений.";
}

void TestUpdateCheck::updateWindowSaysWhyTheCheckFailed()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, serverDown);
    QFETCH(QString, status);
    if (!version.isEmpty())
        m_server->serve(QStringLiteral("version.txt"), version);
    if (serverDown)
        m_server.reset(); // the configured address now refuses connections
    TfmUpdate w;
    QSignalSpy done(&w, &TfmUpdate::checkFinished);
    w.show();
    QVERIFY(done.wait(15000));
    auto *label = child<QLabel>(&w, "lbStatus");
    QCOMPARE(label->text(), status);
    QVERIFY(label->isVisible());
    // The progress bar is back at 0 and no box was shown.
    QCOMPARE(child<QProgressBar>(&w, "pbProgress")->value(), 0);
    QVERIFY(m_prompter->boxes.isEmpty());
    // Shown again, the window starts over with its ordinary status.
    w.hide();
    // A version is served again before the window reopens; the status is reset to StatusText as
    // soon as show() returns.
    if (!serverDown)
        m_server->serve(QStringLiteral("version.txt"), "1.6");
    w.show();
    QCOMPARE(label->text(), TfmUpdate::StatusText);
}

void TestUpdateCheck::updateWindowOffline()
{
    m_server->serve(QStringLiteral("version.txt"), "1.7");
    answerConnectivity(Connectivity::State::Offline);
    TfmUpdate w;
    w.show();
    // Offline, the update window shows the no-connection message but stays open and sends no
    // request.
    QTRY_COMPARE(m_prompter->messages(), QStringList{QStringLiteral("Отсутствует подключение к интернету!")});
    QVERIFY(w.isVisible());
    QVERIFY(probeQuestions() > 0); // the check has decided
    QVERIFY(!w.check()->isRunning());
    QVERIFY(m_server->requests.isEmpty());
}

void TestUpdateCheck::updateWindowHelpAndLinks()
{
    TfmUpdate w;
    w.show();
    // The help button shows the hint through the prompter and has no text of its own.
    QTest::mouseClick(child<QToolButton>(&w, "btHelp"), Qt::LeftButton);
    QVERIFY(!m_prompter->boxes.isEmpty());
    const FakePrompter::Box box = m_prompter->boxes.last();
    QCOMPARE(box.caption, QStringLiteral("Подсказка"));
    QCOMPARE(box.text, QStringLiteral("Для установки обновления программы перейдите на сайт \nhttps://tarvelin.example/ и "
                                      "скачайте архив с обновлением в разделе \"Программы\"."));
    QVERIFY(child<QToolButton>(&w, "btHelp")->text().isEmpty());

    QLabel *page = child<QLabel>(&w, "lbUpdatePage");
    QCOMPARE(page->text(), QStringLiteral("Перейти на страницу с обновлением программы"));
    QCOMPARE(page->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Hovering underlines the link label and changes its colour; leaving restores plain black.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), page->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(page, &enter);
    QVERIFY(page->font().underline());
    QVERIFY(page->palette().color(QPalette::WindowText) != QColor(Qt::black));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(page, &leave);
    QVERIFY(!page->font().underline());
    QCOMPARE(page->palette().color(QPalette::WindowText), QColor(Qt::black));

    // The two label clicks open the update page and then the video page, recorded in that order.
    QTest::mouseClick(page, Qt::LeftButton);
    QTest::mouseClick(child<QLabel>(&w, "lbVideo"), Qt::LeftButton);
    QCOMPARE(m_prompter->opened, (QStringList{QStringLiteral("https://tarvelin.example/programmy/"),
                                              QStringLiteral("https://video.example/tarvelin")}));
    QCOMPARE(child<QLabel>(&w, "lbVideo")->text(), QStringLiteral("Посмотреть видео о программе (Youtube)"));
    QTest::mouseClick(child<QPushButton>(&w, "btExit"), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void TestUpdateCheck::noticeYesOpensTheUpdateWindow()
{
    m_server->serve(QStringLiteral("version.txt"), "1.6");
    // Offline, the main window's background check makes no request, so the notice is shown by
    // hand.
    answerConnectivity(Connectivity::State::Offline); // no background check
    TfmMain window;
    window.show();
    TfmShowUpdate *notice = window.updateNotice();
    notice->show();
    QWidget *modal = nullptr;
    // The hook is registered before the click, so it catches the modal dialog, records it and
    // closes it, letting the click return.
    GuiTestKit::whenModal([&modal](QWidget *dialog) {
        modal = dialog;
        dialog->close();
    });
    QTest::mouseClick(child<QPushButton>(notice, "btYes"), Qt::LeftButton);
    QVERIFY(!notice->isVisible());
    QVERIFY(modal);
    QCOMPARE(modal->objectName(), QStringLiteral("fmUpdate"));
    QCOMPARE(modal, static_cast<QWidget *>(window.updateWindow()));
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
