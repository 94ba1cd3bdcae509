#include "students/expulsion/TraineeMoves.h"

#include "db/Sql.h"
#include "payments/TuitionPlan.h"
#include "students/StudentPhoto.h"
#include "training/GroupRegister.h"

#include <QFileInfo>
#include <QStringList>

namespace TraineeMoves {

namespace {

const QString NotFound
    = QStringLiteral("Обучающийся не найден: возможно, его удалили на другом рабочем месте.");
const QString GroupNotFound
    = QStringLiteral("Группа не найдена: возможно, ее удалили на другом рабочем месте.");

// The trainee columns a copy takes over unchanged.
const QStringList &copiedColumns()
{
    static const QStringList c { QStringLiteral("student_family"), QStringLiteral("student_name"),
        QStringLiteral("student_otchestvo"), QStringLiteral("student_med_date"),
        QStringLiteral("student_med_akpp"), QStringLiteral("student_sot_phone"),
        QStringLiteral("student_work_phone"), QStringLiteral("student_email"),
        QStringLiteral("student_education"), QStringLiteral("student_job"), QStringLiteral("student_note"),
        QStringLiteral("student_birth_reg"), QStringLiteral("student_med_reg"),
        QStringLiteral("student_med_cat"), QStringLiteral("student_snils"), QStringLiteral("student_about"),
        QStringLiteral("student_doc_kod"), QStringLiteral("student_birthday"), QStringLiteral("student_sex"),
        QStringLiteral("student_nationality"), QStringLiteral("student_birth_place"),
        QStringLiteral("student_live_region"), QStringLiteral("student_live_raion"),
        QStringLiteral("student_live_punkt"), QStringLiteral("student_live_street"),
        QStringLiteral("student_live_dom"), QStringLiteral("student_live_korpus"),
        QStringLiteral("student_live_kvartira"), QStringLiteral("student_doc_type"),
        QStringLiteral("student_doc_series"), QStringLiteral("student_doc_number"),
        QStringLiteral("student_doc_org"), QStringLiteral("student_doc_date"),
        QStringLiteral("student_med_org"), QStringLiteral("student_med_number") };
    return c;
}

const QStringList &licenceColumns()
{
    static const QStringList c { QStringLiteral("prichina_zameny_type"),
        QStringLiteral("prichina_zameny_series"), QStringLiteral("prichina_zameny_number"),
        QStringLiteral("prichina_zameny_kem"), QStringLiteral("prichina_zameny_date"),
        QStringLiteral("prichina_zameny_stag"), QStringLiteral("prichina_zameny_categ"),
        QStringLiteral("prichina_zameny_otmetki") };
    return c;
}

const QStringList &representativeColumns()
{
    static const QStringList c { QStringLiteral("roditel_family"), QStringLiteral("roditel_name"),
        QStringLiteral("roditel_otchestvo"), QStringLiteral("roditel_type_passport"),
        QStringLiteral("roditel_passport_series"), QStringLiteral("roditel_passport_number"),
        QStringLiteral("roditel_passport_kem"), QStringLiteral("roditel_passport_kogda"),
        QStringLiteral("roditel_adress"), QStringLiteral("roditel_tel_mob"),
        QStringLiteral("roditel_tel_rab"), QStringLiteral("roditel_email") };
    return c;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Where the trainee is now and under which photograph.
struct Source
{
    int groupId = 0;
    QString groupNumber;
    QString photo;
};

std::optional<Source> source(const QSqlDatabase &db, int studentId, QString *error)
{
    if (studentId <= 0) {
        setError(error, NotFound);
        return std::nullopt;
    }
    const auto r = Sql::row(db,
        QStringLiteral("SELECT s.gruppa_id, g.gruppa_number, s.student_photo FROM student s"
                       " LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id WHERE s.student_id = :id"),
        { { QStringLiteral("id"), studentId } }, error);
    if (!r)
        return std::nullopt;
    if (r->isEmpty()) {
        setError(error, NotFound);
        return std::nullopt;
    }
    return Source { r->value(QStringLiteral("gruppa_id")).toInt(),
        Sql::text(*r, QStringLiteral("gruppa_number")), Sql::text(*r, QStringLiteral("student_photo")) };
}

std::optional<GroupRegister::Group> group(const QSqlDatabase &db, int groupId, QString *error)
{
    QString why;
    std::optional<GroupRegister::Group> g
        = groupId > 0 ? GroupRegister::load(db, groupId, &why) : std::nullopt;
    if (!g)
        setError(error, why.isEmpty() ? GroupNotFound : why);
    return g;
}

// A copy of one row of table under a new key; 0 when the row is gone.
std::optional<int> copyRow(const QSqlDatabase &db, const QString &table, const QString &key,
    const QStringList &columns, int id, QString *error)
{
    const QString list = columns.join(QStringLiteral(", "));
    Sql::Query q(
        db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1 WHERE %3 = :id").arg(table, list, key));
    if (!q.bind(QStringLiteral("id"), id).exec(error))
        return std::nullopt;
    return q.rowsAffected() == 1 ? int(q.lastInsertId()) : 0;
}

// Copies the stored photograph into the group's folder under a name no
// file there has; the name used, empty when it could not be copied.
QString copyPhoto(const Source &from, const QString &targetNumber, QString *error)
{
    const QString path = StudentPhoto::filePath(from.groupNumber, from.photo);
    if (!QFileInfo(path).isFile()) {
        setError(error, QStringLiteral("Файл %1 не найден.").arg(path));
        return QString();
    }
    return StudentPhoto::copyIn(path, targetNumber, QFileInfo(from.photo).completeBaseName(), error);
}

QVariant photoValue(const QString &name)
{
    return name.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(name);
}

std::optional<QList<GroupChoice>> groupsExcept(
    const QSqlDatabase &db, int ownGroupId, bool withArchived, QString *error)
{
    QString why;
    const QList<GroupRegister::Group> all = GroupRegister::all(db, &why);
    if (!why.isEmpty()) {
        setError(error, why);
        return std::nullopt;
    }
    QList<GroupChoice> out;
    for (const GroupRegister::Group &g : all)
        if (g.id != ownGroupId && (withArchived || !g.archived))
            out.append({ g.id, g.number });
    return out;
}

bool setExpelled(const QSqlDatabase &db, int studentId, bool expelled, const QString &reason, QString *error)
{
    Sql::Transaction tx(db);
    int changed = 0;
    if (!tx.begun(error)
        || !Sql::exec(db,
            QStringLiteral("UPDATE student SET student_deleted = :deleted, student_del_why = :why, row_version = row_version + 1"
                           " WHERE student_id = :id"),
            { { QStringLiteral("deleted"), expelled ? 1 : 0 }, { QStringLiteral("why"), reason },
                { QStringLiteral("id"), studentId } },
            error, &changed))
        return false;
    if (changed != 1) {
        setError(error, NotFound);
        return false;
    }
    return tx.commit(error);
}

} // namespace

std::optional<QList<GroupChoice>> transferTargets(const QSqlDatabase &db, int ownGroupId, QString *error)
{
    return groupsExcept(db, ownGroupId, false, error);
}

std::optional<QList<GroupChoice>> copyTargets(const QSqlDatabase &db, int ownGroupId, QString *error)
{
    return groupsExcept(db, ownGroupId, true, error);
}

std::optional<Occupancy> occupancy(const QSqlDatabase &db, int groupId, QString *error)
{
    const std::optional<GroupRegister::Group> g = group(db, groupId, error);
    if (!g)
        return std::nullopt;
    const auto n = Sql::value(db,
        QStringLiteral("SELECT COUNT(*) FROM student WHERE gruppa_id = :id"
                       " AND (student_deleted = 0 OR student_deleted IS NULL)"),
        { { QStringLiteral("id"), groupId } }, error);
    if (!n)
        return std::nullopt;
    return Occupancy { g->number, g->max, n->toInt() };
}

bool expel(const QSqlDatabase &db, int studentId, const QString &reason, QString *error)
{
    // An empty reason is stored as an empty text, as the form always gave one.
    const QString why = reason.trimmed();
    return setExpelled(db, studentId, true, why.isNull() ? QStringLiteral("") : why, error);
}

bool restore(const QSqlDatabase &db, int studentId, QString *error)
{
    return setExpelled(db, studentId, false, QStringLiteral(""), error);
}

bool transfer(const QSqlDatabase &db, int studentId, int targetGroupId, QString *error)
{
    const std::optional<Source> from = source(db, studentId, error);
    if (!from)
        return false;
    const std::optional<GroupRegister::Group> target = group(db, targetGroupId, error);
    if (!target)
        return false;
    if (target->id == from->groupId) {
        setError(error, QStringLiteral("Обучающийся уже состоит в группе %1.").arg(target->number));
        return false;
    }
    if (target->archived) {
        setError(error, QStringLiteral("Группа %1 в архиве: перевод в нее невозможен.").arg(target->number));
        return false;
    }

    // The photograph is copied first and the old file goes only once the
    // trainee is moved, so a failure leaves it where it was.
    QString photo;
    QString copied;
    if (!from->photo.isEmpty()
        && QFileInfo(StudentPhoto::filePath(from->groupNumber, from->photo)).isFile()) {
        QString why;
        copied = copyPhoto(*from, target->number, &why);
        if (copied.isEmpty()) {
            setError(error, QStringLiteral("Не удалось скопировать файл фотографии курсанта! ") + why);
            return false;
        }
        photo = copied;
    }

    bool ok = false;
    {
        Sql::Transaction tx(db);
        int changed = 0;
        ok = tx.begun(error)
            && Sql::exec(db,
                QStringLiteral("UPDATE student SET gruppa_id = :target, student_photo = :photo, row_version = row_version + 1"
                               " WHERE student_id = :id AND gruppa_id = :own"),
                { { QStringLiteral("target"), target->id }, { QStringLiteral("photo"), photoValue(photo) },
                    { QStringLiteral("id"), studentId }, { QStringLiteral("own"), from->groupId } },
                error, &changed);
        if (ok && changed != 1) {
            setError(error, NotFound);
            ok = false;
        }
        ok = ok && tx.commit(error);
    }
    if (!copied.isEmpty()) {
        StudentPhoto::remove(ok ? StudentPhoto::filePath(from->groupNumber, from->photo)
                                : StudentPhoto::filePath(target->number, copied));
    }
    return ok;
}

CopyResult copy(const QSqlDatabase &db, const CopyRequest &request, QString *error)
{
    CopyResult result;
    if (request.price < 0 || request.price > 9999999) {
        setError(error, QStringLiteral("Стоимость обучения указана неверно."));
        return result;
    }
    if (!request.payDate.isValid()) {
        setError(error, QStringLiteral("Не указана дата оплаты."));
        return result;
    }
    const std::optional<Source> from = source(db, request.studentId, error);
    if (!from)
        return result;
    const std::optional<GroupRegister::Group> target = group(db, request.targetGroupId, error);
    if (!target)
        return result;
    if (target->id == from->groupId) {
        setError(error, QStringLiteral("Обучающийся уже состоит в группе %1.").arg(target->number));
        return result;
    }

    QString copied;
    bool photoFailed = false;
    if (!from->photo.isEmpty()) {
        copied = copyPhoto(*from, target->number, nullptr);
        photoFailed = copied.isEmpty();
    }

    int newStudent = 0;
    int plan = 0;
    {
        Sql::Transaction tx(db);
        const auto write = [&]() -> bool {
            if (!tx.begun(error))
                return false;
            const auto keys = Sql::row(db,
                QStringLiteral("SELECT prichina_zameny_id, roditel_id FROM student WHERE student_id = :id"),
                { { QStringLiteral("id"), request.studentId } }, error);
            if (!keys)
                return false;
            if (keys->isEmpty()) {
                setError(error, NotFound);
                return false;
            }
            plan = TuitionPlan::insert(
                db, TuitionPlan::chosen(request.price, 1, { request.payDate }, { request.price }), error);
            if (!plan)
                return false;

            // A previous licence and a representative are the trainee's own
            // rows: the copy gets copies, so editing one never changes the other.
            QVariant licence = keys->value(QStringLiteral("prichina_zameny_id"));
            if (licence.toInt() > 1) {
                const std::optional<int> id = copyRow(db, QStringLiteral("prichina_zameny"),
                    QStringLiteral("prichina_zameny_id"), licenceColumns(), licence.toInt(), error);
                if (!id)
                    return false;
                licence = *id ? *id : 1;
            }
            QVariant representative = keys->value(QStringLiteral("roditel_id"));
            if (representative.toInt() > 0) {
                const std::optional<int> id = copyRow(db, QStringLiteral("roditel"),
                    QStringLiteral("roditel_id"), representativeColumns(), representative.toInt(), error);
                if (!id)
                    return false;
                representative = *id ? QVariant(*id) : QVariant(QMetaType(QMetaType::Int));
            }

            const QString columns = copiedColumns().join(QStringLiteral(", "));
            Sql::Query insert(db,
                QStringLiteral(
                    "INSERT INTO student (gruppa_id, diploma_id, student_trenager, oplata_id,"
                    " student_deleted, student_del_why, gibdd_id, prichina_zameny_id, roditel_id,"
                    " student_photo, %1)"
                    " SELECT :target, 1, 0, :plan, 0, NULL, -1, :licence, :representative, :photo, %1"
                    " FROM student WHERE student_id = :id")
                    .arg(columns));
            insert.bind({ { QStringLiteral("target"), target->id }, { QStringLiteral("plan"), plan },
                { QStringLiteral("licence"), licence }, { QStringLiteral("representative"), representative },
                { QStringLiteral("photo"), photoValue(copied) },
                { QStringLiteral("id"), request.studentId } });
            if (!insert.exec(error))
                return false;
            if (insert.rowsAffected() != 1) {
                setError(error, NotFound);
                return false;
            }
            newStudent = int(insert.lastInsertId());
            return newStudent > 0 && tx.commit(error);
        };
        if (!write())
            newStudent = 0;
    }
    if (!newStudent) {
        if (!copied.isEmpty())
            StudentPhoto::remove(StudentPhoto::filePath(target->number, copied));
        return result;
    }
    result.studentId = newStudent;
    result.oplataId = plan;
    result.photoFailed = photoFailed;
    return result;
}

} // namespace TraineeMoves
