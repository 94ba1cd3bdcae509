/*
 * Tests the main window TfmMain: title, status bar, ribbon pages, tooltips and shortcuts, the
 * application menu, and command enabling that follows screen handlers. It also covers caption
 * wrapping, layout on a 1280-pixel screen, the navigator under the mouse, the help window and the
 * about box, plus optional screenshots. initTestCase applies the style once and forces the
 * connectivity probe offline. Each init builds a fresh data folder, opens the default main
 * database, sets obrazec_id to 77, and shows a 1400×860 window once it is exposed. Modal screens
 * are inspected and closed through onNextModal; FakePrompter records boxes, messages and whatever
 * the window asks to open.
 */
#include "FakePrompter.h"
#include "GuiTestKit.h"
#include "LocalHttpServer.h"
#include "TestDataFolder.h"

#include "app/AppStyle.h"
#include "app/ButtonPanel.h"
#include "app/CategoryPanel.h"
#include "app/HelpWindow.h"
#include "app/MainCommands.h"
#include "app/NavigatorItem.h"
#include "app/NavigatorView.h"
#include "app/Ribbon.h"
#include "app/RibbonGroup.h"
#include "app/Startup.h"
#include "app/TfmMain.h"
#include "app/TfmShowUpdate.h"
#include "app/TfmUpdate.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "maintenance/Connectivity.h"
#include "maintenance/MakerInfo.h"
#include "maintenance/UpdateCheck.h"
#include "navigation/NavigatorState.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

namespace {

// Captions come out in findChildren order and are compared with the expected list in sequence, so
// the order of the buttons matters.
QStringList ribbonCaptions(RibbonGroup *g)
{
    QStringList captions;
    for (RibbonButton *b : g->findChildren<RibbonButton *>())
        captions << b->defaultAction()->text();
    return captions;
}

// Runs check on the next modal dialog and closes it.
void onNextModal(std::function<void(QWidget *)> check, const std::source_location &where = std::source_location::current())
{
    // The check runs on the next modal widget, then the widget is closed so the call that opened
    // it can return. The caller's location is passed on with the timeout.
    GuiTestKit::whenModal(
        [check](QWidget *w) {
            check(w);
            w->close();
        },
        GuiTestKit::ModalTimeoutMs, where);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleAndEmptyNavigator();
    void statusBarCountsFollowSaves();
    void ribbonPagesAndGroups_data();
    void ribbonPagesAndGroups();
    void screenTips_data();
    void screenTips();
    void shortcuts_data();
    void shortcuts();
    void applicationMenu();
    void commandsWaitForTheirScreens();
    void ribbonCaptionsWrap_data();
    void ribbonCaptionsWrap();
    void ribbonFitsAnOfficeScreen();
    void navigatorWithTheMouse();
    void navigatorPanelsFoldAndUseTheLightColour();
    void hoverMarker();
    void templateButtonOpensTheTemplate();
    void existingScreensOpen_data();
    void existingScreensOpen();
    void templatesIconOpensTheLibrary();
    void helpWindowShowsTheGuide();
    void aboutBox();
    void screenshots();

private:
    // Fresh for each test; it holds the data folder the main database lives in.
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
    // Destroyed first in cleanup, while the main connection it reads is still open.
    std::unique_ptr<TfmMain> m_window;
};

void TestMainWindow::initTestCase()
{
    AppStyle::apply(*qApp);
    // Every test starts offline, so nothing reaches the network; only screenshots switches to
    // online for its update check and switches back.
    Connectivity::setProbe([] { return Connectivity::State::Offline; });
}

void TestMainWindow::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    m_prompter = std::make_unique<FakePrompter>();
    AppState::instance() = AppState();
    QString err;
    QVERIFY2(Startup::prepareDataFolder(&err), qPrintable(err));
    QVERIFY(Database::open(QLatin1String(Database::MainConnection), DataFolder::defaultMainDatabase(),
                           Database::Kind::Main, &err));
    AppState::instance().FilePath = DataFolder::defaultMainDatabase();
    // Set to 77 before the window is built; titleAndEmptyNavigator expects 0 afterwards, so
    // construction resets it.
    AppState::instance().obrazec_id = 77;
    m_window = std::make_unique<TfmMain>();
    m_window->resize(1400, 860);
    m_window->show();
    // Mouse and key tests below need the window actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindow::cleanup()
{
    m_window.reset();
    Database::close(QLatin1String(Database::MainConnection));
    m_prompter.reset();
    m_folder.reset();
}

void TestMainWindow::titleAndEmptyNavigator()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("ТАРВЕЛИН (версия 1.6)"));
    // The 77 from init was replaced by 0 when the window was built.
    QCOMPARE(AppState::instance().obrazec_id, 0);
    auto *heading = m_window->findChild<QLabel *>(QStringLiteral("lbHeading"));
    QVERIFY(heading);
    QVERIFY(heading->text().isEmpty());
    QVERIFY(m_window->navigatorView()->buttonPanel()->buttons().isEmpty());
    QStringList titles;
    for (CategoryPanel *p : m_window->navigatorView()->panels())
        titles << p->title();
    QCOMPARE(titles, (QStringList{"Обучающийся", "Организация учебного процесса", "Отчеты, аналитика и статистика",
                                  "Справочники"}));
    // The fourth panel, "Справочники", holds six items.
    QCOMPARE(m_window->navigatorView()->panels().at(3)->items().size(), 6);
}

void TestMainWindow::statusBarCountsFollowSaves()
{
    auto *summary = m_window->findChild<QLabel *>(QStringLiteral("lbSummary"));
    QVERIFY(summary);
    QVERIFY2(summary->text().contains(QStringLiteral("Учебных групп: 0, обучающихся: 0")), qPrintable(summary->text()));
    // A save made by any screen, which does not tell the main window.
    QSqlDatabase db = Database::main();
    Sql::Transaction tx(db);
    QVERIFY(tx.begun());
    QVERIFY(Sql::exec(db, QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id) VALUES ('7', 3)")));
    // gruppa_id 1 relies on the group inserted above being the first row in the fresh database.
    QVERIFY(Sql::exec(db, QStringLiteral("INSERT INTO student (gruppa_id, student_family) VALUES (1, 'Иванов')")));
    QVERIFY(tx.commit());
    QTRY_VERIFY2(summary->text().contains(QStringLiteral("Учебных групп: 1, обучающихся: 1")), qPrintable(summary->text()));
}

void TestMainWindow::ribbonPagesAndGroups_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QList<QStringList>>("commands");
    QTest::newRow("Быстрый доступ")
        << "Быстрый доступ" << QStringList{"Обучающийся", "Свидетельство", "Организация учебного процесса", "Справочники", "ГИБДД"}
        << QList<QStringList>{{"Добавить обучающегося", "Списки обучающихся", "Добавить группу", "Оплата"},
                              {"Реестр свидетельств", "Печать свидетельства"},
                              {"Расписание, журналы", "График учебного вождения", "Результаты квалификационного экзамена"},
                              {"Сотрудники", "Сведения о ТС"},
                              {"Выгрузка данных в ГИБДД", "Заявление на регистрацию группы"}};
    QTest::newRow("Конфигурация") << "Конфигурация" << QStringList{"База данных", "Конфигурация", "Импорт"}
                                  << QList<QStringList>{{"Резервная копия базы данных", "Открыть базу",
                                                         "Сжать и восстановить базу данных",
                                                         "Перенести базу на сервер…"},
                                                        {"Восстановить шаблоны"},
                                                        {"Импорт из Excel"}};
    QTest::newRow("Помощь") << "Помощь" << QStringList{"Справка", "Интернет"}
                            << QList<QStringList>{{"Справка", "Просмотреть видео", "О программе"}, {"Обновить программу"}};
}

void TestMainWindow::ribbonPagesAndGroups()
{
    QFETCH(QString, page);
    QFETCH(QStringList, groups);
    QFETCH(QList<QStringList>, commands);
    Ribbon *ribbon = m_window->ribbon();
    // The page list is checked on every row, not just the first.
    QCOMPARE(ribbon->pageTitles(), (QStringList{"Быстрый доступ", "Конфигурация", "Помощь"}));
    const QList<RibbonGroup *> found = ribbon->groups(page);
    QStringList titles;
    for (RibbonGroup *g : found)
        titles << g->title();
    QCOMPARE(titles, groups);
    for (int i = 0; i < found.size(); ++i) {
        // Groups and command lists are matched by index, so each row's lists must be in the same
        // order.
        QCOMPARE(ribbonCaptions(found.at(i)), commands.at(i));
        for (RibbonButton *b : found.at(i)->findChildren<RibbonButton *>()) {
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            // The icon must be non-null and actually render at 32 pixels; the button's caption
            // names the failure.
            QVERIFY2(!b->icon().isNull() && !b->icon().pixmap(32).isNull(), qPrintable(b->defaultAction()->text()));
        }
    }
}

void TestMainWindow::screenTips_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("description");
    QTest::newRow("backup") << "actBackup" << "Сохранить как..."
                            << "Сохранение копии базы данных. Рекомендуем в названии использовать дату создания.";
    QTest::newRow("open") << "actOpenBase" << "Открыть базу" << "Открытие архивной копии базы данных.";
    QTest::newRow("exit") << "actExit" << "Выход" << "";
    QTest::newRow("restore") << "actRestoreTemplates" << "Восстановить шаблоны"
                             << "Восстановление файлов-шаблонов к первоначальному виду.";
    QTest::newRow("update") << "actUpdate" << "Проверить обновления"
                            << "Проверить наличие обновлений программы. (Переход на сайт разработчика программы)";
    QTest::newRow("help") << "actHelp" << "Справка" << "Справка по работе с программой (файл в формате pdf).";
    QTest::newRow("about") << "actAbout" << "О программе" << "О программе.";
    QTest::newRow("compact") << "actCompact" << "Сжать и восстановить базу данных"
                             << "Процедура обслуживания базы данных для обеспечения целостности данных";
    QTest::newRow("timetable") << "actTimetable" << "Расписание занятий"
                               << "Формирование расписания. Печать журнала учета занятий.";
    QTest::newRow("add student") << "actAddStudent" << "Добавить обучающегося" << "Добавить нового обучающегося в группу.";
    QTest::newRow("lists") << "actStudentLists" << "Списки обучающихся"
                           << "Список студентов по группам. Печать основных документов.";
    QTest::newRow("group") << "actAddGroup" << "Добавить группу"
                           << "Добавить новую группу. Редактирование данных существующих групп.";
    QTest::newRow("print") << "actCertificatePrint" << "Печать свидетельства" << "Печать свидетельства о профессии водителя.";
    QTest::newRow("registry") << "actCertificateRegistry" << "Реестр свидетельств"
                              << "Реестр свидетельств - внести данные о новых свидетельствах, списание, редактирование.";
    QTest::newRow("driving") << "actDrivingSchedule" << "График учебного вождения"
                             << "Формирование графика учебного вождения. Печать путевых листов.";
    QTest::newRow("exam") << "actExamResults" << "Результаты квалификационного экзамена"
                          << "Просмотр и редактирование результатов квалификационного экзамена.";
    QTest::newRow("staff") << "actEmployees" << "Сотрудники" << "Сводные данные о преподавателях и автоинструкторах.";
    QTest::newRow("vehicles") << "actVehicles" << "Сведения о ТС" << "Сводные данные о ТС. Добавить/редактировать ТС.";
    QTest::newRow("payments") << "actPayments" << "Оплата" << "Сведения об оплате";
    QTest::newRow("video") << "actVideo" << "Просмотреть видео" << "Посмотреть видео о программе на канале Youtube";
}

void TestMainWindow::screenTips()
{
    QFETCH(QString, id);
    QFETCH(QString, header);
    QFETCH(QString, description);
    QAction *a = m_window->command(id);
    QVERIFY(a);
    // The HTML tooltip is turned into plain text: the first non-empty line is the header and the
    // second is the description.
    QTextDocument tip;
    tip.setHtml(a->toolTip());
    const QStringList lines = tip.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), header);
    // where only the beginning of the description is fixed, it must begin so
    if (description.isEmpty())
        QCOMPARE(lines.size(), 1);
    else
        QVERIFY2(lines.value(1).startsWith(description), qPrintable(lines.value(1)));
    // The header must also appear in bold in the raw HTML, escaped the same way.
    QVERIFY(a->toolTip().contains(QStringLiteral("<b>") + header.toHtmlEscaped() + QStringLiteral("</b>")));
}

void TestMainWindow::shortcuts_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("firstBox"); // what the command asks first
    QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << "actBackup" << "save";
    QTest::newRow("Ctrl+Alt+C") << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C) << "actCompact" << "progress"; // the safety copy comes first
}

void TestMainWindow::shortcuts()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, id);
    QFETCH(QString, firstBox);
    QCOMPARE(m_window->command(id)->shortcut(), keys);
    QSignalSpy triggered(m_window->command(id), &QAction::triggered);
    // Key presses reach the shortcut only while the window is active.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keySequence(m_window.get(), keys);
    QCOMPARE(triggered.size(), 1);
    QVERIFY(!m_prompter->boxes.isEmpty());
    // The kind of the first box shows which command ran; with no file queued, the backup's save
    // dialog gets no answer.
    QCOMPARE(m_prompter->boxes.first().kind, firstBox);
}

void TestMainWindow::applicationMenu()
{
    QCOMPARE(m_window->command(QStringLiteral("actOpenBase"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QToolButton *button = m_window->ribbon()->applicationButton();
    QVERIFY(button->isVisible());
    QMenu *menu = button->menu();
    QVERIFY(menu);
    QStringList texts;
    // Separators have no text and are skipped, leaving only the commands in menu order.
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    QCOMPARE(texts, (QStringList{"Резервная копия базы данных", "Открыть базу", "Сжать и восстановить базу данных",
                                 "Восстановить из резервной копии…", "Импорт из Excel", "Выход"}));
    QVERIFY(m_window->command(QStringLiteral("actImportExcel"))->isEnabled()); // the import screen exists
    // Exit hides the window; cleanup still destroys it.
    m_window->command(QStringLiteral("actExit"))->trigger();
    QVERIFY(!m_window->isVisible());
}

void TestMainWindow::commandsWaitForTheirScreens()
{
    // The window's own commands are always there.
    for (const char *id : {"actBackup", "actOpenBase", "actCompact", "actRestoreTemplates", "actHelp", "actVideo",
                           "actAbout", "actUpdate", "actExit"})
        QVERIFY2(m_window->command(QLatin1String(id))->isEnabled(), id);
    // A command that opens a screen is enabled exactly when that screen exists.
    for (const MainCommand &c : mainCommands())
        if (c.screen)
            QVERIFY2(m_window->command(c.id)->isEnabled() == m_window->screens().has(*c.screen), qPrintable(c.id));
    for (const char *id : {"actAddGroup", "actAddStudent", "actStudentLists", "actPayments"})
        QVERIFY2(m_window->command(QLatin1String(id))->isEnabled(), id);
    QVERIFY(m_window->navigatorView()->item(QStringLiteral("Шаблоны документов"))->isEnabled());

    // A screen taken away disables its command.
    m_window->screens().setHandler(Navigator::Screen::Employees, nullptr);
    m_window->refreshCommands();
    QVERIFY(!m_window->command(QStringLiteral("actEmployees"))->isEnabled());

    // a later screen only plugs in its handler
    int opened = 0;
    // Both handlers only count calls, which shows that triggering runs the plugged-in handler.
    m_window->screens().setHandler(Navigator::Screen::StudentLists, [&](Navigator::Show) { ++opened; });
    m_window->screens().setHandler(Navigator::Screen::Employees, [&](Navigator::Show) { ++opened; });
    m_window->refreshCommands();
    QVERIFY(m_window->command(QStringLiteral("actEmployees"))->isEnabled());
    m_window->command(QStringLiteral("actEmployees"))->trigger();
    QCOMPARE(opened, 1);
    // The second button of the enrolment list reaches one of the counting handlers, raising the
    // count to 2, and sets obrazec_id to 11.
    m_window->navigator()->click(QStringLiteral("Запись в автошколу"));
    const QList<QPushButton *> buttons = m_window->navigatorView()->buttonPanel()->buttons();
    QVERIFY(buttons.at(0)->isEnabled()); // the enrolment form
    QVERIFY(buttons.at(1)->isEnabled());
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QCOMPARE(opened, 2);
    QCOMPARE(AppState::instance().obrazec_id, 11);
}

void TestMainWindow::ribbonCaptionsWrap_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("wrapped");
    // Short captions stay on one line; longer ones break between words; a caption never exceeds
    // three lines, which the second check below enforces for every row.
    QTest::newRow("short") << "Оплата" << "Оплата";
    QTest::newRow("two words fit") << "Сведения о ТС" << "Сведения о ТС";
    QTest::newRow("two lines") << "Добавить обучающегося" << "Добавить\nобучающегося";
    QTest::newRow("two short words") << "Добавить группу" << "Добавить\nгруппу";
    QTest::newRow("long word") << "Результаты квалификационного экзамена" << "Результаты\nквалификационного\nэкзамена";
    QTest::newRow("at most three lines") << "Сжать и восстановить базу данных" << "Сжать и\nвосстановить\nбазу данных";
}

void TestMainWindow::ribbonCaptionsWrap()
{
    QFETCH(QString, caption);
    QFETCH(QString, wrapped);
    QCOMPARE(RibbonButton::wrapCaption(caption), wrapped);
    QVERIFY(RibbonButton::wrapCaption(caption).count(QLatin1Char('\n')) <= 2);
}

void TestMainWindow::ribbonFitsAnOfficeScreen()
{
    // Buttons are never squeezed, so the ribbon's own width decides the
    // narrowest window; it must fit a 1280-pixel screen with every caption whole.
    QVERIFY2(m_window->ribbon()->minimumSizeHint().width() <= 1280,
             qPrintable(QString::number(m_window->ribbon()->minimumSizeHint().width())));
    m_window->resize(1280, 800);
    QTRY_COMPARE(m_window->width(), 1280);
    // Each visible button must be at least as wide as its size hint, so no caption is cut.
    for (RibbonButton *b : m_window->ribbon()->findChildren<RibbonButton *>())
        if (b->isVisible())
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(QStringLiteral("%1: %2 < %3").arg(b->defaultAction()->text()).arg(b->width()).arg(b->sizeHint().width())));

    // Every navigator panel shows whole, without scrolling; on a large window
    // the rows are of full size again.
    auto *scroll = m_window->findChild<QScrollArea *>(QStringLiteral("navigatorScroll"));
    QVERIFY(scroll);
    // Maps the bottom edge of each panel's last item into the scroll viewport and keeps the
    // largest; if that fits the viewport height, no panel needs scrolling.
    const auto lowestRow = [&] {
        int lowest = 0;
        for (CategoryPanel *p : m_window->navigatorView()->panels()) {
            NavigatorItem *last = p->items().last();
            lowest = std::max(lowest, last->mapTo(scroll->viewport(), QPoint(0, last->height())).y());
        }
        return lowest;
    };
    QTRY_VERIFY2(lowestRow() <= scroll->viewport()->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(lowestRow()).arg(scroll->viewport()->height())));
    NavigatorItem *item = m_window->navigatorView()->item(QStringLiteral("Вождение"));
    const int small = item->rowHeight();
    m_window->resize(1600, 1000);
    // After enlarging, rows grow back unless they were already at full height on the smaller
    // window.
    QTRY_VERIFY(item->rowHeight() > small || small == NavigatorItem::fullRowHeight());
    QTRY_VERIFY(lowestRow() <= scroll->viewport()->height());
}

void TestMainWindow::navigatorWithTheMouse()
{
    NavigatorView *view = m_window->navigatorView();
    NavigatorItem *enrol = view->item(QStringLiteral("Запись в автошколу"));
    // A click on the icon selects the list: the heading changes and the button panel fills with
    // its 9 buttons.
    QTest::mouseClick(enrol, Qt::LeftButton, {}, enrol->iconRect().center());
    auto *heading = m_window->findChild<QLabel *>(QStringLiteral("lbHeading"));
    QCOMPARE(heading->text(), QStringLiteral("Запись в автошколу"));
    QList<QPushButton *> buttons = view->buttonPanel()->buttons();
    QCOMPARE(buttons.size(), 9);
    // Buttons are named btNav followed by their index in the panel.
    QCOMPARE(buttons.at(2)->objectName(), QStringLiteral("btNav2"));
    QCOMPARE(buttons.at(2)->text(), QStringLiteral("Шаблон «Заявление о приеме»"));
    QVERIFY(buttons.at(2)->isEnabled());

    // the caption of the calculator is not a click target, its icon is
    NavigatorItem *calc = view->item(QStringLiteral("Калькулятор"));
    // A click on the calculator's caption leaves the heading unchanged; only the icon selects it.
    QTest::mouseClick(calc, Qt::LeftButton, {}, calc->captionRect().center());
    QCOMPARE(heading->text(), QStringLiteral("Запись в автошколу"));
    QTest::mouseClick(calc, Qt::LeftButton, {}, calc->iconRect().center());
    QCOMPARE(heading->text(), QStringLiteral("Калькулятор"));
    QCOMPARE(view->buttonPanel()->buttons().size(), 1);

    // the caption of a list of the first panel is
    NavigatorItem *police = view->item(QStringLiteral("ГИБДД"));
    // For a list in the first panel, the caption is a click target too.
    QTest::mouseClick(police, Qt::LeftButton, {}, police->captionRect().center());
    QCOMPARE(heading->text(), QStringLiteral("ГИБДД"));
    QCOMPARE(view->buttonPanel()->buttons().size(), 8);

    // a double-click on "Учебные группы" runs its first button at once
    int editors = 0;
    // A counting handler for the group editor is plugged in so the double-click can be seen to run
    // the first button.
    m_window->screens().setHandler(Navigator::Screen::GroupEditor, [&](Navigator::Show) { ++editors; });
    m_window->refreshCommands();
    NavigatorItem *groups = view->item(QStringLiteral("Учебные группы"));
    QTest::mouseDClick(groups, Qt::LeftButton, {}, groups->iconRect().center());
    QCOMPARE(editors, 1);
    QCOMPARE(heading->text(), QStringLiteral("Учебные группы"));
}

void TestMainWindow::navigatorPanelsFoldAndUseTheLightColour()
{
    CategoryPanel *panel = m_window->navigatorView()->panels().at(1);
    NavigatorItem *item = panel->items().first();
    QVERIFY(item->isVisible());
    // Grabbed while expanded; the sample point is 6 pixels from the right edge of the first item
    // and 4 pixels down, to the right of the captions, and must be exactly RGB d6 e8 f4.
    const QImage shot = panel->grab().toImage();
    // a point of the panel's body right of the captions
    const QPoint inBody = item->mapTo(panel, QPoint(item->width() - 6, 4));
    QCOMPARE(QColor(shot.pixel(inBody)), QColor(0xd6, 0xe8, 0xf4));

    // Each header click toggles the panel, hiding and then showing its items.
    QTest::mouseClick(panel->header(), Qt::LeftButton);
    QVERIFY(panel->isCollapsed());
    QVERIFY(!item->isVisible());
    QTest::mouseClick(panel->header(), Qt::LeftButton);
    QVERIFY(!panel->isCollapsed());
    QVERIFY(item->isVisible());
}

void TestMainWindow::hoverMarker()
{
    NavigatorItem *item = m_window->navigatorView()->item(QStringLiteral("Вождение"));
    // The marker sits 18 pixels left of the icon.
    QCOMPARE(item->markerRect().left(), item->iconRect().left() - 18);
    QVERIFY(!item->markerVisible());
    QTest::mouseMove(item, item->iconRect().center());
    QTRY_VERIFY(item->markerVisible());
    // Near the right edge the pointer is over neither icon nor caption, so the marker hides; over
    // the caption it shows again.
    QTest::mouseMove(item, QPoint(item->width() - 2, item->height() / 2));
    QTRY_VERIFY(!item->markerVisible());
    QTest::mouseMove(item, item->captionRect().center());
    QTRY_VERIFY(item->markerVisible());
    // the marker is drawn where it says
    const QImage shot = item->grab().toImage();
    const QColor marker(shot.pixel(item->markerRect().center()));
    // A reddish pixel at the marker's centre shows that it is painted where markerRect says.
    QVERIFY2(marker.red() > 200 && marker.blue() < 80, qPrintable(marker.name()));
}

void TestMainWindow::templateButtonOpensTheTemplate()
{
    const QString path = DataFolder::path(QStringLiteral("Запись в автошколу/шаблон/Заявление о приеме.rtf"));
    // The template is written into the test folder only when DataFolder does not already provide
    // it; either way the expected path is the one DataFolder gives.
    if (!QFileInfo::exists(path))
        m_folder->writeFile(QStringLiteral("data/Запись в автошколу/шаблон/Заявление о приеме.rtf"), "{\\rtf1 }");
    m_window->navigator()->click(QStringLiteral("Запись в автошколу"));
    QTest::mouseClick(m_window->navigatorView()->buttonPanel()->buttons().at(2), Qt::LeftButton);
    // The third button asks the prompter to open exactly that file and sets obrazec_id to 12.
    QCOMPARE(m_prompter->opened, QStringList{path});
    QCOMPARE(AppState::instance().obrazec_id, 12);
}

void TestMainWindow::existingScreensOpen_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("obrazec");
    // Each row gives the list heading as the navigator spells it, the button index, the class name
    // of the modal dialog, and obrazec_id afterwards. Only the school details change it (to 110);
    // the others leave 77.
    QTest::newRow("school details") << "Сведениия об автошколе" << 0 << "TfmSchool" << 110;
    QTest::newRow("licence") << "Сведениия об автошколе" << 1 << "Tfmlicense" << 77;
    QTest::newRow("bank details") << "Сведениия об автошколе" << 2 << "TfmBank_details" << 77;
    QTest::newRow("group editor") << "Учебные группы" << 0 << "TfmNewGruppa" << 77;
    QTest::newRow("police templates") << "ГИБДД" << 7 << "TfmShablonOpen" << 77;
}

void TestMainWindow::existingScreensOpen()
{
    QFETCH(QString, heading);
    QFETCH(int, number);
    QFETCH(QString, screen);
    QFETCH(int, obrazec);
    m_window->navigator()->click(heading);
    QPushButton *button = m_window->navigatorView()->buttonPanel()->buttons().at(number);
    QVERIFY(button->isEnabled());
    // Set again just before the click, so any change made by the button shows.
    AppState::instance().obrazec_id = 77;
    QString seen;
    // The dialog is closed after its class name is read, which lets the click return.
    onNextModal([&](QWidget *w) { seen = QString::fromLatin1(w->metaObject()->className()); });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seen, screen);
    QCOMPARE(AppState::instance().obrazec_id, obrazec);
}

void TestMainWindow::templatesIconOpensTheLibrary()
{
    m_window->navigator()->click(QStringLiteral("Вождение"));
    QString seen;
    QString headingDuring;
    // The heading is read while the dialog is still open, to show it changed before the library
    // appeared.
    onNextModal([&](QWidget *w) {
        seen = QString::fromLatin1(w->metaObject()->className());
        headingDuring = m_window->findChild<QLabel *>(QStringLiteral("lbHeading"))->text();
    });
    NavigatorItem *item = m_window->navigatorView()->item(QStringLiteral("Шаблоны документов"));
    QTest::mouseClick(item, Qt::LeftButton, {}, item->iconRect().center());
    QCOMPARE(seen, QStringLiteral("TfmShablon"));
    QCOMPARE(headingDuring, QStringLiteral("Шаблоны документов"));
    // Opening the library leaves the button panel empty.
    QVERIFY(m_window->navigatorView()->buttonPanel()->buttons().isEmpty());
}

void TestMainWindow::helpWindowShowsTheGuide()
{
    m_window->command(QStringLiteral("actHelp"))->trigger();
    HelpWindow *help = m_window->helpWindow();
    QVERIFY(help && help->isVisible());
    QTextBrowser *browser = help->findChild<QTextBrowser *>(QStringLiteral("tbHelp"));
    // The help opens on its index page from the resources.
    QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Разделы справки")));
    const QStringList pages = {"start.html", "database.html", "enrolment.html", "documents.html", "backup.html", "update.html"};
    // Every page must load from resources with real content: more than 600 characters and a
    // contents heading.
    for (const QString &page : pages) {
        const QUrl url(QStringLiteral("qrc:/help/") + page);
        help->showPage(url);
        QCOMPARE(browser->source(), url);
        QVERIFY2(browser->toPlainText().size() > 600, qPrintable(page));
        QVERIFY2(browser->toPlainText().contains(QStringLiteral("Содержание")), qPrintable(page));
    }
    help->showPage(QUrl(QStringLiteral("qrc:/help/backup.html")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Ctrl+S")));
    // web addresses go to the browser, not into the help window
    emit browser->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    QCOMPARE(m_prompter->opened, QStringList{QStringLiteral("https://example.org/")});
    QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/backup.html")));
    emit browser->anchorClicked(QUrl(QStringLiteral("database.html")));
    QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/database.html")));
}

void TestMainWindow::aboutBox()
{
    QMap<QString, QString> texts;
    QStringList groups;
    // Everything is read inside the callback, because the dialog is closed right after it returns.
    onNextModal([&](QWidget *w) {
        texts.insert(QStringLiteral("title"), w->windowTitle());
        for (const char *name : {"lbName", "lbVersion", "lbNameCaption", "lbVersionCaption", "lbEmailCaption", "lbPhoneCaption",
                                 "lbHomePageCaption", "lbChannelCaption", "lbEmail", "lbPhone", "lbHomePage", "lbLegal2"})
            texts.insert(QLatin1String(name), w->findChild<QLabel *>(QLatin1String(name))->text());
        for (QGroupBox *g : w->findChildren<QGroupBox *>())
            groups << g->title();
        // With no home page configured, this click must open nothing; the last check below shows
        // it.
        QTest::mouseClick(w->findChild<QLabel *>(QStringLiteral("lbHomePage")), Qt::LeftButton);
    });
    m_window->command(QStringLiteral("actAbout"))->trigger();
    QCOMPARE(texts.value("title"), QStringLiteral("О программе"));
    QCOMPARE(texts.value("lbName"), QStringLiteral("Тарвелин"));
    QCOMPARE(texts.value("lbVersion"), QStringLiteral("1.6 (15.06.2017)"));
    QCOMPARE(texts.value("lbNameCaption"), QStringLiteral("Название:"));
    QCOMPARE(texts.value("lbVersionCaption"), QStringLiteral("Версия:"));
    QCOMPARE(texts.value("lbEmailCaption"), QStringLiteral("E-mail:"));
    // No made-up telephone: the licence and where the source lives instead.
    QCOMPARE(texts.value("lbPhoneCaption"), QStringLiteral("Исходный код:"));
    QVERIFY(texts.value("lbPhone").contains(QStringLiteral("GNU GPL")));
    QVERIFY(texts.value("lbLegal2").contains(QStringLiteral("GNU GPL")));
    QCOMPARE(texts.value("lbEmail"), QStringLiteral("не указан"));
    QCOMPARE(texts.value("lbHomePage"), QStringLiteral("не указана"));
    QCOMPARE(texts.value("lbHomePageCaption"), QStringLiteral("Домашняя страница:"));
    QCOMPARE(texts.value("lbChannelCaption"), QStringLiteral("Канал на Youtube:"));
    QCOMPARE(groups, (QStringList{"Информация: ", "Техническая поддержка: "}));
    // As delivered no address is configured, so a click opens nothing.
    QVERIFY(m_prompter->opened.isEmpty());
}

void TestMainWindow::screenshots()
{
    const QString dir = qEnvironmentVariable("TARVELIN_SCREENSHOTS");
    // Skipped unless the variable names a target folder.
    if (dir.isEmpty())
        QSKIP("set TARVELIN_SCREENSHOTS to a folder to write screenshots");
    QDir().mkpath(dir);
    m_window->resize(1500, 880);
    const QStringList lists = {"Запись в автошколу", "Окончание автошколы", "ГИБДД", "Учебные группы", "Вождение",
                               "Результаты обучения", "Теоретические занятия", "Калькулятор", "Сведения об оплате",
                               "Преподаватель", "Автоинструктор", "Сведениия об автошколе", "Сведения о ТС"};
    QVERIFY(m_window->grab().save(dir + QStringLiteral("/main-empty.png")));
    for (int i = 0; i < lists.size(); ++i) {
        m_window->navigator()->click(lists.at(i));
        QCoreApplication::processEvents();
        // Files are lettered by index, 'A' + i, so the 13 lists give A to M.
        QVERIFY(m_window->grab().save(dir + QStringLiteral("/main-list-%1.png").arg(QChar('A' + i))));
    }
    NavigatorItem *hover = m_window->navigatorView()->item(QStringLiteral("Вождение"));
    QTest::mouseMove(hover, hover->iconRect().center());
    QTRY_VERIFY(hover->markerVisible());
    QVERIFY(m_window->grab().save(dir + QStringLiteral("/main-hover.png")));
    // Pages 1 and 2 are grabbed, then the first page is selected again.
    for (int page = 1; page < 3; ++page) {
        m_window->ribbon()->setCurrentIndex(page);
        QVERIFY(m_window->ribbon()->grab().save(dir + QStringLiteral("/ribbon-%1.png").arg(page)));
    }
    m_window->ribbon()->setCurrentIndex(0);

    // The about box is grabbed inside the callback, before it is closed.
    onNextModal([&](QWidget *w) { QVERIFY(w->grab().save(dir + QStringLiteral("/about.png"))); });
    m_window->command(QStringLiteral("actAbout"))->trigger();
    m_window->updateNotice()->setTexts(QStringLiteral("Доступно обновление программы!"),
                                       QStringLiteral("Версия для обновления: 1.7"));
    m_window->updateNotice()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window->updateNotice()));
    QVERIFY(m_window->updateNotice()->grab().save(dir + QStringLiteral("/notice.png")));
    m_window->updateNotice()->close();
    // A local server stands in for the update site: "1.7" as the version and a changelog with a
    // UTF-8 byte-order mark.
    LocalHttpServer server;
    QVERIFY(server.start());
    server.serve(QStringLiteral("version.txt"), "1.7");
    server.serve(QStringLiteral("changelog.txt"),
                 QStringLiteral("Версия 1.7 (01.09.2017)\n"
                                "- Печать свидетельства на бланках нового образца.\n"
                                "- Выгрузка в ГИБДД: новые поля книги.\n"
                                "- Исправлена печать договора с законным представителем.\n")
                     .toUtf8()
                     .prepend("\xEF\xBB\xBF"));
    // The update address goes into config.ini in the data folder, pointing at the local server.
    m_folder->writeFile(QStringLiteral("data/config.ini"), "[Program]\nUpdateUrl=" + server.baseUrl().toString().toUtf8() + "\n");
    // Online only for this check; the probe goes back to offline once the check has finished.
    Connectivity::setProbe([] { return Connectivity::State::Online; });
    // MakerInfo is loaded only after config.ini is written, then handed to the update check before
    // showUpdate starts it.
    m_window->updateWindow()->check()->setMakerInfo(MakerInfo::load());
    QSignalSpy checked(m_window->updateWindow(), &TfmUpdate::checkFinished);
    m_window->showUpdate();
    // Waits up to 10 seconds for the check to finish before grabbing the update window.
    QVERIFY(checked.wait(10000));
    Connectivity::setProbe([] { return Connectivity::State::Offline; });
    QVERIFY(m_window->updateWindow()->grab().save(dir + QStringLiteral("/update.png")));
    m_window->updateWindow()->close();
    m_window->showHelp();
    m_window->helpWindow()->showPage(QUrl(QStringLiteral("qrc:/help/backup.html")));
    QVERIFY(m_window->helpWindow()->grab().save(dir + QStringLiteral("/help.png")));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
