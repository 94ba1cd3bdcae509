#include "students/documents/EnrolmentDocuments.h"

#include "common/Prompter.h"
#include "documents/TextForms.h"

#include <QFileInfo>

const QString EnrolmentDocuments::ApplicationTemplate
    = QStringLiteral("Запись в автошколу/шаблон/Заявление о приеме.rtf");
const QString EnrolmentDocuments::RepresentativeApplicationTemplate
    = QStringLiteral("Запись в автошколу/шаблон/трехсторонние/Заявление о приеме в автошколу (родитель).rtf");
const QString EnrolmentDocuments::ReceiptTemplate
    = QStringLiteral("Запись в автошколу/шаблон/Квитанция об оплате.rtf");
const QString EnrolmentDocuments::ContractTemplate
    = QStringLiteral("Запись в автошколу/шаблон/Договор оказания услуг.rtf");
const QString EnrolmentDocuments::ThreePartyContractTemplate = QStringLiteral(
    "Запись в автошколу/шаблон/трехсторонние/Договор на обучение в автошколе (трехсторонний).rtf");
const QString EnrolmentDocuments::InvoiceTemplate
    = QStringLiteral("Запись в автошколу/шаблон/Счет на оплату.rtf");
const QString EnrolmentDocuments::UnusedInstalmentText = QStringLiteral("рублей () до    г.");
const QString EnrolmentDocuments::InstalmentLine
    = QStringLiteral("#сумма%1#руб. (#сумма_прописью%1#) — не позднее #date_s%1##month_s%1##year_s%1#г.");

namespace {

QString day(const QDate &d)
{
    return Monthstr(QStringLiteral("day"), d);
}
QString month(const QDate &d)
{
    return Monthstr(QStringLiteral("month"), d);
}
QString year(const QDate &d)
{
    return Monthstr(QStringLiteral("year"), d);
}
QString orDash(const QString &s)
{
    return s.isEmpty() ? QStringLiteral(" - ") : s;
}
QString spaced(const QString &s)
{
    return s.isEmpty() ? QString() : QLatin1Char(' ') + s;
}
const QString Blank = QStringLiteral(" ");

QString schoolTitle(const EnrolmentData &d)
{
    return d.school.text("school_legal_form") + QStringLiteral(" \"") + d.school.text("school_name")
        + QLatin1Char('"');
}

QString passport(const EnrolmentData &d)
{
    return Blank + d.docType + QStringLiteral(", ") + d.docSeries + QStringLiteral(" № ") + d.docNumber
        + QStringLiteral(", выдан ") + d.docOrg + QStringLiteral(", ") + shortDate(d.docDate);
}

QString medical(const EnrolmentData &d)
{
    return d.medNumber + QStringLiteral(", выдана ") + d.medOrg + QStringLiteral(", ") + shortDate(d.medDate);
}

// Our templates print "+7" before a number; where there is no number the
// prefix goes with the marker. A template without the prefix gets the value
// as it always did.
void phone(DocumentFill &doc, const QString &prefix, const QString &marker, const QString &number,
    const QString &value, int times = 1)
{
    if (number.isEmpty())
        doc.fill(prefix + marker, value, times);
    doc.fill(marker, value, times);
}

// The trainee's part shared by both applications.
void applicantFields(DocumentFill &doc, const EnrolmentData &d)
{
    phone(doc, QStringLiteral("+7"), QStringLiteral("#tel_sot#"), d.sotPhone,
        d.sotPhone.isEmpty() ? QStringLiteral(" - ") : Blank + d.sotPhone);
    phone(doc, QStringLiteral("+7 "), QStringLiteral("#tel_rab#"), d.workPhone, orDash(d.workPhone));
    doc.fill(QStringLiteral("#mail#"), d.email)
        .fill(QStringLiteral("#passport#"), passport(d))
        .fill(QStringLiteral("#med#"), medical(d))
        .fill(QStringLiteral("#education#"), Blank + d.education)
        .fill(QStringLiteral("#job#"), spaced(d.job));
}

// Instalment lines of the contracts: the plan's parts, the unused ones
// emptied together with the text around them.
void instalments(DocumentFill &doc, const EnrolmentData &d, int times)
{
    const auto put = [&](int k, const QString &sum, const QString &words, const QDate &due) {
        const QString n = QString::number(k);
        doc.fill(QStringLiteral("#сумма") + n + QLatin1Char('#'), sum, times)
            .fill(QStringLiteral("#сумма_прописью") + n + QLatin1Char('#'), words, times)
            .fill(QStringLiteral("#date_s") + n + QLatin1Char('#'),
                due.isValid() ? day(due) + Blank : QString(), times)
            .fill(QStringLiteral("#month_s") + n + QLatin1Char('#'),
                due.isValid() ? month(due) + Blank : QString(), times)
            .fill(QStringLiteral("#year_s") + n + QLatin1Char('#'),
                due.isValid() ? year(due) + Blank : QString(), times);
    };
    const int parts = d.planParts;
    if (parts <= 1) {
        // One payment: the whole price by the plan's final date.
        put(1, QString::number(d.planTotal) + Blank, d.totalInWords(),
            d.planEnd.isValid() ? d.planEnd : d.instalments[0].due);
    }
    for (int k = parts <= 1 ? 2 : 1; k <= 4; ++k) {
        if (k <= parts) {
            const EnrolmentData::Instalment &i = d.instalments[size_t(k - 1)];
            put(k, QString::number(i.sum) + Blank, roublesInWords(i.sum), i.due);
        } else {
            // Our contracts lose the whole line of the payment clause and the
            // whole row of the schedule. A school's own wording keeps its
            // lines: there the markers are emptied and the leftover text
            // deleted as before.
            const QString n = QString::number(k);
            doc.clearParagraph(EnrolmentDocuments::InstalmentLine.arg(n));
            doc.deleteRow(QStringLiteral("#сумма") + n + QLatin1Char('#'));
            put(k, QString(), QString(), QDate());
            doc.fill(EnrolmentDocuments::UnusedInstalmentText, QString());
        }
    }
}

// "#ФИО_рук#" of the contracts: the head's name in the form the school
// typed for contracts, else the full name, which ends in a blank; before a
// comma it goes without it.
void contractHead(DocumentFill &doc, const EnrolmentData &d, int times)
{
    const QString marker = QStringLiteral("#ФИО_рук#");
    if (!d.school.text("school_ruk_f_dat").isEmpty()) {
        doc.fill(marker, Blank + d.school.text("school_ruk_f_dat"), times);
        return;
    }
    const QString name = Blank + d.school.text("school_ruk_f") + Blank + d.school.text("school_ruk_n") + Blank
        + d.school.text("school_ruk_o");
    doc.fill(marker + QLatin1Char(','), name + QLatin1Char(','), times).fill(marker, name + Blank, times);
}

// A budget code most schools do not have: in our contracts it stands on a
// line of its own after its label, and the line goes when the code is empty.
void budgetCode(
    DocumentFill &doc, const QString &label, const QString &marker, const QString &value, int times)
{
    if (value.isEmpty())
        for (int i = 0; i < times; ++i)
            doc.clearParagraph(label + marker);
    doc.fill(marker, value, times);
}

void contractSchool(DocumentFill &doc, const EnrolmentData &d, int times)
{
    doc.fill(QStringLiteral("#nas_punkt#"), d.school.text("school_nas_punkt"), times)
        .fill(QStringLiteral("#должность#"), d.school.text("school_ruk_dolj") + QStringLiteral("а "), times)
        .fill(QStringLiteral("#doc_ruk#"), d.school.text("school_ruk_doc") + QStringLiteral("а "), times)
        .fill(QStringLiteral("#организация#"), d.school.text("school_name"), times)
        .fill(QStringLiteral("#ОПФ#"), d.school.text("school_legal_form"), times);
    contractHead(doc, d, times);
    doc.fill(QStringLiteral("#кратко#"), d.school.text("school_short_name"), times)
        .fill(QStringLiteral("#юр_адрес#"), d.school.text("school_legal_address"), times)
        .fill(QStringLiteral("#inn#"), d.school.text("school_inn"), times)
        .fill(QStringLiteral("#kpp#"), d.school.text("school_kpp"), times)
        .fill(QStringLiteral("#bank#"), d.school.text("school_bank_name"), times)
        .fill(QStringLiteral("#r_s#"), d.school.text("school_ras_schet"), times)
        .fill(QStringLiteral("#bik#"), d.school.text("school_bank_bik"), times)
        .fill(QStringLiteral("#k_s#"), d.school.text("school_korr_schet"), times)
        .fill(QStringLiteral("#ogrn#"), d.school.text("school_ogrn"))
        .fill(QStringLiteral("#oktmo#"), d.school.text("school_ruk_oktmo"), times);
    budgetCode(doc, QStringLiteral("КБК "), QStringLiteral("#kbk#"), d.school.text("school_kbk"), times);
    budgetCode(
        doc, QStringLiteral("л/с "), QStringLiteral("#l_c#"), d.school.text("school_lic_schet"), times);
    phone(doc, QStringLiteral("+7 "), QStringLiteral("#tel_1#"), d.school.text("school_phone_1"),
        d.school.text("school_phone_1"), times);
    doc.fill(QStringLiteral("#email#"), d.school.text("school_email"), times)
        .fill(QStringLiteral("#site#"), Blank + d.school.text("school_www"), times)
        // The first three positions were the genitive ones above.
        .fill(QStringLiteral("#должность#"), TextForms::positionText(d.school.text("school_ruk_dolj")), times)
        .fill(QStringLiteral("#ФИ.О._ruk#"), d.headShortName(), times);
}

void licence(DocumentFill &doc, const EnrolmentData &d)
{
    doc.fill(QStringLiteral("#lic_number#"), d.school.text("license_number"))
        .fill(QStringLiteral("#date_lic#"), day(d.school.date("license_date_giving")) + Blank)
        .fill(QStringLiteral("#month_lic#"), month(d.school.date("license_date_giving")) + Blank)
        .fill(QStringLiteral("#year_lic#"), year(d.school.date("license_date_giving")) + Blank)
        .fill(QStringLiteral("#кем_лицензия#"), d.school.text("license_agency"))
        .fill(QStringLiteral("#срок_лицензии#"), Blank + d.school.text("license_life"));
}

void hours(DocumentFill &doc, const EnrolmentData &d, int times)
{
    doc.fill(QStringLiteral("#часов#"), Blank + QString::number(d.hoursTheory + d.hoursPractice), times)
        .fill(QStringLiteral("#часов_теории#"), QString::number(d.hoursTheory) + Blank, times)
        .fill(QStringLiteral("#часов_практики#"), QString::number(d.hoursPractice) + Blank, times);
}

void traineeDocument(DocumentFill &doc, const EnrolmentData &d)
{
    doc.fill(QStringLiteral("#документ#"), d.docType)
        .fill(QStringLiteral("#серия#"), QStringLiteral("серия ") + d.docSeries)
        .fill(QStringLiteral("#номер#"), QStringLiteral("№ ") + d.docNumber)
        .fill(QStringLiteral("#выдан#"), d.docOrg)
        .fill(QStringLiteral("#дата_выд#"), shortDate(d.docDate));
}

void groupTerm(DocumentFill &doc, const EnrolmentData &d, int times)
{
    doc.fill(QStringLiteral("#группа_вид#"), Blank + d.gruppaType)
        .fill(QStringLiteral("#date1#"), day(d.gruppaStart) + Blank, times)
        .fill(QStringLiteral("#month1#"), month(d.gruppaStart) + Blank, times)
        .fill(QStringLiteral("#year1#"), year(d.gruppaStart) + Blank, times)
        .fill(QStringLiteral("#date2#"), day(d.gruppaEnd), times)
        .fill(QStringLiteral("#month2#"), month(d.gruppaEnd), times)
        .fill(QStringLiteral("#year2#"), year(d.gruppaEnd), times);
}

} // namespace

QString EnrolmentDocuments::templateFor(Paper paper, bool minor)
{
    switch (paper) {
    case Paper::Application:
        return minor ? RepresentativeApplicationTemplate : ApplicationTemplate;
    case Paper::Receipt:
        return ReceiptTemplate;
    case Paper::Contract:
        return minor ? ThreePartyContractTemplate : ContractTemplate;
    case Paper::Invoice:
        return InvoiceTemplate;
    }
    return {};
}

DocumentFill EnrolmentDocuments::application(const EnrolmentData &d)
{
    DocumentFill doc(ApplicationTemplate);
    doc.fill(QStringLiteral("#Gruppa_number#"), d.gruppaNumber)
        .fill(QStringLiteral("#ФИО#"), d.fullName() + Blank, 5)
        .fill(QStringLiteral("#дата рождения#"), Blank + shortDate(d.birthday))
        .fill(QStringLiteral("#dom_adress#"), d.address(), 3);
    applicantFields(doc, d);
    doc.fill(QStringLiteral("#date#"), day(d.today), 5)
        .fill(QStringLiteral("#month#"), month(d.today), 5)
        .fill(QStringLiteral("#year#"), year(d.today), 5)
        .fill(QStringLiteral("#водит_удост#"), d.previousLicence())
        .fill(QStringLiteral("#должность#"), d.school.text("school_ruk_dolj") + QStringLiteral("у "), 4)
        .fill(QStringLiteral("#Название_автошколы#"), schoolTitle(d), 4)
        // Ours names the school in each of its four headings as well.
        .fill(QStringLiteral("#сокр_название#"), d.school.text("school_short_name"), 7)
        .fill(QStringLiteral("#ФИО_рук#"), d.headShortName(), 4)
        .fill(QStringLiteral("#категория#"), Blank + d.categoryName, 4);
    return doc;
}

DocumentFill EnrolmentDocuments::representativeApplication(const EnrolmentData &d)
{
    DocumentFill doc(RepresentativeApplicationTemplate);
    doc.fill(QStringLiteral("#Gruppa_number#"), d.gruppaNumber)
        .fill(QStringLiteral("#ФИО#"), d.fullName() + Blank)
        .fill(QStringLiteral("#ФИО_родителя#"), d.roditelFullName() + Blank, 5)
        .fill(QStringLiteral("#адрес_родителя#"), d.roditelAdress);
    phone(doc, QStringLiteral("+7 "), QStringLiteral("#тел_родителя#"), d.roditelTelMob, d.roditelTelMob);
    doc.fill(QStringLiteral("#е-мейл_родителя#"), d.roditelEmail)
        .fill(QStringLiteral("#дата рождения#"), Blank + shortDate(d.birthday))
        .fill(QStringLiteral("#dom_adress#"), d.address());
    applicantFields(doc, d);
    doc.fill(QStringLiteral("#date#"), day(d.today), 3)
        .fill(QStringLiteral("#month#"), month(d.today), 3)
        .fill(QStringLiteral("#year#"), year(d.today), 3)
        .fill(QStringLiteral("#водит_удост#"), d.previousLicence())
        .fill(QStringLiteral("#должность#"), d.school.text("school_ruk_dolj") + QStringLiteral("у "))
        .fill(QStringLiteral("#Название_автошколы#"), schoolTitle(d))
        .fill(QStringLiteral("#сокр_название#"), d.school.text("school_short_name"), 2)
        .fill(QStringLiteral("#ФИО_рук#"), d.headShortName())
        .fill(QStringLiteral("#категория#"), Blank + d.categoryName + Blank);
    return doc;
}

DocumentFill EnrolmentDocuments::receipt(const EnrolmentData &d)
{
    DocumentFill doc(ReceiptTemplate);
    const QString price = QString::number(d.planTotal);
    doc.fill(QStringLiteral("#FIO_STUDENT#"), d.fullName(), 4);
    // Each half of the form takes the payer's line in turn.
    for (int half = 0; half < 2; ++half)
        doc.fill(QStringLiteral("#ADRESS_STUDENT#"), d.address(), 2)
            .fill(QStringLiteral("#SUMMA#"), price, 2)
            .fill(QStringLiteral("#назначение_платежа#"), d.paymentPurpose, 2);
    doc.fill(QStringLiteral("#получатель#"), d.school.text("school_poluchatel"), 4)
        .fill(QStringLiteral("#kbk#"), d.school.text("school_kbk"), 4)
        .fill(QStringLiteral("#oktmo#"), d.school.text("school_ruk_oktmo"), 4)
        .fill(QStringLiteral("#k_s#"), d.school.text("school_korr_schet"), 4)
        .fill(QStringLiteral("#l_s#"), d.school.text("school_lic_schet"), 4)
        .fill(QStringLiteral("#kpp#"), d.school.text("school_kpp"), 4)
        .fill(QStringLiteral("#INN#"), d.school.text("school_inn"), 4)
        .fill(QStringLiteral("#SCHET#"), d.school.text("school_ras_schet"), 4)
        .fill(QStringLiteral("#BANK#"), d.school.text("school_bank_name"), 4)
        .fill(QStringLiteral("#BIK#"), d.school.text("school_bank_bik"), 4)
        .fill(QStringLiteral("#date#"), day(d.today), 4)
        .fill(QStringLiteral("#month#"), Blank + month(d.today), 4)
        .fill(QStringLiteral("#year#"), year(d.today), 4);
    return doc;
}

DocumentFill EnrolmentDocuments::invoice(const EnrolmentData &d)
{
    DocumentFill doc(InvoiceTemplate);
    doc.fill(QStringLiteral("#FIO_STUDENT#"), d.fullName(), 3)
        .fill(QStringLiteral("#ADRESS_STUDENT#"), d.address(), 3)
        .fill(QStringLiteral("#сумма#"), QString::number(d.planTotal), 8)
        .fill(QStringLiteral("#сумма_прописью#"), d.totalInWords(), 3)
        .fill(QStringLiteral("#назначение_платежа#"), d.paymentPurpose, 3)
        .fill(QStringLiteral("#получатель#"), d.school.text("school_poluchatel"), 2)
        .fill(QStringLiteral("#корр_счет#"), d.school.text("school_korr_schet"), 2)
        .fill(QStringLiteral("#kpp#"), d.school.text("school_kpp"), 3)
        .fill(QStringLiteral("#inn#"), d.school.text("school_inn"), 3)
        .fill(QStringLiteral("#рас_счет#"), d.school.text("school_ras_schet"), 3)
        .fill(QStringLiteral("#bank#"), d.school.text("school_bank_name"), 3)
        .fill(QStringLiteral("#bik#"), d.school.text("school_bank_bik"), 3)
        .fill(QStringLiteral("#date#"), day(d.today), 4)
        .fill(QStringLiteral("#month#"), Blank + month(d.today), 4)
        .fill(QStringLiteral("#year#"), year(d.today), 4)
        .fill(QStringLiteral("#должность#"), TextForms::positionText(d.school.text("school_ruk_dolj")), 3)
        .fill(QStringLiteral("#сокр_орг#"), d.school.text("school_short_name"), 3)
        .fill(QStringLiteral("#Ф_И_О#"), d.headShortName(), 4)
        .fill(QStringLiteral("#адрес#"), d.school.text("school_legal_address"), 3);
    return doc;
}

DocumentFill EnrolmentDocuments::contract(const EnrolmentData &d)
{
    DocumentFill doc(ContractTemplate);
    doc.fill(QStringLiteral("#ФИО#"), d.fullName(), 4)
        .fill(QStringLiteral("#ФИ.О._st#"), d.shortName(), 3)
        .fill(QStringLiteral("#общая_сумма#"), QString::number(d.planTotal), 4)
        .fill(QStringLiteral("#общая_сумма_прописью#"), d.totalInWords(), 4)
        .fill(QStringLiteral("#dom_adress#"), d.address());
    for (int i = 0; i < 3; ++i)
        traineeDocument(doc, d);
    phone(doc, QStringLiteral("+7 "), QStringLiteral("#tel_sot#"), d.sotPhone, d.sotPhone);
    doc.fill(QStringLiteral("#mail#"), d.email)
        .fill(QStringLiteral("#дата_рождения#"), Blank + shortDate(d.birthday))
        .fill(QStringLiteral("#date#"), day(d.today), 3)
        .fill(QStringLiteral("#month#"), month(d.today), 3)
        .fill(QStringLiteral("#year#"), Blank + year(d.today), 3);
    groupTerm(doc, d, 2);
    doc.fill(QStringLiteral("#категория#"), Blank + d.categoryName, 4);
    instalments(doc, d, 2);
    contractSchool(doc, d, 3);
    licence(doc, d);
    licence(doc, d);
    hours(doc, d, 3);
    return doc;
}

DocumentFill EnrolmentDocuments::threePartyContract(const EnrolmentData &d)
{
    DocumentFill doc(ThreePartyContractTemplate);
    doc.fill(QStringLiteral("#ФИО#"), Blank + d.fullName(), 2)
        .fill(QStringLiteral("#ФИО_родителя#"), d.roditelFullName(), 2)
        .fill(QStringLiteral("#ФИ.О._st#"), d.shortName())
        .fill(QStringLiteral("#ФИ.О._род#"), d.roditelShortName())
        .fill(QStringLiteral("#адрес_родителя#"), d.roditelAdress)
        .fill(QStringLiteral("#док_родителя#"), d.roditelDocType)
        .fill(QStringLiteral("#сер_род#"), d.roditelSeries)
        .fill(QStringLiteral("#ном_род#"), d.roditelNumber)
        .fill(QStringLiteral("#выд_род#"), d.roditelKem)
        .fill(QStringLiteral("#дата_род#"), shortDate(d.roditelKogda));
    phone(doc, QStringLiteral("+7 "), QStringLiteral("#тел_род#"), d.roditelTelMob, d.roditelTelMob);
    doc.fill(QStringLiteral("#майл_род#"), d.roditelEmail)
        .fill(QStringLiteral("#общая_сумма#"), QString::number(d.planTotal))
        .fill(QStringLiteral("#общая_сумма_прописью#"), d.totalInWords())
        .fill(QStringLiteral("#dom_adress#"), d.address());
    traineeDocument(doc, d);
    phone(doc, QStringLiteral("+7 "), QStringLiteral("#tel_sot#"), d.sotPhone, d.sotPhone);
    doc.fill(QStringLiteral("#mail#"), d.email)
        .fill(QStringLiteral("#дата_рождения#"), Blank + shortDate(d.birthday))
        .fill(QStringLiteral("#date#"), day(d.today))
        .fill(QStringLiteral("#month#"), month(d.today))
        .fill(QStringLiteral("#year#"), Blank + year(d.today));
    groupTerm(doc, d, 1);
    doc.fill(QStringLiteral("#категория#"), Blank + d.categoryName, 2);
    instalments(doc, d, 1);
    contractSchool(doc, d, 1);
    licence(doc, d);
    hours(doc, d, 1);
    return doc;
}

DocumentFill EnrolmentDocuments::document(Paper paper, const EnrolmentData &d)
{
    switch (paper) {
    case Paper::Application:
        return d.minor ? representativeApplication(d) : application(d);
    case Paper::Receipt:
        return receipt(d);
    case Paper::Contract:
        return d.minor ? threePartyContract(d) : contract(d);
    case Paper::Invoice:
        return invoice(d);
    }
    return DocumentFill(QString());
}

QString EnrolmentDocuments::print(
    Paper paper, const QSqlDatabase &db, int studentId, const QString &paymentPurpose, bool minor)
{
    DocumentFill probe(templateFor(paper, minor));
    // The template is checked first, as for every document.
    if (!QFileInfo::exists(probe.templatePath()))
        return probe.show();
    EnrolmentData d;
    QString error;
    if (!d.load(db, studentId, &error)) {
        prompter().failure(QStringLiteral("Документ не сформирован: не удалось прочитать данные обучающегося."), error);
        return {};
    }
    // The application is for a trainee of a group.
    if (paper == Paper::Application && d.gruppaNumber.isEmpty())
        return {};
    d.paymentPurpose = paymentPurpose;
    d.minor = minor;
    return document(paper, d).show();
}
