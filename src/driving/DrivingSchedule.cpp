/*
 * Reads and writes the week schedule table: each row is one time slot of one instructor's week,
 * keyed by instructor and Monday, with a trainee key per weekday. Creating, duplicating,
 * archiving, deleting and saving each run in one transaction and report through Result, which
 * either refuses with a user message or fails with a database error. Saving and duplicating first
 * call clashes(), which loads every active row of the same Mondays, appends the rows being
 * checked, and compares each booked cell for a shared instructor, trainee or car at overlapping
 * times. traineeHours and TraineeHours::text compare a trainee's booked minutes across all active
 * weeks with the plan hours of their category.
 */
#include "driving/DrivingSchedule.h"

#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "documents/TextForms.h"
#include "driving/DrivingSlots.h"

#include <QSet>

namespace DrivingSchedule {

namespace Messages {
const QString NoInstructor = QStringLiteral("Выберите автоинструктора!");
const QString NoSlots = QStringLiteral("Определите время проведения занятий!");
const QString NotMonday = QStringLiteral("Пожалуйста, выберите понедельник!");
const QString WeekExists = QStringLiteral("График на эту неделю уже существует!");
const QString NoSlotTicked = QStringLiteral("Не отмечено ни одного занятия: график не создан. "
                                            "Отметьте занятия в окне «Время проведения занятий».");
} // namespace Messages

namespace {

// The columns readRow expects, each with the table's alias when given.
QString rowColumns(const QString &alias = {})
{
    // The order matters: readRow reads these by position 0 to 13, and clashes() reads its joined
    // columns from position 14 on.
    QStringList c{QStringLiteral("grafik_id"), QStringLiteral("Instruktor_id"), QStringLiteral("car_id"),
        QStringLiteral("grafik_first_date"), QStringLiteral("grafik_time"), QStringLiteral("grafik_pon"),
        QStringLiteral("grafik_vto"), QStringLiteral("grafik_sre"), QStringLiteral("grafik_che"),
        QStringLiteral("grafik_fri"), QStringLiteral("grafik_sub"), QStringLiteral("grafik_vos"),
        QStringLiteral("grafik_hours_id"), QStringLiteral("grafik_arhive")};
    if (!alias.isEmpty())
        for (QString &name : c)
            name.prepend(alias + u'.');
    return c.join(QStringLiteral(", "));
}

// Expects the columns of rowColumns() in that order; empty day columns read as 0.
Row readRow(const Sql::Query &q)
{
    Row r;
    r.id = q.value(0).toLongLong();
    r.instructorId = q.value(1).toLongLong();
    r.carId = q.value(2).toLongLong();
    r.monday = Sql::toDate(q.value(3));
    r.time = q.value(4).toString().trimmed();
    for (int d = 0; d < Days; ++d)
        r.students[d] = q.value(5 + d).toLongLong();
    r.hoursId = q.value(12).toLongLong();
    r.archived = q.value(13).toBool();
    return r;
}

Instructor readInstructor(const Sql::Query &q)
{
    // The id is read by position, so the query must start with InstructorColumns.
    return Instructor{q.value(0).toLongLong(), q.text(QStringLiteral("Instruktor_family")),
        q.text(QStringLiteral("Instruktor_name")), q.text(QStringLiteral("Instruktor_otchestvo")),
        q.text(QStringLiteral("Instruktor_vod_ud")), q.value(QStringLiteral("car_id")).toLongLong()};
}

const QString InstructorColumns = QStringLiteral(
    "Instruktor_id, Instruktor_family, Instruktor_name, Instruktor_otchestvo, Instruktor_vod_ud, car_id");

Result failed(const QString &error)
{
    // A database error goes in the third member and leaves the second empty; refused() does the
    // reverse with a message for the user.
    return Result{false, {}, error};
}

Result refused(const QString &why)
{
    return Result{false, why, {}};
}

bool weekExists(const QSqlDatabase &db, qint64 instructorId, const QDate &monday, bool *exists, QString *error)
{
    // Returns false only when the query fails, leaving *exists untouched; otherwise it sets
    // *exists and returns true.
    const auto n = Sql::value(db,
        QStringLiteral("SELECT COUNT(*) FROM grafik WHERE Instruktor_id = :i AND grafik_first_date = :d"),
        {{QStringLiteral("i"), instructorId}, {QStringLiteral("d"), Sql::date(monday)}}, error);
    if (!n)
        return false;
    *exists = n->toInt() > 0;
    return true;
}

qint64 insertRow(const QSqlDatabase &db, const Row &r, QString *error)
{
    // A day with no trainee is stored as NULL rather than 0, and a new row is never marked
    // archived. Callers treat a return of 0 as failure.
    Sql::Params p{{QStringLiteral("i"), r.instructorId}, {QStringLiteral("c"), r.carId},
        {QStringLiteral("d"), Sql::date(r.monday)}, {QStringLiteral("t"), r.time},
        {QStringLiteral("h"), r.hoursId}};
    for (int d = 0; d < Days; ++d)
        p.insert(QStringLiteral("s%1").arg(d), r.students[d] ? QVariant(r.students[d]) : QVariant());
    return Sql::insert(db,
        QStringLiteral("INSERT INTO grafik (Instruktor_id, car_id, grafik_first_date, grafik_time, grafik_pon,"
                       " grafik_vto, grafik_sre, grafik_che, grafik_fri, grafik_sub, grafik_vos, grafik_hours_id)"
                       " VALUES (:i, :c, :d, :t, :s0, :s1, :s2, :s3, :s4, :s5, :s6, :h)"),
        p, error);
}

bool sameTime(const QString &a, const QString &b)
{
    // Two readable slots clash when they overlap. If either slot is unreadable, only the same
    // trimmed text counts, so an unreadable slot never clashes with a readable one.
    const auto sa = DrivingSlots::parse(a), sb = DrivingSlots::parse(b);
    if (sa && sb)
        return sa->overlaps(*sb);
    return a.trimmed() == b.trimmed(); // an unreadable slot clashes only with its own text
}

// A booking of another row, with the names a message needs.
struct Other
{
    // Describes one booking in a clash message, naming its instructor and its car as "model
    // (number)".
    Row row;
    QString instructor; // surname and initials
    QString car;
};

} // namespace

const QStringList &dayColumns()
{
    // The order matches Row::students and dayName(), Monday first.
    static const QStringList c{QStringLiteral("grafik_pon"), QStringLiteral("grafik_vto"),
        QStringLiteral("grafik_sre"), QStringLiteral("grafik_che"), QStringLiteral("grafik_fri"),
        QStringLiteral("grafik_sub"), QStringLiteral("grafik_vos")};
    return c;
}

QString dayName(int day)
{
    static const QStringList n{QStringLiteral("понедельник"), QStringLiteral("вторник"), QStringLiteral("среда"),
        QStringLiteral("четверг"), QStringLiteral("пятница"), QStringLiteral("суббота"), QStringLiteral("воскресенье")};
    return n.value(day);
}

QString Instructor::fullName() const
{
    return TextForms::fullName(family, name, otchestvo);
}

QString Instructor::shortName() const
{
    return TextForms::headShortName(family, name, otchestvo);
}

std::optional<QList<Instructor>> instructors(const QSqlDatabase &db, QString *error)
{
    QList<Instructor> out;
    if (!Sql::forEach(db, QStringLiteral("SELECT %1 FROM Instruktor ORDER BY Instruktor_id").arg(InstructorColumns), {},
            [&](const Sql::Query &q) { out << readInstructor(q); }, error))
        return std::nullopt;
    return out;
}

std::optional<Instructor> instructor(const QSqlDatabase &db, qint64 id, QString *error)
{
    Instructor out;
    // If no instructor has this id, the default Instructor is returned rather than nullopt.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT %1 FROM Instruktor WHERE Instruktor_id = :id").arg(InstructorColumns),
            {{QStringLiteral("id"), id}}, [&](const Sql::Query &q) { out = readInstructor(q); }, error))
        return std::nullopt;
    return out;
}

std::optional<QList<Week>> weeks(const QSqlDatabase &db, qint64 instructorId, bool withArchived, QString *error)
{
    QList<Week> out;
    // Rows are distinct by date, car, archive flag and model, so a week with rows on two cars, or
    // a partly archived week, is listed once per combination.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT DISTINCT g.grafik_first_date, g.car_id, COALESCE(g.grafik_arhive, 0), c.car_model"
                           " FROM grafik g LEFT JOIN car c ON c.car_id = g.car_id"
                           " WHERE g.Instruktor_id = :i %1 ORDER BY g.grafik_first_date, g.car_id")
                .arg(withArchived ? QString() : QStringLiteral("AND COALESCE(g.grafik_arhive, 0) = 0")),
            {{QStringLiteral("i"), instructorId}},
            [&](const Sql::Query &q) {
                out << Week{Sql::toDate(q.value(0)), q.value(1).toLongLong(), q.value(2).toBool(),
                    q.value(3).toString().trimmed()};
            },
            error))
        return std::nullopt;
    return out;
}

std::optional<QList<Row>> rows(
    const QSqlDatabase &db, qint64 instructorId, const QDate &monday, bool activeOnly, QString *error)
{
    QList<Row> out;
    // Ordered by key, so rows come back in insertion order; with activeOnly false, archived rows
    // are included.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT %1 FROM grafik WHERE Instruktor_id = :i AND grafik_first_date = :d %2"
                           " ORDER BY grafik_id")
                .arg(rowColumns(), activeOnly ? QStringLiteral("AND COALESCE(grafik_arhive, 0) = 0") : QString()),
            {{QStringLiteral("i"), instructorId}, {QStringLiteral("d"), Sql::date(monday)}},
            [&](const Sql::Query &q) { out << readRow(q); }, error))
        return std::nullopt;
    return out;
}

Result create(const QSqlDatabase &db, qint64 instructorId, qint64 carId, const QDate &monday,
    const QStringList &slotTexts, qint64 hoursId)
{
    // Checks run in this order and refuse with a message before any database work.
    if (instructorId <= 0)
        return refused(Messages::NoInstructor);
    if (!monday.isValid() || monday.dayOfWeek() != Qt::Monday)
        return refused(Messages::NotMonday);
    // Slot texts are trimmed and blank ones dropped; repeats are kept. Example: " 9:00-10:30 ", ""
    // and "11:00-12:30" give two rows.
    QStringList used;
    for (const QString &t : slotTexts)
        if (!t.trimmed().isEmpty())
            used << t.trimmed();
    if (used.isEmpty())
        return refused(Messages::NoSlotTicked);
    QString error;
    Sql::Transaction tx(db);
    bool exists = false;
    // The existence check is inside the transaction, so the week cannot be created twice between
    // check and insert.
    if (!tx.begun(&error) || !weekExists(db, instructorId, monday, &exists, &error))
        return failed(error);
    if (exists)
        return refused(Messages::WeekExists);
    // Every row gets the same car and hours key; returning before commit leaves the transaction
    // uncommitted.
    for (const QString &t : std::as_const(used)) {
        Row r;
        r.instructorId = instructorId;
        r.carId = carId;
        r.monday = monday;
        r.time = t;
        r.hoursId = hoursId;
        if (insertRow(db, r, &error) == 0)
            return failed(error);
    }
    if (!tx.commit(&error))
        return failed(error);
    return Result{true, {}, {}};
}

Result duplicate(const QSqlDatabase &db, qint64 instructorId, const QDate &monday)
{
    QString error;
    Sql::Transaction tx(db);
    bool exists = false;
    // The copy goes to the following week and is refused if that week already exists.
    const QDate next = monday.addDays(7);
    if (!tx.begun(&error) || !weekExists(db, instructorId, next, &exists, &error))
        return failed(error);
    if (exists)
        return refused(Messages::WeekExists);
    // Archived rows are copied too, and each copy becomes active with no key.
    auto source = rows(db, instructorId, monday, false, &error);
    if (!source)
        return failed(error);
    QList<Row> copies;
    for (Row r : std::as_const(*source)) {
        r.id = 0;
        r.monday = next;
        r.archived = false;
        copies << r;
    }
    // Copies are checked against bookings already in the next week; any clash refuses the whole
    // copy with all its messages.
    const auto found = clashes(db, copies, &error);
    if (!found)
        return failed(error);
    if (!found->isEmpty())
        return refused(QStringLiteral("График не продублирован. ") + clashRefusal(*found));
    for (const Row &r : std::as_const(copies))
        if (insertRow(db, r, &error) == 0)
            return failed(error);
    if (!tx.commit(&error))
        return failed(error);
    return Result{true, {}, {}};
}

Result setArchived(const QSqlDatabase &db, qint64 instructorId, const QDate &monday, bool archived)
{
    QString error;
    Sql::Transaction tx(db);
    // Updates every row of that instructor and Monday, whatever its car.
    if (!tx.begun(&error)
        || !Sql::exec(db,
            QStringLiteral("UPDATE grafik SET grafik_arhive = :a WHERE Instruktor_id = :i AND grafik_first_date = :d"),
            {{QStringLiteral("a"), archived ? 1 : 0}, {QStringLiteral("i"), instructorId},
                {QStringLiteral("d"), Sql::date(monday)}},
            &error)
        || !tx.commit(&error))
        return failed(error);
    return Result{true, {}, {}};
}

Result remove(const QSqlDatabase &db, qint64 instructorId, const QDate &monday)
{
    QString error;
    Sql::Transaction tx(db);
    // Deletes every row of the week in one statement; a week with no rows still succeeds.
    if (!tx.begun(&error)
        || !Sql::exec(db, QStringLiteral("DELETE FROM grafik WHERE Instruktor_id = :i AND grafik_first_date = :d"),
            {{QStringLiteral("i"), instructorId}, {QStringLiteral("d"), Sql::date(monday)}}, &error)
        || !tx.commit(&error))
        return failed(error);
    return Result{true, {}, {}};
}

Result save(const QSqlDatabase &db, const QList<Row> &list)
{
    QString error;
    Sql::Transaction tx(db);
    if (!tx.begun(&error))
        return failed(error);
    // Checked inside the transaction: another seat cannot book the slot in between.
    const auto found = clashes(db, list, &error);
    if (!found)
        return failed(error);
    if (!found->isEmpty())
        return refused(clashRefusal(*found));
    // Only the day columns are written; time, car and archive flag stay as stored.
    for (const Row &r : list) {
        Sql::Params p{{QStringLiteral("id"), r.id}};
        QStringList sets;
        for (int d = 0; d < Days; ++d) {
            p.insert(QStringLiteral("s%1").arg(d), r.students[d] ? QVariant(r.students[d]) : QVariant());
            sets << dayColumns().at(d) + QStringLiteral(" = :s%1").arg(d);
        }
        int changed = 0;
        if (!Sql::exec(db, QStringLiteral("UPDATE grafik SET %1 WHERE grafik_id = :id").arg(sets.join(u',')), p,
                &error, &changed))
            return failed(error);
        // A row that no longer exists changes nothing. The refusal returns before commit, so
        // updates made to earlier rows are not committed either.
        if (changed == 0)
            return refused(QStringLiteral("Строка графика «%1» удалена на другом рабочем месте. "
                                          "Изменения не сохранены; откройте неделю заново.")
                    .arg(r.time));
    }
    if (!tx.commit(&error))
        return failed(error);
    return Result{true, {}, {}};
}

std::optional<QHash<qint64, QString>> traineeNames(const QSqlDatabase &db, const QList<qint64> &ids, QString *error)
{
    QHash<qint64, QString> out;
    // Each distinct positive key is read once; a key with no student row is absent from the
    // result.
    for (qint64 id : QSet<qint64>(ids.begin(), ids.end())) {
        if (id <= 0)
            continue;
        if (!Sql::forEach(db,
                QStringLiteral("SELECT student_family, student_name, student_otchestvo FROM student"
                               " WHERE student_id = :id"),
                {{QStringLiteral("id"), id}},
                [&](const Sql::Query &q) {
                    out.insert(id, TextForms::headShortName(q.value(0).toString(), q.value(1).toString(),
                                       q.value(2).toString()));
                },
                error))
            return std::nullopt;
    }
    return out;
}

std::optional<QList<Clash>> clashes(const QSqlDatabase &db, const QList<Row> &list, QString *error)
{
    // own holds the stored keys of the rows checked, so their saved versions are not compared with
    // themselves; new rows have key 0 and add nothing.
    QSet<qint64> own;
    QSet<QDate> mondays;
    QSet<qint64> instructorIds;
    QList<qint64> students;
    for (const Row &r : list) {
        if (r.id)
            own.insert(r.id);
        mondays.insert(r.monday);
        instructorIds.insert(r.instructorId);
        students << QList<qint64>(r.students.begin(), r.students.end());
    }
    QList<Other> others;
    // One query per Monday among the rows, reading only active rows of every instructor.
    for (const QDate &monday : std::as_const(mondays)) {
        if (!Sql::forEach(db,
                QStringLiteral("SELECT %1, i.Instruktor_family, i.Instruktor_name, i.Instruktor_otchestvo,"
                               " c.car_model, c.car_number FROM grafik g"
                               " LEFT JOIN Instruktor i ON i.Instruktor_id = g.Instruktor_id"
                               " LEFT JOIN car c ON c.car_id = g.car_id"
                               " WHERE g.grafik_first_date = :d AND COALESCE(g.grafik_arhive, 0) = 0")
                    .arg(rowColumns(QStringLiteral("g"))),
                {{QStringLiteral("d"), Sql::date(monday)}},
                [&](const Sql::Query &q) {
                    // Positions 14 to 16 are the instructor's name parts and 17 to 18 the car
                    // model and number, following the 14 row columns.
                    Other o{readRow(q),
                        TextForms::headShortName(q.value(14).toString(), q.value(15).toString(), q.value(16).toString()),
                        {}};
                    // A car is named only when the model or number is non-empty.
                    if (!q.value(17).toString().trimmed().isEmpty() || !q.value(18).toString().trimmed().isEmpty())
                        o.car = QStringLiteral("%1 (%2)").arg(q.value(17).toString().trimmed(),
                            q.value(18).toString().trimmed());
                    if (!own.contains(o.row.id))
                        others << o;
                },
                error))
            return std::nullopt;
    }
    // The rows checked stand for their stored versions; their names come from
    // the register as well.
    QHash<qint64, Instructor> ownInstructors;
    for (qint64 id : std::as_const(instructorIds)) {
        auto i = instructor(db, id, error);
        if (!i)
            return std::nullopt;
        ownInstructors.insert(id, *i);
    }
    QHash<qint64, QString> cars;
    for (const Row &r : list)
        if (r.carId && !cars.contains(r.carId)) {
            const auto row = Sql::row(db, QStringLiteral("SELECT car_model, car_number FROM car WHERE car_id = :id"),
                {{QStringLiteral("id"), r.carId}}, error);
            if (!row)
                return std::nullopt;
            cars.insert(r.carId, row->isEmpty() ? QString()
                                                : QStringLiteral("%1 (%2)").arg(Sql::text(*row, QStringLiteral("car_model")),
                                                      Sql::text(*row, QStringLiteral("car_number"))));
        }
    // The rows checked are appended last, with names read from the register, so they are also
    // compared with each other.
    for (int i = 0; i < list.size(); ++i)
        others << Other{list.at(i), ownInstructors.value(list.at(i).instructorId).shortName(),
            cars.value(list.at(i).carId)};
    for (const Other &o : std::as_const(others))
        students << QList<qint64>(o.row.students.begin(), o.row.students.end());
    // One name lookup covers trainees from both the checked rows and the stored ones.
    const auto names = traineeNames(db, students, error);
    if (!names)
        return std::nullopt;

    QList<Clash> out;
    for (int i = 0; i < list.size(); ++i) {
        const Row &mine = list.at(i);
        for (int d = 0; d < Days; ++d) {
            const qint64 s = mine.students[d];
            // Empty cells never clash.
            if (s == 0)
                continue;
            QStringList texts;
            for (int k = 0; k < others.size(); ++k) {
                // The entry at others.size() - list.size() + i is this row itself and is skipped.
                // Example: 5 stored rows and 2 checked rows put row i = 1 at index 6.
                const Other &o = others.at(k);
                // The row itself is the last list.size() entries.
                if (k == others.size() - list.size() + i)
                    continue;
                // Only the same Monday, a booked cell on the same day and overlapping times can
                // clash.
                if (o.row.monday != mine.monday || o.row.students[d] == 0 || !sameTime(o.row.time, mine.time))
                    continue;
                const QString when = dayName(d) + QStringLiteral(", ") + o.row.time;
                // A trainee with no name found appears as "№" followed by the key.
                const QString name = names->value(s, QStringLiteral("№ %1").arg(s));
                QString text;
                // One message per pair, chosen in this order: same instructor, then same trainee,
                // then the same non-zero car. A pair that matches none adds nothing.
                if (o.row.instructorId == mine.instructorId)
                    text = QStringLiteral("Автоинструктор %1 уже занят в это время с обучающимся %2: %3.")
                               .arg(o.instructor, names->value(o.row.students[d]), when);
                else if (o.row.students[d] == s)
                    text = QStringLiteral("Обучающийся %1 уже записан на вождение к автоинструктору %2: %3.")
                               .arg(name, o.instructor, when);
                else if (mine.carId != 0 && o.row.carId == mine.carId)
                    text = QStringLiteral("ТС %1 уже занято у автоинструктора %2: %3.").arg(o.car, o.instructor, when);
                // Identical messages for one cell are kept once.
                if (!text.isEmpty() && !texts.contains(text))
                    texts << text;
            }
            for (const QString &t : std::as_const(texts))
                out << Clash{i, d, t};
        }
    }
    return out;
}

QString clashRefusal(const QList<Clash> &list)
{
    QStringList lines;
    for (const Clash &c : list)
        if (!lines.contains(c.text))
            lines << c.text;
    // Messages repeated across cells appear once, under one heading line.
    return QStringLiteral("Запись на вождение невозможна:\n") + lines.join(u'\n');
}

QString TraineeHours::text() const
{
    // Whole minutes are dropped when zero: 90 gives "1 ч. 30 мин." and 120 gives "2 ч.".
    auto hm = [](int minutes) {
        QString t = QStringLiteral("%1 ч.").arg(minutes / 60);
        if (minutes % 60)
            t += QStringLiteral(" %1 мин.").arg(minutes % 60);
        return t;
    };
    QString t = QStringLiteral("%1: записано на вождение %2").arg(name, hm(bookedMinutes));
    // A plan of zero or less is reported as not set instead of as a comparison.
    if (planHours <= 0)
        return t + QStringLiteral("; часы вождения в учебном плане категории не заданы");
    t += QStringLiteral(" из %1 ч. по учебному плану").arg(planHours);
    // Example: 1500 booked minutes against 24 plan hours is 60 minutes over and adds "1 ч.".
    if (bookedMinutes > planHours * 60)
        t += QStringLiteral(" (сверх плана на %1)").arg(hm(bookedMinutes - planHours * 60));
    return t;
}

std::optional<TraineeHours> traineeHours(const QSqlDatabase &db, qint64 studentId, QString *error)
{
    const auto st = Sql::row(db,
        QStringLiteral("SELECT s.student_family, s.student_name, s.student_otchestvo, s.student_med_akpp,"
                       " g.category_tc_id FROM student s LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
                       " WHERE s.student_id = :id"),
        {{QStringLiteral("id"), studentId}}, error);
    if (!st)
        return std::nullopt;
    TraineeHours h;
    h.name = TextForms::headShortName(Sql::text(*st, QStringLiteral("student_family")),
        Sql::text(*st, QStringLiteral("student_name")), Sql::text(*st, QStringLiteral("student_otchestvo")));
    // A true value here selects the automatic-gearbox subject's hours below.
    const bool automatic = st->value(QStringLiteral("student_med_akpp")).toBool();
    // A category teaches driving with a manual and an automatic gearbox as two
    // subjects; the trainee takes one of them.
    int manual = -1, autoHours = -1, any = 0;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT t.teach_obj_name, e.edu_plan_practice FROM edu_plan e"
                           " JOIN teach_obj t ON t.teach_obj_id = e.teach_obj_id"
                           " WHERE e.category_tc_id = :c AND t.teach_obj_name ")
                + SqlDialect::caseInsensitiveLike(db) + QStringLiteral(" :p"),
            {{QStringLiteral("c"), st->value(QStringLiteral("category_tc_id"))},
                {QStringLiteral("p"), QStringLiteral("Вождение%")}},
            [&](const Sql::Query &q) {
                const QString name = q.value(0).toString();
                const int hours = q.value(1).toInt();
                // A subject name containing the automatic-gearbox stem sets autoHours, one
                // containing the manual stem sets manual, and every matching subject still raises
                // any.
                if (name.contains(QStringLiteral("автоматическ")))
                    autoHours = hours;
                else if (name.contains(QStringLiteral("механическ")))
                    manual = hours;
                any = qMax(any, hours);
            },
            error))
        return std::nullopt;
    // Choice order: automatic hours for an automatic trainee when found, else manual hours, else
    // the largest hours of any matching subject (0 when none matched). Example: an automatic
    // trainee whose category has only a 56-hour manual subject gets 56.
    h.planHours = automatic && autoHours >= 0 ? autoHours : manual >= 0 ? manual : any;
    QStringList where;
    // Finds active rows of any instructor and week where the trainee is in any day column.
    for (const QString &c : dayColumns())
        where << c + QStringLiteral(" = :s");
    if (!Sql::forEach(db,
            QStringLiteral("SELECT grafik_time, grafik_pon, grafik_vto, grafik_sre, grafik_che, grafik_fri, grafik_sub,"
                           " grafik_vos FROM grafik WHERE COALESCE(grafik_arhive, 0) = 0 AND (%1)")
                .arg(where.join(QStringLiteral(" OR "))),
            {{QStringLiteral("s"), studentId}},
            [&](const Sql::Query &q) {
                // Slots that cannot be read or have no length add nothing.
                const auto slot = DrivingSlots::parse(q.value(0).toString());
                if (!slot || slot->minutes() <= 0)
                    return;
                // Each day holding the trainee adds the slot's length. Example: a 90-minute slot
                // booked on Monday and Wednesday adds 180 minutes.
                for (int d = 0; d < Days; ++d)
                    if (q.value(1 + d).toLongLong() == studentId)
                        h.bookedMinutes += slot->minutes();
            },
            error))
        return std::nullopt;
    return h;
}

} // namespace DrivingSchedule
