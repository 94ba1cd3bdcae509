/*
 * Adds examination results after the certificates exist. Every issued blank gets graded theory and
 * driving parts with attempt counts. Trainees of the next group to finish each get a diploma row
 * holding only the theory result. Last year's series gets twelve more blanks, three of them
 * written off. Grades and attempts are taken from fixed cycles by a running index, so the output
 * follows only from the rows already in the database and the given day.
 */
#include "demo/DemoExam.h"

#include "db/Sql.h"

namespace DemoExam {

namespace {

// Six grades cycled by index, weighted toward "Хорошо".
const char *const Grades[] = { "Отлично", "Хорошо", "Хорошо", "Удовл.", "Отлично", "Хорошо" };

// The index wraps every six. For example, k = 8 gives Grades[2], "Хорошо".
QString grade(int k) { return QString::fromUtf8(Grades[k % 6]); }
// Counts two attempts when k is a multiple of every, otherwise one.
int tries(int k, int every) { return k % every == 0 ? 2 : 1; }

} // namespace

// An invalid today falls back to the system date.
bool generate(QSqlDatabase &db, const QDate &today, QString *error)
{
    const QDate day = today.isValid() ? today : QDate::currentDate();

    // Every certificate holder passed both parts, some at a second attempt.
    QList<qint64> issued;
    // Key 1 is excluded here and used below as the trainee's "no diploma" value; only blanks of
    // type 'Выдан' are graded.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT diploma_id FROM diploma WHERE diploma_id > 1 AND diploma_type = 'Выдан'"
                           " ORDER BY diploma_id"),
            {}, [&](const Sql::Query &q) { issued << q.value(0).toLongLong(); }, error))
        return false;
    // Prepared once and rebound for each issued blank.
    Sql::Query grades(db,
        QStringLiteral("UPDATE diploma SET exam_theory = :t, diploma_theory_num = :tn, exam_practice = :p,"
                       " diploma_pract_num = :pn WHERE diploma_id = :id"));
    // k starts at 1, so the first blank gets grade(1) for theory and grade(4) for practice.
    int k = 0;
    // Theory needs two attempts on every seventh blank and practice on every fifth. For example,
    // blank 35 failed both at first.
    for (qint64 id : std::as_const(issued)) {
        ++k;
        if (!grades
                 .bind({ { QStringLiteral("t"), grade(k) }, { QStringLiteral("tn"), tries(k, 7) },
                     { QStringLiteral("p"), grade(k + 3) }, { QStringLiteral("pn"), tries(k, 5) },
                     { QStringLiteral("id"), id } })
                 .exec(error))
            return false;
    }

    // The group that finishes next has sat the theory part only.
    const auto next = Sql::value(db,
        QStringLiteral("SELECT gruppa_id FROM gruppa WHERE gruppa_end_date >= :d AND COALESCE(gruppa_arhive, 0) = 0"
                       " ORDER BY gruppa_end_date, gruppa_id LIMIT 1"),
        { { QStringLiteral("d"), day } }, error);
    // An empty optional is a query failure; a valid optional holding an invalid value means no
    // group qualifies, and the block is skipped.
    if (!next)
        return false;
    // The next group is the unarchived one whose end date is today or later and soonest, with the
    // lowest id breaking ties.
    if (next->isValid()) {
        // Only trainees still without a diploma row (diploma_id = 1) are taken, so a second run
        // does not regrade anyone.
        QList<qint64> trainees;
        if (!Sql::forEach(db,
                QStringLiteral("SELECT student_id FROM student WHERE gruppa_id = :g AND COALESCE(student_deleted, 0) = 0"
                               " AND diploma_id = 1 ORDER BY student_family, student_id"),
                { { QStringLiteral("g"), *next } }, [&](const Sql::Query &q) { trainees << q.value(0).toLongLong(); },
                error))
            return false;
        // A new diploma row with theory fields only, then the trainee is linked to it; the link
        // must follow before the next insert changes lastInsertId.
        Sql::Query own(db,
            QStringLiteral("INSERT INTO diploma (exam_theory, diploma_theory_num) VALUES (:t, :tn)"));
        Sql::Query link(db, QStringLiteral("UPDATE student SET diploma_id = :d WHERE student_id = :s"));
        // Indices 5, 11, 17 and so on are skipped, so one trainee in six keeps diploma_id 1.
        // Attempts are two for i = 3, 7, 11 and so on.
        for (int i = 0; i < trainees.size(); ++i) {
            // A few have not passed yet.
            if (i % 6 == 5)
                continue;
            if (!own.bind({ { QStringLiteral("t"), grade(i) }, { QStringLiteral("tn"), tries(i + 1, 4) } }).exec(error)
                || !link.bind({ { QStringLiteral("d"), own.lastInsertId() }, { QStringLiteral("s"), trainees.at(i) } })
                        .exec(error))
                return false;
        }
    }

    // Last year's run: most issued long ago and not in this school's groups any
    // more, the rest on the shelf, and the spoiled ones written off.
    const QString series = QStringLiteral("ВА%1").arg((day.year() - 1) % 100, 2, 10, QLatin1Char('0'));
    // Blanks of the previous year's series, for example "ВА24" when day falls in 2025.
    Sql::Query blank(db,
        QStringLiteral("INSERT INTO diploma (diploma_series, diploma_number, diploma_type, diploma_date, diploma_ocenka)"
                       " VALUES (:s, :n, :t, :d, :o)"));
    // One reason per written-off blank, chosen by i / 4.
    static const char *const Reasons[] = { "Испорчен при заполнении", "Ошибка в фамилии обучающегося",
        "Повреждён при печати" };
    // Numbers 98001 to 98012. Blanks i = 1, 5 and 9 are written off, dated 9, 5 and 1 months
    // before day, with reasons 0, 1 and 2. The other nine get type "new" and no date.
    for (int i = 0; i < 12; ++i) {
        const bool spoiled = i % 4 == 1;
        if (!blank
                 .bind({ { QStringLiteral("s"), series }, { QStringLiteral("n"), 98001 + i },
                     { QStringLiteral("t"), spoiled ? QStringLiteral("списан") : QStringLiteral("new") },
                     { QStringLiteral("d"), spoiled ? Sql::date(day.addMonths(-10 + i)) : QVariant() },
                     { QStringLiteral("o"), spoiled ? QString::fromUtf8(Reasons[i / 4]) : QString() } })
                 .exec(error))
            return false;
    }
    // Succeeds also when no next group exists.
    return true;
}

} // namespace DemoExam
