#include "payments/TuitionPlan.h"

#include "db/RowVersion.h"
#include "db/Sql.h"

namespace {

// The plan columns as bound values. A plan in one part keeps only its
// price, its count and its final date.
Sql::Params columnsOf(const TuitionPlan &p)
{
    const QVariant noDate{QMetaType(QMetaType::QDateTime)};
    const QVariant noSum{QMetaType(QMetaType::Int)};
    Sql::Params c{{QStringLiteral("total"), p.price}, {QStringLiteral("num"), p.parts}};
    for (int i = 0; i < PaymentSchedule::MaxParts; ++i) {
        const bool used = p.parts > 1 && i < p.parts;
        c.insert(QStringLiteral("d%1").arg(i + 1), used ? QVariant(p.dates[i]) : noDate);
        c.insert(QStringLiteral("s%1").arg(i + 1), used ? QVariant(p.sums[i]) : noSum);
    }
    const QDateTime end = p.endDate();
    c.insert(QStringLiteral("end"), end.isValid() ? QVariant(end) : noDate);
    return c;
}

} // namespace

TuitionPlan TuitionPlan::chosen(int price, int parts, const QList<QDate> &dates, const QList<int> &sums)
{
    TuitionPlan p;
    p.price = price;
    p.parts = parts;
    for (int i = 0; i < PaymentSchedule::MaxParts; ++i) {
        p.dates[i] = i < dates.size() ? PaymentSchedule::dueAt(dates[i]) : QDateTime();
        p.sums[i] = i < sums.size() ? sums[i] : 0;
    }
    return p;
}

QDateTime TuitionPlan::endDate() const { return dates[qBound(1, parts, PaymentSchedule::MaxParts) - 1]; }

int TuitionPlan::insert(const QSqlDatabase &db, const TuitionPlan &plan, QString *error)
{
    const qint64 id = Sql::insert(
        db,
        QStringLiteral("INSERT INTO oplata (oplata_money_total, oplata_num, oplata_1, oplata_1_sum, oplata_2,"
                       " oplata_2_sum, oplata_3, oplata_3_sum, oplata_4, oplata_4_sum, oplata_end_date)"
                       " VALUES (:total, :num, :d1, :s1, :d2, :s2, :d3, :s3, :d4, :s4, :end)"),
        columnsOf(plan), error);
    if (id <= 0)
        return 0;
    // Every plan has its payment record row from the start.
    if (!Sql::exec(db, QStringLiteral("INSERT INTO oplata_fact (oplata_id) VALUES (:id)"),
                   {{QStringLiteral("id"), id}}, error))
        return 0;
    return int(id);
}

bool TuitionPlan::update(const QSqlDatabase &db, int id, int seen, const TuitionPlan &plan, QString *error)
{
    const Sql::Params c = columnsOf(plan);
    return RowVersion::update(db, QStringLiteral("oplata"),
                              {{QStringLiteral("oplata_money_total"), c.value(QStringLiteral("total"))},
                               {QStringLiteral("oplata_num"), c.value(QStringLiteral("num"))},
                               {QStringLiteral("oplata_1"), c.value(QStringLiteral("d1"))},
                               {QStringLiteral("oplata_1_sum"), c.value(QStringLiteral("s1"))},
                               {QStringLiteral("oplata_2"), c.value(QStringLiteral("d2"))},
                               {QStringLiteral("oplata_2_sum"), c.value(QStringLiteral("s2"))},
                               {QStringLiteral("oplata_3"), c.value(QStringLiteral("d3"))},
                               {QStringLiteral("oplata_3_sum"), c.value(QStringLiteral("s3"))},
                               {QStringLiteral("oplata_4"), c.value(QStringLiteral("d4"))},
                               {QStringLiteral("oplata_4_sum"), c.value(QStringLiteral("s4"))},
                               {QStringLiteral("oplata_end_date"), c.value(QStringLiteral("end"))}},
                              QStringLiteral("oplata_id"), id, seen, error);
}
