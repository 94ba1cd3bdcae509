/*
 * Reads and writes trainees' qualification-exam results in the diploma table, and lists a group's
 * protocols and a category's attested subjects. Reads run through Sql::forEach with a callback
 * that builds one value per result row. Writes run through writeOwn, which updates the trainee's
 * own diploma row or, while his diploma_id is 1 or below, inserts a new row and points the student
 * at it, all in one transaction. Every function reports failure through the optional error
 * pointer, returning false or nullopt. Grade text is trimmed and must be in grades() before
 * anything is written.
 */
#include "exam/ExamResults.h"

#include "db/Sql.h"
#include "documents/TextForms.h"

namespace ExamResults {

namespace {

// Puts the text in *error when a pointer is given and returns false, so a check can report and
// return in one statement.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Writes `assignments` (bound from params) into the trainee's own row,
// giving him one first when he is on the shared row. One transaction.
bool writeOwn(const QSqlDatabase &db, qint64 studentId, const QString &columns, const QString &values,
    const QString &assignments, Sql::Params params, qint64 *diplomaId, QString *error)
{
    // Every early return below leaves before tx.commit, so the commit is reached only when the
    // read, the insert or update, and the student update all succeeded.
    Sql::Transaction tx(db);
    if (!tx.begun(error))
        return false;
    // Nullopt means the query itself failed; an invalid QVariant below means no student row
    // matched.
    const auto current = Sql::value(db, QStringLiteral("SELECT diploma_id FROM student WHERE student_id = :s"),
        { { QStringLiteral("s"), studentId } }, error);
    if (!current)
        return false;
    if (!current->isValid())
        return fail(error, QStringLiteral("Обучающийся не найден: возможно, его удалили на другом рабочем месте."));
    qint64 id = current->toLongLong();
    // A NULL diploma_id reads as 0, so both a missing link and the shared row 1 lead to an insert.
    // For example, setOverall builds "INSERT INTO diploma (diploma_ocenka) VALUES (:g)" from its
    // columns and values.
    if (id <= 1) {
        id = Sql::insert(db, QStringLiteral("INSERT INTO diploma (%1) VALUES (%2)").arg(columns, values), params, error);
        // An id of 0 is taken as a failed insert. The student's row_version is raised together
        // with the new link.
        if (id == 0
            || !Sql::exec(db, QStringLiteral("UPDATE student SET diploma_id = :d, row_version = row_version + 1 WHERE student_id = :s"),
                { { QStringLiteral("d"), id }, { QStringLiteral("s"), studentId } }, error))
            return false;
    } else {
        // :id is bound only here because only the UPDATE text uses it; the INSERT text binds just
        // the caller's own parameters.
        params.insert(QStringLiteral("id"), id);
        if (!Sql::exec(db, QStringLiteral("UPDATE diploma SET %1 WHERE diploma_id = :id").arg(assignments), params, error))
            return false;
    }
    // diplomaId is filled only after a successful commit, so callers never see the id of a row
    // that was not kept.
    if (!tx.commit(error))
        return false;
    if (diplomaId)
        *diplomaId = id;
    return true;
}

} // namespace

// Index 0 is the empty string for no grade. Because it is in the list, setPart and setOverall
// accept it, and a grade can be cleared with it.
const QStringList &grades()
{
    static const QStringList g { QString(), QStringLiteral("Отлично"), QStringLiteral("Хорошо"),
        QStringLiteral("Удовл."), QStringLiteral("Сдал"), QStringLiteral("Зачет") };
    return g;
}

QString Row::fullName() const { return TextForms::fullName(family, name, otchestvo); }

// The join also requires d.diploma_id > 1, so a trainee on the shared row gets NULL diploma
// columns (empty grades, attempts 0) rather than the shared row's values.
std::optional<QList<Row>> rows(const QSqlDatabase &db, qint64 groupId, QString *error)
{
    QList<Row> out;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT s.student_id, s.student_family, s.student_name, s.student_otchestvo,"
                           " s.student_deleted, d.diploma_id, d.exam_theory, d.diploma_theory_num, d.exam_practice,"
                           " d.diploma_pract_num, d.diploma_ocenka"
                           " FROM student s LEFT JOIN diploma d ON d.diploma_id = s.diploma_id AND d.diploma_id > 1"
                           " WHERE s.gruppa_id = :g ORDER BY s.student_family, s.student_name, s.student_id"),
            { { QStringLiteral("g"), groupId } },
            [&](const Sql::Query &q) {
                Row r;
                r.studentId = q.value(QStringLiteral("student_id")).toLongLong();
                r.family = q.text(QStringLiteral("student_family"));
                r.name = q.text(QStringLiteral("student_name"));
                r.otchestvo = q.text(QStringLiteral("student_otchestvo"));
                r.expelled = q.value(QStringLiteral("student_deleted")).toBool();
                // A NULL id reads as 0 and is stored as 1, so every trainee without a row of his
                // own has diplomaId 1.
                const qint64 d = q.value(QStringLiteral("diploma_id")).toLongLong();
                r.diplomaId = d > 1 ? d : 1;
                r.theory = q.text(QStringLiteral("exam_theory"));
                // A NULL attempt reads as 0, which the Row type treats as none.
                r.theoryAttempt = q.value(QStringLiteral("diploma_theory_num")).toInt();
                r.practice = q.text(QStringLiteral("exam_practice"));
                r.practiceAttempt = q.value(QStringLiteral("diploma_pract_num")).toInt();
                r.overall = q.text(QStringLiteral("diploma_ocenka"));
                out << r;
            },
            error))
        return std::nullopt;
    return out;
}

// Worked cases: an empty or blank grade gives nullopt, written as NULL. "Хорошо" with shown 0
// gives 1, with shown 5 gives 5, and with shown 250 gives 100.
std::optional<int> attemptFor(const QString &grade, int shown)
{
    if (grade.trimmed().isEmpty())
        return std::nullopt;
    return shown >= MinAttempt ? qMin(shown, MaxAttempt) : MinAttempt;
}

// From an empty field (0), up gives 1 and down gives max(-1, 1) = 1. From 100, up stays 100. From
// 1, down stays 1.
int stepAttempt(int current, bool up)
{
    return up ? qMin(current + 1, MaxAttempt) : qMax(current - 1, MinAttempt);
}

bool setPart(const QSqlDatabase &db, qint64 studentId, Part part, const QString &grade, std::optional<int> attempt,
    qint64 *diplomaId, QString *error)
{
    // A missing attempt passes this check and is stored as NULL.
    if (attempt && (*attempt < MinAttempt || *attempt > MaxAttempt))
        return fail(error, QStringLiteral("Номер попытки должен быть от 1 до 100."));
    // The match is exact and case-sensitive after trimming.
    if (!grades().contains(grade.trimmed()))
        return fail(error, QStringLiteral("Оценка «%1» не из списка.").arg(grade.trimmed()));
    const bool theory = part == Part::Theory;
    const QString gradeColumn = theory ? QStringLiteral("exam_theory") : QStringLiteral("exam_practice");
    const QString numColumn = theory ? QStringLiteral("diploma_theory_num") : QStringLiteral("diploma_pract_num");
    // A QVariant built from a QMetaType alone is a null Int, so :n binds SQL NULL when there is no
    // attempt.
    Sql::Params p { { QStringLiteral("g"), grade.trimmed() },
        { QStringLiteral("n"), attempt ? QVariant(*attempt) : QVariant(QMetaType(QMetaType::Int)) } };
    // The same parameters serve both branches of writeOwn: the column and placeholder lists for an
    // insert, the assignments for an update.
    return writeOwn(db, studentId, gradeColumn + QStringLiteral(", ") + numColumn, QStringLiteral(":g, :n"),
        QStringLiteral("%1 = :g, %2 = :n").arg(gradeColumn, numColumn), p, diplomaId, error);
}

bool setOverall(const QSqlDatabase &db, qint64 studentId, const QString &grade, qint64 *diplomaId, QString *error)
{
    if (!grades().contains(grade.trimmed()))
        return fail(error, QStringLiteral("Оценка «%1» не из списка.").arg(grade.trimmed()));
    return writeOwn(db, studentId, QStringLiteral("diploma_ocenka"), QStringLiteral(":g"),
        QStringLiteral("diploma_ocenka = :g"), { { QStringLiteral("g"), grade.trimmed() } }, diplomaId, error);
}

QString ProtocolEntry::text() const
{
    // An invalid date leaves only the number followed by " от ".
    return number + QStringLiteral(" от ") + (date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

// The inner join and diploma_id > 1 keep only trainees with a row of their own.
std::optional<QList<ProtocolEntry>> protocols(const QSqlDatabase &db, qint64 groupId, QString *error)
{
    QList<ProtocolEntry> out;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT d.diploma_num_protokol, d.diploma_date_protokol FROM student s"
                           " JOIN diploma d ON d.diploma_id = s.diploma_id"
                           " WHERE s.gruppa_id = :g AND s.diploma_id > 1"
                           " ORDER BY s.student_family, s.student_name, s.student_id"),
            { { QStringLiteral("g"), groupId } },
            [&](const Sql::Query &q) {
                const ProtocolEntry e { q.text(QStringLiteral("diploma_num_protokol")),
                    q.date(QStringLiteral("diploma_date_protokol")) };
                // Entries are compared by number and date, so one number on two dates gives two
                // entries. The first occurrence keeps its place, and empty numbers are skipped.
                if (!e.number.isEmpty() && !out.contains(e))
                    out << e;
            },
            error))
        return std::nullopt;
    return out;
}

// These are case-sensitive substring tests on the name.
bool isAttestationSubject(const QString &name)
{
    const bool manual = name.contains(QStringLiteral("еханичес"));
    const bool automatic = name.contains(QStringLiteral("автоматич"));
    // A name holding exactly one of the two transmission fragments is refused; one with both or
    // with neither goes on to the next test.
    if (manual != automatic)
        return false;
    return !name.contains(QStringLiteral("валификац")) && !name.contains(QStringLiteral("помощь"));
}

std::optional<QStringList> attestationSubjects(const QSqlDatabase &db, int categoryId, QString *error)
{
    QStringList out;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT t.teach_obj_name FROM edu_plan p JOIN teach_obj t ON t.teach_obj_id = p.teach_obj_id"
                           " WHERE p.category_tc_id = :c ORDER BY p.edu_plan_id"),
            { { QStringLiteral("c"), categoryId } },
            [&](const Sql::Query &q) {
                const QString name = q.text(QStringLiteral("teach_obj_name"));
                // Empty names are skipped before the test; the rest keep the order of edu_plan_id.
                if (!name.isEmpty() && isAttestationSubject(name))
                    out << name;
            },
            error))
        return std::nullopt;
    return out;
}

} // namespace ExamResults
