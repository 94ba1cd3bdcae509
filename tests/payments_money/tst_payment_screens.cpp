#include "PaymentFixture.h"

#include "common/DataFolder.h"
#include "payments/PaymentBook.h"
#include "payments/PaymentDocuments.h"
#include "payments/forms/TfmEdit_oplata.h"
#include "payments/forms/TfmOplata.h"
#include "payments/forms/TfmOplata_stud.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

template<typename W>
W *child(QWidget *parent, const char *name)
{
    return parent->findChild<W *>(QLatin1String(name));
}

// Closes the next modal dialog once it is up, so exec() returns.
void closeSoon(QWidget *w, std::function<void()> act)
{
    QTimer::singleShot(0, w, [w, act] {
        act();
        if (w->isVisible())
            w->hide();
    });
}

} // namespace

class TestPaymentScreens : public QObject
{
    Q_OBJECT
private slots:
    void overviewShowsFiguresAndColours();
    void coloursPersistInConfig();
    void amountIsCheckedBeforeSaving_data();
    void amountIsCheckedBeforeSaving();
    void addingEditingAndDeletingThroughTheWindows();
    void arrowsStepByHundredNotBelowZero();
};

void TestPaymentScreens::overviewShowsFiguresAndColours()
{
    PaymentFixture f;
    QVERIFY(f.isValid());
    TfmOplata form;
    form.show();
    auto *groups = child<QTableWidget>(&form, "gridGroups");
    auto *grid = child<QTableWidget>(&form, "gridStudents");
    QCOMPARE(groups->rowCount(), 1); // the archived group stays out
    QCOMPARE(groups->item(0, 0)->text(), QStringLiteral("12-В"));
    QCOMPARE(grid->rowCount(), 2);
    QVERIFY(grid->isColumnHidden(7));
    QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("15000"));
    QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("20500"));
    QCOMPARE(form.traineeColor(0), QColor(128, 128, 128)); // selected
    QCOMPARE(form.traineeColor(1), QColor(255, 0, 0));     // owes an overdue 18000

    child<QCheckBox>(&form, "chkExpelled")->setChecked(true);
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->item(2, 6)->text(), QStringLiteral("-4500"));
    QCOMPARE(form.traineeColor(2), QColor(255, 255, 0)); // expelled
    grid->setCurrentCell(2, 0);
    QCOMPARE(form.traineeColor(2), QColor(128, 128, 128));
    QCOMPARE(form.traineeColor(1), QColor(255, 0, 0));

    child<QCheckBox>(&form, "chkArchive")->setChecked(true);
    QCOMPARE(groups->rowCount(), 2);
    QCOMPARE(form.groupColor(1), QColor(255, 255, 0));
    form.grab().save(QStringLiteral("/tmp/payments_TfmOplata.png"));
}

void TestPaymentScreens::coloursPersistInConfig()
{
    PaymentFixture f;
    {
        TfmOplata form;
        form.show();
        child<QComboBox>(&form, "comboDebtor")->setCurrentIndex(3);
        form.hide();
    }
    QSettings ini(DataFolder::configIni(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("fmOplata/Color_doljnik")).toInt(), 3);
    QCOMPARE(ini.value(QStringLiteral("fmOplata/color_select")).toInt(), TfmOplata::DefaultSelect);
    TfmOplata again;
    QCOMPARE(child<QComboBox>(&again, "comboDebtor")->currentIndex(), 3);
}

void TestPaymentScreens::amountIsCheckedBeforeSaving_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << PaymentDocuments::AmountMissingText;
    QTest::newRow("kopecks pasted") << QStringLiteral("10.50") << PaymentDocuments::AmountInvalidText;
    QTest::newRow("negative pasted") << QStringLiteral("-5") << PaymentDocuments::AmountInvalidText;
}

void TestPaymentScreens::amountIsCheckedBeforeSaving()
{
    QFETCH(QString, amount);
    QFETCH(QString, message);
    PaymentFixture f;
    PaymentSelection sel;
    sel.planId = f.plans.at(1);
    TfmEdit_oplata dialog(sel);
    dialog.show();
    auto *sum = child<QLineEdit>(&dialog, "editSum");
    // A paste gets past the field's validator; the save must not.
    sum->setValidator(nullptr);
    sum->setText(amount);
    const int before = f.count(QStringLiteral("oplata_fact"));
    QVERIFY(!dialog.save());
    QCOMPARE(f.prompter.messages(), QStringList{message});
    QCOMPARE(f.prompter.boxes.at(0).caption, QStringLiteral("Внимание!"));
    QCOMPARE(f.count(QStringLiteral("oplata_fact")), before);
    QVERIFY(dialog.isVisible());
}

void TestPaymentScreens::addingEditingAndDeletingThroughTheWindows()
{
    PaymentFixture f;
    TfmOplata form;
    form.show();
    auto *grid = child<QTableWidget>(&form, "gridStudents");
    grid->setCurrentCell(1, 0); // Борисова, nothing paid
    form.openRecords();
    TfmOplata_stud *stud = form.recordsWindow();
    QVERIFY(stud->isVisible());
    QCOMPARE(stud->records().size(), 1);
    auto *reprint = child<QToolButton>(stud, "btnReprint");
    QVERIFY(!reprint->isEnabled()); // the blank record has no kind

    TfmEdit_oplata *edit = stud->editor();
    closeSoon(edit, [&] {
        child<QLineEdit>(edit, "editSum")->setText(QStringLiteral("9000"));
        child<QComboBox>(edit, "comboKind")->setCurrentIndex(2);
        child<QLineEdit>(edit, "editNumber")->setText(QStringLiteral("ПКО-3"));
        QVERIFY(edit->save());
    });
    stud->addRecord();
    QCOMPARE(stud->records().size(), 2);
    const PaymentBook::Record added = stud->records().last();
    QCOMPARE(added.amount.value_or(-1), 9000);
    QCOMPARE(added.kind, QStringLiteral("Приходно-кассовый ордер"));
    QVERIFY(!added.paid); // no status chosen: not paid
    QCOMPARE(stud->currentRecordId(), added.id);
    QCOMPARE(reprint->text(), QStringLiteral("Повторно распечатать \nПриходно-кассовый ордер"));
    QCOMPARE(edit->windowTitle(), TfmEdit_oplata::AddCaption);

    stud->togglePaid();
    QCOMPARE(child<QPushButton>(stud, "btnPaid")->text(), QStringLiteral("Отменить оплату"));
    QCOMPARE(grid->item(grid->currentRow(), 5)->text(), QStringLiteral("9000"));
    QCOMPARE(grid->item(grid->currentRow(), 0)->text(), QStringLiteral("Борисова"));

    closeSoon(edit, [&] {
        QCOMPARE(edit->windowTitle(), TfmEdit_oplata::EditCaption);
        QCOMPARE(child<QLineEdit>(edit, "editSum")->text(), QStringLiteral("9000"));
        QCOMPARE(child<QComboBox>(edit, "comboStatus")->currentText(), QStringLiteral("Оплачено"));
        child<QLineEdit>(edit, "editSum")->setText(QStringLiteral("9500"));
        QVERIFY(edit->save());
    });
    stud->editRecord();
    QCOMPARE(stud->records().size(), 2);
    QCOMPARE(stud->records().last().amount.value_or(-1), 9500);
    QCOMPARE(grid->item(grid->currentRow(), 6)->text(), QStringLiteral("26000"));
    stud->grab().save(QStringLiteral("/tmp/payments_TfmOplata_stud.png"));

    f.prompter.answers.enqueue(false);
    stud->deleteRecord();
    QCOMPARE(stud->records().size(), 2);
    f.prompter.answers.enqueue(true);
    stud->deleteRecord();
    QCOMPARE(f.prompter.questions(), (QStringList{QStringLiteral("Удалить запись?"), QStringLiteral("Удалить запись?")}));
    QCOMPARE(stud->records().size(), 1);
    QCOMPARE(stud->currentRecordId(), stud->records().first().id);
    QCOMPARE(grid->item(grid->currentRow(), 5)->text(), QStringLiteral("0"));
}

void TestPaymentScreens::arrowsStepByHundredNotBelowZero()
{
    PaymentFixture f;
    PaymentSelection sel;
    TfmEdit_oplata dialog(sel);
    dialog.show();
    auto *sum = child<QLineEdit>(&dialog, "editSum");
    QVERIFY(sum->text().isEmpty());
    child<QToolButton>(&dialog, "btnUp")->click();
    QCOMPARE(sum->text(), QStringLiteral("100"));
    child<QToolButton>(&dialog, "btnDown")->click();
    child<QToolButton>(&dialog, "btnDown")->click();
    QCOMPARE(sum->text(), QStringLiteral("0"));
    sum->setText(QStringLiteral("150"));
    child<QToolButton>(&dialog, "btnDown")->click();
    QCOMPARE(sum->text(), QStringLiteral("50"));
    QCOMPARE(sum->selectedText(), QStringLiteral("50"));
    dialog.grab().save(QStringLiteral("/tmp/payments_TfmEdit_oplata.png"));
}

QTEST_MAIN(TestPaymentScreens)
#include "tst_payment_screens.moc"
