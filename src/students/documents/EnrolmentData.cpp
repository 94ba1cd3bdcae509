#include "students/documents/EnrolmentData.h"

#include "documents/TextForms.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Dates come back as text ("2024-03-05", or with a time for the due dates).
QDate dateOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate).date();
    if (!d.isValid())
        d = QDate::fromString(s.left(10), QStringLiteral("dd.MM.yyyy"));
    return d;
}

// One row by key; false when the statement fails. A missing row leaves the
// record empty and is the caller's to judge.
bool row(const QSqlDatabase &db, const QString &sql, const QVariant &key, QSqlRecord *out, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(key);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *out = q.next() ? q.record() : QSqlRecord();
    return true;
}

QString text(const QSqlRecord &r, const char *column)
{
    return r.value(QLatin1String(column)).toString().trimmed();
}

} // namespace

QString shortDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString roublesInWords(qint64 roubles)
{
    return SumNumToFull(Kopecks{roubles * 100}).value_or(QString());
}

bool EnrolmentData::load(const QSqlDatabase &db, int key, QString *error)
{
    QSqlRecord s;
    if (!row(db, QStringLiteral("SELECT * FROM student WHERE student_id = ?"), key, &s, error))
        return false;
    if (s.isEmpty()) {
        if (error)
            *error = QStringLiteral("Обучающийся не найден в базе данных.");
        return false;
    }
    studentId = key;
    student = {text(s, "student_family"), text(s, "student_name"), text(s, "student_otchestvo")};
    birthday = dateOf(s.value(QStringLiteral("student_birthday")));
    docType = text(s, "student_doc_type");
    docSeries = text(s, "student_doc_series");
    docNumber = text(s, "student_doc_number");
    docOrg = text(s, "student_doc_org");
    docDate = dateOf(s.value(QStringLiteral("student_doc_date")));
    liveRegion = text(s, "student_live_region");
    liveRaion = text(s, "student_live_raion");
    livePunkt = text(s, "student_live_punkt");
    liveStreet = text(s, "student_live_street");
    liveDom = text(s, "student_live_dom");
    liveKorpus = text(s, "student_live_korpus");
    liveKvartira = text(s, "student_live_kvartira");
    medOrg = text(s, "student_med_org");
    medNumber = text(s, "student_med_number");
    medDate = dateOf(s.value(QStringLiteral("student_med_date")));
    sotPhone = text(s, "student_sot_phone");
    workPhone = text(s, "student_work_phone");
    email = text(s, "student_email");
    education = text(s, "student_education");
    job = text(s, "student_job");
    prichinaZamenyId = s.value(QStringLiteral("prichina_zameny_id")).toInt();
    roditelId = s.value(QStringLiteral("roditel_id")).toInt();
    minor = roditelId > 0;
    const int gruppaId = s.value(QStringLiteral("gruppa_id")).toInt();
    const int oplataId = s.value(QStringLiteral("oplata_id")).toInt();

    QSqlRecord r;
    if (hasPreviousLicence()) {
        if (!row(db, QStringLiteral("SELECT * FROM prichina_zameny WHERE prichina_zameny_id = ?"),
                 prichinaZamenyId, &r, error))
            return false;
        licSeries = text(r, "prichina_zameny_series");
        licNumber = text(r, "prichina_zameny_number");
        licKem = text(r, "prichina_zameny_kem");
        licDate = dateOf(r.value(QStringLiteral("prichina_zameny_date")));
    }
    if (roditelId > 0) {
        if (!row(db, QStringLiteral("SELECT * FROM roditel WHERE roditel_id = ?"), roditelId, &r, error))
            return false;
        roditel = {text(r, "roditel_family"), text(r, "roditel_name"), text(r, "roditel_otchestvo")};
        roditelAdress = text(r, "roditel_adress");
        roditelTelMob = text(r, "roditel_tel_mob");
        roditelEmail = text(r, "roditel_email");
        roditelDocType = text(r, "roditel_type_passport");
        roditelSeries = text(r, "roditel_passport_series");
        roditelNumber = text(r, "roditel_passport_number");
        roditelKem = text(r, "roditel_passport_kem");
        roditelKogda = dateOf(r.value(QStringLiteral("roditel_passport_kogda")));
    }
    if (!row(db, QStringLiteral("SELECT g.gruppa_number, g.gruppa_type, g.gruppa_start_date, g.gruppa_end_date, "
                                "g.category_tc_id, c.category_tc_name FROM gruppa g "
                                "LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id "
                                "WHERE g.gruppa_id = ?"),
             gruppaId, &r, error))
        return false;
    gruppaNumber = text(r, "gruppa_number");
    gruppaType = text(r, "gruppa_type");
    gruppaStart = dateOf(r.value(QStringLiteral("gruppa_start_date")));
    gruppaEnd = dateOf(r.value(QStringLiteral("gruppa_end_date")));
    categoryId = r.value(QStringLiteral("category_tc_id")).toInt();
    categoryName = text(r, "category_tc_name");
    if (!row(db, QStringLiteral("SELECT SUM(edu_plan_theory) AS t, SUM(edu_plan_practice) AS p "
                                "FROM edu_plan WHERE category_tc_id = ?"),
             categoryId, &r, error))
        return false;
    hoursTheory = r.value(QStringLiteral("t")).toInt();
    hoursPractice = r.value(QStringLiteral("p")).toInt();

    // The trainee's own plan: the form may have written another one since.
    if (!row(db, QStringLiteral("SELECT * FROM oplata WHERE oplata_id = ?"), oplataId, &r, error))
        return false;
    planTotal = r.value(QStringLiteral("oplata_money_total")).toInt();
    planParts = qBound(1, r.value(QStringLiteral("oplata_num")).toInt(), 4);
    for (int k = 0; k < 4; ++k) {
        instalments[size_t(k)].sum = r.value(QStringLiteral("oplata_%1_sum").arg(k + 1)).toInt();
        instalments[size_t(k)].due = dateOf(r.value(QStringLiteral("oplata_%1").arg(k + 1)));
    }
    planEnd = dateOf(r.value(QStringLiteral("oplata_end_date")));

    if (!row(db, QStringLiteral("SELECT * FROM SCHOOL WHERE school_id = ?"), 1, &r, error))
        return false;
    schoolName = text(r, "school_name");
    schoolLegalForm = text(r, "school_legal_form");
    schoolShortName = text(r, "school_short_name");
    schoolLegalAddress = text(r, "school_legal_address");
    schoolNasPunkt = text(r, "school_nas_punkt");
    rukF = text(r, "school_ruk_f");
    rukN = text(r, "school_ruk_n");
    rukO = text(r, "school_ruk_o");
    rukFDat = text(r, "school_ruk_f_dat");
    rukDolj = text(r, "school_ruk_dolj");
    rukDoc = text(r, "school_ruk_doc");
    oktmo = text(r, "school_ruk_oktmo");
    inn = text(r, "school_inn");
    kpp = text(r, "school_kpp");
    ogrn = text(r, "school_ogrn");
    rasSchet = text(r, "school_ras_schet");
    bankName = text(r, "school_bank_name");
    bankBik = text(r, "school_bank_bik");
    poluchatel = text(r, "school_poluchatel");
    korrSchet = text(r, "school_korr_schet");
    kbk = text(r, "school_kbk");
    licSchet = text(r, "school_lic_schet");
    phone1 = text(r, "school_phone_1");
    www = text(r, "school_www");
    schoolEmail = text(r, "school_email");

    // The school's licence is the single row the school points at.
    const QVariant licenseKey = r.value(QStringLiteral("license_id")).isNull() ? QVariant(1)
                                                                                : r.value(QStringLiteral("license_id"));
    if (!row(db, QStringLiteral("SELECT * FROM license WHERE license_id = ?"), licenseKey, &r, error))
        return false;
    licenseNumber = text(r, "license_number");
    licenseAgency = text(r, "license_agency");
    licenseLife = text(r, "license_life");
    licenseDate = dateOf(r.value(QStringLiteral("license_date_giving")));
    return true;
}

QString EnrolmentData::fullName() const
{
    return TextForms::fullName(student.family, student.name, student.otchestvo);
}

QString EnrolmentData::shortName() const
{
    return TextForms::headShortName(student.family, student.name, student.otchestvo);
}

QString EnrolmentData::roditelFullName() const
{
    return TextForms::fullName(roditel.family, roditel.name, roditel.otchestvo);
}

QString EnrolmentData::roditelShortName() const
{
    return TextForms::headShortName(roditel.family, roditel.name, roditel.otchestvo);
}

QString EnrolmentData::address() const
{
    return TextForms::addressLine(
        {liveRegion, liveRaion, livePunkt, liveStreet, liveDom, liveKorpus, liveKvartira});
}

QString EnrolmentData::headShortName() const
{
    return TextForms::headShortName(rukF, rukN, rukO);
}

QString EnrolmentData::previousLicence() const
{
    if (!hasPreviousLicence())
        return QStringLiteral("НЕТ");
    return QStringLiteral("серия ") + licSeries + QStringLiteral(" № ") + licNumber + QStringLiteral(" от ")
           + Monthstr(QStringLiteral("day"), licDate) + QLatin1Char(' ') + Monthstr(QStringLiteral("month"), licDate)
           + QLatin1Char(' ') + Monthstr(QStringLiteral("year"), licDate) + QStringLiteral(", выдано ") + licKem;
}

QString EnrolmentData::totalInWords() const
{
    return roublesInWords(planTotal);
}
