/*
 * GUI tests for the licence application screen. Each test builds its own Screen, which fills a
 * fixture database with groups and applicants and opens the form with an empty printer list. The
 * test then drives the combo boxes, check boxes, radio buttons and line edits by object name.
 * Results are read from three places: the form's own accessors, the settings file through
 * LicenceSettings, and the documents recorded in the fixture's prompter. Recorded documents are
 * read back as RTF text, so the checks cover what would be shown to the user, not the file's
 * markup.
 */
#include "GuiTestKit.h"
#include "LicenceFixture.h"

#include "police/forms/TfmGIBDD_poluchenie_VU.h"
#include "police/licence/LicenceApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using GuiTestKit::child;
using namespace RegistryDocs;

namespace {

// Test harness that owns a fixture and a form. If the fixture is not valid, the constructor
// returns before creating the form, so `form` stays null; every test checks `QVERIFY(s.form)`
// before it touches a widget.
struct Screen
{
    // Created before `form`, so the database and prompter already exist when the form is
    // constructed and shown.
    LicenceFixture f;
    qint64 group = 0;
    // Record keys of the three applicants in group 21-В. traineeChosenByKey lists them as {other,
    // first, second}, which is the order the tests expect in the trainee list: row 0 Абрамова, row
    // 1 the older Петрова, row 2 the younger one.
    qint64 first = 0, second = 0, other = 0;
    std::unique_ptr<TfmGIBDD_poluchenie_VU> form;

    Screen()
    {
        if (!f.isValid())
            return;
        group = f.addCategoryBGroup(QStringLiteral("21-В"));
        // Archived group; traineeChosenByKey checks that the group list does not offer it.
        f.addCategoryBGroup(QStringLiteral("20-В (архив)"), true);
        other = f.addApplicant(group, QStringLiteral("Абрамова"), QDate(2003, 3, 3));
        // Two namesakes: only the key tells them apart.
        first = f.addApplicant(group, QStringLiteral("Петрова"), QDate(1999, 9, 9));
        // The second namesake is added with extra arguments. The test data expects its documents
        // to carry "автоматическая" where the other two carry "механическая".
        second = f.addApplicant(group, QStringLiteral("Петрова"), QDate(2004, 4, 4), 1, 1, true);
        form = std::make_unique<TfmGIBDD_poluchenie_VU>();
        // No printers are offered, so printed documents end up in `f.prompter.opened`. The tests
        // read that list.
        form->setPrinterList([] { return QStringList(); });
        form->show();
    }

    // Finds a child widget of the form by object name.
    template <typename T> T *w(const char *name) { return child<T>(form.get(), name); }

    // Picks the group by its shown text, then the trainee row. The group comes first because
    // changing it refills the trainee list. A row of -1 leaves the list filled with nothing
    // chosen.
    void choose(const QString &groupNumber, int traineeRow)
    {
        auto *g = w<QComboBox>("cbGroup");
        g->setCurrentIndex(g->findText(groupNumber));
        w<QComboBox>("cbStudent")->setCurrentIndex(traineeRow);
    }

    // The visible text of every document handed to the word processor.
    QStringList shown() const
    {
        // The visible text of each recorded document, in the order the documents were opened. A
        // file that cannot be opened is skipped, so the result can be shorter than
        // `prompter.opened`.
        QStringList out;
        for (const QString &path : f.prompter.opened) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            RtfDocument read;
            read.read(file.readAll());
            out << read.text();
        }
        return out;
    }
};

} // namespace

class TestPoliceLicenceScreen : public QObject
{
    Q_OBJECT
private slots:
    void traineeChosenByKey_data();
    void traineeChosenByKey();
    void controlsOnlyWithTrainee();
    void formatPairs_data();
    void formatPairs();
    void greyFieldsAndSaving();
    void greyFieldEntered_data();
    void greyFieldEntered();
    void settingsReadOnOpen();
    void printsBothInTheirFormats_data();
    void printsBothInTheirFormats();
    void missingTemplatesReported_data();
    void missingTemplatesReported();
};

// Each row gives the list position of one applicant and the birthday and transmission that the
// sheet must show for that applicant. Two rows share a surname, so only the chosen key can produce
// the right values.
void TestPoliceLicenceScreen::traineeChosenByKey_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("transmission");
    QTest::newRow("first namesake") << 1 << "09.09.1999"
                                    << "механическая";
    QTest::newRow("second namesake") << 2 << "04.04.2004"
                                     << "автоматическая";
    QTest::newRow("other trainee") << 0 << "03.03.2003"
                                   << "механическая";
}

void TestPoliceLicenceScreen::traineeChosenByKey()
{
    QFETCH(int, row);
    QFETCH(QString, birthday);
    QFETCH(QString, transmission);
    Screen s;
    QVERIFY(s.form);
    auto *groups = s.w<QComboBox>("cbGroup");
    // The archived group 20-В is filtered out of the list.
    QCOMPARE(groups->findText(QStringLiteral("20-В (архив)")), -1);
    s.choose(QStringLiteral("21-В"), row);
    const QList<qint64> keys { s.other, s.first, s.second };
    // The form's current key must be the one stored for that row. A lookup by name would fail for
    // one of the two namesakes.
    QCOMPARE(s.form->currentStudentId(), keys.at(row));
    // With the application unticked, printing produces one document, so `docs.size()` is 1.
    s.w<QCheckBox>("CheckBox15")->setChecked(false); // the sheet alone
    s.w<QPushButton>("btPrint")->click();
    const QStringList docs = s.shown();
    QCOMPARE(docs.size(), 1);
    // On the sheet each of these values appears exactly three times.
    QCOMPARE(docs.first().count(birthday), 3);
    QCOMPARE(docs.first().count(transmission), 3);
    QCOMPARE(leftovers(docs.first()), QStringList());
}

void TestPoliceLicenceScreen::controlsOnlyWithTrainee()
{
    Screen s;
    QVERIFY(s.form);
    // The details panel and the print button stay hidden until a trainee is chosen.
    auto *details = s.w<QWidget>("wDetails");
    auto *print = s.w<QPushButton>("btPrint");
    auto *trainees = s.w<QComboBox>("cbStudent");
    QVERIFY(!details->isVisible());
    QVERIFY(!print->isVisible());
    s.choose(QStringLiteral("21-В"), -1);
    QCOMPARE(trainees->count(), 3);
    QCOMPARE(trainees->currentIndex(), -1); // listed with nothing chosen
    // Only the surname was given to the fixture; the given name and patronymic shown here come
    // from the fixture's own values.
    QCOMPARE(trainees->itemText(1), QStringLiteral("Петрова Ольга Сергеевна"));
    QVERIFY(!details->isVisible());
    trainees->setCurrentIndex(2);
    QVERIFY(details->isVisible());
    QVERIFY(print->isVisible() && print->isEnabled());
    QCOMPARE(s.w<QLabel>("lbFrom")->text(), QStringLiteral("Петрова Ольга Сергеевна"));
    // Another group: the list is filled afresh and nothing is chosen.
    auto *groups = s.w<QComboBox>("cbGroup");
    // Clearing the group empties the trainee list, hides the details again and resets the current
    // key to 0.
    groups->setCurrentIndex(-1);
    QCOMPARE(trainees->count(), 0);
    QVERIFY(!details->isVisible());
    QCOMPARE(s.form->currentStudentId(), 0);
}

// Each document has a print check box and an A4/A5 radio pair. The test rows pair them up.
void TestPoliceLicenceScreen::formatPairs_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("a4");
    QTest::addColumn<QString>("a5");
    QTest::newRow("application") << "CheckBox15"
                                 << "RadioButton1"
                                 << "RadioButton2";
    QTest::newRow("sheet") << "CheckBox13"
                           << "RadioButton3"
                           << "RadioButton4";
}

void TestPoliceLicenceScreen::formatPairs()
{
    QFETCH(QString, box);
    QFETCH(QString, a4);
    QFETCH(QString, a5);
    Screen s;
    QVERIFY(s.form);
    s.choose(QStringLiteral("21-В"), 0);
    auto *print = child<QCheckBox>(s.form.get(), box);
    auto *r4 = child<QRadioButton>(s.form.get(), a4);
    auto *r5 = child<QRadioButton>(s.form.get(), a5);
    // Starting state after choosing a trainee: ticked, A4 chosen, both formats enabled, and Save
    // disabled until something changes.
    QVERIFY(print->isChecked() && r4->isChecked() && r4->isEnabled() && r5->isEnabled());
    QVERIFY(!s.w<QToolButton>("btSave")->isEnabled());
    r5->click();
    QVERIFY(r5->isChecked() && !r4->isChecked());
    QVERIFY(s.w<QToolButton>("btSave")->isEnabled());
    // Unticking a document clears and disables both of its formats.
    print->click();
    QVERIFY(!r4->isChecked() && !r5->isChecked());
    QVERIFY(!r4->isEnabled() && !r5->isEnabled());
    print->click();
    // Ticking it again brings back A4, not the A5 chosen before, and enables both buttons.
    QVERIFY(r4->isChecked() && !r5->isChecked());
    QVERIFY(r4->isEnabled() && r5->isEnabled());
}

// The five edits open grey, holding hint text. Clicking a grey one empties it and enables Save,
// while a black one keeps its text when clicked. After saving, the file holds the typed unit, the
// ticked attachment and the default reason, and the form greys the fields again.
void TestPoliceLicenceScreen::greyFieldsAndSaving()
{
    Screen s;
    QVERIFY(s.form);
    s.choose(QStringLiteral("21-В"), 0);
    auto *save = s.w<QToolButton>("btSave");
    auto *unit = s.w<QLineEdit>("Edit4");
    auto *reason = s.w<QLineEdit>("Edit3");
    QCOMPARE(save->toolTip(), QStringLiteral("Сохранить настройки"));
    for (const char *name : { "Edit1", "Edit2", "Edit3", "Edit4", "Edit5" })
        QVERIFY2(s.form->isGrey(s.w<QLineEdit>(name)), name);
    QCOMPARE(unit->text(), QStringLiteral("Наименование подразделения ГИБДД"));
    QVERIFY(!save->isEnabled());
    // A mouse click empties a grey field. The other fields stay grey.
    QTest::mouseClick(unit, Qt::LeftButton);
    QCOMPARE(unit->text(), QString());
    QVERIFY(!s.form->isGrey(unit));
    QVERIFY(s.form->isGrey(reason)); // the others stay as they were
    QVERIFY(save->isEnabled());
    GuiTestKit::keys(unit, QStringLiteral("РЭО ГИБДД г. Твери"));
    QTest::mouseClick(unit, Qt::LeftButton); // a black field keeps its text
    QCOMPARE(unit->text(), QStringLiteral("РЭО ГИБДД г. Твери"));
    // CheckBox3 is stored as `attached[2]`, as the check after saving shows.
    s.w<QCheckBox>("CheckBox3")->click();
    save->click();
    QVERIFY(!save->isEnabled());
    QVERIFY(s.form->isGrey(unit));
    const LicenceSettings stored = LicenceSettings::load(DataFolder::configIni());
    QCOMPARE(stored.unit, QStringLiteral("РЭО ГИБДД г. Твери"));
    QVERIFY(stored.attached[2]);
    // A field left grey saves the default value, not its hint text.
    QCOMPARE(stored.reason, LicenceSettings::defaults().reason);
    // The loaded file and the form's current state must match field for field.
    QCOMPARE(stored, s.form->current());
}

// The way a grey field gains focus decides what happens. A click empties it and enables Save. Tab
// empties it but leaves Save disabled. Focus given by the program changes nothing.
void TestPoliceLicenceScreen::greyFieldEntered_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("how"); // click, tab, or focus given by the program
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("saveEnabled");
    QTest::newRow("own item clicked") << "Edit1"
                                      << "click" << true << true;
    QTest::newRow("conclusion clicked") << "Edit5"
                                        << "click" << true << true;
    QTest::newRow("reason tabbed into") << "Edit3"
                                        << "tab" << true << false;
    QTest::newRow("unit focused by the program") << "Edit4"
                                                 << "other" << false << false;
}

void TestPoliceLicenceScreen::greyFieldEntered()
{
    QFETCH(QString, field);
    QFETCH(QString, how);
    QFETCH(bool, emptied);
    QFETCH(bool, saveEnabled);
    Screen s;
    QVERIFY(s.form);
    s.choose(QStringLiteral("21-В"), 0);
    // Focus events only arrive in an active window, so the test waits for activation before it
    // clicks or sets focus.
    s.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.form.get()));
    auto *edit = child<QLineEdit>(s.form.get(), field);
    const QString before = edit->text();
    QVERIFY(!before.isEmpty());
    if (how == QLatin1String("click"))
        QTest::mouseClick(edit, Qt::LeftButton);
    else
        edit->setFocus(how == QLatin1String("tab") ? Qt::TabFocusReason : Qt::OtherFocusReason);
    QCOMPARE(edit->text(), emptied ? QString() : before);
    QCOMPARE(s.form->isGrey(edit), !emptied);
    QCOMPARE(s.w<QToolButton>("btSave")->isEnabled(), saveEnabled);
    // Typed text enables saving in any case.
    GuiTestKit::keys(edit, QStringLiteral("Я"));
    QVERIFY(s.w<QToolButton>("btSave")->isEnabled());
}

// Writes a settings file, then changes a box on screen without saving. Hiding and showing the form
// reloads the file, so the unsaved change is lost and Save is disabled again.
void TestPoliceLicenceScreen::settingsReadOnOpen()
{
    Screen s;
    QVERIFY(s.form);
    LicenceSettings stored = LicenceSettings::defaults();
    stored.handedBack[1] = true;
    stored.handedBackOwn = true;
    stored.handedBackOwnText = QStringLiteral("Расписка");
    stored.printDirect = true;
    stored.sheetPaper = LicenceSettings::Paper::A5;
    QVERIFY(stored.save(DataFolder::configIni()));
    // Changed on screen but not saved: opening again shows the file.
    s.w<QCheckBox>("CheckBox1")->click();
    s.form->hide();
    s.form->show();
    QCOMPARE(s.form->current(), stored);
    // A stored A5 paper for the sheet shows as RadioButton4 checked.
    QVERIFY(s.w<QRadioButton>("RadioButton4")->isChecked());
    QVERIFY(!s.w<QToolButton>("btSave")->isEnabled());
}

void TestPoliceLicenceScreen::printsBothInTheirFormats_data()
{
    QTest::addColumn<bool>("applicationA5");
    QTest::addColumn<bool>("sheetA5");
    // All four paper combinations. Per the formatPairs rows, RadioButton2 is the application's A5
    // and RadioButton4 the sheet's A5.
    QTest::newRow("A4 and A4") << false << false;
    QTest::newRow("A5 and A4") << true << false;
    QTest::newRow("A4 and A5") << false << true;
    QTest::newRow("A5 and A5") << true << true;
}

void TestPoliceLicenceScreen::printsBothInTheirFormats()
{
    QFETCH(bool, applicationA5);
    QFETCH(bool, sheetA5);
    Screen s;
    QVERIFY(s.form);
    s.choose(QStringLiteral("21-В"), 2);
    if (applicationA5)
        s.w<QRadioButton>("RadioButton2")->click();
    if (sheetA5)
        s.w<QRadioButton>("RadioButton4")->click();
    s.w<QCheckBox>("CheckBox1")->click();
    s.w<QCheckBox>("CheckBox6")->click();
    s.w<QPushButton>("btPrint")->click();
    QCOMPARE(s.f.prompter.messages(), QStringList());
    // Both documents are opened: the application first, then the sheet.
    QCOMPARE(s.f.prompter.opened.size(), 2);
    // A file counts as A5 only if this page-width control word appears in its first 4096 bytes.
    // Any other file, or one that cannot be opened, counts as A4.
    auto paper = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.read(4096).contains("\\paperw8391")
            ? QStringLiteral("A5")
            : QStringLiteral("A4");
    };
    QCOMPARE(paper(s.f.prompter.opened.at(0)), applicationA5 ? QStringLiteral("A5") : QStringLiteral("A4"));
    QCOMPARE(paper(s.f.prompter.opened.at(1)), sheetA5 ? QStringLiteral("A5") : QStringLiteral("A4"));
    const QStringList docs = s.shown();
    QCOMPARE(docs.size(), 2);
    QVERIFY(docs.at(0).contains(QStringLiteral("ЗАЯВЛЕНИЕ")));
    // The attachments are listed after the lead-in, joined by a comma and a blank.
    QVERIFY(docs.at(0).contains(QStringLiteral("К заявлению прилагаю: Квитанция об оплате, Свой вариант")));
    QVERIFY(docs.at(0).contains(QStringLiteral("04.04.2004")));
    QVERIFY(docs.at(1).contains(QStringLiteral("ЭКЗАМЕНАЦИОННЫЙ ЛИСТ")));
    for (const QString &d : docs)
        QCOMPARE(leftovers(d), QStringList());
}

void TestPoliceLicenceScreen::missingTemplatesReported_data()
{
    QTest::addColumn<bool>("applicationMissing");
    QTest::addColumn<int>("opened");
    QTest::addColumn<bool>("direct");
    // In every row one document is still opened; only the message about the missing template
    // differs.
    QTest::newRow("sheet missing") << false << 1 << false;
    QTest::newRow("application missing") << true << 1 << false;
    QTest::newRow("sheet missing, straight to the printer") << false << 1 << true;
}

void TestPoliceLicenceScreen::missingTemplatesReported()
{
    QFETCH(bool, applicationMissing);
    QFETCH(int, opened);
    QFETCH(bool, direct);
    Screen s;
    QVERIFY(s.form);
    using namespace LicenceApplication;
    // Removes the A4 template of one document. A4 is the default format chosen on the screen, so
    // this is the template the print needs.
    QVERIFY(QFile::remove(
        DataFolder::path(applicationMissing ? applicationTemplate(Paper::A4) : sheetTemplate(Paper::A4))));
    s.choose(QStringLiteral("21-В"), 0);
    if (direct)
        s.w<QCheckBox>("CheckBox14")->click();
    s.w<QPushButton>("btPrint")->click();
    // The other document is still made; without a printer it is opened instead.
    QCOMPARE(s.f.prompter.opened.size(), opened);
    // Searches all recorded boxes for a message with this exact text and caption; its position
    // among them does not matter.
    bool reported = false;
    for (const auto &box : s.f.prompter.boxes)
        reported = reported
            || (box.kind == QLatin1String("message") && box.text == QStringLiteral("Файл шаблона не найден!")
                && box.caption == QStringLiteral("Внимание!"));
    QVERIFY(reported);
    // The one document shown is the application only when the application's template is still
    // there.
    QCOMPARE(s.shown().first().contains(QStringLiteral("ЗАЯВЛЕНИЕ")), !applicationMissing);
}

QTEST_MAIN(TestPoliceLicenceScreen)
#include "tst_police_licence_screen.moc"
