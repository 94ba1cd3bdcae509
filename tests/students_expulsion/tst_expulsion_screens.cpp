/*
 * Drives two dialogs through their widgets against an ExpulsionFixture: TfmStudent_del expels,
 * transfers or restores a trainee, and TfmStudentPerevod copies one into another group. init adds
 * a third group and one trainee in the first group, copies both document templates and sets the
 * school and group details. Confirmations are answered by queuing booleans on the fixture's
 * prompter before the step that asks. Each test then reads back the boxes shown, the student row,
 * or a snapshot of tables and photo folders. The lists window comes from fmGruppa_spisok, and the
 * GuiTestKit::whenModal callback receives each dialog its actions open.
 */
#include "ExpulsionFixture.h"

#include "GuiTestKit.h"

#include "documents/word/RtfDocument.h"
#include "group_documents/orders/GroupOrders.h"
#include "students/expulsion/ContractTermination.h"
#include "students/forms/ListScreens.h"
#include "students/forms/StudentScreens.h"
#include "students/forms/TfmGruppa_spisok.h"
#include "students/forms/TfmPriem.h"
#include "students/forms/TfmStudentPerevod.h"
#include "students/forms/TfmStudent_del.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using GuiTestKit::child;

namespace {

// Item texts in order, so combo contents can be compared as one list.
QStringList entries(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Raw text with break characters kept; callers here only use contains.
QString textOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    RtfDocument doc;
    doc.read(f.readAll());
    return doc.text();
}

} // namespace

// The two dialogs wired to the lists, the database and the documents.
class TestExpulsionScreens : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_db = std::make_unique<ExpulsionFixture>();
        QVERIFY(m_db->isValid());
        // The expected combo lists place this group last, although its number would sort first.
        m_later = m_db->addGroup(QStringLiteral("01-А"));
        m_id = m_db->addTrainee(m_db->groupA);
        // Both templates the dialog can print are copied into the data folder.
        for (const QString &relative : { ContractTermination::Template, GroupOrders::ExpulsionTemplate }) {
            const QString to = DataFolder::path(relative);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QVERIFY(QFile::copy(QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + relative, to));
        }
        QVERIFY(m_db->exec(QStringLiteral("UPDATE school SET school_short_name = 'АНО ДПО «Автошкола Север»',"
                                          " school_ruk_f = 'Петров', school_ruk_n = 'Сергей',"
                                          " school_ruk_o = 'Николаевич', school_ruk_dolj = 'Директор'"
                                          " WHERE school_id = 1")));
        QVERIFY(m_db->exec(QStringLiteral("UPDATE gruppa SET gruppa_type = 'Дневная' WHERE gruppa_id = ?"),
            { m_db->groupA }));
    }
    void cleanup()
    {
        // The windows returned by fmGruppa_spisok and fmPriem are deleted before the database is
        // reset.
        delete fmGruppa_spisok();
        delete fmPriem();
        m_db.reset();
    }

    void listsOpenBothDialogsForTheChosenTrainee();
    void expelFromTheDialog_data();
    void expelFromTheDialog();
    void restoreFromTheDialog();
    void transferOffersCurrentOtherGroups();
    void transferWithoutGroupIsRefused();
    void transferIntoFullGroupAsks_data();
    void transferIntoFullGroupAsks();
    void documentsAfterExpulsion();
    void copyDialogEnablesSaveOnDigits_data();
    void copyDialogEnablesSaveOnDigits();
    void copyFromTheDialog();
    void expelledShownInTheLists();

private:
    std::unique_ptr<ExpulsionFixture> m_db;
    int m_later = 0;
    int m_id = 0;
};

void TestExpulsionScreens::listsOpenBothDialogsForTheChosenTrainee()
{
    // A second trainee in the same group, so selectStudent has to pick by key.
    m_db->addTrainee(m_db->groupA, ExpulsionFixture::named(QStringLiteral("Андреев")));
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->show();
    QVERIFY(lists->selectGroup(m_db->groupA));
    QVERIFY(lists->selectStudent(m_id));

    QAction *expel = lists->findChild<QAction *>(QStringLiteral("actExpel"));
    QAction *copy = lists->findChild<QAction *>(QStringLiteral("actCopyStudent"));
    // Both actions are enabled once a trainee is selected.
    QVERIFY(expel && expel->isEnabled() && copy && copy->isEnabled());

    bool seen = false;
    // A failing QVERIFY inside the lambda only returns from the lambda, so seen proves the checks
    // actually ran.
    GuiTestKit::whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<TfmStudent_del *>(w);
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Отчисление обучаемого"));
        QCOMPARE(dialog->studentId(), m_id);
        QCOMPARE(dialog->groups()[0], m_db->groupA);
        QCOMPARE(child<QLabel>(dialog, "lbGroup")->text(), QStringLiteral("12-B"));
        QCOMPARE(child<QLabel>(dialog, "lbFamily")->text(), QStringLiteral("Воронцова"));
        QCOMPARE(child<QLabel>(dialog, "lbName")->text(), QStringLiteral("Елена"));
        QCOMPARE(child<QLabel>(dialog, "lbOtchestvo")->text(), QStringLiteral("Игоревна"));
        auto *action = child<QComboBox>(dialog, "cbAction");
        QCOMPARE(entries(action),
            (QStringList { QStringLiteral("Отчислить из группы"), QStringLiteral("Перевести в другую группу"),
                QStringLiteral("Восстановить обучаемого") }));
        // Nothing is preselected, so both option panels are hidden and the update button is
        // disabled.
        QCOMPARE(action->currentIndex(), -1);
        QVERIFY(!child<QWidget>(dialog, "wReason")->isVisible());
        QVERIFY(!child<QWidget>(dialog, "wGroup")->isVisible());
        QVERIFY(!child<QPushButton>(dialog, "btUpdate")->isEnabled());
        // Choosing expulsion shows the reason box; the document buttons stay disabled until an
        // expulsion is saved.
        GuiTestKit::choose(action, QStringLiteral("Отчислить из группы"));
        QVERIFY(child<QWidget>(dialog, "wReason")->isVisible());
        QCOMPARE(child<QPlainTextEdit>(dialog, "edReason")->placeholderText(),
            QStringLiteral("Опишите причину отчисления"));
        QVERIFY(!child<QPushButton>(dialog, "btOrder")->isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "btApplication")->isEnabled());
        // Each choice shows only its own panel.
        GuiTestKit::choose(action, QStringLiteral("Перевести в другую группу"));
        QVERIFY(!child<QWidget>(dialog, "wReason")->isVisible());
        QVERIFY(child<QWidget>(dialog, "wGroup")->isVisible());
        GuiTestKit::choose(action, QStringLiteral("Восстановить обучаемого"));
        QVERIFY(!child<QWidget>(dialog, "wReason")->isVisible());
        QVERIFY(!child<QWidget>(dialog, "wGroup")->isVisible());
        QTest::mouseClick(child<QPushButton>(dialog, "btClose"), Qt::LeftButton);
        // Closing resets the action list.
        QCOMPARE(action->currentIndex(), -1);
    });
    expel->trigger();
    QVERIFY(seen);

    seen = false;
    // The second action opens the copy dialog for the same trainee, showing the full name.
    GuiTestKit::whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<TfmStudentPerevod *>(w);
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Дублирование записи"));
        QCOMPARE(dialog->studentId(), m_id);
        QCOMPARE(child<QLabel>(dialog, "lbStudent")->text(), QStringLiteral("Воронцова Елена Игоревна"));
        dialog->close();
    });
    copy->trigger();
    QVERIFY(seen);
}

void TestExpulsionScreens::expelFromTheDialog_data()
{
    QTest::addColumn<QString>("typed"); // empty: the hint is left as it is
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QVariant>("why");

    QTest::newRow("reason typed") << QStringLiteral("Переезд в другой город") << true << 1
                                  << QVariant(QStringLiteral("Переезд в другой город"));
    // Leaving only the placeholder stores an empty reason, not NULL.
    QTest::newRow("hint is no reason") << QString() << true << 1 << QVariant(QStringLiteral(""));
    // Declining leaves the row as inserted: not deleted, and the reason still NULL.
    QTest::newRow("answered No") << QStringLiteral("Неуплата") << false << 0
                                 << QVariant(QMetaType(QMetaType::QString));
}

void TestExpulsionScreens::expelFromTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(bool, yes);
    QFETCH(int, deleted);
    QFETCH(QVariant, why);

    TfmStudent_del dialog;
    // traineesChanged carries a group key as its first argument.
    QSignalSpy changed(&dialog, &TfmStudent_del::traineesChanged);
    QVERIFY(dialog.prepare(m_id, m_db->groupA));
    dialog.show();
    dialog.chooseAction(TfmStudent_del::Action::Expel);
    auto *reason = child<QPlainTextEdit>(&dialog, "edReason");
    reason->setFocus();
    // Typed as key events, so the widget's own input handling applies.
    GuiTestKit::keys(reason, typed);
    // The answer is queued before the click because the question is asked during it.
    m_db->prompter.answers.enqueue(yes);
    QTest::mouseClick(child<QPushButton>(&dialog, "btUpdate"), Qt::LeftButton);

    QCOMPARE(m_db->prompter.questions(), QStringList { QStringLiteral("Воронцова Елена Игоревна") });
    QCOMPARE(m_db->prompter.boxes.first().caption, QStringLiteral("Отчислить обучаемого?"));
    const QVariantMap row = m_db->student(m_id);
    QCOMPARE(row.value(QStringLiteral("student_deleted")).toInt(), deleted);
    // QVariant equality compares the strings, and a null QString equals an empty one, so nullness
    // is checked on its own first.
    QCOMPARE(row.value(QStringLiteral("student_del_why")).isNull(), why.isNull());
    QCOMPARE(row.value(QStringLiteral("student_del_why")), why);
    // The document buttons are enabled only after a confirmed expulsion.
    QCOMPARE(child<QPushButton>(&dialog, "btOrder")->isEnabled(), yes);
    QCOMPARE(child<QPushButton>(&dialog, "btApplication")->isEnabled(), yes);
    // In every row, including the declined one, the signal fires exactly once, with the dialog's
    // group.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), m_db->groupA);
}

void TestExpulsionScreens::restoreFromTheDialog()
{
    ExpulsionFixture::Trainee t;
    // An already expelled trainee, with a reason.
    t.deleted = true;
    t.why = QStringLiteral("Неуплата");
    const int id = m_db->addTrainee(m_db->groupA, t);
    TfmStudent_del dialog;
    QVERIFY(dialog.prepare(id, m_db->groupA));
    dialog.show();
    dialog.chooseAction(TfmStudent_del::Action::Restore);
    m_db->prompter.answers.enqueue(true);
    // update runs the chosen action directly, without a click.
    dialog.update();
    QCOMPARE(m_db->prompter.boxes.size(), 1);
    QCOMPARE(
        m_db->prompter.boxes.first().caption, QStringLiteral("Восстановить обучаемого в прежнюю группу?"));
    // Restoring clears the flag and sets the reason to an empty string rather than NULL.
    QCOMPARE(m_db->student(id).value(QStringLiteral("student_deleted")).toInt(), 0);
    QCOMPARE(m_db->student(id).value(QStringLiteral("student_del_why")).toString(), QStringLiteral(""));
    QVERIFY(child<QPushButton>(&dialog, "btOrder")->isEnabled());
    QVERIFY(child<QPushButton>(&dialog, "btApplication")->isEnabled());
    // A new opening starts with the documents disabled again.
    dialog.close();
    // prepare disables the document buttons again.
    QVERIFY(dialog.prepare(id, m_db->groupA));
    QVERIFY(!child<QPushButton>(&dialog, "btOrder")->isEnabled());
}

void TestExpulsionScreens::transferOffersCurrentOtherGroups()
{
    TfmStudent_del dialog;
    QVERIFY(dialog.prepare(m_id, m_db->groupA));
    // Only current groups other than the trainee's own; the archived group is left out.
    QCOMPARE(entries(child<QComboBox>(&dialog, "cbGroup")),
        (QStringList { QStringLiteral("13/В"), QStringLiteral("01-А") }));
    const int other = m_db->addTrainee(m_later);
    QVERIFY(dialog.prepare(other, m_later));
    // For a trainee of the third group, the list is rebuilt without that group and with nothing
    // selected.
    QCOMPARE(entries(child<QComboBox>(&dialog, "cbGroup")),
        (QStringList { QStringLiteral("12-B"), QStringLiteral("13/В") }));
    QCOMPARE(child<QComboBox>(&dialog, "cbGroup")->currentIndex(), -1);
    // The copy dialog offers archived groups too, never the own one.
    TfmStudentPerevod copy;
    QVERIFY(copy.prepare(m_id));
    QCOMPARE(entries(child<QComboBox>(&copy, "cbGroup")),
        (QStringList { QStringLiteral("13/В"), QStringLiteral("Архив-7"), QStringLiteral("01-А") }));
}

void TestExpulsionScreens::transferWithoutGroupIsRefused()
{
    TfmStudent_del dialog;
    QVERIFY(dialog.prepare(m_id, m_db->groupA));
    dialog.show();
    dialog.chooseAction(TfmStudent_del::Action::Transfer);
    // Taken before update, so any write to the six tables or the photo folders would show.
    const QStringList before = m_db->snapshot();
    dialog.update();
    // An error box asks for a group, no confirmation is asked, and the dialog stays open.
    QCOMPARE(m_db->prompter.messages(), QStringList { QStringLiteral("Выберите группу!") });
    QCOMPARE(m_db->prompter.boxes.first().caption, QStringLiteral("Ошибка!"));
    QVERIFY(m_db->prompter.questions().isEmpty());
    QCOMPARE(m_db->snapshot(), before);
    QVERIFY(dialog.isVisible());
}

void TestExpulsionScreens::transferIntoFullGroupAsks_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("studying");
    // answers are queued in order: first the transfer confirmation, then the over-limit question
    // if it is asked.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("moved");

    const QString confirm = QStringLiteral("Перевести обучаемого в другую группу?");
    const QString full = QStringLiteral("Группа заполнена");
    QTest::newRow("room left") << 3 << 2 << QList<bool> { true } << QStringList { confirm } << true;
    // A limit of 0 never raises the over-limit question, even with 40 trainees in the group.
    QTest::newRow("no limit") << 0 << 40 << QList<bool> { true } << QStringList { confirm } << true;
    QTest::newRow("full, moved anyway")
        << 2 << 2 << QList<bool> { true, true } << QStringList { confirm, full } << true;
    // Declining the second question keeps everything as it was.
    QTest::newRow("full, kept") << 2 << 2 << QList<bool> { true, false } << QStringList { confirm, full }
                                << false;
    // Declining the first question ends before the limit is checked.
    QTest::newRow("answered No") << 2 << 2 << QList<bool> { false } << QStringList { confirm } << false;
}

void TestExpulsionScreens::transferIntoFullGroupAsks()
{
    QFETCH(int, max);
    QFETCH(int, studying);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, captions);
    QFETCH(bool, moved);

    // The limit is set on the target group.
    QVERIFY(m_db->exec(
        QStringLiteral("UPDATE gruppa SET gruppa_max = ? WHERE gruppa_id = ?"), { max, m_db->groupB }));
    // Filler trainees in the target group; 2 of 2 makes it full, so the over-limit question
    // follows.
    for (int i = 0; i < studying; ++i)
        m_db->addTrainee(m_db->groupB, ExpulsionFixture::named(QStringLiteral("Ершов")));
    const QStringList before = m_db->snapshot();

    TfmStudent_del dialog;
    QSignalSpy changed(&dialog, &TfmStudent_del::traineesChanged);
    QVERIFY(dialog.prepare(m_id, m_db->groupA));
    dialog.show();
    dialog.chooseAction(TfmStudent_del::Action::Transfer);
    GuiTestKit::choose(child<QComboBox>(&dialog, "cbGroup"), QStringLiteral("13/В"));
    for (bool a : answers)
        m_db->prompter.answers.enqueue(a);
    dialog.update();

    QStringList asked;
    for (const FakePrompter::Box &b : m_db->prompter.boxes)
        asked << b.caption;
    QCOMPARE(asked, captions);
    if (captions.size() > 1)
        QCOMPARE(m_db->prompter.boxes.last().text,
            QStringLiteral("В группе 13/В уже 2 обучающихся при наибольшем числе 2. Перевести обучаемого "
                           "сверх этого числа?"));
    // The second entry of groups() is the chosen target.
    QCOMPARE(dialog.groups()[1], m_db->groupB);
    // A completed move closes the dialog and signals the source group once. Otherwise the snapshot
    // is unchanged, the dialog stays open and no signal is sent.
    if (moved) {
        QCOMPARE(m_db->student(m_id).value(QStringLiteral("gruppa_id")).toInt(), m_db->groupB);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), m_db->groupA);
    } else {
        QCOMPARE(m_db->snapshot(), before);
        QVERIFY(dialog.isVisible());
        QCOMPARE(changed.count(), 0);
    }
}

void TestExpulsionScreens::documentsAfterExpulsion()
{
    TfmStudent_del dialog;
    QVERIFY(dialog.prepare(m_id, m_db->groupA));
    dialog.show();
    dialog.chooseAction(TfmStudent_del::Action::Expel);
    child<QPlainTextEdit>(&dialog, "edReason")->setPlainText(QStringLiteral("Академическая неуспеваемость"));
    m_db->prompter.answers.enqueue(true);
    dialog.update();

    // Each button builds and opens one document; the prompter records the opened paths in click
    // order.
    QTest::mouseClick(child<QPushButton>(&dialog, "btOrder"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "btApplication"), Qt::LeftButton);
    QCOMPARE(m_db->prompter.opened.size(), 2);
    const QString order = textOf(m_db->prompter.opened.at(0));
    QVERIFY2(order.contains(QStringLiteral("Академическая неуспеваемость")), qPrintable(order));
    QVERIFY2(order.contains(QStringLiteral("Воронцова Елена Игоревна")), qPrintable(order));
    QVERIFY2(order.contains(QStringLiteral("12-B")), qPrintable(order));
    const QString application = textOf(m_db->prompter.opened.at(1));
    QVERIFY2(
        application.contains(QStringLiteral("Воронцова Елена Игоревна (обучающийся учебной группы № 12-B)")),
        qPrintable(application));
    QVERIFY2(
        application.contains(QStringLiteral("Директору АНО ДПО «Автошкола Север»")), qPrintable(application));
    // No "#" is left, so every marker was replaced.
    QVERIFY2(!application.contains(QLatin1Char('#')), qPrintable(application));

    // Without its template the application is refused with the usual box.
    QVERIFY(QFile::remove(DataFolder::path(ContractTermination::Template)));
    // Cleared, so only the next message is checked.
    m_db->prompter.clear();
    // Called directly, the same as clicking the button.
    dialog.printApplication();
    QCOMPARE(m_db->prompter.messages(), QStringList { QStringLiteral("Файл шаблона не найден!") });
    QCOMPARE(m_db->prompter.boxes.first().caption, QStringLiteral("Внимание!"));
    QVERIFY(m_db->prompter.opened.isEmpty());
}

void TestExpulsionScreens::copyDialogEnablesSaveOnDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");

    // Save needs at least one digit in the price.
    QTest::newRow("nothing") << QString() << QString() << false;
    QTest::newRow("digits") << QStringLiteral("35500") << QStringLiteral("35500") << true;
    // Non-digits are dropped as they are typed, so "3x5б" shows "35".
    QTest::newRow("letters refused") << QStringLiteral("3x5б") << QStringLiteral("35") << true;
    QTest::newRow("only letters") << QStringLiteral("abc") << QString() << false;
    // Input is capped at seven digits.
    QTest::newRow("eight digits cut to seven")
        << QStringLiteral("12345678") << QStringLiteral("1234567") << true;
    // The minus sign is refused too, so only non-negative whole numbers can be entered.
    QTest::newRow("minus refused") << QStringLiteral("-5") << QStringLiteral("5") << true;
}

void TestExpulsionScreens::copyDialogEnablesSaveOnDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, enabled);

    TfmStudentPerevod dialog;
    // The date passed to prepare fills the date field.
    QVERIFY(dialog.prepare(m_id, QDate(2026, 12, 13)));
    dialog.show();
    QCOMPARE(child<QDateEdit>(&dialog, "deDate")->date(), QDate(2026, 12, 13));
    auto *price = child<QLineEdit>(&dialog, "edPrice");
    QCOMPARE(price->placeholderText(), QStringLiteral("Цифрами, например: 35500"));
    QVERIFY(!child<QPushButton>(&dialog, "btSave")->isEnabled());
    price->setFocus();
    GuiTestKit::keys(price, typed);
    QCOMPARE(price->text(), shown);
    QCOMPARE(child<QPushButton>(&dialog, "btSave")->isEnabled(), enabled);
}

void TestExpulsionScreens::copyFromTheDialog()
{
    // Dumped first, to show that saving without a group writes nothing.
    const QStringList before = m_db->dump(QStringLiteral("student"));
    TfmStudentPerevod dialog;
    QSignalSpy copied(&dialog, &TfmStudentPerevod::copied);
    QVERIFY(dialog.prepare(m_id, QDate(2026, 12, 13)));
    dialog.show();
    auto *price = child<QLineEdit>(&dialog, "edPrice");
    GuiTestKit::keys(price, QStringLiteral("41000"));
    child<QDateEdit>(&dialog, "deDate")->setDate(QDate(2027, 1, 20));

    // Without a group nothing is written.
    QTest::mouseClick(child<QPushButton>(&dialog, "btSave"), Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(), QStringList { QStringLiteral("Выберите группу!") });
    QCOMPARE(m_db->dump(QStringLiteral("student")), before);

    GuiTestKit::choose(child<QComboBox>(&dialog, "cbGroup"), QStringLiteral("01-А"));
    QTest::mouseClick(child<QPushButton>(&dialog, "btSave"), Qt::LeftButton);
    // copied carries the new key and the target group.
    QCOMPARE(copied.count(), 1);
    const int copy = copied.first().at(0).toInt();
    QCOMPARE(copied.first().at(1).toInt(), m_later);
    const QVariantMap row = m_db->student(copy);
    QCOMPARE(row.value(QStringLiteral("gruppa_id")).toInt(), m_later);
    QCOMPARE(row.value(QStringLiteral("student_family")).toString(), QStringLiteral("Воронцова"));
    // The copy points at a plan row holding the typed total and the chosen end date.
    const QVariantMap plan = m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"),
        row.value(QStringLiteral("oplata_id")).toInt());
    QCOMPARE(plan.value(QStringLiteral("oplata_money_total")).toInt(), 41000);
    QCOMPARE(plan.value(QStringLiteral("oplata_end_date")).toDateTime().date(), QDate(2027, 1, 20));
    QVERIFY(!dialog.isVisible());
    // After saving, the dialog closes and forgets the trainee, so studentId is -1.
    QCOMPARE(dialog.studentId(), -1);
    // Exactly one student row was added.
    QCOMPARE(m_db->dump(QStringLiteral("student")).size(), before.size() + 1);
}

void TestExpulsionScreens::expelledShownInTheLists()
{
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->show();
    QVERIFY(lists->selectGroup(m_db->groupA));
    QVERIFY(lists->selectStudent(m_id));
    const int row = lists->trainees()->rowOf(m_id);
    // Before the expulsion the second column has no background.
    QVERIFY(!lists->trainees()->index(row, 1).data(Qt::BackgroundRole).isValid());

    GuiTestKit::whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<TfmStudent_del *>(w);
        QVERIFY(dialog);
        dialog->chooseAction(TfmStudent_del::Action::Expel);
        child<QPlainTextEdit>(dialog, "edReason")->setPlainText(QStringLiteral("Переезд"));
        m_db->prompter.answers.enqueue(true);
        dialog->update();
        // The grid behind shows the change at once.
        const int shownRow = lists->trainees()->rowOf(m_id);
        // An expelled row is painted yellow with the reason as its tooltip, and the selection
        // stays on the trainee.
        QCOMPARE(lists->trainees()->index(shownRow, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
            QColor(Qt::yellow));
        QCOMPARE(lists->trainees()->index(shownRow, 1).data(Qt::ToolTipRole).toString(),
            QStringLiteral("Переезд"));
        QCOMPARE(lists->currentStudentId(), m_id);
        dialog->close();
    });
    lists->findChild<QAction *>(QStringLiteral("actExpel"))->trigger();

    // A transfer takes the trainee out of the group shown.
    GuiTestKit::whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<TfmStudent_del *>(w);
        QVERIFY(dialog);
        dialog->chooseAction(TfmStudent_del::Action::Transfer);
        GuiTestKit::choose(child<QComboBox>(dialog, "cbGroup"), QStringLiteral("13/В"));
        m_db->prompter.answers.enqueue(true);
        dialog->update();
    });
    // The second trigger opens the dialog again for the trainee still selected.
    lists->findChild<QAction *>(QStringLiteral("actExpel"))->trigger();
    // The trainee disappears from the first group's grid and is found in the target group's grid.
    QCOMPARE(lists->trainees()->rowOf(m_id), -1);
    QVERIFY(lists->selectGroup(m_db->groupB));
    QVERIFY(lists->trainees()->rowOf(m_id) >= 0);
}

// QTEST_MAIN rather than the GUI-less form, since these tests create widgets.
QTEST_MAIN(TestExpulsionScreens)
#include "tst_expulsion_screens.moc"
