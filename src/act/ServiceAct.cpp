#include "act/ServiceAct.h"

#include "certificates_registry/CertificateDocuments.h"
#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "db/TraineeRecord.h"
#include "documents/TextForms.h"

namespace ServiceAct {

const QString NoPriceText
    = QStringLiteral("У обучающегося не указана стоимость обучения: акт не сформирован.\n"
                     "Укажите стоимость в графике оплаты обучающегося и повторите печать.");
const QString NoPlanText = QStringLiteral("Для категории группы нет учебного плана: акт не сформирован.\n"
                                          "Заполните учебный план категории и повторите печать.");

namespace {

const QString Blank = QStringLiteral(" ");

bool has(const QString &name, const char *part)
{
    return name.contains(QString::fromUtf8(part), Qt::CaseInsensitive);
}

QString piece(const char *kind, const QDate &date)
{
    return Monthstr(QLatin1String(kind), date);
}

// A requisite that some schools and trainees lack goes with its line.
void optionalLine(DocumentFill &doc, const QString &line, const QString &marker, const QString &value,
    const QString &filled)
{
    if (value.isEmpty())
        doc.clearParagraph(line);
    doc.fill(marker, value.isEmpty() ? QString() : filled);
}

void fillSchool(DocumentFill &doc, const SchoolRecord &school)
{
    const QString position = school.text("school_ruk_dolj");
    const QString head = TextForms::fullName(
        school.text("school_ruk_f"), school.text("school_ruk_n"), school.text("school_ruk_o"));
    doc.fill(QStringLiteral("#место#"), school.text("school_nas_punkt") + Blank)
        .fill(QStringLiteral("#наименование_орг#"), CertificateDocuments::schoolTitle(school))
        // The position is followed at once by the name, which brings its own
        // blank; the position brings the one before it.
        .fill(QStringLiteral("#должность#"), position.isEmpty() ? QString() : Blank + position)
        .fill(QStringLiteral("#ФИО_рук#"), head.isEmpty() ? QString() : Blank + head)
        .fill(QStringLiteral("#adress_школа#"), school.text("school_legal_address"))
        .fill(QStringLiteral("#doc_ruk#"), school.text("school_ruk_doc") + QStringLiteral("а "))
        .fill(QStringLiteral("#кратко#"), school.text("school_short_name"))
        .fill(QStringLiteral("#inn#"), school.text("school_inn"))
        .fill(QStringLiteral("#kpp#"), school.text("school_kpp"))
        .fill(QStringLiteral("#bank#"), school.text("school_bank_name"))
        .fill(QStringLiteral("#r_s#"), school.text("school_ras_schet"))
        .fill(QStringLiteral("#bik#"), school.text("school_bank_bik"))
        .fill(QStringLiteral("#k_s#"), school.text("school_korr_schet"))
        .fill(QStringLiteral("#ogrn#"), school.text("school_ogrn"));
    optionalLine(doc, QStringLiteral("л/с #l_c#"), QStringLiteral("#l_c#"), school.text("school_lic_schet"),
        school.text("school_lic_schet"));
    doc.fill(QStringLiteral("#oktmo#"), school.text("school_ruk_oktmo"));
    optionalLine(doc, QStringLiteral("Тел.: +7 #tel_1#"), QStringLiteral("#tel_1#"),
        school.text("school_phone_1"), school.text("school_phone_1"));
    optionalLine(doc, QStringLiteral("Эл. почта: #школа_email#"), QStringLiteral("#школа_email#"),
        school.text("school_email"), school.text("school_email"));
    // The signature's position, in the nominative before the line.
    doc.fill(QStringLiteral("#должность#"), TextForms::positionText(position))
        .fill(QStringLiteral("#ФИ.О._ruk#"), school.headShortName());
    const QDate given = school.date("license_date_giving");
    doc.fill(QStringLiteral("#lic_number#"), school.text("license_number"))
        .fill(QStringLiteral("#date_lic#"), piece("day", given) + Blank)
        .fill(QStringLiteral("#month_lic#"), piece("month", given) + Blank)
        .fill(QStringLiteral("#year_lic#"), piece("year", given) + Blank)
        .fill(QStringLiteral("#кем_лицензия#"), Blank + school.text("license_agency"))
        .fill(QStringLiteral("#срок_лицензии#"), Blank + school.text("license_life"));
}

void fillTrainee(DocumentFill &doc, const TraineeRecord &t)
{
    optionalLine(
        doc, QStringLiteral("Телефон: +7#тел#"), QStringLiteral("#тел#"), t.sotPhone, Blank + t.sotPhone);
    optionalLine(doc, QStringLiteral("Эл. почта:#обуч_email#"), QStringLiteral("#обуч_email#"), t.email,
        Blank + t.email);
    doc.fill(QStringLiteral("#Ф_И_О_обуч#"), t.shortName())
        .fill(QStringLiteral("#адрес_обуч#"), t.address())
        .fill(QStringLiteral("#тип_документа#"), QStringLiteral("Паспорт"))
        .fill(QStringLiteral("#серия#"), t.docSeries)
        .fill(QStringLiteral("#номер#"), t.docNumber)
        .fill(QStringLiteral("#кем_выдан#"), t.docOrg)
        .fill(QStringLiteral("#дата_выд#"), TextForms::shortDate(t.docDate))
        .fill(QStringLiteral("#дата_рож#"), TextForms::shortDate(t.birthday));
}

} // namespace

Hours hours(const QList<Subject> &plan, Transmission transmission)
{
    Hours h;
    for (const Subject &s : plan) {
        if (!has(s.name, "ождени")) {
            h.theory += s.hours();
            continue;
        }
        const bool manual = has(s.name, "еханичес");
        const bool automatic = has(s.name, "автомати");
        const bool other = transmission == Transmission::Manual ? automatic && !manual : manual && !automatic;
        if (!other)
            h.practice += s.hours();
    }
    h.total = h.theory + h.practice;
    return h;
}

std::optional<QList<Subject>> plan(const QSqlDatabase &db, int categoryId, QString *error)
{
    QList<Subject> out;
    if (!Sql::forEach(
            db,
            QStringLiteral(
                "SELECT t.teach_obj_name, e.edu_plan_theory, e.edu_plan_practice, e.edu_plan_prom_attest"
                " FROM edu_plan e LEFT JOIN teach_obj t ON t.teach_obj_id = e.teach_obj_id"
                " WHERE e.category_tc_id = :category ORDER BY e.edu_plan_id"),
            { { QStringLiteral("category"), categoryId } },
            [&](const Sql::Query &q) {
                out.append({ q.text(QStringLiteral("teach_obj_name")), q.value(1).toInt(), q.value(2).toInt(),
                    q.value(3).toInt() });
            },
            error))
        return std::nullopt;
    return out;
}

std::optional<QList<Trainee>> trainees(const QSqlDatabase &db, qint64 groupId, QString *error)
{
    QList<Trainee> out;
    if (!Sql::forEach(
            db,
            QStringLiteral("SELECT student_id, student_family, student_name, student_otchestvo FROM student"
                           " WHERE gruppa_id = :group AND COALESCE(student_deleted, 0) = 0"
                           " ORDER BY student_family, student_name, student_otchestvo, student_id"),
            { { QStringLiteral("group"), groupId } },
            [&](const Sql::Query &q) {
                out.append({ q.value(0).toLongLong(),
                    TextForms::fullName(q.text(QStringLiteral("student_family")),
                        q.text(QStringLiteral("student_name")),
                        q.text(QStringLiteral("student_otchestvo"))) });
            },
            error))
        return std::nullopt;
    return out;
}

Result make(const QSqlDatabase &db, qint64 studentId, const QDate &today)
{
    Result r;
    TraineeRecord t;
    SchoolRecord school;
    if (!t.load(db, int(studentId), &r.error) || !school.load(db, &r.error))
        return r;
    // The price in words is the heart of the act: without a price there is nothing to sign.
    if (t.planTotal <= 0) {
        r.refusal = NoPriceText;
        return r;
    }
    const auto subjects = plan(db, t.categoryId, &r.error);
    if (!subjects)
        return r;
    if (subjects->isEmpty()) {
        r.refusal = NoPlanText;
        return r;
    }
    const auto automatic
        = Sql::value(db, QStringLiteral("SELECT student_med_akpp FROM student WHERE student_id = :id"),
            { { QStringLiteral("id"), studentId } }, &r.error);
    if (!automatic)
        return r;
    const Hours h = hours(*subjects, automatic->toBool() ? Transmission::Automatic : Transmission::Manual);
    const auto words = SumNumToFull(Kopecks { qint64(t.planTotal) * 100 });
    if (!words) {
        r.refusal = QStringLiteral("Стоимость обучения %1 руб. не записывается прописью: акт не сформирован.")
                        .arg(t.planTotal);
        return r;
    }

    DocumentFill doc(Template);
    fillSchool(doc, school);
    doc.fill(QStringLiteral("#ФИО_обуч#"), t.fullName(), 2)
        .fill(QStringLiteral("#category#"), t.categoryName, 3)
        .fill(QStringLiteral("#часов_теории#"), QString::number(h.theory))
        .fill(QStringLiteral("#часов#"), QString::number(h.total))
        .fill(QStringLiteral("#часов_практики#"), QString::number(h.practice))
        .fill(QStringLiteral("#date#"), piece("day", today))
        .fill(QStringLiteral("#month#"), piece("month", today))
        .fill(QStringLiteral("#year#"), piece("year", today), 4);
    fillTrainee(doc, t);
    doc.fill(QStringLiteral("#сумма#"), QString::number(t.planTotal) + Blank)
        .fill(QStringLiteral("#сумма_прописью#"), *words);
    r.document = std::move(doc);
    return r;
}

} // namespace ServiceAct
