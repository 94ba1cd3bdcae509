/*
 * Builds the group registration application for the police from a group, the school record, and
 * the chosen teachers and instructors. application loads each of these and stops when any load
 * fails or a chosen person's row has gone. It then fills the header markers and fills or deletes
 * one template row per slot, teachers first, then instructors. The anonymous helpers each format
 * one row or one value. people feeds the choice lists, and offeredSubjects gives the subjects of
 * the plan for the group's category.
 */
#include "police/registration/GroupRegistration.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "group_documents/orders/OrderGroup.h"
#include "staff/StaffMember.h"
#include "training/plan/SubjectChoice.h"
#include "training/plan/TrainingPlan.h"

#include <cmath>

namespace GroupRegistration {

namespace {

std::optional<QList<Person>> people(const QSqlDatabase &db, Staff::Kind kind, QString *error)
{
    // The column names come from Staff for the given kind, so one query text serves both teachers
    // and instructors.
    auto col = [kind](const char *field) { return Staff::column(kind, QLatin1String(field)); };
    QList<Person> out;
    // Rows are ordered by key, and any failure of the query gives nullopt instead of a partial
    // list.
    if (!Sql::forEach(
            db,
            QStringLiteral("SELECT %1 AS id, %2 AS family, %3 AS name, %4 AS otchestvo FROM %5 ORDER BY %1")
                .arg(
                    Staff::keyColumn(kind), col("family"), col("name"), col("otchestvo"), Staff::table(kind)),
            {},
            [&](const Sql::Query &q) {
                out.append({ q.value(QStringLiteral("id")).toLongLong(),
                    TextForms::fullName(q.text(QStringLiteral("family")), q.text(QStringLiteral("name")),
                        q.text(QStringLiteral("otchestvo"))) });
            },
            error))
        return std::nullopt;
    return out;
}

// The person behind a chosen key; a key whose row has gone (deleted at
// another workstation) is refused rather than printed as an empty row.
std::optional<Staff::Member> member(const QSqlDatabase &db, Staff::Kind kind, qint64 id, QString *error)
{
    // A failure of Staff::load passes through as nullopt. A row that loads but has an empty full
    // name is taken as deleted.
    auto m = Staff::load(db, kind, id, error);
    if (m && m->fullName().isEmpty()) {
        if (error)
            *error = kind == Staff::Kind::Teacher
                ? QStringLiteral("Преподаватель не найден: возможно, его удалили на другом рабочем месте.")
                : QStringLiteral("Автоинструктор не найден: возможно, его удалили на другом рабочем месте.");
        return std::nullopt;
    }
    return m;
}

struct TrainingMarkers
{
    QString date, org, programme;
};

// "date, organisation (programme)" when the person took further training,
// otherwise "-" alone: the comma and the brackets go with their markers.
// The organisation brings the blank before the brackets.
void fillTraining(DocumentFill &doc, const Staff::Member &m, const TrainingMarkers &k)
{
    // An empty date, as when there is no training, prints "-".
    const QString date = m.training ? TextForms::shortDate(m.trainDate) : QString();
    doc.fill(k.date, date.isEmpty() ? QStringLiteral("-") : date);
    // Traced cases: with no training, ", " and the organisation marker go, so the text reads "-".
    // With training but no organisation, the comma goes but a blank stays when a programme
    // follows, giving "date (programme)". With an organisation, the template's comma stays, giving
    // "date, Org (programme)".
    if (!m.training)
        doc.fill(QStringLiteral(", ") + k.org, QString());
    else if (m.trainOrg.isEmpty())
        doc.fill(QStringLiteral(", ") + k.org, m.trainNumber.isEmpty() ? QString() : QStringLiteral(" "));
    else
        doc.fill(k.org, m.trainOrg + QLatin1Char(' '));
    // The brackets are removed together with the marker when there is no programme number to put
    // inside them.
    if (!m.training || m.trainNumber.isEmpty())
        doc.fill(QLatin1Char('(') + k.programme + QLatin1Char(')'), QString());
    else
        doc.fill(k.programme, m.trainNumber);
}

void fillBirth(DocumentFill &doc, const QString &marker, const QDate &birth)
{
    // An invalid birth date also removes the comma before the marker, so the name stands alone.
    if (birth.isValid())
        doc.fill(marker, TextForms::shortDate(birth));
    else
        doc.fill(QStringLiteral(", ") + marker, QString());
}

// "B; C; " as stored reads "B; C" on paper.
QString categoriesText(const QString &stored)
{
    QStringList codes;
    // Example: "B; ; C; " splits into "B", " ", " C", " ". The blank pieces are dropped and the
    // rest trimmed, giving "B; C". A list with no codes at all prints "-".
    for (const QString &c : stored.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            codes << c.trimmed();
    return codes.isEmpty() ? QStringLiteral("-") : codes.join(QStringLiteral("; "));
}

QString licenceText(const Staff::Member &m)
{
    // Without a licence date the text is "-", even when a licence number is stored. Otherwise it
    // is the number, a comma and the short date, or the date alone when there is no number.
    if (!m.tcDate.isValid())
        return QStringLiteral("-");
    const QString date = TextForms::shortDate(m.tcDate);
    return m.vodUd.isEmpty() ? date : m.vodUd + QStringLiteral(", ") + date;
}

// "Форма «Название»". A name that itself ends in a quoted word
// ("Автошкола «Вираж»") closes both quotes with its own one, as Russian
// typesetting does with nested quotes of one kind.
QString organisation(const SchoolRecord &school)
{
    const QString name = school.text("school_name");
    // Legal form, a blank and the opening guillemet come before the name. 0x00BB is the closing
    // guillemet.
    return school.text("school_legal_form") + QStringLiteral(" «") + name
        + (name.endsWith(QChar(0x00BB)) ? QString() : QStringLiteral("»"));
}

void teacherRow(DocumentFill &doc, const Staff::Member &m, int slot, const Choice &c)
{
    doc.fill(QStringLiteral("#обр_препод#"), m.education).fill(QStringLiteral("#спец_препод#"), m.eduQualif);
    fillTraining(doc, m,
        { QStringLiteral("#квал_пр_дата#"), QStringLiteral("#квал_пр_оу#"),
            QStringLiteral("#квал_пр_квал#") });
    // The first-aid row names its subject in the template.
    if (slot < 2)
        doc.fill(QStringLiteral("#предмет#"), slot == 0 ? c.subjects1 : c.subjects2);
    doc.fill(QStringLiteral("#ФИО_препод#"), m.fullName());
    fillBirth(doc, QStringLiteral("#преп_др#"), m.birthDate);
}

void instructorRow(DocumentFill &doc, const Staff::Member &m, const QDate &today)
{
    doc.fill(QStringLiteral("#ФИО_мастер#"), m.fullName());
    fillBirth(doc, QStringLiteral("#мастер_др#"), m.birthDate);
    // Experience is counted from the licence date, not from a hiring date.
    doc.fill(QStringLiteral("#обр_мастер#"), m.education)
        .fill(QStringLiteral("#стаж#"), experience(m.tcDate, today))
        .fill(QStringLiteral("#категории#"), categoriesText(m.categories))
        .fill(QStringLiteral("#номер_ву#"), licenceText(m));
    fillTraining(doc, m,
        { QStringLiteral("#квал_мас_дата#"), QStringLiteral("#квал_мас_оу#"),
            QStringLiteral("#квал_мас_квал#") });
}

} // namespace

std::optional<QList<Person>> teachers(const QSqlDatabase &db, QString *error)
{
    return people(db, Staff::Kind::Teacher, error);
}

std::optional<QList<Person>> instructors(const QSqlDatabase &db, QString *error)
{
    return people(db, Staff::Kind::Instructor, error);
}

std::optional<QStringList> offeredSubjects(const QSqlDatabase &db, int groupId, QString *error)
{
    // A failed load of the group or of the plan yields nullopt. The subject names go to
    // SubjectChoice in plan order.
    const auto g = OrderGroup::load(db, groupId, error);
    if (!g)
        return std::nullopt;
    const auto plan = TrainingPlan::load(db, g->categoryId, error);
    if (!plan)
        return std::nullopt;
    QStringList names;
    for (const TrainingPlan::Row &r : *plan)
        names << r.subject;
    return SubjectChoice::offeredForRegistration(names);
}

QString experience(const QDate &since, const QDate &today)
{
    // Example: from 2010-03-01 to 2020-02-28 is 3651 days; 3651 / 365.25 = 9.996, which floors to
    // 9. One more anniversary gives 3653 days, which is 10 years. A result of zero or less, such
    // as a date in the future, prints "-".
    if (!since.isValid() || !today.isValid())
        return QStringLiteral("-");
    const auto years = qint64(std::floor(double(since.daysTo(today)) / 365.25));
    return years > 0 ? QString::number(years) : QStringLiteral("-");
}

std::optional<DocumentFill> application(
    const QSqlDatabase &db, const Choice &choice, const QDate &today, QString *error)
{
    const auto g = OrderGroup::load(db, choice.groupId, error);
    SchoolRecord school;
    // Thanks to short-circuit evaluation, the school is loaded only after the group has loaded.
    if (!g || !school.load(db, error))
        return std::nullopt;
    std::array<std::optional<Staff::Member>, TeacherSlots> chosenTeachers;
    // A key of 0 or less is an empty slot. A positive key whose person cannot be loaded stops the
    // whole document with member's error.
    for (int i = 0; i < TeacherSlots; ++i)
        if (choice.teachers[size_t(i)] > 0
            && !(chosenTeachers[size_t(i)]
                = member(db, Staff::Kind::Teacher, choice.teachers[size_t(i)], error)))
            return std::nullopt;
    std::array<std::optional<Staff::Member>, InstructorSlots> chosenInstructors;
    for (int i = 0; i < InstructorSlots; ++i)
        if (choice.instructors[size_t(i)] > 0
            && !(chosenInstructors[size_t(i)]
                = member(db, Staff::Kind::Instructor, choice.instructors[size_t(i)], error)))
            return std::nullopt;

    // The licence issue date feeds the day, month and year licence markers.
    const QDate issued = school.date("license_date_giving");
    // A group with one class a day has no second class: its day ends with the first.
    const QTime last = g->secondEnd.isValid() ? g->secondEnd : g->firstEnd;
    DocumentFill doc(Template);
    // Several values carry their own leading blank or ": ", so an empty school field leaves only
    // that separator on paper.
    doc.fill(QStringLiteral("#gruppa#"), g->number)
        .fill(QStringLiteral("#gruppa_vid#"), QLatin1Char(' ') + g->vid)
        .fill(QStringLiteral("#date1#"), Monthstr(QStringLiteral("day"), g->start))
        .fill(QStringLiteral("#month1#"), Monthstr(QStringLiteral("month"), g->start))
        .fill(QStringLiteral("#year1#"), Monthstr(QStringLiteral("year"), g->start))
        .fill(QStringLiteral("#date2#"), Monthstr(QStringLiteral("day"), g->end))
        .fill(QStringLiteral("#month2#"), Monthstr(QStringLiteral("month"), g->end))
        .fill(QStringLiteral("#year2#"), Monthstr(QStringLiteral("year"), g->end))
        .fill(QStringLiteral("#дни#"), QLatin1Char(' ') + g->dayList())
        .fill(QStringLiteral("#time1#"), TextForms::lessonTime(g->firstStart))
        .fill(QStringLiteral("#time4#"), QLatin1Char(' ') + TextForms::lessonTime(last))
        .fill(QStringLiteral("#category#"), QLatin1Char(' ') + g->categoryName)
        .fill(QStringLiteral("#lic_number#"), QLatin1Char(' ') + school.text("license_number"))
        .fill(QStringLiteral("#date_lic#"), Monthstr(QStringLiteral("day"), issued))
        .fill(QStringLiteral("#month_lic#"), Monthstr(QStringLiteral("month"), issued) + QLatin1Char(' '))
        .fill(QStringLiteral("#year_lic#"), Monthstr(QStringLiteral("year"), issued) + QLatin1Char(' '))
        .fill(QStringLiteral("#кем_лицензия#"), QLatin1Char(' ') + school.text("license_agency"))
        .fill(QStringLiteral("#срок_лицензии#"), QLatin1Char(' ') + school.text("license_life"))
        .fill(QStringLiteral("#назв_организации#"), organisation(school))
        .fill(QStringLiteral("#address#"), QLatin1Char(' ') + school.text("school_legal_address"))
        .fill(QStringLiteral("#tel#"), QStringLiteral(": ") + school.text("school_phone_1"))
        .fill(QStringLiteral("#www#"), QLatin1Char(' ') + school.text("school_www"));

    // Rows are taken in document order: each step finds the first row not
    // yet filled or deleted.
    for (int i = 0; i < TeacherSlots; ++i) {
        // The slot index goes to teacherRow so it picks the matching subject list. An empty slot
        // deletes the next teacher row, which keeps the later slots aligned with their rows.
        if (chosenTeachers[size_t(i)])
            teacherRow(doc, *chosenTeachers[size_t(i)], i, choice);
        else
            doc.deleteRow(QStringLiteral("#ФИО_препод#"));
    }
    // Instructor rows have no slot-specific content, so walking the values in slot order is
    // enough.
    for (const auto &m : chosenInstructors) {
        if (m)
            instructorRow(doc, *m, today);
        else
            doc.deleteRow(QStringLiteral("#ФИО_мастер#"));
    }
    return doc;
}

} // namespace GroupRegistration
