/*
 * Builds a group's trainee list and fills three document templates from it: the issue journal, the
 * register of issued blanks and the order on issuing certificates. Each document function first
 * checks through groupOf that the group still exists. It then reads the trainees with the Which
 * filter that suits the paper and loads the school record for titles and the head's name. Last, it
 * fills a DocumentFill with a table or template rows and placeholder values. Any failed read
 * returns std::nullopt with the reason left in error, and nothing is written to the database.
 */
#include "certificates_registry/CertificateDocuments.h"

#include "certificates_registry/DiplomaRegistry.h"
#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "students/lists/GroupActions.h"
#include "training/GroupRegister.h"

namespace CertificateDocuments {

namespace {

// The single space that joins the legal form to the quoted name in schoolTitle.
const QString Blank = QStringLiteral(" ");

// When the load fails without giving a reason, a "group not found" text is supplied, so a caller
// that passed error always has something to show. An error that GroupRegister already filled is
// kept as it is.
std::optional<GroupRegister::Group> groupOf(const QSqlDatabase &db, qint64 groupId, QString *error)
{
    auto g = GroupRegister::load(db, int(groupId), error);
    if (!g && error && error->isEmpty())
        *error = QStringLiteral("Группа не найдена: возможно, её удалили на другом рабочем месте.");
    return g;
}

} // namespace

// An empty name returns the form alone, even if the form is empty too. An empty form returns only
// the quoted name. Otherwise the result is the form, a space and the quoted name.
QString schoolTitle(const SchoolRecord &school)
{
    const QString name = school.text("school_name");
    const QString form = school.text("school_legal_form");
    if (name.isEmpty())
        return form;
    // A name that carries its own guillemets is not wrapped again.
    const QString quoted = name.contains(QStringLiteral("«")) ? name : QStringLiteral("«") + name + QStringLiteral("»");
    return (form.isEmpty() ? QString() : form + Blank) + quoted;
}

QString TraineeBlank::fullName() const { return TextForms::fullName(family, name, otchestvo); }

// A blank without a series prints the dash even when a number is set. Otherwise the number is
// written as is, without padding, followed by the short date.
QString TraineeBlank::journalText() const
{
    if (series.isEmpty())
        return QStringLiteral(" - ");
    return series + QStringLiteral(" № ") + QString::number(number) + QStringLiteral(", ") + TextForms::shortDate(date);
}

std::optional<QList<TraineeBlank>> trainees(const QSqlDatabase &db, qint64 groupId, Which which, QString *error)
{
    // The fragment is appended to the base WHERE clause; Which::All adds nothing, so expelled
    // trainees stay in.
    QString where;
    switch (which) {
    case Which::Current:
        // Archiving a group strikes its graduates off; they still hold their certificates.
        where = QStringLiteral(" AND (COALESCE(s.student_deleted, 0) = 0 OR s.student_del_why = :graduated)");
        break;
    case Which::All:
        break;
    case Which::Issued:
        where = QStringLiteral(" AND s.diploma_id <> 1 AND d.diploma_number IS NOT NULL");
        break;
    }
    QList<TraineeBlank> out;
    // Rows come sorted by surname, then name, then student key, so two trainees with the same name
    // keep a fixed order between calls.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT s.student_id, s.student_family, s.student_name, s.student_otchestvo,"
                           " s.student_birthday, s.student_deleted, s.student_live_region, s.student_live_raion,"
                           " s.student_live_punkt, s.student_live_street, s.student_live_dom, s.student_live_korpus,"
                           " s.student_live_kvartira, d.diploma_id, d.diploma_series, d.diploma_number,"
                           " d.diploma_date, d.diploma_ocenka, d.diploma_num_protokol, d.diploma_date_protokol"
                           " FROM student s LEFT JOIN diploma d ON d.diploma_id = s.diploma_id AND d.diploma_id > 1"
                           " WHERE s.gruppa_id = :g")
                + where + QStringLiteral(" ORDER BY s.student_family, s.student_name, s.student_id"),
            which == Which::Current
                ? Sql::Params { { QStringLiteral("g"), groupId }, { QStringLiteral("graduated"), GroupActions::GraduatedReason } }
                : Sql::Params { { QStringLiteral("g"), groupId } },
            [&](const Sql::Query &q) {
                TraineeBlank t;
                t.studentId = q.value(QStringLiteral("student_id")).toLongLong();
                t.family = q.text(QStringLiteral("student_family"));
                t.name = q.text(QStringLiteral("student_name"));
                t.otchestvo = q.text(QStringLiteral("student_otchestvo"));
                t.birthday = q.date(QStringLiteral("student_birthday"));
                t.expelled = q.value(QStringLiteral("student_deleted")).toBool();
                t.address = TextForms::addressLine({ q.text(QStringLiteral("student_live_region")),
                    q.text(QStringLiteral("student_live_raion")), q.text(QStringLiteral("student_live_punkt")),
                    q.text(QStringLiteral("student_live_street")), q.text(QStringLiteral("student_live_dom")),
                    q.text(QStringLiteral("student_live_korpus")), q.text(QStringLiteral("student_live_kvartira")) });
                // A trainee without a joined row reads NULL here, which becomes 0. The value is
                // then folded to 1, so hasBlank is false, and the blank fields stay empty, 0 or
                // null dates.
                const qint64 d = q.value(QStringLiteral("diploma_id")).toLongLong();
                t.diplomaId = d > 1 ? d : 1;
                t.series = q.text(QStringLiteral("diploma_series"));
                t.number = q.value(QStringLiteral("diploma_number")).toLongLong();
                t.date = q.date(QStringLiteral("diploma_date"));
                t.grade = q.text(QStringLiteral("diploma_ocenka"));
                t.protocolNumber = q.text(QStringLiteral("diploma_num_protokol"));
                t.protocolDate = q.date(QStringLiteral("diploma_date_protokol"));
                out << t;
            },
            error))
        return std::nullopt;
    return out;
}

std::optional<DocumentFill> issueJournal(const QSqlDatabase &db, qint64 groupId, QString *error)
{
    const auto g = groupOf(db, groupId, error);
    if (!g)
        return std::nullopt;
    // Only current trainees go into the journal: expelled ones are left out, while graduates
    // struck off by archiving stay in.
    const auto list = trainees(db, groupId, Which::Current, error);
    SchoolRecord school;
    // If the trainee read failed, school.load is never called, so error still holds the trainee
    // failure.
    if (!list || !school.load(db, error))
        return std::nullopt;
    DocumentFill doc(JournalTemplate);
    DocumentFill::Table t;
    t.header = { QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя, отчество обучаемого"),
        QStringLiteral("Номер группы"), QStringLiteral("Обучение проведено по кат. (подкат.) (с кат. на кат.)"),
        QStringLiteral("Серия и номер Свидетельства, Дата его выдачи") };
    t.widthFactors = { 0.35, 1.65, 1, 1 };
    t.alignments = { Qt::AlignCenter, Qt::AlignLeft, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft };
    // Rows are numbered from 1 in the order trainees() returns; each row repeats the group's
    // number and category.
    int n = 0;
    for (const TraineeBlank &tr : *list)
        t.rows << QStringList { QString::number(++n), tr.fullName(), g->number, g->categoryName, tr.journalText() };
    doc.table(t);
    doc.fill(QStringLiteral("#назв_автош#"), schoolTitle(school), 2);
    return doc;
}

std::optional<DocumentFill> issueRegister(const QSqlDatabase &db, qint64 groupId, QString *error)
{
    if (!groupOf(db, groupId, error))
        return std::nullopt;
    // The register takes every trainee of the group, expelled ones included.
    const auto list = trainees(db, groupId, Which::All, error);
    SchoolRecord school;
    if (!list || !school.load(db, error))
        return std::nullopt;
    DocumentFill doc(RegisterTemplate);
    DocumentFill::TemplateRows rows;
    rows.table = 1;
    rows.startRow = 2;
    int n = 0;
    for (const TraineeBlank &tr : *list) {
        QStringList row { QString::number(++n), tr.fullName(), tr.address, QString(), QString(), QString() };
        // The blank columns are filled only for a trainee holding a numbered blank. The number is
        // not padded here, unlike in the order. The protocol cell also needs a protocol number;
        // without one it stays empty while the blank columns are filled.
        if (tr.number > 0) {
            row[3] = tr.series + QStringLiteral(" № ") + QString::number(tr.number);
            row[4] = TextForms::shortDate(tr.date);
            if (!tr.protocolNumber.isEmpty())
                row[5] = tr.protocolNumber + QStringLiteral(" от ") + TextForms::shortDate(tr.protocolDate);
        }
        rows.rows << row;
    }
    // With no trainees, templateRows is not called, so the template's own rows are left as they
    // are.
    if (!rows.rows.isEmpty())
        doc.templateRows(rows);
    doc.fill(QStringLiteral("#ФИО_рук#"), school.headShortName())
        .fill(QStringLiteral("#должность#"), TextForms::positionText(school.text("school_ruk_dolj")));
    return doc;
}

std::optional<DocumentFill> issueOrder(
    const QSqlDatabase &db, qint64 groupId, const QString &responsible, const QDate &today, QString *error)
{
    const auto g = groupOf(db, groupId, error);
    if (!g)
        return std::nullopt;
    // Only trainees holding a numbered blank row appear in the order.
    const auto list = trainees(db, groupId, Which::Issued, error);
    SchoolRecord school;
    if (!list || !school.load(db, error))
        return std::nullopt;
    DocumentFill doc(OrderTemplate);
    doc.fill(QStringLiteral("#Gruppa_number#"), g->number);
    DocumentFill::Table t;
    t.header = { QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя и отчество обучающихся"),
        QStringLiteral("Серия и № Свидетельства"), QStringLiteral("Дата выдачи"),
        QStringLiteral("Подпись обучаемого, подтверждающая получение Свидетельства") };
    t.widthFactors = { 0.3, 1.3, 0.9, 0.7, 1.3 };
    t.alignments = { Qt::AlignCenter, Qt::AlignLeft, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft };
    int n = 0;
    // Numbers are padded to eight digits, with no space after the sign: series, space, sign, then
    // for example 00000123. The signature column is left empty for signing on paper.
    for (const TraineeBlank &tr : *list)
        t.rows << QStringList { QString::number(++n), tr.fullName(),
            tr.series + QStringLiteral(" №") + DiplomaRegistry::paddedNumber(tr.number), TextForms::shortDate(tr.date), QString() };
    doc.table(t);
    // The day, month and year of today fill three separate placeholders; the responsible name is
    // trimmed before it goes in.
    doc.fill(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), today))
        .fill(QStringLiteral("#month#"), Monthstr(QStringLiteral("month"), today))
        .fill(QStringLiteral("#year#"), Monthstr(QStringLiteral("year"), today))
        .fill(QStringLiteral("#ответственный#"), responsible.trimmed())
        .fill(QStringLiteral("#должность#"), TextForms::positionText(school.text("school_ruk_dolj")))
        .fill(QStringLiteral("#назв_школы#"), school.text("school_short_name"))
        .fill(QStringLiteral("#насел_пункт#"), school.text("school_nas_punkt"))
        .fill(QStringLiteral("#ФИО_рук#"), school.headShortName());
    return doc;
}

} // namespace CertificateDocuments
