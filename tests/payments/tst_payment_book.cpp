/*
 * Tests the PaymentBook functions against the PaymentFixture database. It covers the trainee and
 * group queries with their filters, the figures computed per trainee, and the debtor filter. It
 * also covers adding, changing, confirming and deleting payment records, and storing the
 * payment-purpose text per document kind.
 */
#include "PaymentFixture.h"

#include "payments/PaymentBook.h"

#include <QtTest>

using namespace PaymentBook;

class TestPaymentBook : public QObject
{
    Q_OBJECT
private slots:
    void traineesCarryTheirFigures();
    void expelledOnlyOnRequest();
    void archivedGroupsOnlyOnRequest();
    void debtorsAreThoseWhoOwe();
    void addEditDeleteRecord();
    void toggledPaymentChangesPaid();
    void valuesAreBoundNotSpliced();
    void purposeRoundTrip();
    void purposeOfAMissingKindIsCreated();
};

void TestPaymentBook::traineesCarryTheirFigures()
{
    PaymentFixture f;
    QVERIFY(f.isValid());
    // true includes expelled trainees; the moment passed in is noon today.
    const QList<TraineeRow> rows = trainees(f.db(), f.groupId, true, QDateTime(f.today, QTime(12, 0)));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).family, QStringLiteral("Абрамов"));
    QCOMPARE(rows.at(0).figures.paid, 15000); // the unconfirmed 3000 does not count
    // 35500 - 15000 confirmed = 20500 still owed.
    QCOMPARE(rows.at(0).figures.remaining, 20500);
    // Due so far are parts one and two, 9000 + 9000 = 18000, and 18000 - 15000 = 3000 overdue.
    QCOMPARE(rows.at(0).figures.overdue, 3000);
    // endDate comes from the plan's oplata_end_date, 50 days ahead.
    QCOMPARE(rows.at(0).endDate, f.today.addDays(50));
    QCOMPARE(rows.at(1).figures.paid, 0); // no confirmed record: 0, and a debtor
    QCOMPARE(rows.at(1).figures.overdue, 18000);
    // Волков paid 40000 against 35500, so remaining goes negative and nothing is overdue.
    QCOMPARE(rows.at(2).figures.remaining, -4500);
    QCOMPARE(rows.at(2).figures.overdue, 0);
    QCOMPARE(rows.at(0).fullName(), QStringLiteral("Абрамов Олег Игоревич"));
    // An empty patronymic adds no trailing blank to the full name.
    QCOMPARE(rows.at(2).fullName(), QStringLiteral("Волков Илья"));
}

void TestPaymentBook::expelledOnlyOnRequest()
{
    PaymentFixture f;
    // Without the flag the expelled Волков is left out; with it he comes last.
    QCOMPARE(trainees(f.db(), f.groupId, false).size(), 2);
    QVERIFY(trainees(f.db(), f.groupId, true).last().expelled);
}

void TestPaymentBook::archivedGroupsOnlyOnRequest()
{
    PaymentFixture f;
    auto ids = [](const QList<GroupRow> &rows) {
        QList<int> out;
        for (const GroupRow &g : rows)
            out << g.id;
        return out;
    };
    QVERIFY(ids(groups(f.db(), false)).contains(f.groupId));
    QVERIFY(!ids(groups(f.db(), false)).contains(f.archivedGroupId));
    // Archived groups appear only when the flag is true.
    QVERIFY(ids(groups(f.db(), true)).contains(f.archivedGroupId));
}

void TestPaymentBook::debtorsAreThoseWhoOwe()
{
    PaymentFixture f;
    // Nothing of Абрамов's plan is late once both first parts are paid, yet
    // he still owes the rest and stays on the list.
    f.exec(QStringLiteral("UPDATE oplata_fact SET oplata_check = 1 WHERE oplata_id = ?"), {f.plans.at(0)});
    // Confirming the 3000 brings Абрамов to 18000 paid and 17500 remaining, while Волков, at -4500
    // remaining, is dropped; debtors are those with anything remaining, not only those with
    // anything overdue.
    const QList<TraineeRow> rows = debtors(trainees(f.db(), f.groupId, true));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).family, QStringLiteral("Абрамов"));
    QCOMPARE(rows.at(0).figures.overdue, 0);
    QCOMPARE(rows.at(1).family, QStringLiteral("Борисова"));
}

void TestPaymentBook::addEditDeleteRecord()
{
    PaymentFixture f;
    const int plan = f.plans.at(1);
    QCOMPARE(records(f.db(), plan).size(), 1);
    // Борисова's plan holds only the blank enrolment record, whose amount is empty.
    QVERIFY(!records(f.db(), plan).at(0).amount.has_value());

    // Fields in order: date, amount, kind, number, confirmed.
    RecordInput in{f.today.addDays(-1), 12000, QStringLiteral("Платежное поручение"), QStringLiteral("П-5"), true};
    const int id = addRecord(f.db(), plan, in);
    QVERIFY(id > 0);
    // Another plan's record made in between must not be taken for ours.
    addRecord(f.db(), f.plans.at(0), in);
    QList<Record> rs = records(f.db(), plan);
    QCOMPARE(rs.size(), 2);
    // Records are expected in insertion order, so the new one comes last.
    QCOMPARE(rs.last().id, id);
    QCOMPARE(rs.last().date, f.today.addDays(-1));
    QCOMPARE(rs.last().amount.value_or(-1), 12000);
    QCOMPARE(rs.last().kind, QStringLiteral("Платежное поручение"));
    QCOMPARE(rs.last().number, QStringLiteral("П-5"));
    QVERIFY(rs.last().paid);
    // paid counts only confirmed records: 12000 now, and 0 once the update below makes this record
    // unconfirmed.
    QCOMPARE(paid(f.db(), plan), 12000);

    in.amount = 500;
    in.paid = false;
    in.kind.clear();
    QVERIFY(updateRecord(f.db(), id, in));
    const std::optional<Record> changed = record(f.db(), id);
    QVERIFY(changed.has_value());
    QCOMPARE(changed->amount.value_or(-1), 500);
    QVERIFY(!changed->paid);
    QVERIFY(changed->kind.isEmpty());
    QCOMPARE(paid(f.db(), plan), 0);
    QCOMPARE(records(f.db(), f.plans.at(0)).last().amount.value_or(-1), 12000); // untouched

    // Deleting leaves only the blank record, and record() then returns nothing.
    QVERIFY(deleteRecord(f.db(), id));
    QCOMPARE(records(f.db(), plan).size(), 1);
    QVERIFY(!record(f.db(), id).has_value());
}

void TestPaymentBook::toggledPaymentChangesPaid()
{
    PaymentFixture f;
    // Index 2 is the 3000 record, after the blank one and the 15000 one.
    const Record unconfirmed = records(f.db(), f.plans.at(0)).at(2);
    QCOMPARE(unconfirmed.amount.value_or(-1), 3000);
    // Confirming adds it to the paid sum, 15000 + 3000 = 18000; unconfirming takes it out again.
    QVERIFY(setPaid(f.db(), unconfirmed.id, true));
    QCOMPARE(paid(f.db(), f.plans.at(0)), 18000);
    QVERIFY(setPaid(f.db(), unconfirmed.id, false));
    QCOMPARE(paid(f.db(), f.plans.at(0)), 15000);
}

void TestPaymentBook::valuesAreBoundNotSpliced()
{
    PaymentFixture f;
    // Number text with quotes and SQL words; it must be stored and read back as is.
    const QString number = QStringLiteral("1'); DELETE FROM oplata_fact; --");
    const int id = addRecord(f.db(), f.plans.at(1), {f.today, 1, QStringLiteral("Квитанция"), number, false});
    QVERIFY(id > 0);
    QCOMPARE(record(f.db(), id)->number, number);
    // Purpose text with guillemets and an apostrophe must round-trip in the same way.
    QVERIFY(SaveNasnacheniePlateja(f.db(), QStringLiteral("kvitancia"), QStringLiteral("За «учёбу» O'Brien")));
    QCOMPARE(NasnacheniePlateja(f.db(), QStringLiteral("kvitancia")), QStringLiteral("За «учёбу» O'Brien"));
    // The fixture has six oplata_fact rows (3 + 1 + 2); seven means only the one insert took
    // effect.
    QCOMPARE(f.count(QStringLiteral("oplata_fact")), 7);
}

void TestPaymentBook::purposeRoundTrip()
{
    PaymentFixture f;
    // Before any save, the platejka purpose already holds a text that contains this phrase.
    QVERIFY(NasnacheniePlateja(f.db(), QStringLiteral("platejka")).contains(QStringLiteral("НДС не облагается")));
    QVERIFY(SaveNasnacheniePlateja(f.db(), QStringLiteral("platejka"), QStringLiteral("Новое назначение")));
    QCOMPARE(NasnacheniePlateja(f.db(), QStringLiteral("platejka")), QStringLiteral("Новое назначение"));
    // The other kinds keep theirs.
    QVERIFY(NasnacheniePlateja(f.db(), QStringLiteral("kvitancia")).startsWith(QStringLiteral("Оплата за обучение")));
    // An unknown kind yields an empty purpose.
    QVERIFY(NasnacheniePlateja(f.db(), QStringLiteral("нет такого")).isEmpty());
}

void TestPaymentBook::purposeOfAMissingKindIsCreated()
{
    PaymentFixture f;
    // Removes the cash order's stored purpose so that saving has to create the row.
    QVERIFY(f.exec(QStringLiteral("DELETE FROM spravka WHERE spravka_type = 'prihodnokassoviy'")));
    QVERIFY(NasnacheniePlateja(f.db(), QStringLiteral("prihodnokassoviy")).isEmpty());
    QVERIFY(SaveNasnacheniePlateja(f.db(), QStringLiteral("prihodnokassoviy"), QStringLiteral("Наличными")));
    QCOMPARE(NasnacheniePlateja(f.db(), QStringLiteral("prihodnokassoviy")), QStringLiteral("Наличными"));
    QVERIFY(SaveNasnacheniePlateja(f.db(), QStringLiteral("prihodnokassoviy"), QStringLiteral("Наличными 2")));
    // The second save changes the created row instead of adding another, leaving exactly one.
    QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM spravka WHERE spravka_type = 'prihodnokassoviy'")).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestPaymentBook)
#include "tst_payment_book.moc"
