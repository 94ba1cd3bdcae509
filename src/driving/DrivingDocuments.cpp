/*
 * Builds the fill-ins for a driving week's RTF templates: the group schedule and the two waybill
 * variants. Each builder starts a DocumentFill from a template path and fills each marker that the
 * matching marker map lists, as many times as the map says. Lines without data get empty text, so
 * no schedule or waybill line marker is left in the output. The schedule keeps the grid's row
 * order and reads all trainee names in one batch. The waybill reorders rows by slot start, reads
 * each trainee with their group, adds up lesson minutes and records slot texts it cannot read;
 * waybillNotice turns those counts into the message shown afterwards.
 */
#include "driving/DrivingDocuments.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "driving/DrivingSlots.h"

#include <algorithm>

namespace DrivingDocuments {

namespace {

const QString Folder = QStringLiteral("Вождение/шаблон/");
// Indexed by day, Monday first: the same index as Row::students and as monday.addDays(d) in the
// waybill; the schedule builds its day-cell markers from these.
const QStringList DaySuffixes{QStringLiteral("pon"), QStringLiteral("vto"), QStringLiteral("sre"),
    QStringLiteral("che"), QStringLiteral("fri"), QStringLiteral("sub"), QStringLiteral("vos")};
// Each waybill line has one marker per word here, numbered from 1 up to WaybillLines.
const QStringList LineMarkers{QStringLiteral("gr"), QStringLiteral("ФИО"), QStringLiteral("дата"),
    QStringLiteral("начало"), QStringLiteral("конец"), QStringLiteral("время")};

// For example, marker("time", 3) gives "#time_3#".
QString marker(const QString &word, int n)
{
    return QStringLiteral("#%1_%2#").arg(word).arg(n);
}

QString day(const QDate &d)
{
    return Monthstr(QStringLiteral("day"), d);
}

QString month(const QDate &d)
{
    return QStringLiteral(" ") + Monthstr(QStringLiteral("month"), d);
}

QString year(const QDate &d)
{
    return QStringLiteral(" ") + Monthstr(QStringLiteral("year"), d) + QStringLiteral(" г.");
}

// Rows in slot order; unreadable slots after the readable ones, by text.
QList<DrivingSchedule::Row> bySlot(QList<DrivingSchedule::Row> rows)
{
    // stable_sort keeps the grid order of rows whose starts are equal. Example: readable starts
    // 14:00 and 09:00 plus one unreadable text come out as 09:00, 14:00, then the unreadable one.
    std::stable_sort(rows.begin(), rows.end(), [](const DrivingSchedule::Row &a, const DrivingSchedule::Row &b) {
        const auto sa = DrivingSlots::parse(a.time), sb = DrivingSlots::parse(b.time);
        if (sa && sb)
            return sa->start < sb->start;
        // When exactly one of the two is readable, that one sorts first.
        if (bool(sa) != bool(sb))
            return bool(sa);
        return a.time < b.time;
    });
    return rows;
}

} // namespace

QString scheduleTemplate()
{
    return Folder + QStringLiteral("График учебного вождения (групповой).rtf");
}

QString rentedWaybillTemplate()
{
    return Folder + QStringLiteral("Путевой лист (арендованное ТС).rtf");
}

QString ownWaybillTemplate()
{
    return Folder + QStringLiteral("Путевой лист (ТС принад. образов. организ.).rtf");
}

QMap<QString, int> scheduleMarkers()
{
    // The instructor's name has a count of 2 because schedule() fills it twice; every other marker
    // here is filled once.
    QMap<QString, int> m{{QStringLiteral("#ФИО_инструктора#"), 2}};
    for (const char *one : {"#дата1#", "#месяц1#", "#год#", "#дата2#", "#месяц2#", "#дата#", "#ТС_марка#"})
        m.insert(QString::fromUtf8(one), 1);
    // Each of the ScheduleLines lines has a time marker and one marker per day suffix.
    for (int n = 1; n <= ScheduleLines; ++n) {
        m.insert(marker(QStringLiteral("time"), n), 1);
        for (const QString &s : DaySuffixes)
            m.insert(marker(s, n), 1);
    }
    return m;
}

QMap<QString, int> waybillMarkers()
{
    QMap<QString, int> m{{QStringLiteral("#авто_марка#"), 2}, {QStringLiteral("#рег_номер#"), 2}};
    for (const char *one : {"#сокр_название#", "#юр_адрес#", "#тел1#", "#факс#", "#Ф_И_О#", "#вод_уд#", "#дата1#",
             "#месяц1#", "#год#", "#дата2#", "#месяц2#", "#час#", "#мин#"})
        m.insert(QString::fromUtf8(one), 1);
    for (int p = 1; p <= WaybillLines; ++p)
        for (const QString &w : LineMarkers)
            m.insert(marker(w, p), 1);
    return m;
}

std::optional<DocumentFill> schedule(
    const QSqlDatabase &db, const WeekView &view, qint64 traineeId, const QDate &today, QString *error)
{
    // Keys of every cell are collected, empty ones included; traineeNames drops non-positive and
    // repeated keys.
    QList<qint64> ids;
    for (const DrivingSchedule::Row &r : view.rows)
        ids << QList<qint64>(r.students.begin(), r.students.end());
    const auto names = DrivingSchedule::traineeNames(db, ids, error);
    if (!names)
        return std::nullopt;
    const QDate monday = view.week.monday, sunday = view.week.sunday();
    const QString full = view.instructor.fullName();
    DocumentFill doc(scheduleTemplate());
    // The instructor marker is filled twice, matching its count in scheduleMarkers; the first
    // value carries a leading space.
    doc.fill(QStringLiteral("#ФИО_инструктора#"), QStringLiteral(" ") + full)
        .fill(QStringLiteral("#ФИО_инструктора#"), full)
        .fill(QStringLiteral("#дата1#"), day(monday))
        .fill(QStringLiteral("#месяц1#"), month(monday))
        .fill(QStringLiteral("#год#"), year(monday))
        .fill(QStringLiteral("#дата2#"), day(sunday))
        .fill(QStringLiteral("#месяц2#"), month(sunday))
        .fill(QStringLiteral("#дата#"), TextForms::longDate(today))
        .fill(QStringLiteral("#ТС_марка#"), view.week.carModel);
    // All ScheduleLines lines are filled even past the last row, so unused lines get empty text;
    // rows past the eighth do not reach the document.
    for (int n = 1; n <= ScheduleLines; ++n) {
        const bool used = n <= view.rows.size();
        doc.fill(marker(QStringLiteral("time"), n), used ? view.rows.at(n - 1).time : QString());
        for (int d = 0; d < DrivingSchedule::Days; ++d) {
            const qint64 id = used ? view.rows.at(n - 1).students[d] : 0;
            // With traineeId 0 every booked cell shows its trainee; otherwise only cells holding
            // that key do, so a trainee's copy shows only their own lessons at the grid's times. A
            // key missing from names prints as empty text.
            const bool shown = id != 0 && (traineeId == 0 || id == traineeId);
            doc.fill(marker(DaySuffixes.at(d), n), shown ? names->value(id) : QString());
        }
    }
    return doc;
}

std::optional<Waybill> waybill(const QSqlDatabase &db, const WeekView &view, Vehicle kind, QString *error)
{
    SchoolRecord school;
    // School details are read first; a failed read returns nullopt with the error set.
    if (!school.load(db, error))
        return std::nullopt;
    QVariantMap car;
    // The car row is read only when the week has a car; its number is printed only when the week's
    // car model text is non-empty.
    if (view.week.carId) {
        const auto row = Sql::row(db, QStringLiteral("SELECT car_model, car_number FROM car WHERE car_id = :id"),
            {{QStringLiteral("id"), view.week.carId}}, error);
        if (!row)
            return std::nullopt;
        car = *row;
    }
    const QDate monday = view.week.monday, sunday = view.week.sunday();
    // The lesson count and total minutes start at zero and are added up in the loop below.
    Waybill w{DocumentFill(kind == Vehicle::Rented ? rentedWaybillTemplate() : ownWaybillTemplate()), 0, 0, {}};
    DocumentFill &doc = w.doc;
    const QString number = view.week.carModel.isEmpty() ? QString() : Sql::text(car, QStringLiteral("car_number"));
    // The car model and number are filled with a count of 2, matching waybillMarkers.
    doc.fill(QStringLiteral("#сокр_название#"), school.text("school_short_name"))
        .fill(QStringLiteral("#юр_адрес#"), school.text("school_legal_address"))
        .fill(QStringLiteral("#тел1#"), school.text("school_phone_1"))
        .fill(QStringLiteral("#факс#"), school.text("school_fax"))
        .fill(QStringLiteral("#Ф_И_О#"), QStringLiteral(" ") + view.instructor.fullName())
        .fill(QStringLiteral("#вод_уд#"), view.instructor.vodUd)
        .fill(QStringLiteral("#авто_марка#"), view.week.carModel, 2)
        .fill(QStringLiteral("#рег_номер#"), number, 2)
        .fill(QStringLiteral("#дата1#"), day(monday))
        .fill(QStringLiteral("#месяц1#"), month(monday))
        .fill(QStringLiteral("#год#"), year(monday))
        .fill(QStringLiteral("#дата2#"), day(sunday))
        .fill(QStringLiteral("#месяц2#"), month(sunday));

    const QList<DrivingSchedule::Row> ordered = bySlot(view.rows);
    int p = 1;
    // Days are the outer loop and slots the inner one, so lines run Monday first, each day's
    // lessons in start order.
    for (int d = 0; d < DrivingSchedule::Days; ++d) {
        for (const DrivingSchedule::Row &r : ordered) {
            const qint64 id = r.students[d];
            if (id == 0)
                continue;
            // The trainee is read before the line limit is checked, so a failed read aborts the
            // waybill even for a lesson that gets no line.
            const auto st = Sql::row(db,
                QStringLiteral("SELECT s.student_family, s.student_name, s.student_otchestvo, g.gruppa_number"
                               " FROM student s LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
                               " WHERE s.student_id = :id"),
                {{QStringLiteral("id"), id}}, error);
            if (!st)
                return std::nullopt;
            const auto slot = DrivingSlots::parse(r.time);
            const int minutes = slot ? slot->minutes() : 0;
            QString start, end, duration;
            // A lesson counts time only when its slot is readable and of positive length.
            // Otherwise the raw text is split at its first hyphen: "a - b" gives start "a" and end
            // "b", and text with no hyphen gives itself as start and an empty end. Each such slot
            // text is recorded once in badTimes.
            if (slot && minutes > 0) {
                start = slot->start.toString(QStringLiteral("HH:mm"));
                end = slot->end.toString(QStringLiteral("HH:mm"));
                duration = DrivingSlots::durationText(minutes);
                w.totalMinutes += minutes;
            } else {
                start = r.time.section(u'-', 0, 0).trimmed();
                end = r.time.section(u'-', 1).trimmed();
                if (!w.badTimes.contains(r.time))
                    w.badTimes << r.time;
            }
            // Counted before the line limit, so lessons and totalMinutes also cover lessons that
            // get no line.
            ++w.lessons;
            if (p > WaybillLines)
                continue;
            doc.fill(marker(QStringLiteral("ФИО"), p),
                   TextForms::headShortName(Sql::text(*st, QStringLiteral("student_family")),
                       Sql::text(*st, QStringLiteral("student_name")),
                       Sql::text(*st, QStringLiteral("student_otchestvo"))))
                .fill(marker(QStringLiteral("gr"), p), Sql::text(*st, QStringLiteral("gruppa_number")))
                .fill(marker(QStringLiteral("дата"), p), monday.addDays(d).toString(QStringLiteral("dd.MM.yyyy")))
                .fill(marker(QStringLiteral("начало"), p), start)
                .fill(marker(QStringLiteral("конец"), p), end)
                .fill(marker(QStringLiteral("время"), p), duration);
            ++p;
        }
    }
    // Lines left after the last lesson are cleared marker by marker.
    for (; p <= WaybillLines; ++p)
        for (const QString &word : LineMarkers)
            doc.fill(marker(word, p), QString());
    // For example, 450 minutes give "7" hours and "30" minutes.
    doc.fill(QStringLiteral("#час#"), QString::number(w.totalMinutes / 60))
        .fill(QStringLiteral("#мин#"), QString::number(w.totalMinutes % 60));
    return w;
}

QString waybillNotice(const Waybill &w)
{
    QStringList lines;
    // Example: 40 lessons against 36 lines reports that the last 4 are missing.
    if (w.lessons > WaybillLines)
        lines << QStringLiteral("В путевом листе %1 строк для занятий, на неделе %2 занятий: последние %3 не вошли "
                                "в лист (итог времени учитывает все занятия). Впишите их вручную.")
                     .arg(WaybillLines)
                     .arg(w.lessons)
                     .arg(w.lessons - WaybillLines);
    if (!w.badTimes.isEmpty())
        lines << QStringLiteral("Время занятия записано неверно (%1): продолжительность этих занятий не учтена. "
                                "Исправьте время в графике.")
                     .arg(w.badTimes.join(QStringLiteral("; ")));
    // The two messages are separated by a blank line; the result is empty when neither applies.
    return lines.join(QStringLiteral("\n\n"));
}

} // namespace DrivingDocuments
