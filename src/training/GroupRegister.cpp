#include "training/GroupRegister.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace GroupRegister {

namespace {

// A time of day is stored on day zero of the date-time scale.
const QDate DayZero(1899, 12, 30);

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant timeValue(const QTime &t)
{
    return QVariant(QDateTime(DayZero, t));
}

Group groupFrom(const QSqlQuery &q)
{
    Group g;
    g.id = q.value(QStringLiteral("gruppa_id")).toInt();
    g.number = q.value(QStringLiteral("gruppa_number")).toString();
    g.categoryId = q.value(QStringLiteral("category_tc_id")).toInt();
    g.categoryName = q.value(QStringLiteral("category_tc_name")).toString();
    g.start = q.value(QStringLiteral("gruppa_start_date")).toDate();
    g.end = q.value(QStringLiteral("gruppa_end_date")).toDate();
    g.daysId = q.value(QStringLiteral("days_id")).toInt();
    g.hoursId = q.value(QStringLiteral("hours_id")).toInt();
    g.vid = q.value(QStringLiteral("gruppa_vid")).toString();
    g.type = q.value(QStringLiteral("gruppa_type")).toString();
    g.max = q.value(QStringLiteral("gruppa_max")).toInt();
    g.archived = q.value(QStringLiteral("gruppa_arhive")).toBool();
    return g;
}

const char *const SelectGroups =
    "SELECT g.gruppa_id, g.gruppa_number, g.category_tc_id, c.category_tc_name,"
    " g.gruppa_start_date, g.gruppa_end_date, g.days_id, g.hours_id, g.gruppa_vid,"
    " g.gruppa_type, g.gruppa_max, g.gruppa_arhive"
    " FROM gruppa g LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id";

int insertedKey(const QSqlQuery &q)
{
    return q.lastInsertId().toInt();
}

} // namespace

const QStringList &kinds()
{
    static const QStringList k{QStringLiteral("подготовка"), QStringLiteral("переподготовка"),
                               QStringLiteral("повышение квалификации")};
    return k;
}

const QStringList &types()
{
    static const QStringList t{QStringLiteral("Дневная"), QStringLiteral("Вечерняя"),
                               QStringLiteral("Группа выходного дня")};
    return t;
}

QList<Category> categories(const QSqlDatabase &db, QString *error)
{
    QList<Category> out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT category_tc_id, category_tc_name FROM category_tc ORDER BY category_tc_id"))) {
        fail(error, q.lastError().text());
        return out;
    }
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QList<Group> all(const QSqlDatabase &db, QString *error)
{
    QList<Group> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(SelectGroups) + QStringLiteral(" ORDER BY g.gruppa_id"))) {
        fail(error, q.lastError().text());
        return out;
    }
    while (q.next())
        out.append(groupFrom(q));
    return out;
}

std::optional<Group> load(const QSqlDatabase &db, int id, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QString::fromLatin1(SelectGroups) + QStringLiteral(" WHERE g.gruppa_id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec()) {
        fail(error, q.lastError().text());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return groupFrom(q);
}

bool numberTaken(const QSqlDatabase &db, const QString &number, int exceptId)
{
    // Compared here rather than in SQL: case folding must work for Cyrillic
    // on every engine.
    const QString wanted = number.trimmed().toCaseFolded();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT gruppa_id, gruppa_number FROM gruppa WHERE gruppa_id <> :id"));
    q.bindValue(QStringLiteral(":id"), exceptId);
    if (!q.exec())
        return false;
    while (q.next())
        if (q.value(1).toString().trimmed().toCaseFolded() == wanted)
            return true;
    return false;
}

int studentCount(const QSqlDatabase &db, int groupId, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) AS NumOfStuds FROM student WHERE gruppa_id = :id"));
    q.bindValue(QStringLiteral(":id"), groupId);
    if (!q.exec() || !q.next()) {
        fail(error, q.lastError().text());
        return -1;
    }
    return q.value(0).toInt();
}

int appendDays(QSqlDatabase db, const std::array<bool, 7> &days, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO days (days_pon, days_vtor, days_sreda, days_chet, days_fri, days_subbota,"
        " days_voskr) VALUES (:d0, :d1, :d2, :d3, :d4, :d5, :d6)"));
    for (int i = 0; i < 7; ++i)
        q.bindValue(QStringLiteral(":d%1").arg(i), days[size_t(i)] ? 1 : 0);
    if (!q.exec()) {
        fail(error, q.lastError().text());
        return 0;
    }
    return insertedKey(q);
}

std::optional<std::array<bool, 7>> days(const QSqlDatabase &db, int daysId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT days_pon, days_vtor, days_sreda, days_chet, days_fri, days_subbota, days_voskr"
        " FROM days WHERE days_id = :id"));
    q.bindValue(QStringLiteral(":id"), daysId);
    if (!q.exec() || !q.next())
        return std::nullopt;
    std::array<bool, 7> out{};
    for (int i = 0; i < 7; ++i)
        out[size_t(i)] = q.value(i).toBool();
    return out;
}

QStringList checkClassTimes(const QTime &start1, const QTime &end1, const QTime &start2,
                            const QTime &end2)
{
    QStringList out;
    if (end1 < start1)
        out << QStringLiteral("Проверьте время начала и окончания 1-го занятия!! ");
    if (end2 < start2)
        out << QStringLiteral("Проверьте время начала и окончания 2-го занятия!! ");
    return out;
}

int appendHours(QSqlDatabase db, const QTime &start1, const QTime &end1, const QTime &start2,
                const QTime &end2, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO hours (hours_01_start, hours_01_end, hours_02_start, hours_02_end)"
        " VALUES (:s1, :e1, :s2, :e2)"));
    q.bindValue(QStringLiteral(":s1"), timeValue(start1));
    q.bindValue(QStringLiteral(":e1"), timeValue(end1));
    q.bindValue(QStringLiteral(":s2"), timeValue(start2));
    q.bindValue(QStringLiteral(":e2"), timeValue(end2));
    if (!q.exec()) {
        fail(error, q.lastError().text());
        return 0;
    }
    return insertedKey(q);
}

int insert(QSqlDatabase db, const Group &g, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date, gruppa_end_date,"
        " gruppa_vid, gruppa_type, hours_id, days_id, gruppa_max)"
        " VALUES (:number, :category, :start, :end, :vid, :type, :hours, :days, :max)"));
    q.bindValue(QStringLiteral(":number"), g.number);
    q.bindValue(QStringLiteral(":category"), g.categoryId);
    q.bindValue(QStringLiteral(":start"), dateValue(g.start));
    q.bindValue(QStringLiteral(":end"), dateValue(g.end));
    q.bindValue(QStringLiteral(":vid"), g.vid);
    q.bindValue(QStringLiteral(":type"), g.type);
    q.bindValue(QStringLiteral(":hours"), g.hoursId);
    q.bindValue(QStringLiteral(":days"), g.daysId);
    q.bindValue(QStringLiteral(":max"), g.max);
    if (!q.exec()) {
        fail(error, q.lastError().text());
        return 0;
    }
    return insertedKey(q);
}

bool update(QSqlDatabase db, const Group &g, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "UPDATE gruppa SET gruppa_number = :number, category_tc_id = :category,"
        " gruppa_start_date = :start, gruppa_end_date = :end, gruppa_vid = :vid,"
        " gruppa_type = :type, gruppa_max = :max,"
        " hours_id = CASE WHEN :hours = 0 THEN hours_id ELSE :hours2 END,"
        " days_id = CASE WHEN :days = 0 THEN days_id ELSE :days2 END"
        " WHERE gruppa_id = :id"));
    q.bindValue(QStringLiteral(":number"), g.number);
    q.bindValue(QStringLiteral(":category"), g.categoryId);
    q.bindValue(QStringLiteral(":start"), dateValue(g.start));
    q.bindValue(QStringLiteral(":end"), dateValue(g.end));
    q.bindValue(QStringLiteral(":vid"), g.vid);
    q.bindValue(QStringLiteral(":type"), g.type);
    q.bindValue(QStringLiteral(":max"), g.max);
    q.bindValue(QStringLiteral(":hours"), g.hoursId);
    q.bindValue(QStringLiteral(":hours2"), g.hoursId);
    q.bindValue(QStringLiteral(":days"), g.daysId);
    q.bindValue(QStringLiteral(":days2"), g.daysId);
    q.bindValue(QStringLiteral(":id"), g.id);
    if (!q.exec())
        return fail(error, q.lastError().text());
    if (q.numRowsAffected() == 0)
        return fail(error, QStringLiteral("Группа не найдена в базе данных."));
    return true;
}

RemoveResult remove(QSqlDatabase db, int groupId, bool withStudents, QString *error)
{
    if (!db.transaction()) {
        fail(error, db.lastError().text());
        return RemoveResult::Failed;
    }
    auto rollback = [&](const QString &why) {
        db.rollback();
        fail(error, why);
        return RemoveResult::Failed;
    };

    // Counted again inside the transaction: another workstation may have
    // enrolled someone since the question was asked.
    const int students = studentCount(db, groupId, error);
    if (students < 0)
        return rollback(error ? *error : QString());
    if (students > 0 && !withStudents) {
        db.rollback();
        return RemoveResult::HasStudents;
    }

    QSqlQuery q(db);
    if (students > 0) {
        q.prepare(QStringLiteral("DELETE FROM student WHERE gruppa_id = :id"));
        q.bindValue(QStringLiteral(":id"), groupId);
        if (!q.exec())
            return rollback(q.lastError().text());
    }
    q.prepare(QStringLiteral("DELETE FROM gruppa WHERE gruppa_id = :id"));
    q.bindValue(QStringLiteral(":id"), groupId);
    if (!q.exec())
        return rollback(q.lastError().text());
    if (!db.commit())
        return rollback(db.lastError().text());
    return RemoveResult::Removed;
}

} // namespace GroupRegister
