/*
 * Creates the demo school's certificate blanks inside the caller's transaction. The latest groups
 * that ended before today each get one issued blank per trainee, with a final protocol number per
 * group. All blanks are numbered in one run from 120001, and NewBlanks unissued blanks follow with
 * the next numbers. Two prepared statements are reused for every row: one inserts into diploma and
 * the other points the trainee's diploma_id at the new row. The insert must run first so that
 * lastInsertId refers to it.
 */
#include "demo/DemoCertificates.h"

#include "db/Sql.h"

#include <QList>

namespace DemoCertificates {

namespace {
// One finished group as read here: its key, its printed number and its end date, which gives both
// the protocol date and the issue date.
struct Group
{
    int id = 0;
    QString number;
    QDate end;
};
} // namespace

// An invalid today falls back to the system date, so a caller can pin the dates by passing a fixed
// day.
bool generate(QSqlDatabase &db, const QDate &today, QString *error)
{
    const QDate now = today.isValid() ? today : QDate::currentDate();
    QList<Group> groups;
    // The query takes the MaxGroups groups that ended most recently, newest first, with the id
    // breaking ties.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT gruppa_id, gruppa_number, gruppa_end_date FROM gruppa "
                           "WHERE gruppa_end_date < :today ORDER BY gruppa_end_date DESC, gruppa_id LIMIT :n"),
            { { QStringLiteral("today"), now }, { QStringLiteral("n"), MaxGroups } },
            [&](const Sql::Query &q) {
                // Prepending reverses the newest-first rows, so the loop below walks the chosen
                // groups from the oldest ending to the newest. Certificate numbers and protocol
                // numbers therefore rise with the end date.
                groups.prepend({ q.value(0).toInt(), q.value(1).toString(), Sql::toDate(q.value(2)) });
            },
            error))
        return false;

    // A series printed on the blanks of this year's delivery.
    const QString series = QStringLiteral("ВА%1").arg(now.year() % 100, 2, 10, QLatin1Char('0'));
    // The grade is picked by the trainee key modulo four, so "Хорошо" appears twice as often. For
    // example, trainee 42 gives 42 % 4 = 2, which is "Хорошо".
    static const QStringList grades { QStringLiteral("Отлично"), QStringLiteral("Хорошо"), QStringLiteral("Хорошо"),
        QStringLiteral("Удовл.") };
    // Running counter shared by the issued blanks and the new blanks that follow, so numbers never
    // repeat within one call.
    qint64 number = 120001;
    // Protocol counter: one protocol per group, giving "1-ИА", "2-ИА" and so on in the order the
    // groups are walked.
    int protocol = 1;
    // Prepared once and rebound for every blank; the same statement writes the unissued blanks at
    // the end.
    Sql::Query insert(db,
        QStringLiteral("INSERT INTO diploma (diploma_series, diploma_number, diploma_type, diploma_date, "
                       "diploma_ocenka, exam_theory, exam_practice, diploma_num_protokol, diploma_date_protokol) "
                       "VALUES (:series, :number, :type, :date, :grade, :theory, :practice, :protocol, :pdate)"));
    // Ties the trainee to the blank just inserted; it relies on insert.lastInsertId() still
    // holding that row's key.
    Sql::Query link(db, QStringLiteral("UPDATE student SET diploma_id = :d WHERE student_id = :s"));
    for (const Group &g : groups) {
        QList<int> trainees;
        // The group's active trainees plus those struck off with the graduation reason. Trainees
        // who left for any other reason get no certificate.
        if (!Sql::forEach(db,
                QStringLiteral("SELECT student_id FROM student WHERE gruppa_id = :g AND (student_deleted = 0 "
                               "OR student_deleted IS NULL OR student_del_why = :graduated) "
                               "ORDER BY student_family, student_id"),
                { { QStringLiteral("g"), g.id }, { QStringLiteral("graduated"), QStringLiteral("В связи с окончанием обучения") } },
                [&](const Sql::Query &q) { trainees << q.value(0).toInt(); }, error))
            return false;
        // The counter advances even for a group without trainees, so such a group uses up a
        // protocol number.
        const QString protocolNumber = QStringLiteral("%1-ИА").arg(protocol++);
        for (int s : trainees) {
            // Issued blanks are dated three days after the group's end, while the protocol carries
            // the end date itself. Both exam parts are recorded as passed.
            if (!insert.bind({ { QStringLiteral("series"), series }, { QStringLiteral("number"), number++ },
                                 { QStringLiteral("type"), QStringLiteral("Выдан") },
                                 { QStringLiteral("date"), Sql::date(g.end.addDays(3)) },
                                 { QStringLiteral("grade"), grades.at(s % grades.size()) },
                                 { QStringLiteral("theory"), QStringLiteral("сдал") },
                                 { QStringLiteral("practice"), QStringLiteral("сдал") },
                                 { QStringLiteral("protocol"), protocolNumber },
                                 { QStringLiteral("pdate"), Sql::date(g.end) } })
                     .exec(error))
                return false;
            // The link runs before the next insert, because the next bind and exec would replace
            // lastInsertId.
            if (!link.bind({ { QStringLiteral("d"), insert.lastInsertId() }, { QStringLiteral("s"), s } }).exec(error))
                return false;
        }
    }
    // Unissued blanks with type "new" carry no date, grade or protocol; their numbers continue
    // after the last issued one.
    for (int i = 0; i < NewBlanks; ++i) {
        if (!insert.bind({ { QStringLiteral("series"), series }, { QStringLiteral("number"), number++ },
                             { QStringLiteral("type"), QStringLiteral("new") }, { QStringLiteral("date"), QVariant() },
                             { QStringLiteral("grade"), QString() }, { QStringLiteral("theory"), QString() },
                             { QStringLiteral("practice"), QString() }, { QStringLiteral("protocol"), QString() },
                             { QStringLiteral("pdate"), QVariant() } })
                 .exec(error))
            return false;
    }
    // Reaching here with no finished groups still succeeds, leaving only the unissued blanks.
    return true;
}

} // namespace DemoCertificates
