/*
 * Reads and writes payment plans (oplata), their payment records (oplata_fact) and the stored
 * purposes of payment documents (spravka), passing every value as a bound parameter. Plans are
 * read by column name, so planFrom serves both the plan query and the trainee query that splices
 * in the same PlanColumns. Records, by contrast, are read by position in RecordColumns order.
 * Trainee rows combine each plan with the sum of its confirmed records into PaymentFigures, which
 * debtors then filters. Record edits go through RowVersion, while setPaid and deleteRecord act on
 * the key directly.
 */
#include "payments/PaymentBook.h"

#include "db/RowVersion.h"
#include "db/Sql.h"
#include "documents/TextForms.h"

#include <QVariant>

namespace PaymentBook {

namespace {

// A null column gives an invalid moment; a value that does not convert to a date-time is retried
// as a plain date at midnight, and an invalid result either way gives an invalid QDateTime.
QDateTime momentOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime t = v.toDateTime();
    if (t.isValid())
        return t;
    const QDate d = Sql::toDate(v);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// Columns are looked up by name, so the query only has to contain the PlanColumns, in any order
// and alongside other columns.
PaymentPlan planFrom(const Sql::Query &q)
{
    PaymentPlan p;
    p.price = q.value(QStringLiteral("oplata_money_total")).toInt();
    p.parts = q.value(QStringLiteral("oplata_num")).toInt();
    p.endDate = momentOf(q.value(QStringLiteral("oplata_end_date")));
    // Exactly four instalments: for i = 0 the columns are oplata_1 and oplata_1_sum, and for i = 3
    // they are oplata_4 and oplata_4_sum.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        p.dueDates[size_t(i)] = momentOf(q.value(QStringLiteral("oplata_") + n));
        p.sums[size_t(i)] = q.value(QStringLiteral("oplata_") + n + QStringLiteral("_sum")).toInt();
    }
    return p;
}

const char *const PlanColumns = "o.oplata_money_total, o.oplata_num, o.oplata_1, o.oplata_1_sum, "
                                "o.oplata_2, o.oplata_2_sum, o.oplata_3, o.oplata_3_sum, "
                                "o.oplata_4, o.oplata_4_sum, o.oplata_end_date";

// The paid flag is stored as 1 or 0; addRecord and updateRecord both take their values from here,
// so the two share the same conversions.
Sql::Params inputParams(const RecordInput &in)
{
    return {{QStringLiteral("d"), Sql::date(in.date)},
            {QStringLiteral("s"), in.amount},
            {QStringLiteral("vd"), in.kind},
            {QStringLiteral("nd"), in.number},
            {QStringLiteral("chk"), in.paid ? 1 : 0}};
}

const QString RecordColumns = QStringLiteral("oplata_fact_id, oplata_id, oplata_fact_D, oplata_fact_S, "
                                             "oplata_fact_VD, oplata_fact_ND, oplata_check, row_version");

// Reads by position, so the index of each value must follow the column order of RecordColumns.
Record recordFrom(const Sql::Query &q)
{
    Record r;
    r.id = q.value(0).toInt();
    r.planId = q.value(1).toInt();
    r.date = Sql::toDate(q.value(2));
    // A null sum leaves amount empty rather than 0, which tells a record without a sum apart from
    // one of zero.
    if (!q.value(3).isNull())
        r.amount = q.value(3).toInt();
    r.kind = q.value(4).toString();
    r.number = q.value(5).toString();
    r.paid = q.value(6).toBool();
    r.rowVersion = q.value(7).toInt();
    return r;
}

} // namespace

QString TraineeRow::fullName() const { return TextForms::fullName(family, name, patronymic); }

QList<GroupRow> groups(const QSqlDatabase &db, bool withArchived)
{
    QList<GroupRow> out;
    // With :all = 1 the archive test is skipped; otherwise a group whose archive flag is 0 or NULL
    // counts as not archived.
    Sql::forEach(db,
                 QStringLiteral("SELECT g.gruppa_id, g.gruppa_number, c.category_tc_name, g.gruppa_start_date, "
                                "g.gruppa_end_date, g.gruppa_arhive FROM gruppa g "
                                "LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id "
                                "WHERE :all = 1 OR g.gruppa_arhive = 0 OR g.gruppa_arhive IS NULL "
                                "ORDER BY g.gruppa_id"),
                 {{QStringLiteral("all"), withArchived ? 1 : 0}}, [&](const Sql::Query &q) {
                     out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                 Sql::toDate(q.value(3)), Sql::toDate(q.value(4)), q.value(5).toBool()});
                 });
    return out;
}

QList<TraineeRow> trainees(const QSqlDatabase &db, int groupId, bool withExpelled, const QDateTime &now)
{
    // The confirmed sums come from one grouped query, not one per trainee.
    QList<TraineeRow> out;
    // The inner join with oplata drops trainees without a plan. Only checked records (oplata_check
    // = 1) are summed, and COALESCE turns a plan with none into 0.
    Sql::forEach(db,
                 QStringLiteral("SELECT s.student_id, s.oplata_id, s.student_family, s.student_name, "
                                "s.student_otchestvo, s.student_deleted, %1, COALESCE(f.paid, 0) AS paid "
                                "FROM student s JOIN oplata o ON o.oplata_id = s.oplata_id "
                                "LEFT JOIN (SELECT oplata_id, SUM(oplata_fact_S) AS paid FROM oplata_fact "
                                "WHERE oplata_check = 1 GROUP BY oplata_id) f ON f.oplata_id = o.oplata_id "
                                "WHERE s.gruppa_id = :g AND (:all = 1 OR s.student_deleted = 0 "
                                "OR s.student_deleted IS NULL) "
                                "ORDER BY s.student_family, s.student_name, s.student_id")
                     .arg(QLatin1String(PlanColumns)),
                 {{QStringLiteral("g"), groupId}, {QStringLiteral("all"), withExpelled ? 1 : 0}},
                 [&](const Sql::Query &q) {
                     TraineeRow r;
                     r.studentId = q.value(0).toInt();
                     r.planId = q.value(1).toInt();
                     r.family = q.value(2).toString();
                     r.name = q.value(3).toString();
                     r.patronymic = q.value(4).toString();
                     r.expelled = q.value(5).toBool();
                     const PaymentPlan p = planFrom(q);
                     r.price = p.price;
                     r.endDate = p.endDate.date();
                     // The figures depend on now, which is why the caller may pass a fixed moment
                     // instead of the current time.
                     r.figures = PaymentFigures::of(p, q.value(QStringLiteral("paid")).toInt(), now);
                     out.append(r);
                 });
    return out;
}

QList<TraineeRow> debtors(const QList<TraineeRow> &rows)
{
    QList<TraineeRow> out;
    for (const TraineeRow &r : rows)
        if (r.figures.owesMoney())
            out.append(r);
    return out;
}

PaymentPlan plan(const QSqlDatabase &db, int planId)
{
    // A failed query or an unknown id returns a default PaymentPlan.
    Sql::Query q(db, QStringLiteral("SELECT %1 FROM oplata o WHERE o.oplata_id = :id").arg(QLatin1String(PlanColumns)));
    if (q.bind(QStringLiteral("id"), planId).exec() && q.next())
        return planFrom(q);
    return {};
}

int paid(const QSqlDatabase &db, int planId)
{
    // When the query fails, value_or gives a null QVariant, which converts to 0.
    return Sql::value(db,
                      QStringLiteral("SELECT COALESCE(SUM(oplata_fact_S), 0) FROM oplata_fact "
                                     "WHERE oplata_id = :id AND oplata_check = 1"),
                      {{QStringLiteral("id"), planId}})
        .value_or(QVariant())
        .toInt();
}

QList<Record> records(const QSqlDatabase &db, int planId)
{
    QList<Record> out;
    // Ordered by key, so records appear in the order they were inserted.
    Sql::forEach(db,
                 QStringLiteral("SELECT %1 FROM oplata_fact WHERE oplata_id = :id ORDER BY oplata_fact_id")
                     .arg(RecordColumns),
                 {{QStringLiteral("id"), planId}}, [&](const Sql::Query &q) { out.append(recordFrom(q)); });
    return out;
}

std::optional<Record> record(const QSqlDatabase &db, int recordId)
{
    Sql::Query q(db, QStringLiteral("SELECT %1 FROM oplata_fact WHERE oplata_fact_id = :id").arg(RecordColumns));
    if (!q.bind(QStringLiteral("id"), recordId).exec() || !q.next())
        return std::nullopt;
    return recordFrom(q);
}

int addRecord(const QSqlDatabase &db, int planId, const RecordInput &in, QString *error)
{
    Sql::Params params = inputParams(in);
    params.insert(QStringLiteral("plan"), planId);
    // The same parameter map as an update, plus the plan key under :plan.
    return int(Sql::insert(db,
                           QStringLiteral("INSERT INTO oplata_fact (oplata_id, oplata_fact_D, oplata_fact_S, "
                                          "oplata_fact_VD, oplata_fact_ND, oplata_check) "
                                          "VALUES (:plan, :d, :s, :vd, :nd, :chk)"),
                           params, error));
}

bool updateRecord(const QSqlDatabase &db, int recordId, const RecordInput &in, QString *error)
{
    const Sql::Params p = inputParams(in);
    // The named values are mapped back onto their columns; RowVersion::update writes them only
    // while the row still carries in.seenVersion.
    return RowVersion::update(db, QStringLiteral("oplata_fact"),
                              {{QStringLiteral("oplata_fact_D"), p.value(QStringLiteral("d"))},
                               {QStringLiteral("oplata_fact_S"), p.value(QStringLiteral("s"))},
                               {QStringLiteral("oplata_fact_VD"), p.value(QStringLiteral("vd"))},
                               {QStringLiteral("oplata_fact_ND"), p.value(QStringLiteral("nd"))},
                               {QStringLiteral("oplata_check"), p.value(QStringLiteral("chk"))}},
                              QStringLiteral("oplata_fact_id"), recordId, in.seenVersion, error);
}

bool deleteRecord(const QSqlDatabase &db, int recordId, QString *error)
{
    // Deletes by key alone; row_version is not compared here.
    return Sql::exec(db, QStringLiteral("DELETE FROM oplata_fact WHERE oplata_fact_id = :id"),
                     {{QStringLiteral("id"), recordId}}, error);
}

bool setPaid(const QSqlDatabase &db, int recordId, bool paidFlag, QString *error)
{
    // Raising row_version makes RowVersion::update refuse any edit loaded before this change.
    return Sql::exec(db,
                     QStringLiteral("UPDATE oplata_fact SET oplata_check = :chk, row_version = row_version + 1"
                                    " WHERE oplata_fact_id = :id"),
                     {{QStringLiteral("chk"), paidFlag ? 1 : 0}, {QStringLiteral("id"), recordId}}, error);
}

QString NasnacheniePlateja(const QSqlDatabase &db, const QString &type)
{
    // When several rows share the type, the one with the lowest spravka_id is returned; none or a
    // failed query gives an empty string.
    return Sql::value(db,
                      QStringLiteral("SELECT spravka_text FROM spravka WHERE spravka_type = :t ORDER BY spravka_id"),
                      {{QStringLiteral("t"), type}})
        .value_or(QVariant())
        .toString();
}

bool SaveNasnacheniePlateja(const QSqlDatabase &db, const QString &type, const QString &text, QString *error)
{
    // An empty type is refused before any query, with the message put in error when one is given.
    if (type.isEmpty()) {
        if (error)
            *error = QStringLiteral("Не указан вид документа");
        return false;
    }
    const Sql::Params params = {{QStringLiteral("t"), type}, {QStringLiteral("x"), text}};
    // Two seats saving the first purpose of a kind must not both add a row.
    Sql::Transaction tx(db);
    if (!tx.begun(error))
        return false;
    // Counting inside the transaction decides between insert and update; the update rewrites every
    // row of that type.
    const std::optional<QVariant> rows =
        Sql::value(db, QStringLiteral("SELECT COUNT(*) FROM spravka WHERE spravka_type = :t"),
                   {{QStringLiteral("t"), type}}, error);
    if (!rows)
        return false;
    // A kind without its row would otherwise look saved and print nothing.
    const QString statement = rows->toInt() == 0
                                  ? QStringLiteral("INSERT INTO spravka (spravka_type, spravka_text) VALUES (:t, :x)")
                                  : QStringLiteral("UPDATE spravka SET spravka_text = :x WHERE spravka_type = :t");
    // Commit is attempted only after the statement succeeds; any failure returns false.
    return Sql::exec(db, statement, params, error) && tx.commit(error);
}

} // namespace PaymentBook
