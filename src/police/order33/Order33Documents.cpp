/*
 * Collects the data for four papers a driving school sends to the traffic police and fills their
 * templates: the evaluation request, the application for exams, and the particulars of a group's
 * trainees and of its candidates. Each filler loads the school record and fills the shared school
 * block with fillSchool. The three group papers first look the group up through groupOrSay, so a
 * missing group stops them with a message. The lists programmes, requests, transmissions and
 * examKinds give the dialog's choices. The Text helpers turn the chosen indexes into printed text,
 * and the Refusal helpers give the reason a paper cannot be made. The group papers read the
 * trainees once and turn them into template table rows with personRow and residenceRow.
 */
#include "police/order33/Order33Documents.h"

#include "db/RegionSearch.h"
#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "training/GroupRegister.h"

namespace Order33 {

namespace {

using TextForms::shortDate;

// The categories up to this key are taught from scratch.
constexpr int LastFirstTrainingCategory = 16;

Group fromRegister(const GroupRegister::Group &g)
{
    // Copies only the fields these papers use out of the register's group.
    return Group { g.id, g.number, g.start, g.end, g.categoryId, g.categoryName };
}

QString joined(const QString &a, const QString &b)
{
    // Blank parts are dropped before joining, so there is no stray blank. Example: " 45 06" and
    // "123456" give "45 06 123456", and an empty series gives "123456".
    QStringList parts;
    for (const QString &p : { a.trimmed(), b.trimmed() })
        if (!p.isEmpty())
            parts << p;
    return parts.join(u' ');
}

QString licenceText(const SchoolRecord &school)
{
    // Without a number the whole licence text is empty, so the paper shows no bare "лицензия №".
    const QString number = school.text("license_number");
    if (number.isEmpty())
        return {};
    return QStringLiteral("лицензия ") + school.text("license_series") + QStringLiteral(" №") + number
        + QStringLiteral(" от ") + shortDate(school.date("license_date_giving"))
        + QStringLiteral(", выданной ") + school.text("license_agency");
}

// The school's block, the same in all four papers.
void fillSchool(DocumentFill &doc, const SchoolRecord &school, const QDate &today)
{
    // The full name is the legal form and the name joined by joined, and #дата# takes the date
    // passed in, in long form, not the clock.
    doc.fill(QStringLiteral("#сокр_назв_автошколы#"), school.text("school_short_name"), 5)
        .fill(QStringLiteral("#должность#"), TextForms::positionText(school.text("school_ruk_dolj")), 3)
        .fill(QStringLiteral("#фио_директора#"),
            TextForms::headShortName(
                school.text("school_ruk_f"), school.text("school_ruk_n"), school.text("school_ruk_o")),
            5)
        .fill(QStringLiteral("#полное_назв_автошколы#"),
            joined(school.text("school_legal_form"), school.text("school_name")), 3)
        .fill(QStringLiteral("#адрес_автошколы#"), school.text("school_legal_address"), 3)
        .fill(QStringLiteral("#серия_номер_лицензии#"), licenceText(school), 2)
        .fill(QStringLiteral("#дата#"), TextForms::longDate(today), 3);
}

std::optional<Group> groupOrSay(const QSqlDatabase &db, int groupId, QString *error)
{
    // A failure with no message is taken as the group not being found, and the reason given then
    // says it may have been deleted at another workstation; a message from the register is passed
    // on unchanged.
    QString err;
    auto g = group(db, groupId, &err);
    if (!g && error)
        *error = err.isEmpty()
            ? QStringLiteral("Группа не найдена: возможно, её удалили на другом рабочем месте.")
            : err;
    return g;
}

} // namespace

const QStringList &programmes()
{
    static const QStringList list = { QStringLiteral("подготовка"), QStringLiteral("переподготовка"),
        QStringLiteral("повышение квалификации") };
    return list;
}

QString programmeFor(int categoryId)
{
    // Keys up to 16 give "подготовка" and every other key gives "переподготовка". The third
    // programme can be chosen only from the list.
    return programmes().at(categoryId <= LastFirstTrainingCategory ? 0 : 1);
}

const QStringList &requests()
{
    static const QStringList list = {
        QStringLiteral("включить организованную группу в график проведения экзаменов"),
        QStringLiteral("направить экзаменатора для присутствия при проведении квалификационных экзаменов"),
    };
    return list;
}

QString requestText(int item, const QString &groupNumber)
{
    // Example: item 0 with number " 12 " gives "включить организованную группу №12 в график
    // проведения экзаменов". Item 1 is the list text unchanged, and any other index gives an empty
    // string.
    if (item == 0)
        return QStringLiteral("включить организованную группу №") + groupNumber.trimmed()
            + QStringLiteral(" в график проведения экзаменов");
    if (item == 1)
        return requests().at(1);
    return {};
}

const QStringList &transmissions()
{
    static const QStringList list = { QStringLiteral("МКПП"), QStringLiteral("АКПП"),
        QStringLiteral("МКПП/АКПП"), QStringLiteral("механическая"), QStringLiteral("автоматическая"),
        QStringLiteral("механическая/автоматическая") };
    return list;
}

const QStringList &examKinds()
{
    static const QStringList list = { QStringLiteral("теоретический экзамен"),
        QStringLiteral("экзамен по первоначальным навыкам управления ТС"),
        QStringLiteral("экзамен по управлению ТС в условиях дорожного движения") };
    return list;
}

QString examKindText(const std::array<bool, 3> &ticked)
{
    QStringList out;
    // Kinds print in list order, whatever order they were ticked in; with none ticked the result
    // is empty.
    for (int i = 0; i < 3; ++i)
        if (ticked[size_t(i)])
            out << examKinds().at(i);
    return out.join(QStringLiteral(", "));
}

QString categoriesText(const QString &stored)
{
    // Example: "B; C; " becomes "B, C, " and then loses the comma at size minus 2, giving "B, C ".
    // "B; C" just becomes "B, C".
    QString out = stored;
    out.replace(u';', u',');
    // Only a list ending in "; " has a comma of its own before the last blank.
    if (stored.endsWith(QLatin1String("; ")))
        out.remove(out.size() - 2, 1);
    return out;
}

QString experienceText(const QDate &date)
{
    // An invalid date, or one on or before 1 January 1910, prints as a blank cell.
    return date.isValid() && date > QDate(1910, 1, 1) ? shortDate(date) : QString();
}

QString examsRefusal(int request, int transmission)
{
    // The request is checked before the transmission, so with neither chosen the request's refusal
    // is returned. An empty string means the paper may be made.
    if (request < 0 || request >= requests().size())
        return NoRequestText;
    if (transmission < 0 || transmission >= transmissions().size())
        return NoTransmissionText;
    return {};
}

QString candidatesRefusal(int transmission)
{
    // Only the transmission matters for the candidates paper; an index outside the list gives its
    // refusal.
    return transmission < 0 || transmission >= transmissions().size() ? NoTransmissionText : QString();
}

std::optional<QList<Group>> currentGroups(const QSqlDatabase &db, QString *error)
{
    QString err;
    const QList<GroupRegister::Group> all = GroupRegister::all(db, &err);
    // Failure is read from the message being non-empty, not from the list, which may be empty for
    // a school with no groups.
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return std::nullopt;
    }
    QList<Group> out;
    // Archived groups are left out; the rest keep the register's order.
    for (const GroupRegister::Group &g : all)
        if (!g.archived)
            out << fromRegister(g);
    return out;
}

std::optional<Group> group(const QSqlDatabase &db, int groupId, QString *error)
{
    // The register's error is passed through; groupOrSay adds its own when the register left none.
    const auto g = GroupRegister::load(db, groupId, error);
    if (!g)
        return std::nullopt;
    return fromRegister(*g);
}

std::optional<QList<Trainee>> trainees(const QSqlDatabase &db, int groupId, QString *error)
{
    QList<Trainee> out;
    // Row 1 of the previous licences stands for none: it is not joined.
    if (!Sql::forEach(
            db,
            QStringLiteral(
                "SELECT s.student_id, s.student_family, s.student_name, s.student_otchestvo, s.student_sex,"
                " s.student_birthday, s.student_birth_place, s.student_nationality, s.student_doc_type,"
                " s.student_doc_series, s.student_doc_number, s.student_doc_org, s.student_doc_kod, "
                "s.student_doc_date,"
                " s.student_live_region, s.student_live_punkt, s.student_live_street, s.student_live_dom,"
                " s.student_live_korpus, s.student_live_kvartira, s.student_med_number, s.student_med_date,"
                " s.student_med_reg, s.student_med_org, p.prichina_zameny_series, p.prichina_zameny_number,"
                " p.prichina_zameny_categ, p.prichina_zameny_stag"
                " FROM student s LEFT JOIN prichina_zameny p"
                " ON p.prichina_zameny_id = s.prichina_zameny_id AND p.prichina_zameny_id > 1"
                " WHERE s.gruppa_id = :g ORDER BY s.student_family, s.student_name, s.student_id"),
            { { QStringLiteral("g"), groupId } },
            [&](const Sql::Query &q) {
                // Shorthand for a column's text; the dates are read with q.date instead.
                auto t = [&q](const char *column) { return q.text(QLatin1String(column)); };
                Trainee r;
                r.id = q.value(QStringLiteral("student_id")).toInt();
                r.family = t("student_family");
                r.name = t("student_name");
                r.otchestvo = t("student_otchestvo");
                // Stored true for a man, as the enrolment form writes it.
                r.male = q.value(QStringLiteral("student_sex")).toBool();
                r.birthday = q.date(QStringLiteral("student_birthday"));
                r.birthPlace = t("student_birth_place");
                r.nationality = t("student_nationality");
                r.docType = t("student_doc_type");
                r.docSeries = t("student_doc_series");
                r.docNumber = t("student_doc_number");
                r.docOrg = t("student_doc_org");
                r.docKod = t("student_doc_kod");
                r.docDate = q.date(QStringLiteral("student_doc_date"));
                r.liveRegion = t("student_live_region");
                r.livePunkt = t("student_live_punkt");
                r.liveStreet = t("student_live_street");
                r.liveDom = t("student_live_dom");
                r.liveKorpus = t("student_live_korpus");
                r.liveKvartira = t("student_live_kvartira");
                r.medNumber = t("student_med_number");
                r.medDate = q.date(QStringLiteral("student_med_date"));
                r.medReg = t("student_med_reg");
                r.medOrg = t("student_med_org");
                r.licSeries = t("prichina_zameny_series");
                r.licNumber = t("prichina_zameny_number");
                // Not trimmed: the stored list's closing "; " tells how to print it.
                r.licCategories = q.value(QStringLiteral("prichina_zameny_categ")).toString();
                r.licExperience = q.date(QStringLiteral("prichina_zameny_stag"));
                out << r;
            },
            error))
        return std::nullopt;
    return out;
}

QStringList personRow(int number, const Trainee &t)
{
    // Thirteen cells: the row number, the three names, sex, birth date and place, nationality,
    // document type, series and number in one cell, issuer, code and issue date.
    return { QString::number(number), t.family, t.name, t.otchestvo,
        t.male ? QStringLiteral("муж.") : QStringLiteral("жен."), shortDate(t.birthday), t.birthPlace,
        t.nationality, t.docType, joined(t.docSeries, t.docNumber), t.docOrg, t.docKod,
        shortDate(t.docDate) };
}

QStringList residenceRow(int number, const Trainee &t, const QString &subject)
{
    // Fifteen cells: the row number, the region name passed in, the address parts, the medical
    // certificate's four fields, then the previous licence's number, categories and experience
    // date formatted by the helpers above.
    return { QString::number(number), subject, t.liveRegion, t.livePunkt, t.liveStreet, t.liveDom,
        t.liveKorpus, t.liveKvartira, t.medNumber, shortDate(t.medDate), t.medReg, t.medOrg,
        joined(t.licSeries, t.licNumber), categoriesText(t.licCategories), experienceText(t.licExperience) };
}

std::optional<DocumentFill> evaluation(
    const QSqlDatabase &db, const Evaluation &input, const QDate &today, QString *error)
{
    SchoolRecord school;
    if (!school.load(db, error))
        return std::nullopt;
    // This is the only paper that needs no group; it is filled from the school and the typed
    // fields.
    DocumentFill doc(EvaluationTemplate);
    fillSchool(doc, school, today);
    doc.fill(QStringLiteral("#наименование_госавтоинспекции#"), input.policeUnit, 2)
        .fill(QStringLiteral("#фио_представителя#"), input.representative, 2)
        .fill(QStringLiteral("#документ#"), input.document, 2)
        .fill(QStringLiteral("#серия_номер#"), input.documentNumbers, 2)
        .fill(QStringLiteral("#адрес_жительства#"), input.address, 2)
        .fill(QStringLiteral("#телефон#"), input.phone, 2)
        .fill(QStringLiteral("#эл_почта#"), input.email, 2);
    return doc;
}

std::optional<DocumentFill> examsApplication(
    const QSqlDatabase &db, int groupId, const ExamsApplication &input, const QDate &today, QString *error)
{
    // The group is looked up first. Because of the short-circuit, the school is loaded only when
    // the group exists, and a missing group reports through groupOrSay.
    const auto g = groupOrSay(db, groupId, error);
    SchoolRecord school;
    if (!g || !school.load(db, error))
        return std::nullopt;
    DocumentFill doc(ExamsTemplate);
    fillSchool(doc, school, today);
    doc.fill(QStringLiteral("#наименование_госавтоинспекции#"), input.policeUnit, 2)
        .fill(QStringLiteral("#текст_заявления#"), requestText(input.request, g->number), 2)
        .fill(QStringLiteral("#трансмиссия#"), input.transmission, 2)
        .fill(QStringLiteral("#программа_подготовки#"), input.programme, 2)
        .fill(QStringLiteral("#категория#"), Copy_categ(g->categoryName), 2)
        .fill(QStringLiteral("#кол_экзаменуемых#"), input.examinees.trimmed(), 2)
        .fill(QStringLiteral("#дата_проведения#"), TextForms::longDate(input.date), 2)
        .fill(QStringLiteral("#место_проведения#"), input.place, 2)
        .fill(QStringLiteral("#эл_почта#"), input.email, 2);
    return doc;
}

std::optional<DocumentFill> traineesParticulars(const QSqlDatabase &db, const QSqlDatabase &address,
    int groupId, const TraineesParticulars &input, const QDate &today, QString *error)
{
    // The group is checked before the trainees are read, so a deleted group is reported as such.
    // An empty trainee list is still a success.
    const auto g = groupOrSay(db, groupId, error);
    if (!g)
        return std::nullopt;
    const auto people = trainees(db, groupId, error);
    SchoolRecord school;
    if (!people || !school.load(db, error))
        return std::nullopt;
    DocumentFill doc(TraineesTemplate);
    fillSchool(doc, school, today);
    const QString category = Copy_categ(g->categoryName);
    doc.fill(QStringLiteral("#наименование_госавтоинспекции#"), input.policeUnit, 2)
        .fill(QStringLiteral("#программа_подготовки#"), input.programme, 2)
        .fill(QStringLiteral("#категория#"), category, 2)
        .fill(QStringLiteral("#номер_группы#"), g->number, 3)
        .fill(QStringLiteral("#дата_начала#"), shortDate(g->start), 2)
        .fill(QStringLiteral("#дата_окончания#"), shortDate(g->end), 2);
    DocumentFill::TemplateRows persons { 2, 3, {} };
    DocumentFill::TemplateRows residences { 4, 3, {} };
    int k = 0;
    for (const Trainee &t : *people) {
        // k numbers the rows from 1 and is shared by both tables, so each trainee has the same
        // number in both.
        ++k;
        // "0100 Алтайский край": the name follows the code and its blank.
        const QString entry = RegionSearch::topLevelEntry(address, t.liveRegion);
        persons.rows << personRow(k, t);
        // An entry of five characters or fewer gives an empty subject cell.
        residences.rows << residenceRow(k, t, entry.mid(5));
    }
    // With no trainees neither table is filled; otherwise both are filled together, persons first.
    if (!persons.rows.isEmpty())
        doc.templateRows(persons).templateRows(residences);
    return doc;
}

std::optional<DocumentFill> candidatesParticulars(const QSqlDatabase &db, int groupId,
    const CandidatesParticulars &input, const QDate &today, QString *error)
{
    const auto g = groupOrSay(db, groupId, error);
    if (!g)
        return std::nullopt;
    const auto people = trainees(db, groupId, error);
    SchoolRecord school;
    if (!people || !school.load(db, error))
        return std::nullopt;
    DocumentFill doc(CandidatesTemplate);
    fillSchool(doc, school, today);
    doc.fill(QStringLiteral("#наименование_госавтоинспекции#"), input.policeUnit, 2)
        .fill(QStringLiteral("#трансмиссия#"), input.transmission, 2)
        .fill(QStringLiteral("#программа_подготовки#"), input.programme, 2)
        .fill(QStringLiteral("#категория#"), Copy_categ(g->categoryName), 2)
        .fill(QStringLiteral("#дата_проведения#"), TextForms::longDate(input.date), 2)
        .fill(QStringLiteral("#вид_экзамена#"), examKindText(input.kinds), 2);
    DocumentFill::TemplateRows rows { 1, 2, {} };
    int k = 0;
    // The candidates table has five cells: the row number, the three names and the birth date.
    for (const Trainee &t : *people)
        rows.rows << QStringList { QString::number(++k), t.family, t.name, t.otchestvo,
            shortDate(t.birthday) };
    if (!rows.rows.isEmpty())
        doc.templateRows(rows);
    return doc;
}

} // namespace Order33
