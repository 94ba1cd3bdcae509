#include "ActFixture.h"
#include "GuiTestKit.h"

#include "act/forms/TfmAct_uslug.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using GuiTestKit::child;

class TestActScreen : public QObject
{
    Q_OBJECT
private slots:
    void stepsOfTheScreen();
    void printOutcome_data();
    void printOutcome();
};

namespace {

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

void TestActScreen::stepsOfTheScreen()
{
    ActFixture f;
    QVERIFY(f.isValid());
    const qint64 category = f.addCategory(QStringLiteral("Категория «B»"), ActFixture::examplePlan());
    const qint64 first = f.addGroupOf(QStringLiteral("5-Б"), category);
    f.addGroupOf(QStringLiteral("1-А"), category, true);
    const qint64 second = f.addGroupOf(QStringLiteral("6-Б"), category);
    const qint64 zaitseva = f.addPerson(first, { QStringLiteral("Зайцева") });
    ActFixture::Person expelled(QStringLiteral("Белова"));
    expelled.expelled = true;
    f.addPerson(first, expelled);
    f.addPerson(first, { QStringLiteral("Агеева") });
    f.addPerson(second, { QStringLiteral("Гусева") });

    TfmAct_uslug screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(screen.windowTitle(), QStringLiteral("Распечатать акт о выполнении услуг"));
    QCOMPARE(child<QLabel>(&screen, "lbGroup")->text(), QStringLiteral("Выберите группу из списка "));
    QCOMPARE(child<QLabel>(&screen, "lbStudent")->text(), QStringLiteral("Выберите обучающегося  "));
    auto *groups = child<QComboBox>(&screen, "cbGroup");
    auto *students = child<QComboBox>(&screen, "cbStudent");
    auto *print = child<QPushButton>(&screen, "btPrint");
    QVERIFY(groups && students && print);
    QCOMPARE(print->text(), QStringLiteral("ПЕЧАТЬ"));
    QCOMPARE(items(groups), (QStringList { "5-Б", "6-Б" })); // the archived group is not offered
    QCOMPARE(groups->itemData(1).toLongLong(), second);
    QVERIFY(!students->isVisible());
    QVERIFY(!print->isEnabled());

    GuiTestKit::choose(groups, QStringLiteral("5-Б"));
    QVERIFY(students->isVisible());
    QCOMPARE(items(students), (QStringList { "Агеева Ольга Игоревна", "Зайцева Ольга Игоревна" }));
    QCOMPARE(students->currentIndex(), -1);
    QVERIFY(!print->isEnabled());
    GuiTestKit::choose(students, QStringLiteral("Зайцева Ольга Игоревна"));
    QCOMPARE(screen.currentStudentId(), zaitseva);
    QVERIFY(print->isEnabled());

    // Another group: its own trainees, and nothing chosen to print.
    GuiTestKit::choose(groups, QStringLiteral("6-Б"));
    QCOMPARE(items(students), QStringList { "Гусева Ольга Игоревна" });
    QCOMPARE(screen.currentStudentId(), 0);
    QVERIFY(!print->isEnabled());
}

void TestActScreen::printOutcome_data()
{
    QTest::addColumn<bool>("templatePresent");
    QTest::addColumn<int>("price");
    QTest::addColumn<QString>("message"); // empty: the act is shown
    QTest::addColumn<QString>("caption");
    QTest::newRow("act shown") << true << 42000 << ""
                               << "";
    QTest::newRow("template missing") << false << 42000 << "Файл шаблона не найден!"
                                      << "Внимание!";
    QTest::newRow("no price") << true << 0 << ServiceAct::NoPriceText << "Внимание!";
}

void TestActScreen::printOutcome()
{
    QFETCH(bool, templatePresent);
    QFETCH(int, price);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    ActFixture f;
    QVERIFY(f.isValid());
    if (!templatePresent)
        QVERIFY(QFile::remove(DataFolder::path(ServiceAct::Template)));
    const qint64 group = f.addGroupOf(
        QStringLiteral("5-Б"), f.addCategory(QStringLiteral("Категория «B»"), ActFixture::examplePlan()));
    ActFixture::Person p { QStringLiteral("Зайцева") };
    p.price = price;
    f.addPerson(group, p);

    TfmAct_uslug screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    GuiTestKit::choose(child<QComboBox>(&screen, "cbGroup"), QStringLiteral("5-Б"));
    GuiTestKit::choose(child<QComboBox>(&screen, "cbStudent"), QStringLiteral("Зайцева Ольга Игоревна"));
    child<QPushButton>(&screen, "btPrint")->click();
    if (message.isEmpty()) {
        QCOMPARE(f.prompter.boxes.size(), 1);
        QCOMPARE(f.prompter.boxes.first().kind, QStringLiteral("external"));
        QCOMPARE(f.prompter.opened.size(), 1);
        QVERIFY(QFile::exists(f.prompter.opened.first()));
        QVERIFY(
            f.prompter.opened.first() != DataFolder::path(ServiceAct::Template)); // never the template itself
    } else {
        QCOMPARE(f.prompter.messages(), QStringList { message });
        QCOMPARE(f.prompter.boxes.first().caption, caption);
        QVERIFY(f.prompter.opened.isEmpty());
    }
}

QTEST_MAIN(TestActScreen)
#include "tst_act_screen.moc"
