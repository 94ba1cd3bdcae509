#include "training/GroupRegister.h"

#include "db/RowVersion.h"
#include "db/Sql.h"

#include <QDateTime>
#include <QVariant>

namespace GroupRegister {

namespace {

// A time of day is stored on day zero of the date-time scale.
const QDate DayZero(1899, 12, 30);

QVariant timeValue(const QTime &t)
{
    return QVariant(QDateTime(DayZero, t));
}

Group groupFrom(const Sql::Query &q)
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
    g.rowVersion = q.value(QStringLiteral("row_version")).toInt();
    return g;
}

const char *const SelectGroups
    = "SELECT g.gruppa_id, g.gruppa_number, g.category_tc_id, c.category_tc_name,"
      " g.gruppa_start_date, g.gruppa_end_date, g.days_id, g.hours_id, g.gruppa_vid,"
      " g.gruppa_type, g.gruppa_max, g.gruppa_arhive, g.row_version"
      " FROM gruppa g LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id";

Sql::Params groupParams(const Group &g)
{
    return { { QStringLiteral("number"), g.number }, { QStringLiteral("category"), g.categoryId },
        { QStringLiteral("start"), Sql::date(g.start) }, { QStringLiteral("end"), Sql::date(g.end) },
        { QStringLiteral("vid"), g.vid }, { QStringLiteral("type"), g.type },
        { QStringLiteral("hours"), g.hoursId }, { QStringLiteral("days"), g.daysId },
        { QStringLiteral("max"), g.max } };
}

} // namespace

const QStringList &kinds()
{
    static const QStringList k { QStringLiteral("подготовка"), QStringLiteral("переподготовка"),
        QStringLiteral("повышение квалификации") };
    return k;
}

const QStringList &types()
{
    static const QStringList t { QStringLiteral("Дневная"), QStringLiteral("Вечерняя"),
        QStringLiteral("Группа выходного дня") };
    return t;
}

QList<Category> categories(const QSqlDatabase &db, QString *error)
{
    QList<Category> out;
    Sql::forEach(
        db,
        QStringLiteral("SELECT category_tc_id, category_tc_name FROM category_tc ORDER BY category_tc_id"),
        {},
        [&](const Sql::Query &q) {
            out.append({ q.value(0).toInt(), q.value(1).toString() });
        },
        error);
    return out;
}

QList<Group> all(const QSqlDatabase &db, QString *error)
{
    QList<Group> out;
    Sql::forEach(
        db, QString::fromLatin1(SelectGroups) + QStringLiteral(" ORDER BY g.gruppa_id"), {},
        [&](const Sql::Query &q) { out.append(groupFrom(q)); }, error);
    return out;
}

std::optional<Group> load(const QSqlDatabase &db, int id, QString *error)
{
    Sql::Query q(db, QString::fromLatin1(SelectGroups) + QStringLiteral(" WHERE g.gruppa_id = :id"));
    if (!q.bind(QStringLiteral("id"), id).exec(error) || !q.next())
        return std::nullopt;
    return groupFrom(q);
}

bool numberTaken(const QSqlDatabase &db, const QString &number, int exceptId)
{
    // Compared here rather than in SQL: case folding must work for Cyrillic
    // on every engine.
    const QString wanted = number.trimmed().toCaseFolded();
    bool taken = false;
    Sql::forEach(db, QStringLiteral("SELECT gruppa_id, gruppa_number FROM gruppa WHERE gruppa_id <> :id"),
        { { QStringLiteral("id"), exceptId } }, [&](const Sql::Query &q) {
            taken = taken || q.value(1).toString().trimmed().toCaseFolded() == wanted;
        });
    return taken;
}

int groupOfTrainee(const QSqlDatabase &db, int studentId, QString *error)
{
    return Sql::value(db, QStringLiteral("SELECT gruppa_id FROM student WHERE student_id = :id"),
        { { QStringLiteral("id"), studentId } }, error)
        .value_or(QVariant())
        .toInt();
}

int studentCount(const QSqlDatabase &db, int groupId, QString *error)
{
    const auto n
        = Sql::value(db, QStringLiteral("SELECT COUNT(*) AS NumOfStuds FROM student WHERE gruppa_id = :id"),
            { { QStringLiteral("id"), groupId } }, error);
    return n ? n->toInt() : -1;
}

int appendDays(QSqlDatabase db, const std::array<bool, 7> &days, QString *error)
{
    Sql::Params p;
    for (int i = 0; i < 7; ++i)
        p.insert(QStringLiteral("d%1").arg(i), days[size_t(i)] ? 1 : 0);
    return int(Sql::insert(db,
        QStringLiteral("INSERT INTO days (days_pon, days_vtor, days_sreda, days_chet, days_fri,"
                       " days_subbota, days_voskr) VALUES (:d0, :d1, :d2, :d3, :d4, :d5, :d6)"),
        p, error));
}

std::optional<std::array<bool, 7>> days(const QSqlDatabase &db, int daysId)
{
    Sql::Query q(db,
        QStringLiteral("SELECT days_pon, days_vtor, days_sreda, days_chet, days_fri, days_subbota,"
                       " days_voskr FROM days WHERE days_id = :id"));
    if (!q.bind(QStringLiteral("id"), daysId).exec() || !q.next())
        return std::nullopt;
    std::array<bool, 7> out {};
    for (int i = 0; i < 7; ++i)
        out[size_t(i)] = q.value(i).toBool();
    return out;
}

QStringList checkClassTimes(const QTime &start1, const QTime &end1, const QTime &start2, const QTime &end2)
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
    return int(Sql::insert(db,
        QStringLiteral("INSERT INTO hours (hours_01_start, hours_01_end, hours_02_start,"
                       " hours_02_end) VALUES (:s1, :e1, :s2, :e2)"),
        { { QStringLiteral("s1"), timeValue(start1) }, { QStringLiteral("e1"), timeValue(end1) },
            { QStringLiteral("s2"), timeValue(start2) }, { QStringLiteral("e2"), timeValue(end2) } },
        error));
}

int insert(QSqlDatabase db, const Group &g, QString *error)
{
    return int(Sql::insert(db,
        QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date,"
                       " gruppa_end_date, gruppa_vid, gruppa_type, hours_id, days_id, gruppa_max)"
                       " VALUES (:number, :category, :start, :end, :vid, :type, :hours, :days,"
                       " :max)"),
        groupParams(g), error));
}

bool update(QSqlDatabase db, const Group &g, QString *error)
{
    Sql::Params p = groupParams(g);
    p.insert(QStringLiteral("id"), g.id);
    // Each placeholder once: not every driver binds a repeated name.
    p.insert(QStringLiteral("hours2"), g.hoursId);
    p.insert(QStringLiteral("days2"), g.daysId);
    p.insert(QStringLiteral("seen"), g.rowVersion);
    int changed = 0;
    if (!Sql::exec(db,
            QStringLiteral("UPDATE gruppa SET gruppa_number = :number, category_tc_id = :category,"
                           " gruppa_start_date = :start, gruppa_end_date = :end, gruppa_vid = :vid,"
                           " gruppa_type = :type, gruppa_max = :max,"
                           " hours_id = CASE WHEN :hours = 0 THEN hours_id ELSE :hours2 END,"
                           " days_id = CASE WHEN :days = 0 THEN days_id ELSE :days2 END,"
                           " row_version = row_version + 1"
                           " WHERE gruppa_id = :id AND row_version = :seen"),
            p, error, &changed))
        return false;
    if (changed == 0) {
        if (error)
            *error = RowVersion::changedText();
        return false;
    }
    return true;
}

RemoveResult remove(QSqlDatabase db, int groupId, bool withStudents, QString *error)
{
    Sql::Transaction tx(db);
    if (!tx.begun(error))
        return RemoveResult::Failed;

    // Counted again inside the transaction: another workstation may have
    // enrolled someone since the question was asked.
    const int students = studentCount(db, groupId, error);
    if (students < 0)
        return RemoveResult::Failed;
    if (students > 0 && !withStudents)
        return RemoveResult::HasStudents;

    const Sql::Params key { { QStringLiteral("id"), groupId } };
    if (students > 0
        && !Sql::exec(db, QStringLiteral("DELETE FROM student WHERE gruppa_id = :id"), key, error))
        return RemoveResult::Failed;
    if (!Sql::exec(db, QStringLiteral("DELETE FROM gruppa WHERE gruppa_id = :id"), key, error)
        || !tx.commit(error))
        return RemoveResult::Failed;
    return RemoveResult::Removed;
}

} // namespace GroupRegister
