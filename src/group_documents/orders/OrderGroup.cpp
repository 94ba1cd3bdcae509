/*
 * Reads the data the orders print. OrderGroup::load gets one group with its category, weekday
 * flags and class times in a single query joined by key, converting each time with timeOf.
 * ListedTrainee::currentOfGroup gets the group's non-deleted trainees, each with its own
 * certificate, in one joined query. certificate formats a trainee's certificate for the list's
 * last column.
 */
#include "group_documents/orders/OrderGroup.h"

#include "db/Sql.h"
#include "documents/TextForms.h"

#include <QDateTime>

namespace {

// A class time is stored as a moment on day zero; a hand-made file may hold
// a bare time of day instead.
QTime timeOf(const QVariant &v)
{
    // A null value, as when the group has no hours row, gives an invalid time. examAdmission
    // relies on this when it falls back to the first pair's end.
    if (v.isNull())
        return {};
    // For a stored moment only the time of day is kept and the day part is discarded.
    const QDateTime moment = v.toDateTime();
    if (moment.isValid())
        return moment.time();
    const QString text = v.toString().trimmed();
    // Text is tried as ISO first, for example "09:30:00", then as "H:mm", which also accepts
    // "9:30". Text matching neither gives an invalid time.
    const QTime t = QTime::fromString(text, Qt::ISODate);
    return t.isValid() ? t : QTime::fromString(text, QStringLiteral("H:mm"));
}

} // namespace

std::optional<OrderGroup> OrderGroup::load(const QSqlDatabase &db, int groupId, QString *error)
{
    // The LEFT JOINs keep the group even when its category, days or hours row is missing. In that
    // case categoryName is empty, every day flag is false and every time is invalid.
    const auto r = Sql::row(db,
        QStringLiteral("SELECT g.gruppa_number, g.gruppa_start_date, g.gruppa_end_date, g.gruppa_type,"
                       " g.gruppa_vid, g.category_tc_id, c.category_tc_name, d.days_pon, d.days_vtor,"
                       " d.days_sreda, d.days_chet, d.days_fri, d.days_subbota, d.days_voskr,"
                       " h.hours_01_start, h.hours_01_end, h.hours_02_start, h.hours_02_end"
                       " FROM gruppa g"
                       " LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id"
                       " LEFT JOIN days d ON d.days_id = g.days_id"
                       " LEFT JOIN hours h ON h.hours_id = g.hours_id"
                       " WHERE g.gruppa_id = :id"),
        { { QStringLiteral("id"), groupId } }, error);
    // Nothing back is a failed read. An empty record means no group has this key.
    if (!r)
        return std::nullopt;
    if (r->isEmpty()) {
        if (error)
            *error = QStringLiteral("Группа не найдена: возможно, её удалили на другом рабочем месте.");
        return std::nullopt;
    }
    OrderGroup g;
    g.id = groupId;
    g.number = Sql::text(*r, QStringLiteral("gruppa_number"));
    g.start = Sql::toDate(r->value(QStringLiteral("gruppa_start_date")));
    g.end = Sql::toDate(r->value(QStringLiteral("gruppa_end_date")));
    g.type = Sql::text(*r, QStringLiteral("gruppa_type"));
    g.vid = Sql::text(*r, QStringLiteral("gruppa_vid"));
    // A null category key converts to 0, which the category-based choices then treat like any
    // other id.
    g.categoryId = r->value(QStringLiteral("category_tc_id")).toInt();
    g.categoryName = Sql::text(*r, QStringLiteral("category_tc_name"));
    // These names must stay in the same order as the days array that TextForms::dayList reads. A
    // null flag converts to false.
    const char *days[] = { "days_pon", "days_vtor", "days_sreda", "days_chet", "days_fri", "days_subbota",
        "days_voskr" };
    for (int i = 0; i < 7; ++i)
        g.days[i] = r->value(QLatin1String(days[i])).toBool();
    g.firstStart = timeOf(r->value(QStringLiteral("hours_01_start")));
    g.firstEnd = timeOf(r->value(QStringLiteral("hours_01_end")));
    g.secondStart = timeOf(r->value(QStringLiteral("hours_02_start")));
    g.secondEnd = timeOf(r->value(QStringLiteral("hours_02_end")));
    return g;
}

QString OrderGroup::dayList() const { return TextForms::dayList(days); }

QString ListedTrainee::certificate() const
{
    // If either the series or the number is empty, the text is " - ". A certificate with both but
    // an invalid date ends in ", " with no date, because an invalid QDate prints as empty text.
    if (certificateSeries.isEmpty() || certificateNumber.isEmpty())
        return QStringLiteral(" - ");
    return certificateSeries + QStringLiteral(" № ") + certificateNumber + QStringLiteral(", ")
        + certificateDate.toString(QStringLiteral("dd.MM.yyyy"));
}

std::optional<QList<ListedTrainee>> ListedTrainee::currentOfGroup(
    const QSqlDatabase &db, int groupId, QString *error)
{
    // A null deleted flag counts as current through COALESCE. The positional values 0, 4 and 15
    // are student_id, student_birthday and diploma_date in this SELECT, so reordering its columns
    // breaks them.
    QList<ListedTrainee> out;
    // Certificate 1 is the reserved "none" row.
    const bool ok = Sql::forEach(db,
        QStringLiteral("SELECT s.student_id, s.student_family, s.student_name, s.student_otchestvo,"
                       " s.student_birthday, s.student_live_region, s.student_live_raion,"
                       " s.student_live_punkt, s.student_live_street, s.student_live_dom,"
                       " s.student_live_korpus, s.student_live_kvartira, s.student_sot_phone,"
                       " d.diploma_series, d.diploma_number, d.diploma_date"
                       " FROM student s"
                       " LEFT JOIN diploma d ON d.diploma_id = s.diploma_id AND d.diploma_id > 1"
                       " WHERE s.gruppa_id = :g AND COALESCE(s.student_deleted, 0) = 0"
                       " ORDER BY s.student_family, s.student_name, s.student_otchestvo, s.student_id"),
        { { QStringLiteral("g"), groupId } },
        [&](const Sql::Query &q) {
            ListedTrainee t;
            t.id = q.value(0).toInt();
            t.fullName = TextForms::fullName(q.text(QStringLiteral("student_family")),
                q.text(QStringLiteral("student_name")), q.text(QStringLiteral("student_otchestvo")));
            t.birthday = Sql::toDate(q.value(4));
            const TextForms::Address a { q.text(QStringLiteral("student_live_region")),
                q.text(QStringLiteral("student_live_raion")), q.text(QStringLiteral("student_live_punkt")),
                q.text(QStringLiteral("student_live_street")), q.text(QStringLiteral("student_live_dom")),
                q.text(QStringLiteral("student_live_korpus")), q.text(QStringLiteral("student_live_kvartira")) };
            t.addressWithPhone = TextForms::addressLineWithPhone(a, q.text(QStringLiteral("student_sot_phone")));
            t.certificateSeries = q.text(QStringLiteral("diploma_series"));
            t.certificateNumber = q.text(QStringLiteral("diploma_number"));
            t.certificateDate = Sql::toDate(q.value(15));
            out << t;
        },
        error);
    // When the query fails, the rows collected so far are dropped and nothing is returned.
    if (!ok)
        return std::nullopt;
    return out;
}
