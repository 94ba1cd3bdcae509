/*
 * Drives the TfmVygruzka_gibdd dialog through its widgets, found by object name, against an
 * ExportFixture whose FakePrompter records every box shown, queues the paths handed to save
 * dialogs and lists the files opened. Each test builds a fresh fixture, shows the dialog, fills
 * edRegion and cbGroup, and clicks btGenerate or btHelp. It then checks the recorded boxes, the
 * opened paths and the files on disk. A refusal must come before any save box. An export must
 * write one .xlsx, open it and report it in a single message. The cancelled-save test leaves the
 * file queue empty and expects nothing written.
 */
#include "ExportFixture.h"
#include "GuiTestKit.h"

#include "documents/sheet/XlsxReader.h"
#include "police/forms/TfmVygruzka_gibdd.h"
#include "ui/RegionLineEdit.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using GuiTestKit::child;

namespace {

// Keeps only the boxes whose kind equals the given string, in the order they were recorded, so a
// test can count "save" boxes apart from "message" boxes; a kind never recorded gives an empty
// list.
QList<FakePrompter::Box> boxesOf(const FakePrompter &p, const QString &kind)
{
    QList<FakePrompter::Box> out;
    for (const FakePrompter::Box &b : p.boxes)
        if (b.kind == kind)
            out << b;
    return out;
}

} // namespace

class TestPoliceExportScreen : public QObject
{
    Q_OBJECT
private slots:
    void refusedBeforeAnyFileIsAsked_data();
    void refusedBeforeAnyFileIsAsked();
    void helpExplainsTheRegionField();
    void regionIsTypedAhead();
    void groupsAreTheOpenOnesAndTheChoiceStays();
    void exportWritesOpensAndTells_data();
    void exportWritesOpensAndTells();
    void cancelledSaveWritesNothing();
};

// Each row sets up one reason to refuse. text is the only message expected, and caption is the
// caption of the first box: empty for the input checks and "Внимание!" only for the missing
// template.
void TestPoliceExportScreen::refusedBeforeAnyFileIsAsked_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("chooseGroup");
    QTest::addColumn<bool>("templateThere");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no region") << "" << true << true << "Введите регион нахождения автошколы!"
                               << "";
    // A region of spaces must count as no region, so the dialog has to trim the text before it
    // checks it.
    QTest::newRow("blank region") << "   " << true << true << "Введите регион нахождения автошколы!"
                                  << "";
    QTest::newRow("no group") << "г. Хабаровск" << false << true << "Выберите группу!"
                              << "";
    // Fixes the order of the checks: with neither region nor group, only the region complaint may
    // appear.
    QTest::newRow("neither: region first") << "" << false << true << "Введите регион нахождения автошколы!"
                                           << "";
    QTest::newRow("template missing") << "г. Хабаровск" << true << false << "Файл шаблона не найден!"
                                      << "Внимание!";
}

void TestPoliceExportScreen::refusedBeforeAnyFileIsAsked()
{
    QFETCH(QString, region);
    QFETCH(bool, chooseGroup);
    QFETCH(bool, templateThere);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    ExportFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addThree());
    // Deleting the template the fixture copied makes the template check the only one that fails,
    // since region and group are both valid here.
    if (!templateThere)
        QVERIFY(QFile::remove(f.templatePath));
    // A path is queued so that a dialog which wrongly reached the save step would get an answer
    // and write out.xlsx, which the last check would then catch.
    f.prompter.files.enqueue(f.folder.path(QStringLiteral("out.xlsx")));

    TfmVygruzka_gibdd dialog;
    dialog.show();
    child<RegionLineEdit>(&dialog, "edRegion")->setText(region);
    if (chooseGroup)
        GuiTestKit::choose(child<QComboBox>(&dialog, "cbGroup"), QStringLiteral("12-B"));
    child<QPushButton>(&dialog, "btGenerate")->click();

    // Exactly one message, so the dialog must stop at the first reason it finds.
    QCOMPARE(f.prompter.messages(), QStringList { text });
    QCOMPARE(f.prompter.boxes.first().caption, caption);
    QVERIFY(boxesOf(f.prompter, QStringLiteral("save")).isEmpty());
    QVERIFY(f.prompter.opened.isEmpty());
    QVERIFY(!QFileInfo::exists(f.folder.path(QStringLiteral("out.xlsx"))));
}

void TestPoliceExportScreen::helpExplainsTheRegionField()
{
    ExportFixture f;
    QVERIFY(f.isValid());
    TfmVygruzka_gibdd dialog;
    dialog.show();
    child<QToolButton>(&dialog, "btHelp")->click();
    // The help button must raise one box only; its text keeps the CRLF and the leading space of
    // the second line exactly as shown.
    QCOMPARE(f.prompter.boxes.size(), 1);
    QCOMPARE(f.prompter.boxes.first().text,
        QStringLiteral("Начните вводить первые буквы региона.\r\n Выберите вариант из предложенного."));
    QCOMPARE(f.prompter.boxes.first().caption, QStringLiteral("Пояснение:"));
}

// The field completes from the address base, the rest selected to be typed over.
void TestPoliceExportScreen::regionIsTypedAhead()
{
    ExportFixture f;
    QVERIFY(f.isValid());
    TfmVygruzka_gibdd dialog;
    dialog.show();
    auto *region = child<RegionLineEdit>(&dialog, "edRegion");
    QVERIFY(region);
    region->setFocus();
    // Keys are sent one at a time so the completer reacts to each, as it would to typing.
    GuiTestKit::keys(region, QStringLiteral("г. Хаб"));
    QCOMPARE(region->text(), QStringLiteral("г. Хабаровск"));
    // "г. Хаб" is 6 of the 12 characters of "г. Хабаровск", so the completed remainder, the last
    // 6, is what stays selected.
    QCOMPARE(region->selectedText(), QStringLiteral("аровск"));
    // Return accepts the suggestion and must leave the completed text unchanged.
    QTest::keyClick(region, Qt::Key_Return);
    QCOMPARE(region->text(), QStringLiteral("г. Хабаровск"));
}

void TestPoliceExportScreen::groupsAreTheOpenOnesAndTheChoiceStays()
{
    ExportFixture f;
    QVERIFY(f.isValid());
    // An archived group is added so the list can be shown to hold only open groups: the fixture's
    // 12-B and 13/В appear, 01-А does not.
    const int archived = f.addGroup(QStringLiteral("01-А"), true);
    QVERIFY(archived > 0);
    TfmVygruzka_gibdd dialog;
    dialog.show();
    auto *groups = child<QComboBox>(&dialog, "cbGroup");
    QVERIFY(groups);
    QStringList numbers;
    for (int i = 0; i < groups->count(); ++i)
        numbers << groups->itemText(i);
    QCOMPARE(numbers, (QStringList { "12-B", "13/В" }));
    // Nothing is preselected, which the no-group refusal row relies on.
    QCOMPARE(groups->currentIndex(), -1);
    GuiTestKit::choose(groups, QStringLiteral("13/В"));
    // Closing and showing again after another group is added must re-read the list, now 3 items,
    // while keeping the earlier choice.
    dialog.close();
    const int added = f.addGroup(QStringLiteral("14-C"));
    dialog.show();
    QCOMPARE(groups->count(), 3);
    // The choice is compared by the key stored as item data, not by its text.
    QCOMPARE(groups->currentData().toInt(), f.groupB);
    QVERIFY(added > 0);
}

void TestPoliceExportScreen::exportWritesOpensAndTells_data()
{
    QTest::addColumn<bool>("whole"); // the three trainees, or Алексеев alone
    QTest::addColumn<QString>("chosen"); // as typed in the save dialog
    QTest::addColumn<QString>("written"); // the file made
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("listed"); // lines the message holds
    // The whole group includes Васильев, whose missing birth place and non-numeric certificate
    // number are each listed with his sheet row; the caption becomes a warning, and ".xlsx" is
    // appended to a name typed without a suffix.
    QTest::newRow("with remarks, no suffix typed")
        << true << "выгрузка"
        << "выгрузка.xlsx"
        << "Внимание!"
        << QStringList { "строка 6: Васильев Г. О. — не указано место рождения",
               "строка 6: Васильев Г. О. — номер свидетельства «12А4» должен состоять из цифр, не более "
               "восьми" };
    // A typed ".xls" is replaced with ".xlsx"; with Алексеев alone there are no remarks and the
    // caption is the plain title.
    QTest::newRow("clean, .xls typed") << false << "выгрузка.xls"
                                       << "выгрузка.xlsx"
                                       << "Выгрузка данных в ГИБДД" << QStringList();
}

void TestPoliceExportScreen::exportWritesOpensAndTells()
{
    QFETCH(bool, whole);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, caption);
    QFETCH(QStringList, listed);
    ExportFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addThree());
    // Moving every trainee except Алексеев to the other group leaves him alone in 12-B.
    if (!whole)
        QVERIFY(f.exec(QStringLiteral("UPDATE student SET gruppa_id = ? WHERE student_id <> ?"),
            { f.groupB, f.alekseev }));
    f.prompter.files.enqueue(f.folder.path(chosen));

    TfmVygruzka_gibdd dialog;
    dialog.show();
    child<RegionLineEdit>(&dialog, "edRegion")->setText(ExportFixture::SchoolRegion);
    GuiTestKit::choose(child<QComboBox>(&dialog, "cbGroup"), QStringLiteral("12-B"));
    child<QPushButton>(&dialog, "btGenerate")->click();

    const QString path = f.folder.path(written);
    const QList<FakePrompter::Box> saves = boxesOf(f.prompter, QStringLiteral("save"));
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().text, QStringLiteral("Книга Excel (*.xlsx)"));
    QCOMPARE(f.prompter.opened, QStringList { path });
    const SheetRead read = readXlsxFile(path, QStringLiteral("Лист1"));
    QVERIFY2(read.ok, qPrintable(read.error));
    // Besides the trainees the sheet holds three rows: 3 + 3 = 6 for the whole group, 3 + 1 = 4
    // for Алексеев alone, and he sits at row index 3 in both cases.
    QCOMPARE(read.table.rowCount(), whole ? 6 : 4);
    QCOMPARE(read.table.text(3, 1), QStringLiteral("Алексеев"));

    const QList<FakePrompter::Box> told = boxesOf(f.prompter, QStringLiteral("message"));
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().caption, caption);
    // The message shows the path with native separators, so the expected prefix is built the same
    // way.
    QVERIFY(told.first().text.startsWith(
        QStringLiteral("Данные группы 12-B выгружены в файл %1").arg(QDir::toNativeSeparators(path))));
    for (const QString &line : listed)
        QVERIFY2(told.first().text.contains(line), qPrintable(told.first().text));
    // "строка" must appear only when remarks are expected, so a clean export lists no rows at all.
    QCOMPARE(told.first().text.contains(QStringLiteral("строка")), !listed.isEmpty());
}

void TestPoliceExportScreen::cancelledSaveWritesNothing()
{
    ExportFixture f;
    QVERIFY(f.isValid());
    QVERIFY(f.addThree());
    TfmVygruzka_gibdd dialog;
    dialog.show();
    child<RegionLineEdit>(&dialog, "edRegion")->setText(ExportFixture::SchoolRegion);
    GuiTestKit::choose(child<QComboBox>(&dialog, "cbGroup"), QStringLiteral("12-B"));
    // No path was queued, so the save box returns nothing. The test expects one save box, no
    // message, nothing opened and no .xlsx anywhere in the folder.
    child<QPushButton>(&dialog, "btGenerate")->click();
    QCOMPARE(boxesOf(f.prompter, QStringLiteral("save")).size(), 1);
    QVERIFY(f.prompter.messages().isEmpty());
    QVERIFY(f.prompter.opened.isEmpty());
    QCOMPARE(QDir(f.folder.path()).entryList({ QStringLiteral("*.xlsx") }, QDir::Files), QStringList());
}

QTEST_MAIN(TestPoliceExportScreen)
#include "tst_police_export_screen.moc"
