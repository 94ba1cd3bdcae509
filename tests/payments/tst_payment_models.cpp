/*
 * Tests the models behind the payment grids and the colour rule they share. PaymentRowColours
 * picks a row's background from its figures, its expelled or archived state and the cursor; the
 * trainees and groups models paint every cell of a row with it and emit dataChanged for
 * BackgroundRole when the cursor or the colours change. The data-driven slots check the rule and
 * moneyText alone. The others load PaymentFixture's database into each model and compare shown
 * text, alignment, flags and signals.
 */
#include "PaymentFixture.h"

#include "payments/PaymentGroupsModel.h"
#include "payments/PaymentPlanModel.h"
#include "payments/PaymentRecordsModel.h"
#include "payments/PaymentRowColours.h"
#include "payments/PaymentTraineesModel.h"

#include <QBrush>
#include <QSignalSpy>
#include <QtTest>

namespace {

QColor painted(const QAbstractItemModel &m, int row, int column = 0)
{
    return m.index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
}

// Collects the display text of every column of one row, so a whole row compares in one QCOMPARE.
QStringList rowTexts(const QAbstractItemModel &m, int row)
{
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << m.index(row, c).data().toString();
    return out;
}

// Only remaining and overdue feed the colour rule, so the first field is left at zero.
PaymentFigures figures(int remaining, int overdue) { return {0, remaining, overdue}; }

const QColor White(Qt::white);

} // namespace

Q_DECLARE_METATYPE(PaymentFigures)

// The grids group thousands with a no-break space; written here with a plain one.
static QString money(const char *text) { return QString::fromUtf8(text).replace(QLatin1Char(' '), QChar(0x00A0)); }

class TestPaymentModels : public QObject
{
    Q_OBJECT
private slots:
    void traineeColour_data();
    void traineeColour();
    void groupColour_data();
    void groupColour();
    void traineesShowFiguresAndFollowTheCursor();
    void groupsListArchivedOnlyOnRequest();
    void recordsAndPlanOfOneTrainee();
    void planOfOnePaymentShowsNoInstalments();
    void moneyText_data();
    void moneyText();
};

void TestPaymentModels::traineeColour_data()
{
    QTest::addColumn<PaymentFigures>("figures");
    QTest::addColumn<bool>("expelled");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QColor>("colour");
    const PaymentRowColours c;
    QTest::newRow("paid up") << figures(0, 0) << false << false << White;
    // Owing with nothing overdue stays white: only overdue money marks a debtor.
    QTest::newRow("owes, nothing due yet") << figures(9000, 0) << false << false << White;
    QTest::newRow("overdue") << figures(20500, 3000) << false << false << c.debtor;
    // A negative remaining, an overpayment, is not debt.
    QTest::newRow("overpaid") << figures(-4500, 0) << false << false << White;
    // Precedence for trainees runs cursor, then expelled, then debtor.
    QTest::newRow("expelled beats overdue") << figures(20500, 3000) << true << false << c.deleted;
    QTest::newRow("cursor beats expelled") << figures(20500, 3000) << true << true << c.select;
    QTest::newRow("cursor on a plain row") << figures(0, 0) << false << true << c.select;
}

void TestPaymentModels::traineeColour()
{
    QFETCH(PaymentFigures, figures);
    QFETCH(bool, expelled);
    QFETCH(bool, current);
    QTEST(PaymentRowColours().trainee(figures, expelled, current), "colour");
}

void TestPaymentModels::groupColour_data()
{
    QTest::addColumn<bool>("archived");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QColor>("colour");
    const PaymentRowColours c;
    QTest::newRow("plain") << false << false << White;
    QTest::newRow("chosen") << false << true << c.select;
    QTest::newRow("archived") << true << false << c.deleted;
    // Unlike trainee rows, an archived group keeps its mark under the cursor.
    QTest::newRow("archived stays marked under the cursor") << true << true << c.deleted;
}

void TestPaymentModels::groupColour()
{
    QFETCH(bool, archived);
    QFETCH(bool, current);
    QTEST(PaymentRowColours().group(archived, current), "colour");
}

void TestPaymentModels::traineesShowFiguresAndFollowTheCursor()
{
    PaymentFixture f;
    QVERIFY(f.isValid());
    PaymentTraineesModel m;
    // The third argument takes in expelled trainees: three rows with it, two without, as the later
    // reload shows.
    m.reload(f.db(), f.groupId, true);
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.columnCount(), int(PaymentTraineesModel::ColumnCount));
    QCOMPARE(m.headerData(PaymentTraineesModel::EndDate, Qt::Horizontal).toString(),
             QStringLiteral("Дата крайнего платежа"));
    const QString end = f.today.addDays(50).toString(QStringLiteral("dd.MM.yyyy"));
    // Columns run family, name, patronymic, price, end date, paid, remaining, overdue; sums are
    // grouped and the end date is the last instalment's, 50 days on.
    QCOMPARE(rowTexts(m, 0), (QStringList{QStringLiteral("Абрамов"), QStringLiteral("Олег"), QStringLiteral("Игоревич"),
                                          money("35 500"), end, money("15 000"),
                                          money("20 500"), money("3 000")}));
    // Zero paid shows as a bare 0, and the 18000 overdue is both past instalments with nothing
    // paid.
    QCOMPARE(rowTexts(m, 1).mid(5), (QStringList{QStringLiteral("0"), money("35 500"), money("18 000")}));
    QCOMPARE(m.index(2, PaymentTraineesModel::Remaining).data().toString(), money("-4 500"));
    // Sums stand right, names left.
    QCOMPARE(m.index(0, PaymentTraineesModel::Paid).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    QVERIFY(!m.index(0, PaymentTraineesModel::Family).data(Qt::TextAlignmentRole).isValid());
    QCOMPARE(m.rowOfPlan(f.plans.at(1)), 1);
    QCOMPARE(m.rowOfPlan(-1), -1);
    // Asking for a row past the end gives null rather than failing.
    QVERIFY(!m.traineeAt(3));
    QCOMPARE(m.flags(m.index(0, 0)), Qt::ItemIsEnabled); // the overview selects nothing

    // Every cell of a row carries the row's colour; no cursor at first.
    const PaymentRowColours c;
    // Row 1 has 18000 overdue, so all its columns carry the debtor colour; row 2 is the expelled
    // trainee.
    QCOMPARE(m.currentRow(), -1);
    for (int col = 0; col < m.columnCount(); ++col)
        QCOMPARE(painted(m, 1, col), c.debtor);
    QCOMPARE(painted(m, 0), c.debtor); // Абрамов is 3000 behind
    QCOMPARE(painted(m, 2), c.deleted);

    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // From no cursor, entering row 2 emits one dataChanged; moving on to row 0 emits two, for row
    // 2 left and row 0 entered, which makes the three counted below.
    m.setCurrentRow(2);
    QCOMPARE(painted(m, 2), c.select);
    m.setCurrentRow(0);
    QCOMPARE(painted(m, 0), c.select);
    QCOMPARE(painted(m, 2), c.deleted);
    // The row left and the row entered are repainted, nothing else.
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 2);
    QCOMPARE(changed.at(2).at(0).toModelIndex().row(), 0);
    // Each signal spans the row from column 0 to the last column and names only BackgroundRole, so
    // views need not refetch text.
    QCOMPARE(changed.at(2).at(1).toModelIndex().column(), m.columnCount() - 1);
    QCOMPARE(changed.at(2).at(2).value<QList<int>>(), QList<int>{Qt::BackgroundRole});

    PaymentRowColours mine;
    mine.debtor = QColor(0, 0, 128);
    // Setting colours repaints with exactly one more dataChanged, and the new debtor colour shows
    // at once.
    m.setColours(mine);
    QCOMPARE(painted(m, 1), QColor(0, 0, 128));
    QCOMPARE(changed.size(), 4);

    // A reload changes rows at the end only, as a grid refilled cell by cell
    // did: the columns keep their widths and the cursor keeps its row.
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    // Leaving out expelled trainees drops only the last row: one rowsRemoved for row 2 and no
    // modelReset, so the cursor stays on row 0 and the custom colours survive the reload.
    m.reload(f.db(), f.groupId, false);
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 2);
    QCOMPARE(removed.at(0).at(2).toInt(), 2);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(m.currentRow(), 0);
    QCOMPARE(painted(m, 1), QColor(0, 0, 128));
    m.setCurrentRow(1);
    // Group 0 yields no rows, and a cursor whose row is gone falls back to -1.
    m.reload(f.db(), 0, true);
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.currentRow(), -1); // its row is gone
    // A row past the end is refused and the cursor stays at -1.
    m.setCurrentRow(5);
    QCOMPARE(m.currentRow(), -1);
}

void TestPaymentModels::groupsListArchivedOnlyOnRequest()
{
    PaymentFixture f;
    PaymentGroupsModel m;
    // Without archived groups one row remains; columns are name, category, start, end and the
    // archived flag, which is empty for a live group.
    m.reload(f.db(), false);
    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(rowTexts(m, 0), (QStringList{QStringLiteral("12-В"), m.groupAt(0)->category,
                                          f.today.addDays(-30).toString(QStringLiteral("dd.MM.yyyy")),
                                          f.today.addDays(60).toString(QStringLiteral("dd.MM.yyyy")), QString()}));
    QVERIFY(!m.groupAt(0)->category.isEmpty());
    m.reload(f.db(), true);
    QCOMPARE(m.rowCount(), 2);
    // The archived group comes after the live one here and shows Да with an empty start date.
    const int archived = m.rowOf(f.archivedGroupId);
    QCOMPARE(archived, 1);
    QCOMPARE(m.index(archived, PaymentGroupsModel::Archived).data().toString(), QStringLiteral("Да"));
    QCOMPARE(m.index(archived, PaymentGroupsModel::Start).data().toString(), QString());
    const PaymentRowColours c;
    QCOMPARE(painted(m, 0), White);
    QCOMPARE(painted(m, archived), c.deleted);
    m.setCurrentRow(0);
    QCOMPARE(m.rowColour(0), c.select);
    m.setCurrentRow(archived);
    QCOMPARE(m.rowColour(archived), c.deleted);
    QCOMPARE(m.rowColour(0), White);
    // A row past the end has no colour: rowColour returns an invalid QColor.
    QVERIFY(!m.rowColour(2).isValid());
}

void TestPaymentModels::recordsAndPlanOfOneTrainee()
{
    PaymentFixture f;
    PaymentRecordsModel records;
    records.reload(f.db(), f.plans.at(0));
    QCOMPARE(records.rowCount(), 3);
    // Row 0 is the blank enrolment record, with every column empty.
    QCOMPARE(rowTexts(records, 0), (QStringList{QString(), QString(), QString(), QString(), QString()}));
    const QString paidOn = f.today.addDays(-10).toString(QStringLiteral("dd.MM.yyyy"));
    // Columns are date, amount, kind, number and a paid mark; an unpaid record such as row 2
    // leaves the mark empty.
    QCOMPARE(rowTexts(records, 1), (QStringList{paidOn, money("15 000"), QStringLiteral("Квитанция"),
                                                QStringLiteral("17"), QStringLiteral("да")}));
    QCOMPARE(rowTexts(records, 2).at(4), QString());
    QCOMPARE(records.rowOf(records.records().at(2).id), 2);
    // Unlike the overview models, record rows are selectable.
    QCOMPARE(records.flags(records.index(0, 0)), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The records grid keeps its own background: the selection marks the record.
    records.setCurrentRow(1);
    QVERIFY(!records.index(1, 0).data(Qt::BackgroundRole).isValid());

    PaymentPlanModel plan;
    // Before any reload the plan model has no row at all.
    QCOMPARE(plan.rowCount(), 0);
    plan.reload(f.db(), f.plans.at(0));
    QCOMPARE(plan.rowCount(), 1);
    // Eleven columns: price, parts, end date, then a date and sum pair for each of four
    // instalments, the last header naming sum four.
    QCOMPARE(plan.columnCount(), 11);
    const auto d = [&](int days) { return f.today.addDays(days).toString(QStringLiteral("dd.MM.yyyy")); };
    QCOMPARE(rowTexts(plan, 0), (QStringList{money("35 500"), QStringLiteral("4"), d(50), d(-20),
                                             money("9 000"), d(-5), money("9 000"), d(20),
                                             money("9 000"), d(50), money("8 500")}));
    QCOMPARE(plan.headerData(10, Qt::Horizontal).toString(), QStringLiteral("Сумма № 4"));
}

void TestPaymentModels::moneyText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << "0" << money("0");
    QTest::newRow("hundreds") << "999" << money("999");
    QTest::newRow("thousand") << "1000" << money("1 000");
    QTest::newRow("price") << "38000" << money("38 000");
    QTest::newRow("million") << "12345678" << money("12 345 678");
    // The minus sign stays in front and is not counted in grouping, so -450 gets no separator.
    QTest::newRow("debt") << "-4500" << money("-4 500");
    QTest::newRow("short debt") << "-450" << money("-450");
    // Text that is not a whole number passes through untouched, as does an empty string.
    QTest::newRow("not a number") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
}

void TestPaymentModels::moneyText()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(PaymentGridModel::moneyText(stored), shown);
}

void TestPaymentModels::planOfOnePaymentShowsNoInstalments()
{
    PaymentPlan p;
    p.price = 30000;
    p.parts = 2;
    p.endDate = QDateTime(QDate(2025, 6, 1), QTime(23, 0));
    p.dueDates = {QDateTime(QDate(2025, 3, 1), QTime(23, 0)), QDateTime(QDate(2025, 6, 1), QTime(23, 0)),
                  QDateTime(QDate(2025, 7, 1), QTime(23, 0)), QDateTime()};
    // The third pair with its 777 is stored but lies beyond parts, so it stays hidden.
    p.sums = {10000, 20000, 777, 0};
    PaymentPlanModel m;
    m.setPlan(p);
    // Only the parts the plan uses are shown, whatever else is stored.
    QCOMPARE(rowTexts(m, 0), (QStringList{money("30 000"), QStringLiteral("2"), QStringLiteral("01.06.2025"),
                                          QStringLiteral("01.03.2025"), money("10 000"),
                                          QStringLiteral("01.06.2025"), money("20 000"), QString(), QString(),
                                          QString(), QString()}));
    p.parts = 1;
    m.setPlan(p);
    // With one part no instalment pairs show: only the parts count and the end date remain, every
    // pair column empty.
    QCOMPARE(rowTexts(m, 0).mid(1), (QStringList{QStringLiteral("1"), QStringLiteral("01.06.2025"), QString(),
                                                 QString(), QString(), QString(), QString(), QString(), QString(),
                                                 QString()}));
    p.parts = 0;
    m.setPlan(p);
    // Zero parts leaves the parts column empty rather than showing 0.
    QCOMPARE(m.index(0, 1).data().toString(), QString());
}

QTEST_GUILESS_MAIN(TestPaymentModels)
#include "tst_payment_models.moc"
