/*
 * Builds the orders and acts for a group or for the school. Each public function reads what it
 * needs, fills a named template through DocumentFill and returns it, or returns nothing when a
 * read fails. The group-based orders go through sources, which loads the OrderGroup by key, then
 * optionally the group's current trainees, then the school record, and stops at the first failure.
 * traineeTable turns those trainees into the numbered list shared by the admission and graduation
 * orders. signature fills the head's block for graduation, expulsion and the write-off act. The
 * key-based expulsion finds the students and then hands over to the text-based one.
 */
#include "group_documents/orders/GroupOrders.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "group_documents/orders/OrderGroup.h"
#include "training/CalendarSchedule.h"

#include <algorithm>

namespace GroupOrders {

namespace {

const QString Blank = QStringLiteral(" ");

// The three date parts the orders fill, each taken from Monthstr with the matching part name.
QString day(const QDate &d) { return Monthstr(QStringLiteral("day"), d); }
QString month(const QDate &d) { return Monthstr(QStringLiteral("month"), d); }
QString year(const QDate &d) { return Monthstr(QStringLiteral("year"), d); }

// The signature block of the head, as every order closes.
void signature(DocumentFill &doc, const SchoolRecord &school)
{
    // examAdmission and calendarSchedule fill these same three placeholders inline, so a change to
    // this block has to be made in all three places.
    doc.fill(QStringLiteral("#должность#"), TextForms::positionText(school.text("school_ruk_dolj")))
        .fill(QStringLiteral("#назв_школы#"), school.text("school_short_name"))
        .fill(QStringLiteral("#ФИО_рук#"), school.headShortName());
}

// Rows are numbered from 1 in the order given; currentOfGroup already sorts them by surname, name,
// patronymic and key.
DocumentFill::Table traineeTable(const QList<ListedTrainee> &trainees, bool withCertificates)
{
    DocumentFill::Table t;
    t.header = { QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя и отчество обучающихся"),
        QStringLiteral("Число, месяц и год рождения"), QStringLiteral("Место жительства (регистрации), телефон") };
    // Without certificates the factors are {0.25, 1.3, 0.65, 1.7}. With certificates the number
    // column widens to 0.35 and 0.9 is appended, giving five factors for five headers.
    t.widthFactors = { withCertificates ? 0.35 : 0.25, 1.3, 0.65, 1.7 };
    if (withCertificates) {
        t.header << QStringLiteral("Серия и номер Свидетельства");
        t.widthFactors << 0.9;
    }
    t.alignments = { Qt::AlignCenter, Qt::AlignLeft, Qt::AlignCenter, Qt::AlignLeft, Qt::AlignLeft };
    int n = 0;
    for (const ListedTrainee &tr : trainees) {
        // An invalid birthday gives empty text in this cell.
        QStringList row { QString::number(++n), tr.fullName, tr.birthday.toString(QStringLiteral("dd.MM.yyyy")),
            tr.addressWithPhone };
        if (withCertificates)
            row << tr.certificate();
        t.rows << row;
    }
    return t;
}

// Group, its current trainees and the school, read together for an order.
struct Sources
{
    OrderGroup group;
    QList<ListedTrainee> trainees;
    SchoolRecord school;
};

// With withTrainees false the trainee list stays empty, for orders that print no list. The group
// is read first, so a deleted group is reported before any trouble with the school. After a
// failure the later reads are skipped and error keeps what the failing loader left.
std::optional<Sources> sources(const QSqlDatabase &db, int groupId, bool withTrainees, QString *error)
{
    Sources s;
    std::optional<OrderGroup> g = OrderGroup::load(db, groupId, error);
    if (!g)
        return std::nullopt;
    s.group = *g;
    if (withTrainees) {
        auto t = ListedTrainee::currentOfGroup(db, groupId, error);
        if (!t)
            return std::nullopt;
        s.trainees = *t;
    }
    if (!s.school.load(db, error))
        return std::nullopt;
    return s;
}

} // namespace

// An invalid date yields an empty string with no leading blank, so the placeholder disappears
// entirely instead of leaving a stray space.
QString milestoneText(const QDate &date)
{
    return date.isValid() ? Blank + TextForms::longDate(date) : QString();
}

// Each member is trimmed and blank entries are dropped before joining. For example, {" A ", "",
// "B"} gives "A, B.", while {"", " "} gives an empty string with no lone period.
QString membersText(const QStringList &members)
{
    QStringList named;
    for (const QString &m : members)
        if (!m.trimmed().isEmpty())
            named << m.trimmed();
    return named.isEmpty() ? QString() : named.join(QStringLiteral(", ")) + QLatin1Char('.');
}

// Lists the group's current trainees with their certificate column. The head's block is filled
// inline rather than through signature, and the school's settlement name is added to it.
std::optional<DocumentFill> examAdmission(const QSqlDatabase &db, int groupId, const QDate &today, QString *error)
{
    const std::optional<Sources> s = sources(db, groupId, true, error);
    if (!s)
        return std::nullopt;
    const OrderGroup &g = s->group;
    DocumentFill doc(ExamAdmissionTemplate);
    doc.fill(QStringLiteral("#Gruppa_number#"), Blank + g.number);
    doc.table(traineeTable(s->trainees, true));
    doc.fill(QStringLiteral("#date#"), day(today))
        .fill(QStringLiteral("#month#"), month(today))
        .fill(QStringLiteral("#year#"), year(today), 4);
    // A group with one pair a day ends its day with the first pair.
    const QTime lastEnd = g.secondEnd.isValid() ? g.secondEnd : g.firstEnd;
    // Here the month names of the start and end dates get a leading blank, while the day and year
    // parts do not.
    doc.fill(QStringLiteral("#gruppa_vid#"), Blank + g.vid)
        .fill(QStringLiteral("#date1#"), day(g.start))
        .fill(QStringLiteral("#month1#"), Blank + month(g.start))
        .fill(QStringLiteral("#year1#"), year(g.start))
        .fill(QStringLiteral("#date2#"), day(g.end))
        .fill(QStringLiteral("#month2#"), Blank + month(g.end))
        .fill(QStringLiteral("#year2#"), year(g.end))
        .fill(QStringLiteral("#дни#"), Blank + g.dayList())
        .fill(QStringLiteral("#time1#"), TextForms::lessonTime(g.firstStart))
        .fill(QStringLiteral("#time4#"), Blank + TextForms::lessonTime(lastEnd))
        .fill(QStringLiteral("#должность#"), TextForms::positionText(s->school.text("school_ruk_dolj")))
        .fill(QStringLiteral("#nas_punkt#"), s->school.text("school_nas_punkt") + Blank)
        .fill(QStringLiteral("#назв_школы#"), s->school.text("school_short_name"))
        .fill(QStringLiteral("#ФИО_рук#"), s->school.headShortName())
        .fill(QStringLiteral("#category#"), Blank + g.categoryName);
    return doc;
}

// Prints the same trainee list as examAdmission but without certificates. It fills g.type where
// examAdmission fills g.vid, and closes with signature before the category.
std::optional<DocumentFill> graduation(const QSqlDatabase &db, int groupId, const QDate &today, QString *error)
{
    const std::optional<Sources> s = sources(db, groupId, true, error);
    if (!s)
        return std::nullopt;
    const OrderGroup &g = s->group;
    DocumentFill doc(GraduationTemplate);
    doc.fill(QStringLiteral("#Gruppa_number#"), g.number, 2);
    doc.table(traineeTable(s->trainees, false));
    doc.fill(QStringLiteral("#date#"), day(today))
        .fill(QStringLiteral("#month#"), month(today))
        .fill(QStringLiteral("#year#"), year(today), 3)
        .fill(QStringLiteral("#группа_вид#"), Blank + g.type)
        .fill(QStringLiteral("#date1#"), day(g.start))
        .fill(QStringLiteral("#month1#"), month(g.start))
        .fill(QStringLiteral("#year1#"), year(g.start))
        .fill(QStringLiteral("#date2#"), day(g.end))
        .fill(QStringLiteral("#month2#"), month(g.end))
        .fill(QStringLiteral("#year2#"), year(g.end));
    signature(doc, s->school);
    doc.fill(QStringLiteral("#category#"), g.categoryName);
    return doc;
}

// Reads only the group and the school. The trainees arrive as ready text from the caller and, like
// the reason, are trimmed before filling.
std::optional<DocumentFill> expulsion(const QSqlDatabase &db, const QString &trainees, int groupId,
    const QString &reason, const QDate &today, QString *error)
{
    const std::optional<Sources> s = sources(db, groupId, false, error);
    if (!s)
        return std::nullopt;
    const OrderGroup &g = s->group;
    DocumentFill doc(ExpulsionTemplate);
    doc.fill(QStringLiteral("#Gruppa_number#"), g.number, 2)
        .fill(QStringLiteral("#причина#"), reason.trimmed())
        .fill(QStringLiteral("#student#"), trainees.trimmed(), 2)
        .fill(QStringLiteral("#date#"), day(today))
        .fill(QStringLiteral("#month#"), month(today))
        .fill(QStringLiteral("#year#"), year(today), 3)
        .fill(QStringLiteral("#группа_вид#"), Blank + g.type);
    signature(doc, s->school);
    doc.fill(QStringLiteral("#category#"), g.categoryName);
    return doc;
}

// Each id is read on its own query. The first student's group becomes the order's group, and a
// later student from any other group stops the build. A repeated id is read again and its name
// appears twice.
std::optional<DocumentFill> expulsion(const QSqlDatabase &db, const QList<int> &studentIds,
    const QString &reason, const QDate &today, QString *error)
{
    struct Named
    {
        QString family, name, otchestvo;
        int id;
    };
    QList<Named> people;
    int groupId = 0;
    for (int id : studentIds) {
        const auto r = Sql::row(db,
            QStringLiteral("SELECT gruppa_id, student_family, student_name, student_otchestvo FROM student"
                           " WHERE student_id = :id"),
            { { QStringLiteral("id"), id } }, error);
        // A failed read passes straight through. An empty record means the student's row no longer
        // exists.
        if (!r)
            return std::nullopt;
        if (r->isEmpty()) {
            if (error)
                *error = QStringLiteral("Обучающийся не найден: возможно, его удалили на другом рабочем месте.");
            return std::nullopt;
        }
        const int g = r->value(QStringLiteral("gruppa_id")).toInt();
        if (groupId && g != groupId) {
            if (error)
                *error = QStringLiteral("Обучающиеся из разных групп: приказ составляется на одну группу.");
            return std::nullopt;
        }
        groupId = g;
        people << Named { Sql::text(*r, QStringLiteral("student_family")), Sql::text(*r, QStringLiteral("student_name")),
            Sql::text(*r, QStringLiteral("student_otchestvo")), id };
    }
    // An empty id list never enters the loop and ends here, before any group or school is read.
    if (people.isEmpty()) {
        if (error)
            *error = QStringLiteral("Не выбран ни один обучающийся.");
        return std::nullopt;
    }
    // QString's operator< compares code units, not locale collation. The key comes last, so
    // namesakes keep a fixed order: two identical full names with ids 7 and 3 list 3 first.
    std::sort(people.begin(), people.end(), [](const Named &a, const Named &b) {
        return std::tie(a.family, a.name, a.otchestvo, a.id) < std::tie(b.family, b.name, b.otchestvo, b.id);
    });
    QStringList names;
    for (const Named &p : people)
        names << TextForms::fullName(p.family, p.name, p.otchestvo);
    // The sorted names are joined with ", " and passed, with the group found above, to the text
    // overload, which then reads the group and the school itself.
    return expulsion(db, names.join(QStringLiteral(", ")), groupId, reason, today, error);
}

// Needs only the school record. Here the month and year of today get a leading blank, unlike in
// the group orders.
std::optional<DocumentFill> writeOffAct(const QSqlDatabase &db, const QDate &today, QString *error)
{
    SchoolRecord school;
    if (!school.load(db, error))
        return std::nullopt;
    DocumentFill doc(WriteOffTemplate);
    signature(doc, school);
    doc.fill(QStringLiteral("#date#"), day(today))
        .fill(QStringLiteral("#month#"), Blank + month(today))
        .fill(QStringLiteral("#year#"), Blank + year(today));
    return doc;
}

// Takes no group or date; only the school's short name, the head's post and the head's short name
// are filled.
std::optional<DocumentFill> attestationOrder(const QSqlDatabase &db, QString *error)
{
    SchoolRecord school;
    if (!school.load(db, error))
        return std::nullopt;
    DocumentFill doc(AttestationTemplate);
    doc.fill(QStringLiteral("#сокр_наименование#"), school.text("school_short_name"))
        .fill(QStringLiteral("#должность#"), TextForms::positionText(school.text("school_ruk_dolj")))
        .fill(QStringLiteral("#ФИО_рук#"), school.headShortName());
    return doc;
}

QString calendarTemplate(int categoryId)
{
    // CalendarSchedule::withoutCityDriving alone picks between the two calendar templates for the
    // category id.
    return CalendarSchedule::withoutCityDriving(categoryId) ? CalendarTemplateNoCity : CalendarTemplate;
}

std::optional<DocumentFill> calendarSchedule(
    const QSqlDatabase &db, int groupId, const CalendarChoice &choice, QString *error)
{
    // Reads the group and the school but no trainees, since the schedule lists none.
    const std::optional<Sources> s = sources(db, groupId, false, error);
    if (!s)
        return std::nullopt;
    const OrderGroup &g = s->group;
    DocumentFill doc(calendarTemplate(g.categoryId));
    doc.fill(QStringLiteral("#gruppa#"), g.number)
        .fill(QStringLiteral("#date1#"), day(g.start))
        .fill(QStringLiteral("#month1#"), month(g.start))
        .fill(QStringLiteral("#year1#"), year(g.start))
        .fill(QStringLiteral("#date2#"), day(g.end))
        .fill(QStringLiteral("#month2#"), month(g.end))
        .fill(QStringLiteral("#year2#"), year(g.end));
    const char *milestones[] = { "#дата_навык#", "#дата_город#", "#дата_квал_эк#", "#дата_1_этап#", "#дата_2_этап#" };
    // The five placeholders are paired by index with choice.dates, so the dialog's date order must
    // match this array. An invalid date leaves its placeholder empty through milestoneText.
    for (int i = 0; i < 5; ++i)
        doc.fill(QString::fromUtf8(milestones[i]), milestoneText(choice.dates[i]));
    // The chairman is trimmed and the members go through membersText. All four class times are
    // filled; for a group without a second pair, the text of its invalid times depends on
    // TextForms::lessonTime.
    doc.fill(QStringLiteral("#председатель#"), choice.chairman.trimmed())
        .fill(QStringLiteral("#члены#"), membersText(choice.members))
        .fill(QStringLiteral("#дни#"), g.dayList())
        .fill(QStringLiteral("#time1#"), TextForms::lessonTime(g.firstStart))
        .fill(QStringLiteral("#time2#"), TextForms::lessonTime(g.firstEnd))
        .fill(QStringLiteral("#time3#"), TextForms::lessonTime(g.secondStart))
        .fill(QStringLiteral("#time4#"), TextForms::lessonTime(g.secondEnd))
        .fill(QStringLiteral("#категория#"), g.categoryName, 2);
    doc.fill(QStringLiteral("#должность#"), TextForms::positionText(s->school.text("school_ruk_dolj")))
        .fill(QStringLiteral("#назв_школы#"), s->school.text("school_short_name"))
        .fill(QStringLiteral("#ФИО_рук#"), s->school.headShortName());
    return doc;
}

} // namespace GroupOrders
