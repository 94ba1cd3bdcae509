/*
 * GUI tests for the order-33 form. Each test builds a Screen, which seeds the fixture database
 * with two groups and their trainees, opens the form on the fixture's fixed day and waits for it
 * to become active. The test then drives widgets found by object name. Results are checked through
 * the fixture's prompter, which records shown message boxes and opened files, through the saved
 * INI file, and by reading a printed RTF back. The cases cover group choice shared across tabs,
 * per-tab save buttons, settings that skip placeholder text, refusals to print, every printed
 * document and a missing template.
 */
#include "GuiTestKit.h"
#include "Order33Fixture.h"

#include "police/forms/TfmGibdd_33prikaz.h"
#include "police/order33/Order33Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

using GuiTestKit::child;
using namespace RegistryDocs;

// Each slot ending in _data supplies rows that the slot of the same name reads with QFETCH, so the
// two must keep matching column names and types.
class TestPoliceOrder33Screen : public QObject
{
    Q_OBJECT
private slots:
    void groupSharedByTabs_data();
    void groupSharedByTabs();
    void typingEnablesOwnSaveButton_data();
    void typingEnablesOwnSaveButton();
    void hintNeitherSavedNorPrinted();
    void unwritableSettingsKeepButton();
    void refusals_data();
    void refusals();
    void printsEachDocument_data();
    void printsEachDocument();
    void missingTemplateReported();
};

namespace {

// Shared setup for every test. When the fixture is invalid the constructor returns early and form
// stays null, which is why every test begins with QVERIFY(s.form).
struct Screen
{
    Order33Fixture f;
    std::unique_ptr<TfmGibdd_33prikaz> form;
    // Keys returned by addGroup. They stay zero when setup stops early.
    int groupA = 0, groupB = 0;
    // True only if the window became active within the wait. Only the hint test requires it, since
    // that test relies on Tab moving focus out of a field.
    bool active = false;

    Screen()
    {
        if (!f.isValid())
            return;
        groupA = f.addGroup(QStringLiteral("7-В"), 16);
        groupB = f.addGroup(QStringLiteral("8-С"), 17);
        f.addTrainee(groupA, QStringLiteral("Орлова"));
        // Group A gets three trainees and group B gets one. These are the counts groupSharedByTabs
        // expects, and the second trainee, added with extra arguments, is still counted in the
        // three.
        f.addTrainee(groupA, QStringLiteral("Носова"), 1, true);
        f.addTrainee(groupA, QStringLiteral("Лисина"));
        f.addTrainee(groupB, QStringLiteral("Панова"));
        form = std::make_unique<TfmGibdd_33prikaz>();
        // Set before show so that the form's dates come from the fixed day rather than the clock.
        form->setToday(Order33Fixture::Today);
        form->show();
        form->activateWindow();
        active = QTest::qWaitForWindowActive(form.get());
    }
    // Finds a child of type T by object name under the form.
    template <typename T> T *w(const char *name) { return child<T>(form.get(), name); }
};

} // namespace

// Each row names the combo to pick the group in, which group to pick, and the programme and
// trainee count that every tab must then show.
void TestPoliceOrder33Screen::groupSharedByTabs_data()
{
    QTest::addColumn<QString>("box"); // the list the group is chosen in
    QTest::addColumn<bool>("second"); // group B (key 17) instead of A (key 16)
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("count");
    QTest::newRow("tab 2, key 16") << "cbGroup2" << false << "подготовка"
                                   << "3";
    QTest::newRow("tab 3, key 17") << "cbGroup3" << true << "переподготовка"
                                   << "1";
    QTest::newRow("tab 4, key 17") << "cbGroup4" << true << "переподготовка"
                                   << "1";
    QTest::newRow("tab 4, key 16") << "cbGroup4" << false << "подготовка"
                                   << "3";
}

void TestPoliceOrder33Screen::groupSharedByTabs()
{
    QFETCH(QString, box);
    QFETCH(bool, second);
    QFETCH(QString, programme);
    QFETCH(QString, count);
    Screen s;
    QVERIFY(s.form);
    // Start from the other group so that the choice is a change.
    s.form->chooseGroup(second ? s.groupA : s.groupB);
    // Every programme combo is first set to a different value, so the later comparison proves each
    // one was rewritten from the chosen group.
    for (const char *p : { "cbProgramme2", "cbProgramme3", "cbProgramme4" })
        s.w<QComboBox>(p)->setCurrentText(QStringLiteral("повышение квалификации"));
    GuiTestKit::choose(
        child<QComboBox>(s.form.get(), box), second ? QStringLiteral("8-С") : QStringLiteral("7-В"));
    const int expected = second ? s.groupB : s.groupA;
    QCOMPARE(s.form->currentGroup(), expected);
    // Whichever tab's combo was used, all three group combos must end on the same key. For
    // example, choosing 8-С in cbGroup4 puts groupB in cbGroup2 and cbGroup3 too.
    for (const char *name : { "cbGroup2", "cbGroup3", "cbGroup4" })
        QCOMPARE(s.w<QComboBox>(name)->currentData().toInt(), expected);
    for (const char *p : { "cbProgramme2", "cbProgramme3", "cbProgramme4" })
        QCOMPARE(s.w<QComboBox>(p)->currentText(), programme);
    QCOMPARE(s.w<QLineEdit>("edCount")->text(), count); // expelled trainees count too
    QCOMPARE(s.w<QListView>("lvTrainees3")->model()->rowCount(), count.toInt());
    QCOMPARE(s.w<QListView>("lvTrainees4")->model()->rowCount(), count.toInt());
}

void TestPoliceOrder33Screen::typingEnablesOwnSaveButton_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("tab");
    QTest::newRow("police unit, tab 1") << "Edit7" << 1;
    QTest::newRow("e-mail, tab 1") << "Edit6" << 1;
    QTest::newRow("place, tab 2") << "Edit9" << 2;
    QTest::newRow("examinees, tab 2") << "edCount" << 2;
    QTest::newRow("police unit, tab 3") << "Edit12" << 3;
    QTest::newRow("police unit, tab 4") << "Edit11" << 4;
}

void TestPoliceOrder33Screen::typingEnablesOwnSaveButton()
{
    QFETCH(QString, field);
    QFETCH(int, tab);
    Screen s;
    QVERIFY(s.form);
    // The tab index is zero-based while the data rows use one-based tab numbers.
    s.w<QTabWidget>("tabs")->setCurrentIndex(tab - 1);
    for (int i = 1; i <= 4; ++i)
        QVERIFY(!child<QPushButton>(s.form.get(), QStringLiteral("btSave%1").arg(i))->isEnabled());
    auto *edit = child<QLineEdit>(s.form.get(), field);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("5"));
    // Only the save button of the edited field's tab becomes enabled. For example, typing into
    // Edit9 on tab 2 enables btSave2 alone.
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(child<QPushButton>(s.form.get(), QStringLiteral("btSave%1").arg(i))->isEnabled(), i == tab);
    QTest::mouseClick(child<QPushButton>(s.form.get(), QStringLiteral("btSave%1").arg(tab)), Qt::LeftButton);
    // A successful save disables the button again.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(!child<QPushButton>(s.form.get(), QStringLiteral("btSave%1").arg(i))->isEnabled());
}

void TestPoliceOrder33Screen::hintNeitherSavedNorPrinted()
{
    Screen s;
    QVERIFY(s.form);
    QVERIFY(s.active);
    auto *unit = s.w<QLineEdit>("Edit7");
    auto *person = s.w<QLineEdit>("Edit1");
    QCOMPARE(unit->placeholderText(), QStringLiteral("Наименование подразделения Госавтоинспекции"));
    // The user types the hint itself into one field and a name into another.
    unit->setFocus();
    GuiTestKit::keys(unit, QStringLiteral("Наименование подразделения Госавтоинспекции"));
    person->setFocus();
    GuiTestKit::keys(person, QStringLiteral("  Лаптев Роман Юрьевич "));
    QTest::keyClick(person, Qt::Key_Tab); // leaving trims
    QCOMPARE(person->text(), QStringLiteral("Лаптев Роман Юрьевич"));
    // Settings go under the gibdd_33_z1 group. Edit7 holds exactly its placeholder text, so no key
    // is written for it, while Edit1 is stored already trimmed.
    QVERIFY(s.form->saveSettings());
    QSettings ini(Order33Fixture::configIni(), QSettings::IniFormat);
    QVERIFY(!ini.contains(QStringLiteral("gibdd_33_z1/Edit7")));
    QCOMPARE(
        ini.value(QStringLiteral("gibdd_33_z1/Edit1")).toString(), QStringLiteral("Лаптев Роман Юрьевич"));

    // Printing must open exactly one file, in which the name appears but the hint does not, and
    // leftovers must find nothing in its text.
    s.form->printEvaluation();
    QCOMPARE(s.f.prompter.opened.size(), 1);
    RtfDocument read;
    QFile file(s.f.prompter.opened.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    read.read(file.readAll());
    const QString text = read.text();
    QVERIFY(!text.contains(QStringLiteral("Наименование подразделения Госавтоинспекции")));
    QVERIFY(text.contains(QStringLiteral("Лаптев Роман Юрьевич")));
    QCOMPARE(leftovers(text), QStringList());

    // Opened again, the saved text is back and the hint field is empty.
    s.form->close();
    // Text typed while the form is hidden must not survive reopening, so show has to reload fields
    // from the saved settings.
    unit->setText(QStringLiteral("посторонний текст"));
    s.form->show();
    QCOMPARE(unit->text(), QString());
    QCOMPARE(person->text(), QStringLiteral("Лаптев Роман Юрьевич"));
}

void TestPoliceOrder33Screen::unwritableSettingsKeepButton()
{
    Screen s;
    QVERIFY(s.form);
    // Replacing the INI file with a directory of the same path makes the save fail. The button
    // then stays enabled, and a single error box with SaveFailedText is shown.
    QVERIFY(QFile::remove(Order33Fixture::configIni()));
    QVERIFY(QDir().mkpath(Order33Fixture::configIni()));
    auto *edit = s.w<QLineEdit>("Edit11");
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("MREO"));
    auto *save = s.w<QPushButton>("btSave4");
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(save->isEnabled());
    QCOMPARE(s.f.prompter.boxes.size(), 1);
    QCOMPARE(s.f.prompter.boxes.first().text, Order33Settings::SaveFailedText);
    QCOMPARE(s.f.prompter.boxes.first().caption, QStringLiteral("Ошибка"));
}

// An index of -1 clears the combo's selection. An empty message means the print is expected to
// open a file with no message shown. Tab 2 checks the request before the transmission, so when
// both are missing it reports NoRequestText, while tab 4 ignores the request.
void TestPoliceOrder33Screen::refusals_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("transmission");
    QTest::addColumn<QString>("message"); // empty: printed
    QTest::newRow("tab 2, nothing chosen") << 2 << -1 << -1 << Order33::NoRequestText;
    QTest::newRow("tab 2, no transmission") << 2 << 1 << -1 << Order33::NoTransmissionText;
    QTest::newRow("tab 2, no request") << 2 << -1 << 0 << Order33::NoRequestText;
    QTest::newRow("tab 2, both") << 2 << 0 << 2 << "";
    QTest::newRow("tab 4, no transmission") << 4 << -1 << -1 << Order33::NoTransmissionText;
    QTest::newRow("tab 4, transmission") << 4 << -1 << 4 << "";
}

void TestPoliceOrder33Screen::refusals()
{
    QFETCH(int, tab);
    QFETCH(int, request);
    QFETCH(int, transmission);
    QFETCH(QString, message);
    Screen s;
    QVERIFY(s.form);
    // cbRequest is a single combo, while each tab has its own transmission combo and print button.
    s.w<QComboBox>("cbRequest")->setCurrentIndex(request);
    child<QComboBox>(s.form.get(), QStringLiteral("cbTransmission%1").arg(tab))
        ->setCurrentIndex(transmission);
    auto *print = child<QPushButton>(s.form.get(), QStringLiteral("btPrint%1").arg(tab));
    QTest::mouseClick(print, Qt::LeftButton);
    // The print button stays enabled whether printing succeeds or is refused.
    QVERIFY(print->isEnabled());
    if (message.isEmpty()) {
        QCOMPARE(s.f.prompter.messages(), QStringList());
        QCOMPARE(s.f.prompter.opened.size(), 1);
    } else {
        QCOMPARE(s.f.prompter.messages(), QStringList { message });
        QCOMPARE(s.f.prompter.boxes.first().caption, Order33::RefusalCaption);
        QVERIFY(s.f.prompter.opened.isEmpty());
    }
}

// Each row prints one tab's document and lists strings that must appear in it. These include dates
// derived from the date edits set in printsEachDocument and from the fixed day.
void TestPoliceOrder33Screen::printsEachDocument_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("evaluation") << 1 << QStringList { "ЗАЯВЛЕНИЕ", "ДОВЕРЕННОСТЬ", "05 марта 2026 г." };
    QTest::newRow("exams") << 2
                           << QStringList {
                                  "включить организованную группу №7-В в график проведения экзаменов", "МКПП",
                                  "подготовка", "02 апреля 2026 г."
                              };
    QTest::newRow("trainees") << 3 << QStringList { "Лисина", "Носова", "Орлова", "Алтайский край" };
    QTest::newRow("candidates") << 4
                                << QStringList { "экзамен по управлению ТС в условиях дорожного движения",
                                       "МКПП", "09 апреля 2026 г.", "Орлова" };
}

void TestPoliceOrder33Screen::printsEachDocument()
{
    QFETCH(int, tab);
    QFETCH(QStringList, expected);
    Screen s;
    QVERIFY(s.form);
    // Every input any of the four documents needs is filled, so none of the rows can be refused.
    s.form->chooseGroup(s.groupA);
    s.w<QComboBox>("cbRequest")->setCurrentIndex(0);
    s.w<QComboBox>("cbTransmission2")->setCurrentIndex(0);
    s.w<QComboBox>("cbTransmission4")->setCurrentIndex(0);
    s.w<QDateEdit>("deDate2")->setDate(QDate(2026, 4, 2));
    s.w<QDateEdit>("deDate4")->setDate(QDate(2026, 4, 9));
    s.w<QCheckBox>("chKind3")->setChecked(true);
    s.w<QTabWidget>("tabs")->setCurrentIndex(tab - 1);
    QTest::mouseClick(child<QPushButton>(s.form.get(), QStringLiteral("btPrint%1").arg(tab)), Qt::LeftButton);
    QCOMPARE(s.f.prompter.messages(), QStringList());
    QCOMPARE(s.f.prompter.opened.size(), 1);
    QFile file(s.f.prompter.opened.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    RtfDocument read;
    read.read(file.readAll());
    const QString text = read.text();
    QCOMPARE(leftovers(text), QStringList());
    // QVERIFY2 reports which expected string was missing.
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e));
}

void TestPoliceOrder33Screen::missingTemplateReported()
{
    Screen s;
    QVERIFY(s.form);
    // The candidates template is removed from the data folder, so printing on tab 4 must show
    // MissingTemplateText under the caption Внимание!, open nothing and leave the button enabled.
    QVERIFY(QFile::remove(DataFolder::path(Order33::CandidatesTemplate)));
    s.w<QComboBox>("cbTransmission4")->setCurrentIndex(1);
    auto *print = s.w<QPushButton>("btPrint4");
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(s.f.prompter.messages(), QStringList { DocumentFill::MissingTemplateText });
    QCOMPARE(s.f.prompter.boxes.first().caption, QStringLiteral("Внимание!"));
    QVERIFY(s.f.prompter.opened.isEmpty());
    QVERIFY(print->isEnabled());
}

// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestPoliceOrder33Screen)
#include "tst_police_order33_screen.moc"
