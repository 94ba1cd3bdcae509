/*
 * Builds fillable exam documents for one training group: the final protocol, the exam sheet and
 * the intermediate protocol. Each builder loads the group through groupOf, then its students
 * through listed, then the school record. If any step fails, it returns no document and leaves the
 * reason in error. Only after all three loads does it fill a DocumentFill with placeholder values
 * and a table of students. listed supplies each student's name, birthday and expulsion flag, plus
 * the automatic-transmission flag and diploma fields; each builder uses these to pick rows and
 * columns.
 */
#include "exam/ExamDocuments.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "students/lists/GroupActions.h"
#include "training/GroupRegister.h"

namespace ExamDocuments {

namespace {


// One student of the group with their diploma fields. A diplomaId of 1 or less means no diploma:
// the join drops the diploma columns for such students, and finalProtocol leaves them out of its
// table.
struct Listed
{
    QString fullName;
    QDate birthday;
    bool expelled = false;
    bool automatic = false;
    qint64 diplomaId = 1;
    QString theory, practice, overall, series;
    qint64 number = 0;
    QDate date;
};

// Reads every student of the group ordered by surname, then name, then id, so equal names keep a
// stable order. The LEFT JOIN keeps students without a matching diploma, with their diploma
// columns empty. Returns nullopt when Sql::forEach fails; forEach is the one that receives error.
std::optional<QList<Listed>> listed(const QSqlDatabase &db, qint64 groupId, QString *error)
{
    QList<Listed> out;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT s.student_family, s.student_name, s.student_otchestvo, s.student_birthday,"
                           " s.student_deleted, s.student_del_why, s.student_med_akpp, s.diploma_id, d.exam_theory, d.exam_practice,"
                           " d.diploma_ocenka, d.diploma_series, d.diploma_number, d.diploma_date"
                           " FROM student s LEFT JOIN diploma d ON d.diploma_id = s.diploma_id AND d.diploma_id > 1"
                           " WHERE s.gruppa_id = :g ORDER BY s.student_family, s.student_name, s.student_id"),
            { { QStringLiteral("g"), groupId } },
            [&](const Sql::Query &q) {
                Listed l;
                l.fullName = TextForms::fullName(q.text(QStringLiteral("student_family")),
                    q.text(QStringLiteral("student_name")), q.text(QStringLiteral("student_otchestvo")));
                l.birthday = q.date(QStringLiteral("student_birthday"));
                // Graduates struck off when the group was archived are not expelled.
                l.expelled = q.value(QStringLiteral("student_deleted")).toBool()
                    && q.text(QStringLiteral("student_del_why")) != GroupActions::GraduatedReason;
                l.automatic = q.value(QStringLiteral("student_med_akpp")).toBool();
                // Read from the student row, not the diploma row, so the value is still there when
                // the join matched no diploma.
                l.diplomaId = q.value(QStringLiteral("diploma_id")).toLongLong();
                l.theory = q.text(QStringLiteral("exam_theory"));
                l.practice = q.text(QStringLiteral("exam_practice"));
                l.overall = q.text(QStringLiteral("diploma_ocenka"));
                l.series = q.text(QStringLiteral("diploma_series"));
                l.number = q.value(QStringLiteral("diploma_number")).toLongLong();
                l.date = q.date(QStringLiteral("diploma_date"));
                out << l;
            },
            error))
        return std::nullopt;
    return out;
}

// GroupRegister::load may fail without a message when the group is simply absent. In that case a
// message is supplied here, so callers that stop on a missing group can still show a reason.
std::optional<GroupRegister::Group> groupOf(const QSqlDatabase &db, qint64 groupId, QString *error)
{
    auto g = GroupRegister::load(db, int(groupId), error);
    if (!g && error && error->isEmpty())
        *error = QStringLiteral("Группа не найдена: возможно, её удалили на другом рабочем месте.");
    return g;
}

} // namespace

// Blank series or a non-positive number gives " - ". Otherwise the number is zero-padded to eight
// digits: series " AB ", number 1234 gives "AB № 00001234, " followed by the short date.
QString certificateText(const QString &series, qint64 number, const QDate &date)
{
    if (series.trimmed().isEmpty() || number <= 0)
        return QStringLiteral(" - ");
    return series.trimmed() + QStringLiteral(" № ") + QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'))
        + QStringLiteral(", ") + TextForms::shortDate(date);
}

// Fills the protocol number, the date split into day, month and year, the school details and the
// board names. It then builds the results table of students who hold a diploma and fills the head
// counts.
std::optional<DocumentFill> finalProtocol(const QSqlDatabase &db, qint64 groupId,
    const ExamResults::ProtocolEntry &protocol, const Board &board, QString *error)
{
    const auto g = groupOf(db, groupId, error);
    if (!g)
        return std::nullopt;
    const auto people = listed(db, groupId, error);
    SchoolRecord school;
    if (!people || !school.load(db, error))
        return std::nullopt;
    DocumentFill doc(FinalTemplate);
    doc.fill(QStringLiteral("#cat#"), Copy_categ(g->categoryName))
        .fill(QStringLiteral("#ном_прот#"), protocol.number)
        .fill(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), protocol.date))
        .fill(QStringLiteral("#month#"), Monthstr(QStringLiteral("month"), protocol.date))
        .fill(QStringLiteral("#year#"), Monthstr(QStringLiteral("year"), protocol.date))
        .fill(QStringLiteral("#город#"), school.text("school_nas_punkt"))
        .fill(QStringLiteral("#назв_автошколы#"), school.text("school_short_name"))
        .fill(QStringLiteral("#должность#"), school.text("school_ruk_dolj"))
        .fill(QStringLiteral("#ФИО_рук#"), school.headShortName())
        .fill(QStringLiteral("#председатель#"), board.chair.trimmed(), 2)
        .fill(QStringLiteral("#член_1#"), board.member1.trimmed(), 2)
        .fill(QStringLiteral("#член_2#"), board.member2.trimmed(), 2)
        .fill(QStringLiteral("#gruppa#"), g->number);

    // The header and the first data row together form a two-row header: the first row carries one
    // heading over the three grade columns, and the second row carries their separate titles.
    DocumentFill::Table t;
    t.header = { QStringLiteral("№ п/п"), QStringLiteral("Ф. И. О."), QStringLiteral("Дата рождения"),
        QStringLiteral("Квалификационный экзамен"), QString(), QString(),
        QStringLiteral("Серия и номер свидетельства, дата выдачи"),
        QStringLiteral("Роспись обучаемого в получении свидетельства") };
    t.rows << QStringList { QString(), QString(), QString(), QStringLiteral("Теоретические знания"),
        QStringLiteral("Практические навыки в управлении ТС"), QStringLiteral("Общая оценка"), QString(), QString() };
    // The birth date is widened a little so that it stays on one line.
    t.widthFactors = { 0.25, 1.55, 0.75, 1, 1, 1, 1.25, 1.2 };
    t.fontSize = 10;
    t.alignments = { Qt::AlignCenter, Qt::AlignLeft, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter,
        Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft };
    // all counts every student, expelled counts those struck off. Students without a diploma are
    // counted as admitted but get no row. Example: 20 students, 2 expelled and 3 without a diploma
    // give 15 rows, with #чел_доп# showing 18.
    int k = 0, all = 0, expelled = 0;
    for (const Listed &l : *people) {
        ++all;
        if (l.expelled) {
            ++expelled;
            continue;
        }
        if (l.diplomaId <= 1)
            continue;
        // k advances only for printed rows, so the numbering has no gaps where students were
        // skipped.
        t.rows << QStringList { QString::number(++k), l.fullName, TextForms::shortDate(l.birthday), l.theory, l.practice,
            l.overall, certificateText(l.series, l.number, l.date), QString() };
    }
    // Two header rows: the three grades sit under one heading.
    for (int c : { 1, 2, 3, 7, 8 })
        t.regions << TableRegion { 1, c, 2, c, true, true, Qt::AlignCenter };
    // Columns 4 to 6 are the grade columns: this region joins the three sub-titles in row 2, and
    // the next one spans the single heading across them in row 1.
    t.regions << TableRegion { 2, 4, 2, 6, false, true, Qt::AlignCenter };
    t.regions << TableRegion { 1, 4, 1, 6, true, true, Qt::AlignCenter };
    doc.table(t);
    doc.fill(QStringLiteral("#чел_всего#"), QString::number(all))
        .fill(QStringLiteral("#чел_отч#"), QString::number(expelled))
        .fill(QStringLiteral("#чел_доп#"), QString::number(all - expelled));
    return doc;
}

// Lists every student, expelled ones included, numbering them from 1. Each row is written into
// table 2 of the template starting at row 2, rather than into a new table. The category code is
// marked "(АТ)" for students with the automatic flag and "(МТ)" for the others.
std::optional<DocumentFill> examSheet(const QSqlDatabase &db, qint64 groupId, const QString &number,
    const QDate &date, const QString &examiner, QString *error)
{
    const auto g = groupOf(db, groupId, error);
    if (!g)
        return std::nullopt;
    const auto people = listed(db, groupId, error);
    SchoolRecord school;
    if (!people || !school.load(db, error))
        return std::nullopt;
    DocumentFill doc(SheetTemplate);
    const QString code = Copy_categ(g->categoryName);
    DocumentFill::TemplateRows rows;
    rows.table = 2;
    rows.startRow = 2;
    int k = 0;
    for (const Listed &l : *people)
        rows.rows << QStringList { QString::number(++k), l.fullName + QStringLiteral(", ") + TextForms::shortDate(l.birthday),
            code + (l.automatic ? QStringLiteral(" (АТ)") : QStringLiteral(" (МТ)")) };
    // An empty group leaves the template's own table untouched.
    if (!rows.rows.isEmpty())
        doc.templateRows(rows);
    doc.fill(QStringLiteral("#ном_прот#"), number.trimmed())
        .fill(QStringLiteral("#дата#"), date.isValid() ? TextForms::longDate(date) : QString())
        .fill(QStringLiteral("#фио_экзаменатора#"), examiner.trimmed())
        .fill(QStringLiteral("#назв_автошколы#"), school.text("school_short_name"));
    return doc;
}

// Lists students who are not expelled, including those without a diploma, with an empty last
// column for the pass mark. The group number, category, teacher, subject, date and school name
// fill the placeholders.
std::optional<DocumentFill> intermediateProtocol(const QSqlDatabase &db, qint64 groupId, const QString &teacher,
    const QString &subject, const QDate &date, QString *error)
{
    const auto g = groupOf(db, groupId, error);
    if (!g)
        return std::nullopt;
    const auto people = listed(db, groupId, error);
    SchoolRecord school;
    if (!people || !school.load(db, error))
        return std::nullopt;
    DocumentFill doc(IntermediateTemplate);
    DocumentFill::Table t;
    t.header = { QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя, отчество обучающихся"),
        QStringLiteral("Дата рождения"), QStringLiteral("Отметка о зачёте") };
    t.widthFactors = { 0.25, 2, 0.7 };
    t.alignments = { Qt::AlignCenter, Qt::AlignLeft, Qt::AlignCenter, Qt::AlignCenter };
    int k = 0;
    for (const Listed &l : *people)
        if (!l.expelled)
            t.rows << QStringList { QString::number(++k), l.fullName, TextForms::shortDate(l.birthday), QString() };
    doc.table(t);
    doc.fill(QStringLiteral("#группа#"), g->number)
        .fill(QStringLiteral("#ФИО_преп#"), teacher.trimmed(), 2)
        .fill(QStringLiteral("#предмет#"), QStringLiteral("«") + subject.trimmed() + QStringLiteral("»"))
        .fill(QStringLiteral("#дата#"), TextForms::shortDate(date))
        .fill(QStringLiteral("#категория#"), g->categoryName)
        .fill(QStringLiteral("#сокр_назв#"), school.text("school_short_name"));
    return doc;
}

} // namespace ExamDocuments
