#include "payments/PaymentBook.h"

#include "documents/TextForms.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace PaymentBook {

namespace {

bool run(QSqlQuery &q, QString *error)
{
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    qWarning("payments: %s", qPrintable(q.lastError().text()));
    return false;
}

QDate dateOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDate d = v.toDate();
    return d.isValid() ? d : v.toDateTime().date();
}

QDateTime momentOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime t = v.toDateTime();
    if (t.isValid())
        return t;
    const QDate d = v.toDate();
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

PaymentPlan planFrom(const QSqlQuery &q)
{
    PaymentPlan p;
    p.price = q.value(QStringLiteral("oplata_money_total")).toInt();
    p.parts = q.value(QStringLiteral("oplata_num")).toInt();
    p.endDate = momentOf(q.value(QStringLiteral("oplata_end_date")));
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

void bindInput(QSqlQuery &q, const RecordInput &in)
{
    q.bindValue(QStringLiteral(":d"), in.date.isValid() ? QVariant(in.date) : QVariant());
    q.bindValue(QStringLiteral(":s"), in.amount);
    q.bindValue(QStringLiteral(":vd"), in.kind);
    q.bindValue(QStringLiteral(":nd"), in.number);
    q.bindValue(QStringLiteral(":chk"), in.paid ? 1 : 0);
}

} // namespace

QString TraineeRow::fullName() const { return TextForms::fullName(family, name, patronymic); }

QList<GroupRow> groups(const QSqlDatabase &db, bool withArchived)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT g.gruppa_id, g.gruppa_number, c.category_tc_name, g.gruppa_start_date, "
        "g.gruppa_end_date, g.gruppa_arhive FROM gruppa g "
        "LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id "
        "WHERE :all = 1 OR g.gruppa_arhive = 0 OR g.gruppa_arhive IS NULL ORDER BY g.gruppa_id"));
    q.bindValue(QStringLiteral(":all"), withArchived ? 1 : 0);
    QList<GroupRow> out;
    if (!run(q, nullptr))
        return out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), dateOf(q.value(3)),
                    dateOf(q.value(4)), q.value(5).toBool()});
    return out;
}

QList<TraineeRow> trainees(const QSqlDatabase &db, int groupId, bool withExpelled, const QDateTime &now)
{
    // The confirmed sums come from one grouped query, not one per trainee.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT s.student_id, s.oplata_id, s.student_family, s.student_name, "
                             "s.student_otchestvo, s.student_deleted, %1, COALESCE(f.paid, 0) AS paid "
                             "FROM student s JOIN oplata o ON o.oplata_id = s.oplata_id "
                             "LEFT JOIN (SELECT oplata_id, SUM(oplata_fact_S) AS paid FROM oplata_fact "
                             "WHERE oplata_check = 1 GROUP BY oplata_id) f ON f.oplata_id = o.oplata_id "
                             "WHERE s.gruppa_id = :g AND (:all = 1 OR s.student_deleted = 0 "
                             "OR s.student_deleted IS NULL) "
                             "ORDER BY s.student_family, s.student_name, s.student_id")
                  .arg(QLatin1String(PlanColumns)));
    q.bindValue(QStringLiteral(":g"), groupId);
    q.bindValue(QStringLiteral(":all"), withExpelled ? 1 : 0);
    QList<TraineeRow> out;
    if (!run(q, nullptr))
        return out;
    while (q.next()) {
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
        r.figures = PaymentFigures::of(p, q.value(QStringLiteral("paid")).toInt(), now);
        out.append(r);
    }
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
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM oplata o WHERE o.oplata_id = :id").arg(QLatin1String(PlanColumns)));
    q.bindValue(QStringLiteral(":id"), planId);
    if (run(q, nullptr) && q.next())
        return planFrom(q);
    return {};
}

int paid(const QSqlDatabase &db, int planId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT COALESCE(SUM(oplata_fact_S), 0) FROM oplata_fact WHERE oplata_id = :id AND oplata_check = 1"));
    q.bindValue(QStringLiteral(":id"), planId);
    return run(q, nullptr) && q.next() ? q.value(0).toInt() : 0;
}

QList<Record> records(const QSqlDatabase &db, int planId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT oplata_fact_id, oplata_id, oplata_fact_D, oplata_fact_S, oplata_fact_VD, "
                             "oplata_fact_ND, oplata_check FROM oplata_fact WHERE oplata_id = :id "
                             "ORDER BY oplata_fact_id"));
    q.bindValue(QStringLiteral(":id"), planId);
    QList<Record> out;
    if (!run(q, nullptr))
        return out;
    while (q.next()) {
        Record r;
        r.id = q.value(0).toInt();
        r.planId = q.value(1).toInt();
        r.date = dateOf(q.value(2));
        if (!q.value(3).isNull())
            r.amount = q.value(3).toInt();
        r.kind = q.value(4).toString();
        r.number = q.value(5).toString();
        r.paid = q.value(6).toBool();
        out.append(r);
    }
    return out;
}

std::optional<Record> record(const QSqlDatabase &db, int recordId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT oplata_id FROM oplata_fact WHERE oplata_fact_id = :id"));
    q.bindValue(QStringLiteral(":id"), recordId);
    if (!run(q, nullptr) || !q.next())
        return std::nullopt;
    for (const Record &r : records(db, q.value(0).toInt()))
        if (r.id == recordId)
            return r;
    return std::nullopt;
}

int addRecord(const QSqlDatabase &db, int planId, const RecordInput &in, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO oplata_fact (oplata_id, oplata_fact_D, oplata_fact_S, oplata_fact_VD, "
                             "oplata_fact_ND, oplata_check) VALUES (:plan, :d, :s, :vd, :nd, :chk)"));
    q.bindValue(QStringLiteral(":plan"), planId);
    bindInput(q, in);
    if (!run(q, error))
        return 0;
    return q.lastInsertId().toInt();
}

bool updateRecord(const QSqlDatabase &db, int recordId, const RecordInput &in, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE oplata_fact SET oplata_fact_D = :d, oplata_fact_S = :s, oplata_fact_VD = :vd, "
                             "oplata_fact_ND = :nd, oplata_check = :chk WHERE oplata_fact_id = :id"));
    bindInput(q, in);
    q.bindValue(QStringLiteral(":id"), recordId);
    return run(q, error);
}

bool deleteRecord(const QSqlDatabase &db, int recordId, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM oplata_fact WHERE oplata_fact_id = :id"));
    q.bindValue(QStringLiteral(":id"), recordId);
    return run(q, error);
}

bool setPaid(const QSqlDatabase &db, int recordId, bool paidFlag, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE oplata_fact SET oplata_check = :chk WHERE oplata_fact_id = :id"));
    q.bindValue(QStringLiteral(":chk"), paidFlag ? 1 : 0);
    q.bindValue(QStringLiteral(":id"), recordId);
    return run(q, error);
}

QString NasnacheniePlateja(const QSqlDatabase &db, const QString &type)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT spravka_text FROM spravka WHERE spravka_type = :t ORDER BY spravka_id"));
    q.bindValue(QStringLiteral(":t"), type);
    return run(q, nullptr) && q.next() ? q.value(0).toString() : QString();
}

bool SaveNasnacheniePlateja(const QSqlDatabase &db, const QString &type, const QString &text, QString *error)
{
    if (type.isEmpty()) {
        if (error)
            *error = QStringLiteral("Не указан вид документа");
        return false;
    }
    QSqlQuery find(db);
    find.prepare(QStringLiteral("SELECT COUNT(*) FROM spravka WHERE spravka_type = :t"));
    find.bindValue(QStringLiteral(":t"), type);
    if (!run(find, error) || !find.next())
        return false;
    QSqlQuery q(db);
    // A kind without its row would otherwise look saved and print nothing.
    if (find.value(0).toInt() == 0)
        q.prepare(QStringLiteral("INSERT INTO spravka (spravka_type, spravka_text) VALUES (:t, :x)"));
    else
        q.prepare(QStringLiteral("UPDATE spravka SET spravka_text = :x WHERE spravka_type = :t"));
    q.bindValue(QStringLiteral(":t"), type);
    q.bindValue(QStringLiteral(":x"), text);
    return run(q, error);
}

} // namespace PaymentBook
