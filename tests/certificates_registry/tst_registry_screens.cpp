/*
 * Drives three certificate-registry dialogs through their widgets against the database that
 * RegistryFixture sets up. The fixture's prompter plays the user: each answer must be queued
 * before the click or choice that asks, and the questions and messages it records are checked
 * afterwards. Each test seeds groups, trainees and blanks through the fixture, finds widgets by
 * object name with child(), acts on them, then reads the rows back to see what the dialog wrote.
 */
#include "GuiTestKit.h"
#include "RegistryFixture.h"

#include "certificates_registry/DiplomaRegistry.h"
#include "certificates_registry/forms/TfmIsporchen.h"
#include "certificates_registry/forms/TfmNewSvidetelstvo.h"
#include "certificates_registry/forms/TfmNumber_svidet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using GuiTestKit::child;

class TestRegistryScreens : public QObject
{
    Q_OBJECT
private slots:
    void blankChangeWaitsForOk_data();
    void blankChangeWaitsForOk();
    void largeRunAsksFirst_data();
    void largeRunAsksFirst();
    void writeOffNamesTrainee();
};

void TestRegistryScreens::blankChangeWaitsForOk_data()
{
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<int>("heldNumber"); // the trainee's blank afterwards
    QTest::addColumn<QString>("oldType");
    // Agreeing and pressing OK moves the trainee to blank 2 and turns the old blank 1 into
    // TypeNew; cancelling or refusing leaves blank 1 issued.
    QTest::newRow("agreed and OK") << true << true << 2 << DiplomaRegistry::TypeNew;
    QTest::newRow("agreed, then cancelled") << true << false << 1 << DiplomaRegistry::TypeIssued;
    QTest::newRow("refused, then OK") << false << true << 1 << DiplomaRegistry::TypeIssued;
}

void TestRegistryScreens::blankChangeWaitsForOk()
{
    QFETCH(bool, agree);
    QFETCH(bool, pressOk);
    QFETCH(int, heldNumber);
    QFETCH(QString, oldType);
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 student = f.addTrainee(f.addGroup(QStringLiteral("9-В")), QStringLiteral("Зуев"));
    // Blank 1 starts as the trainee's issued blank; blank 2 is created with addBlank's default
    // type and is the one switched to.
    const qint64 a = f.addBlank(QStringLiteral("АВ77"), 1, DiplomaRegistry::TypeIssued);
    f.addBlank(QStringLiteral("АВ77"), 2);
    // The exam result is put on the old blank so that the last check can show it moving to
    // whichever blank the trainee holds at the end.
    QVERIFY(f.exec(QStringLiteral("UPDATE diploma SET exam_theory = 'Отлично', diploma_date = ? WHERE diploma_id = ?"),
        { QDate(2026, 3, 2), a }));
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET diploma_id = ? WHERE student_id = ?"), { a, student }));

    TfmNumber_svidet dialog;
    QVERIFY(dialog.prepare(student));
    auto *numbers = child<QComboBox>(&dialog, "cbNumber");
    QVERIFY(numbers);
    QCOMPARE(numbers->currentText(), QStringLiteral("00000001"));
    // Queued before choose() because picking another number is what raises the question.
    f.prompter.answers.enqueue(agree);
    GuiTestKit::choose(numbers, QStringLiteral("00000002"));
    QCOMPARE(f.prompter.questions(),
        QStringList { "Серия/номер свидетельства были изменены! Внести предыдущий номер в реестр не выданных свидетельств?" });
    // On refusal the dialog puts the combo back to the old number, so a later OK keeps blank 1.
    QCOMPARE(numbers->currentText(), agree ? QStringLiteral("00000002") : QStringLiteral("00000001"));
    // Nothing is written before OK.
    QCOMPARE(f.diplomaOf(student), a);
    QCOMPARE(f.column(a, QStringLiteral("diploma_type")).toString(), DiplomaRegistry::TypeIssued);
    if (pressOk)
        child<QPushButton>(&dialog, "btOk")->click();
    else
        child<QPushButton>(&dialog, "btCancel")->click();
    // Reads the number through the trainee's own diploma_id, so it shows the blank actually
    // assigned after OK or Cancel.
    QCOMPARE(f.value(QStringLiteral("SELECT d.diploma_number FROM student s JOIN diploma d ON d.diploma_id = s.diploma_id"
                                    " WHERE s.student_id = ?"),
                 { student })
                 .toInt(),
        heldNumber);
    QCOMPARE(f.column(a, QStringLiteral("diploma_type")).toString(), oldType);
    // The result travels with the trainee.
    QCOMPARE(f.column(f.diplomaOf(student), QStringLiteral("exam_theory")).toString(), QStringLiteral("Отлично"));
}

void TestRegistryScreens::largeRunAsksFirst_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("added");
    // 10000 numbers are inserted without a question, so the queued answer goes unused; 10001 asks
    // first, and refusing inserts nothing.
    QTest::newRow("ten thousand, no question") << "00010000" << false << 0 << 10000;
    QTest::newRow("one more, refused") << "00010001" << false << 1 << 0;
    QTest::newRow("one more, agreed") << "00010001" << true << 1 << 10001;
}

void TestRegistryScreens::largeRunAsksFirst()
{
    QFETCH(QString, last);
    QFETCH(bool, answer);
    QFETCH(int, questions);
    QFETCH(int, added);
    RegistryFixture f;
    QVERIFY(f.isValid());
    TfmNewSvidetelstvo dialog;
    child<QLineEdit>(&dialog, "edSeries")->setText(QStringLiteral("ВА26"));
    child<QLineEdit>(&dialog, "edFirst")->setText(QStringLiteral("00000001"));
    child<QLineEdit>(&dialog, "edLast")->setText(last);
    f.prompter.answers.enqueue(answer);
    const int before = f.count(QStringLiteral("diploma"));
    child<QPushButton>(&dialog, "btInsert")->click();
    QCOMPARE(f.prompter.questions().size(), questions);
    QCOMPARE(f.count(QStringLiteral("diploma")) - before, added);
    // The success message appears exactly when rows were added.
    QCOMPARE(f.prompter.messages().contains(QStringLiteral("Данные успешно внесены!")), added > 0);
}

void TestRegistryScreens::writeOffNamesTrainee()
{
    RegistryFixture f;
    QVERIFY(f.isValid());
    const qint64 student = f.addTrainee(f.addGroup(QStringLiteral("10-В")), QStringLiteral("Иванов"));
    const qint64 blank = f.addBlank(QStringLiteral("АВ77"), 21, DiplomaRegistry::TypeIssued);
    QVERIFY(f.exec(QStringLiteral("UPDATE student SET diploma_id = ? WHERE student_id = ?"), { blank, student }));
    TfmIsporchen dialog;
    dialog.reload();
    dialog.selectBlank(blank);
    auto *reason = child<QLineEdit>(&dialog, "edReason");
    reason->setText(QStringLiteral("Испорчен при печати"));
    f.prompter.answers.enqueue(true);
    child<QPushButton>(&dialog, "btWriteOff")->click();
    // The question names the blank's series, its number padded to eight digits, the trainee's full
    // name and the group.
    QCOMPARE(f.prompter.questions(),
        QStringList { "Бланк серии АВ77 № 00000021 выдан обучающемуся Иванов Иван Петрович (группа 10-В). Списать свидетельство?" });
    QCOMPARE(f.column(blank, QStringLiteral("diploma_type")).toString(), DiplomaRegistry::TypeWrittenOff);
    QCOMPARE(f.diplomaOf(student), 1);
    // After a write-off the restore button is enabled.
    QVERIFY(child<QPushButton>(&dialog, "btRestore")->isEnabled());
}

QTEST_MAIN(TestRegistryScreens)
#include "tst_registry_screens.moc"
