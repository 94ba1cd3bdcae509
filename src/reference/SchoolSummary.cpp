#include "reference/SchoolSummary.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/SchoolRecord.h"
#include "documents/DocumentFill.h"
#include "documents/TextForms.h"

#include <QDate>
#include <QFileInfo>

namespace SchoolSummary {

namespace {

QString v(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString().trimmed();
}

} // namespace

QString licenseText(const QVariantMap &l)
{
    const QDate given = l.value(QStringLiteral("license_date_giving")).toDate();
    return QStringLiteral("Серия ") + v(l, "license_series") + QStringLiteral(" ") + QStringLiteral("№ ")
        + v(l, "license_number") + QStringLiteral(", ") + QStringLiteral("рег. номер ")
        + v(l, "license_reg_number") + QStringLiteral(", ") + QStringLiteral("выдана: ")
        + v(l, "license_agency") + QStringLiteral(" ") + QStringLiteral(" ")
        + given.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ")
        + QStringLiteral("срок действия - ") + v(l, "license_life");
}

QList<Replacement> replacements(const SchoolRecord &school)
{
    const QVariantMap &s = school.school;
    const QVariantMap &license = school.license;
    const QString fullName
        = v(s, "school_legal_form") + QStringLiteral(" «") + v(s, "school_name") + QStringLiteral("»");
    const QString position = v(s, "school_ruk_dolj");
    QString recipient = v(s, "school_poluchatel");
    if (!v(s, "school_lic_schet").isEmpty())
        recipient += QStringLiteral(", лицевой счет: ") + v(s, "school_lic_schet");

    return {
        { QStringLiteral("#название_организации#"), fullName },
        { QStringLiteral("#полное_наименование#"), fullName },
        { QStringLiteral("#сокр_наименование#"), v(s, "school_short_name") },
        { QStringLiteral("#должность#"), position },
        { QStringLiteral("#должность#"), position.isEmpty() ? QString() : position + QStringLiteral("а") },
        { QStringLiteral("#должность#"), position },
        { QStringLiteral("#ФИО#"),
            QStringLiteral(" ") + v(s, "school_ruk_f") + QStringLiteral(" ") + v(s, "school_ruk_n")
                + QStringLiteral(" ") + v(s, "school_ruk_o") },
        { QStringLiteral("#Ф_И_О#"),
            QStringLiteral(" ")
                + TextForms::headShortName(
                    v(s, "school_ruk_f"), v(s, "school_ruk_n"), v(s, "school_ruk_o")) },
        { QStringLiteral("#документ_рук#"), v(s, "school_ruk_doc") },
        { QStringLiteral("#юр_адрес#"), v(s, "school_legal_address") },
        { QStringLiteral("#факт_адрес#"), v(s, "school_fact_adress") },
        { QStringLiteral("#инн#"), v(s, "school_inn") },
        { QStringLiteral("#кпп#"), v(s, "school_kpp") },
        { QStringLiteral("#октмо#"), v(s, "school_ruk_oktmo") },
        { QStringLiteral("#окпо#"), v(s, "school_okpo") },
        { QStringLiteral("#оквэд#"), v(s, "school_okved") },
        { QStringLiteral("#банк#"), v(s, "school_bank_name") },
        { QStringLiteral("#р_с#"), v(s, "school_ras_schet") },
        { QStringLiteral("#бик#"), v(s, "school_bank_bik") },
        { QStringLiteral("#к_с#"), v(s, "school_korr_schet") },
        { QStringLiteral("#огрн#"), v(s, "school_ogrn") },
        { QStringLiteral("#октмо#"), v(s, "school_ruk_oktmo") },
        { QStringLiteral("#получатель_платежа#"), recipient },
        { QStringLiteral("#кбк#"), v(s, "school_kbk") },
        { QStringLiteral("#тел#"), v(s, "school_phone_1") },
        { QStringLiteral("#факс#"), v(s, "school_fax") },
        { QStringLiteral("#e-mail#"), v(s, "school_email") },
        { QStringLiteral("#www#"), v(s, "school_www") },
        { QStringLiteral("#лицензия#"), licenseText(license) },
    };
}

QString print(const QSqlDatabase &db)
{
    SchoolRecord school;
    QString error;
    if (!school.load(db, &error)) {
        prompter().failure(QStringLiteral("Документ не сформирован: не удалось прочитать сведения об автошколе."), error,
                           DocumentFill::MissingTemplateCaption);
        return QString();
    }
    DocumentFill doc(TemplatePath);
    for (const Replacement &r : replacements(school))
        doc.fill(r.marker, r.value);
    return doc.show();
}

} // namespace SchoolSummary
