/*
 * Walks the trainee import form through a whole import. It loads a spreadsheet fixture, splits its
 * rows into valid and faulty grids, enables transfer only once a target group is chosen, and adds
 * the valid trainees to that group. Messages are read from the fixture's prompter and the final
 * count from the database.
 */
#include "MainDbFixture.h"

#include "import/forms/TfmExcelImport.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class TestImportForm : public QObject
{
    Q_OBJECT

private slots:
    void readsChecksAndTransfers();
};

void TestImportForm::readsChecksAndTransfers()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    // A new group with no trainees, so the count after transfer equals the imported rows.
    const int g = int(f.insert("INSERT INTO gruppa (gruppa_number, gruppa_arhive) VALUES ('12-В', 0)"));
    TfmExcelImport w;
    w.resize(1200, 700);
    w.show();
    QVERIFY(!w.transferButton()->isEnabled());
    // The fixture yields 7 valid rows and 3 rejected ones, reported together in one message.
    QVERIFY(w.loadFile(QStringLiteral(IMPORT_FIXTURES "/trainees.xls")));
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("Удалено 3 не корректных значений."));
    QCOMPARE(w.grid()->rowCount(), 7);
    QCOMPARE(w.grid()->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(w.grid()->item(6, 0)->text(), QStringLiteral("7"));
    QCOMPARE(w.grid()->item(0, 1)->text(), QStringLiteral("Абрамов"));
    QCOMPARE(w.faultyGrid()->rowCount(), 3);
    // the impossible birth date is the marked cell of the second faulty row
    QTableWidgetItem *bad = w.faultyGrid()->item(1, 4);
    QCOMPARE(bad->text(), QStringLiteral("31.02.2000"));
    QVERIFY(!bad->toolTip().isEmpty());
    QVERIFY(bad->background() != w.faultyGrid()->item(1, 1)->background());
    QVERIFY(!w.transferButton()->isEnabled()); // no group yet
    // The group is chosen by its key, held as item data in the combo box, which enables transfer.
    w.groups()->setCurrentIndex(w.groups()->findData(g));
    QVERIFY(w.transferButton()->isEnabled());
    // It fits the smallest desk the office has, and the grid is seen there.
    QVERIFY(w.minimumSizeHint().width() <= 1280 && w.minimumSizeHint().height() <= 760);
    w.resize(1280, 760);
    if (qEnvironmentVariableIsSet("TARVELIN_SHOTS"))
        w.grab().save(qEnvironmentVariable("TARVELIN_SHOTS") + QStringLiteral("/import_form.png"));
    QTest::mouseClick(w.transferButton(), Qt::LeftButton);
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("Добавлено обучающихся: 7."));
    // All 7 valid rows land in the chosen group.
    QCOMPARE(f.value("SELECT COUNT(*) FROM student WHERE gruppa_id = ?", {g}).toInt(), 7);
    QVERIFY(!w.transferButton()->isEnabled()); // nothing left to transfer twice
}

QTEST_MAIN(TestImportForm)
#include "tst_import_form.moc"
