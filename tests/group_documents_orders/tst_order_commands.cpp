/*
 * Drives the document commands through the user interface against a fresh demonstration school per
 * test. It covers menu actions on the group lists form, the missing-template checks of the driving
 * book and calendar schedule, and the calendar dialog's confirm and cancel. Results are read from
 * the fixture's prompter, which records the messages shown, the message boxes and the files
 * opened. init and cleanup give each test its own fixture and delete the lists form after it.
 */
#include "OrdersFixture.h"

#include "GuiTestKit.h"

#include "group_documents/orders/GroupOrders.h"
#include "group_documents/orders/TraineeCards.h"
#include "group_documents/orders/forms/OrderCommands.h"
#include "students/forms/ListScreens.h"
#include "students/forms/TfmGruppa_spisok.h"
#include "training/forms/TfmCalend_grafik.h"

#include <QAction>
#include <QPushButton>
#include <QApplication>
#include <QtTest>

// The document commands as a user reaches them: from the lists' menus and
// the calendar dialog; what is asked, what is refused and what is opened.
class TestOrderCommands : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_db = std::make_unique<OrdersFixture>();
        QVERIFY(m_db->isValid());
    }
    void cleanup()
    {
        // The lists form is deleted before the fixture is released, so no form outlives the
        // database it was shown from.
        delete fmGruppa_spisok();
        m_db.reset();
    }

    void listMenusMakeTheirDocuments_data();
    void listMenusMakeTheirDocuments();
    void missingTemplateReportedBeforeAnyDialog_data();
    void missingTemplateReportedBeforeAnyDialog();
    void calendarDialogDecides_data();
    void calendarDialogDecides();

private:
    std::unique_ptr<OrdersFixture> m_db;
};

void TestOrderCommands::listMenusMakeTheirDocuments_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file"); // the start of the written file's name
    QTest::newRow("graduation") << "actGraduationOrder" << "Приказ о выпуске учебной группы";
    QTest::newRow("exam admission") << "actExamAdmissionOrder" << "Приказ о допуске к квалификационному экзамену в ГИБДД";
    QTest::newRow("driver card") << "actDriverCard" << "Водительская карточка";
}

void TestOrderCommands::listMenusMakeTheirDocuments()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->show();
    QVERIFY(QTest::qWaitForWindowExposed(lists));
    // The action works on the selected group, so selection must succeed before the action is
    // looked up by its object name.
    QVERIFY(lists->selectGroup(m_db->anyGroup()));
    auto *a = lists->findChild<QAction *>(action);
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
    // No message is shown and exactly one file is opened, whose name begins with the row's file
    // text.
    QCOMPARE(m_db->prompter.messages(), QStringList {});
    QCOMPARE(m_db->prompter.opened.size(), 1);
    QVERIFY2(QFileInfo(m_db->prompter.opened.first()).fileName().startsWith(file), qPrintable(m_db->prompter.opened.first()));
}

void TestOrderCommands::missingTemplateReportedBeforeAnyDialog_data()
{
    QTest::addColumn<bool>("book");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("driving book") << true << TraineeCards::MissingBookText << QString();
    QTest::newRow("calendar schedule") << false << QStringLiteral("Файл шаблона не найден!") << QString();
}

void TestOrderCommands::missingTemplateReportedBeforeAnyDialog()
{
    QFETCH(bool, book);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    const int group = m_db->groupOf(2);
    QVERIFY(group);
    // Removes the data-folder copy, which copyTree made writable. The driving book for category 2
    // is removed because the group was just set to that category.
    QVERIFY(QFile::remove(DataFolder::path(book ? TraineeCards::drivingBookTemplate(2) : GroupOrders::CalendarTemplate)));
    bool asked = false;
    // A dialog shown regardless would block: note it and close it. The timer
    // dies with this test, so it never reaches into the next one.
    QTimer watch;
    watch.setInterval(100);
    // The command runs synchronously, so this timer can only fire inside a modal dialog's own
    // event loop.
    QObject::connect(&watch, &QTimer::timeout, [&asked] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            asked = true;
            w->close();
        }
    });
    watch.start();
    if (book)
        OrderCommands::printDrivingBook(nullptr, m_db->traineeOf(group));
    else
        OrderCommands::printCalendarSchedule(nullptr, group);
    QVERIFY(!asked);
    // Only the missing-template text is shown, with an empty caption, and nothing is opened.
    QCOMPARE(m_db->prompter.messages(), QStringList { text });
    QCOMPARE(m_db->prompter.boxes.last().caption, caption);
    QVERIFY(m_db->prompter.opened.isEmpty());
}

void TestOrderCommands::calendarDialogDecides_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed: the schedule opens") << true;
    QTest::newRow("cancelled: no document") << false;
}

void TestOrderCommands::calendarDialogDecides()
{
    QFETCH(bool, confirm);
    const int group = m_db->groupOf(2);
    QVERIFY(group);
    // The handler runs when the calendar dialog goes modal and presses OK or Cancel according to
    // the row.
    GuiTestKit::whenModal([confirm](QWidget *w) {
        auto *dialog = qobject_cast<TfmCalend_grafik *>(w);
        QVERIFY(dialog);
        QTest::mouseClick(GuiTestKit::child<QPushButton>(dialog, confirm ? "btOk" : "btCancel"), Qt::LeftButton);
    });
    OrderCommands::printCalendarSchedule(nullptr, group);
    QCOMPARE(m_db->prompter.messages(), QStringList {});
    // Confirming opens one document and cancelling opens none; neither shows a message.
    QCOMPARE(m_db->prompter.opened.size(), confirm ? 1 : 0);
}

QTEST_MAIN(TestOrderCommands)
#include "tst_order_commands.moc"
