#include "payments/TuitionPlan.h"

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

bool TuitionPlan::update(const QSqlDatabase &db, int id, const TuitionPlan &plan, QString *error)
{
    Sql::Params c = columnsOf(plan);
    c.insert(QStringLiteral("id"), id);
    return Sql::exec(db,
                     QStringLiteral("UPDATE oplata SET oplata_money_total = :total, oplata_num = :num,"
                                    " oplata_1 = :d1, oplata_1_sum = :s1, oplata_2 = :d2, oplata_2_sum = :s2,"
                                    " oplata_3 = :d3, oplata_3_sum = :s3, oplata_4 = :d4, oplata_4_sum = :s4,"
                                    " oplata_end_date = :end WHERE oplata_id = :id"),
                     c, error);
}
