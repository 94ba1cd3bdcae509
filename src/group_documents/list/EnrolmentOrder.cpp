/*
 * Builds the enrolment order for one group as a filled RTF template. It reads the group row with
 * its category, weekdays and class times, the group's trainees and the school record. A trainee
 * table is built from these, and the template's placeholders are then filled in turn.
 * Instructor–vehicle pairs fill the repeated pair rows, and the rows left unused are deleted. Any
 * failed read returns nothing, with the reason in error.
 */
#include "group_documents/list/EnrolmentOrder.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "group_documents/list/GroupListTrainees.h"

#include <QDateTime>

namespace EnrolmentOrder {

namespace {

// Fills one date as three placeholders built from the suffix: an empty suffix gives #date#,
// #month# and #year#, and suffix "1" gives #date1#, #month1# and #year1#.
void fillDate(DocumentFill &doc, const QDate &d, const QString &suffix)
{
    doc.fill(QStringLiteral("#date%1#").arg(suffix), Monthstr(QStringLiteral("day"), d))
        .fill(QStringLiteral("#month%1#").arg(suffix), Monthstr(QStringLiteral("month"), d))
        .fill(QStringLiteral("#year%1#").arg(suffix), Monthstr(QStringLiteral("year"), d));
}

} // namespace

std::optional<DocumentFill> build(const QSqlDatabase &db, int groupId, const QString &teacher,
    const QList<Pair> &pairs, const QDate &today, QString *error)
{
    // Weekdays and class times are optional rows: a group without them
    // still gets its order, with those places empty.
    const auto group = Sql::row(db,
        QStringLiteral(
            "SELECT g.gruppa_number, g.gruppa_start_date, g.gruppa_end_date, g.gruppa_type,"
            " g.gruppa_vid, c.category_tc_name, d.days_pon, d.days_vtor, d.days_sreda,"
            " d.days_chet, d.days_fri, d.days_subbota, d.days_voskr, h.hours_01_start, h.hours_02_end"
            " FROM gruppa g"
            " LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id"
            " LEFT JOIN days d ON d.days_id = g.days_id"
            " LEFT JOIN hours h ON h.hours_id = g.hours_id"
            " WHERE g.gruppa_id = :id"),
        { { QStringLiteral("id"), groupId } }, error);
    // A failed query returns nothing; error is set by Sql::row.
    if (!group)
        return std::nullopt;
    // The query ran but found no row, so the group id does not exist.
    if (group->isEmpty()) {
        if (error)
            *error = QStringLiteral("Группа не найдена.");
        return std::nullopt;
    }
    const std::optional<QList<GroupList::Trainee>> trainees = GroupList::Trainee::ofGroup(db, groupId, error);
    if (!trainees)
        return std::nullopt;
    SchoolRecord school;
    if (!school.load(db, error))
        return std::nullopt;

    DocumentFill::Table table;
    table.header = { QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя и отчество обучающихся"),
        QStringLiteral("Число, месяц и год рождения"),
        QStringLiteral("Место жительства (регистрации), телефон") };
    // One factor per column, matching the four headers; the address column gets the most room.
    table.widthFactors = { 0.25, 1.3, 0.65, 1.7 };
    int n = 0;
    // The running number starts at 1 (++n), in the order ofGroup returns the trainees.
    for (const GroupList::Trainee &t : *trainees)
        table.rows << QStringList { QString::number(++n), TextForms::fullName(t.family, t.name, t.otchestvo),
            t.birthday.isValid() ? t.birthday.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
            TextForms::addressLineWithPhone({ t.liveRegion, t.liveRaion, t.livePunkt, t.liveStreet, t.liveDom,
                                                t.liveKorpus, t.liveKvartira },
                t.sotPhone) };

    std::array<bool, 7> days {};
    const char *const dayColumns[7]
        = { "days_pon", "days_vtor", "days_sreda", "days_chet", "days_fri", "days_subbota", "days_voskr" };
    // A group without a days row gives null values, which read as false, so no weekday is listed.
    for (int i = 0; i < 7; ++i)
        days[i] = group->value(QLatin1String(dayColumns[i])).toBool();
    // A missing time gives an empty text. A value that converts to a valid date-time is formatted
    // as one; otherwise it is read as a plain time.
    auto time = [&](const char *column) {
        const QVariant v = group->value(QLatin1String(column));
        if (v.isNull())
            return QString();
        const QDateTime moment = v.toDateTime();
        return moment.isValid() ? TextForms::lessonTime(moment) : TextForms::lessonTime(v.toTime());
    };

    DocumentFill doc(Template);
    doc.fill(QStringLiteral("#Gruppa_number#"), Sql::text(*group, QStringLiteral("gruppa_number")));
    doc.table(table);
    fillDate(doc, today, QString());
    fillDate(doc, today, QString());
    doc.fill(QStringLiteral("#преподаватель#"), teacher.trimmed());

    int used = 0;
    // Blank instructor names are skipped and do not count. At most MaxPairs (10) pairs fill the
    // #master#, #машина# and #трансмиссия# placeholders, and any further pairs are ignored.
    for (const Pair &p : pairs) {
        if (p.instructor.trimmed().isEmpty() || used == MaxPairs)
            continue;
        ++used;
        doc.fill(QStringLiteral("#master#"), p.instructor.trimmed())
            .fill(QStringLiteral("#машина#"), p.vehicle ? p.vehicle->displayText() : QString())
            .fill(QStringLiteral("#трансмиссия#"), p.vehicle ? p.vehicle->kpp : QString());
    }
    // Rows of pairs not chosen go, so the order lists only real ones.
    for (int k = used; k < MaxPairs; ++k)
        doc.deleteRow(QStringLiteral("#master#"));

    // The leading space keeps the inserted text apart from the template word before it.
    doc.fill(QStringLiteral("#вид#"), QLatin1Char(' ') + Sql::text(*group, QStringLiteral("gruppa_vid")))
        .fill(QStringLiteral("#группа_тип#"),
            QLatin1Char(' ') + Sql::text(*group, QStringLiteral("gruppa_type")));
    // Start date fills the placeholders with suffix 1, end date those with suffix 2.
    fillDate(doc, Sql::toDate(group->value(QStringLiteral("gruppa_start_date"))), QStringLiteral("1"));
    fillDate(doc, Sql::toDate(group->value(QStringLiteral("gruppa_end_date"))), QStringLiteral("2"));
    doc.fill(QStringLiteral("#дни#"), TextForms::dayList(days))
        .fill(QStringLiteral("#time1#"), time("hours_01_start"))
        .fill(QStringLiteral("#time4#"), time("hours_02_end"))
        .fill(QStringLiteral("#должность#"), TextForms::positionText(school.text("school_ruk_dolj")))
        .fill(QStringLiteral("#назв_школы#"), school.text("school_short_name"))
        .fill(QStringLiteral("#насел_пункт#"), school.text("school_nas_punkt"))
        .fill(QStringLiteral("#ФИО_рук#"), school.headShortName())
        .fill(QStringLiteral("#category#"), Sql::text(*group, QStringLiteral("category_tc_name")));
    return doc;
}

} // namespace EnrolmentOrder
