/*
 * Tests whether the group editor form and the payment edit dialog refuse to save a row that a
 * second connection to the same database changed or deleted after the form loaded it. Each test
 * function runs the three rows from table(). In every run, the form loads the row first, then the
 * second connection acts, then the table is snapshotted, and finally the form types and saves.
 * init() builds a fresh fixture for each row. other() lazily clones that fixture's connection
 * under one fixed name, and cleanup() closes the clone before dropping the fixture.
 */
#include "GuiTestKit.h"
#include "StudentDbFixture.h"

#include "db/RowVersion.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "payments/PaymentBook.h"
#include "payments/PaymentSelection.h"
#include "payments/forms/TfmEdit_oplata.h"
#include "students/StudentStore.h"
#include "training/GroupEditor.h"
#include "training/GroupRegister.h"
#include "training/forms/TfmNewGruppa.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace GuiTestKit;

// The group editor and the payment dialog when another workstation saved the
// same row first: the box says so, the typed values stay, nothing is written.
class TestRowVersionForms : public QObject
{
    Q_OBJECT
public:
    // What the second connection does between the form's load and its save. Nothing is the control
    // case, where the save must go through.
    enum class Other { Changed, Deleted, Nothing };

private slots:
    void init()
    {
        // A new fixture per data row, so the rows never see each other's changes to gruppa or
        // oplata_fact.
        m_db = std::make_unique<StudentDbFixture>();
        QVERIFY(m_db->isValid());
    }
    void cleanup()
    {
        // The clone is closed first so it does not outlive the fixture connection it was cloned
        // from.
        if (QSqlDatabase::contains(OtherConnection))
            Database::close(OtherConnection);
        m_db.reset();
    }

    void groupForm_data() { table(); }
    void groupForm();
    void paymentDialog_data() { table(); }
    void paymentDialog();

private:
    static void table();
    QSqlDatabase other();

    // Shared by other() and cleanup(): contains() on this name tells whether the current test
    // created a second connection.
    static inline const QString OtherConnection = QStringLiteral("other_workstation");
    std::unique_ptr<StudentDbFixture> m_db;
};

Q_DECLARE_METATYPE(TestRowVersionForms::Other)

namespace {

// A group the editor accepts as it stands: dates, kind, type, days and hours.
int seedGroup(const QSqlDatabase &db, const QString &number)
{
    GroupEditor e;
    // The ids returned by the register go into the editor, so save() has days and hours rows to
    // link the group to.
    e.Number_days = GroupRegister::appendDays(db, {true, false, true, false, false, false, false});
    e.Number_hours = GroupRegister::appendHours(db, QTime(18, 0), QTime(19, 30), QTime(19, 40), QTime(21, 10));
    GroupInput in;
    in.number = number;
    in.categoryId = 2;
    in.start = QDate(2025, 2, 3);
    in.end = QDate(2025, 5, 30);
    in.vid = QStringLiteral("подготовка");
    in.type = QStringLiteral("Вечерняя");
    in.max = QStringLiteral("20");
    // Returns the saved group's id; groupForm requires it to be positive before going on.
    return e.save(db, in);
}

} // namespace

void TestRowVersionForms::table()
{
    QTest::addColumn<Other>("second");
    QTest::newRow("changed meanwhile") << Other::Changed;
    QTest::newRow("deleted meanwhile") << Other::Deleted;
    QTest::newRow("nobody in between") << Other::Nothing;
}

QSqlDatabase TestRowVersionForms::other()
{
    // The clone is made only on the first call; later calls return the same open connection. If
    // open() fails, the closed handle is returned, and the statements run on it then fail the
    // test.
    if (!QSqlDatabase::contains(OtherConnection)) {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(m_db->db(), OtherConnection);
        if (db.open())
            SqlDialect::configureConnection(db);
    }
    // Passing false returns the existing connection without trying to open it again.
    return QSqlDatabase::database(OtherConnection, false);
}

void TestRowVersionForms::groupForm()
{
    QFETCH(Other, second);
    const int id = seedGroup(m_db->db(), QStringLiteral("14-Е")); // no trainees: it may be deleted
    QVERIFY(id > 0);
    TfmNewGruppa form;
    form.show();
    QVERIFY(form.loadGroup(id));
    // The number as stored before anything else happens, checked at the end against the typed
    // text.
    const QString stored = m_db->value(QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = ?"), {id}).toString();

    if (second == Other::Changed) {
        GroupEditor e;
        // Loads the group through the second connection and saves a different number. Getting back
        // the same id shows that the existing row was updated rather than a new one inserted.
        auto in = e.edit(other(), id);
        QVERIFY(in.has_value());
        in->number = QStringLiteral("77-Г");
        QString error;
        QCOMPARE(e.save(other(), *in, &error), id);
    } else if (second == Other::Deleted) {
        QCOMPARE(GroupRegister::remove(other(), id, false), GroupRegister::RemoveResult::Removed);
    }
    // The snapshot is taken after the second connection's change and before the form saves, so the
    // final comparison isolates what the form's refused save did.
    const auto before = Sql::rows(m_db->db(), QStringLiteral("SELECT * FROM gruppa ORDER BY gruppa_id"));
    QVERIFY(before.has_value());

    auto *number = child<QLineEdit>(&form, "edNumber");
    // Clearing first makes the field hold exactly the typed number rather than the loaded number
    // with text added to it.
    number->clear();
    typeText(number, QStringLiteral("99-Д"));
    // saveGroup gives the group id on success and 0 when it refuses, as the two branches below
    // expect.
    const int saved = form.saveGroup();

    if (second == Other::Nothing) {
        QCOMPARE(saved, id);
        QVERIFY(m_db->prompter.messages().isEmpty());
        QCOMPARE(m_db->value(QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = ?"), {id}).toString(),
                 QStringLiteral("99-Д"));
        return;
    }
    // Both the changed and the deleted cases must produce the same single message, keep the typed
    // number, and leave the save button enabled so the user can try again.
    QCOMPARE(saved, 0);
    QCOMPARE(m_db->prompter.messages(), QStringList {RowVersion::changedText()});
    QCOMPARE(number->text(), QStringLiteral("99-Д"));
    QVERIFY(child<QPushButton>(&form, "btSave")->isEnabled());
    QCOMPARE(Sql::rows(m_db->db(), QStringLiteral("SELECT * FROM gruppa ORDER BY gruppa_id")), before);
    // Without this check, the unchanged-table comparison could also pass if the stored number
    // already equalled the typed one.
    QVERIFY(stored != QStringLiteral("99-Д"));
}

void TestRowVersionForms::paymentDialog()
{
    QFETCH(Other, second);
    // Saving the draft fills in saved_student_id and oplata_id_number, which identify the plan the
    // single payment record belongs to.
    StudentDraft d = m_db->adultDraft();
    QString error;
    QVERIFY2(StudentStore(m_db->db()).save(d, &error), qPrintable(error));
    const int plan = d.oplata_id_number;
    const QList<PaymentBook::Record> records = PaymentBook::records(m_db->db(), plan);
    QCOMPARE(records.size(), 1);
    const PaymentBook::Record rec = records.first();

    PaymentSelection sel;
    sel.studentId = d.saved_student_id;
    sel.planId = plan;
    sel.recordId = rec.id;
    // The version read here, before the second connection touches the record, is what the dialog
    // carries into its save.
    sel.recordVersion = rec.rowVersion;
    TfmEdit_oplata dialog(sel);
    dialog.loadRecord(QDate(2025, 4, 1), QString(), QString(), false, QString());
    dialog.setWindowTitle(TfmEdit_oplata::EditCaption);
    dialog.show();

    if (second == Other::Changed)
        QVERIFY(PaymentBook::setPaid(other(), rec.id, true));
    else if (second == Other::Deleted)
        QVERIFY(PaymentBook::deleteRecord(other(), rec.id));
    // Taken after the other connection's action, so the final comparison shows only the dialog's
    // save.
    const auto before = Sql::rows(m_db->db(), QStringLiteral("SELECT * FROM oplata_fact ORDER BY oplata_fact_id"));
    QVERIFY(before.has_value());

    auto *sum = child<QLineEdit>(&dialog, "editSum");
    typeText(sum, QStringLiteral("12500"));
    const bool saved = dialog.save();

    if (second == Other::Nothing) {
        QVERIFY(saved);
        // value_or(-1) turns a record with no amount into a failed comparison rather than a match.
        QCOMPARE(PaymentBook::record(m_db->db(), rec.id)->amount.value_or(-1), 12500);
        return;
    }
    QVERIFY(!saved);
    QCOMPARE(m_db->prompter.messages(), QStringList {RowVersion::changedText()});
    // On refusal the dialog stays open with the typed sum, so nothing entered is lost.
    QVERIFY(dialog.isVisible());
    QCOMPARE(sum->text(), QStringLiteral("12500"));
    QCOMPARE(Sql::rows(m_db->db(), QStringLiteral("SELECT * FROM oplata_fact ORDER BY oplata_fact_id")), before);
}

QTEST_MAIN(TestRowVersionForms)
#include "tst_row_version_forms.moc"
