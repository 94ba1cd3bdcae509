/*
 * Reads a category's plan rows, sums their hours, checks typed hours and writes one row's hours
 * back. load and saveHours go through the Sql helpers against edu_plan. checkHours turns the
 * dialog's texts into Hours, which saveHours then writes only if the row still holds the hours
 * last read.
 */
#include "training/plan/TrainingPlan.h"

#include "db/Sql.h"

#include <QRegularExpression>

namespace TrainingPlan {

std::optional<QList<Row>> load(const QSqlDatabase &db, int categoryId, QString *error)
{
    QList<Row> rows;
    // Rows are appended as the query yields them; when forEach reports a failure, those already
    // read are dropped and nullopt is returned instead.
    const bool ok = Sql::forEach(
        db,
        QStringLiteral("SELECT p.edu_plan_id, o.teach_obj_name, o.teach_obj_cycle, p.edu_plan_theory, "
                       "p.edu_plan_practice, p.edu_plan_prom_attest "
                       "FROM edu_plan p JOIN teach_obj o ON o.teach_obj_id = p.teach_obj_id "
                       "WHERE p.category_tc_id = :category ORDER BY p.edu_plan_id"),
        { { QStringLiteral("category"), categoryId } },
        [&](const Sql::Query &q) {
            Row r;
            r.id = q.value(0).toInt();
            r.subject = q.value(1).toString().trimmed();
            r.cycle = q.value(2).toString().trimmed();
            r.hours = { q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt() };
            rows.append(r);
        },
        error);
    if (!ok)
        return std::nullopt;
    return rows;
}

Totals totals(const QList<Row> &rows)
{
    Totals t;
    // Example: rows with (10, 20, 2) and (5, 0, 1) hours give theory 15 and practice 20.
    for (const Row &r : rows) {
        t.theory += r.hours.theory;
        t.practice += r.hours.practice;
    }
    return t;
}

HoursCheck checkHours(const QString &theory, const QString &practice, const QString &attestation)
{
    // One to three digits only, so 0 to 999 (MaxHours) pass. An empty field, a sign, an inner
    // blank or a fourth digit is refused; outer blanks were trimmed off before.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,3}$"));
    static const QStringList names
        = { QStringLiteral("Теория"), QStringLiteral("Практика"), QStringLiteral("Пром. аттестация") };
    const QStringList texts = { theory.trimmed(), practice.trimmed(), attestation.trimmed() };
    int values[3] = { 0, 0, 0 };
    // Fields are checked in order and the first failure returns at once: theory "12" and practice
    // "" give field 1, and attestation is not looked at.
    for (int i = 0; i < 3; ++i) {
        if (!whole.match(texts.at(i)).hasMatch()) {
            HoursCheck refused;
            refused.field = i;
            refused.message = QStringLiteral("В поле «%1» должно быть целое число часов от 0 до %2. "
                                             "Часы плана не изменены.")
                                  .arg(names.at(i))
                                  .arg(MaxHours);
            return refused;
        }
        values[i] = texts.at(i).toInt();
    }
    HoursCheck ok;
    ok.hours = Hours { values[0], values[1], values[2] };
    return ok;
}

SaveResult saveHours(
    const QSqlDatabase &db, int planId, const Hours &before, const Hours &after, QString *error)
{
    Sql::Transaction tx(db);
    if (!tx.begun(error))
        return SaveResult::Failed;
    const std::optional<QVariantMap> stored = Sql::row(db,
        QStringLiteral("SELECT edu_plan_theory, edu_plan_practice, edu_plan_prom_attest FROM edu_plan "
                       "WHERE edu_plan_id = :id"),
        { { QStringLiteral("id"), planId } }, error);
    // nullopt is a failed read; an empty map means no row has this key.
    if (!stored)
        return SaveResult::Failed;
    if (stored->isEmpty())
        return SaveResult::Missing;
    const Hours now { stored->value(QStringLiteral("edu_plan_theory")).toInt(),
        stored->value(QStringLiteral("edu_plan_practice")).toInt(),
        stored->value(QStringLiteral("edu_plan_prom_attest")).toInt() };
    // Example: the dialog opened with theory 10 and another seat saved 12 meanwhile. now differs
    // from before, so Changed is returned and nothing is written.
    if (now != before)
        return SaveResult::Changed;
    // The early returns above leave without committing; Saved follows only when both the update
    // and the commit succeed.
    if (!Sql::exec(db,
            QStringLiteral("UPDATE edu_plan SET edu_plan_theory = :t, edu_plan_practice = :p, "
                           "edu_plan_prom_attest = :a WHERE edu_plan_id = :id"),
            { { QStringLiteral("t"), after.theory }, { QStringLiteral("p"), after.practice },
                { QStringLiteral("a"), after.attestation }, { QStringLiteral("id"), planId } },
            error)
        || !tx.commit(error))
        return SaveResult::Failed;
    return SaveResult::Saved;
}

} // namespace TrainingPlan
