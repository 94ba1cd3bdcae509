/*
 * Fills one trainee's record from the student row and the rows it points to, then formats names,
 * address and the previous licence from the loaded fields. load() reads the student first because
 * it supplies the keys of the licence, representative, group and payment rows. It reads the group
 * next, since the group's category key selects the study-plan hours. Every read goes through
 * rowByKey(), which binds the key to :id.
 */
#include "db/TraineeRecord.h"

#include "db/Sql.h"
#include "documents/TextForms.h"

namespace {

// One row by key; a missing row leaves the map empty, for the caller to judge.
bool rowByKey(
    const QSqlDatabase &db, const QString &statement, const QVariant &key, QVariantMap *out, QString *error)
{
    const auto r = Sql::row(db, statement, { { QStringLiteral("id"), key } }, error);
    if (!r)
        return false;
    *out = *r;
    return true;
}

QString text(const QVariantMap &r, const char *column)
{
    return Sql::text(r, QLatin1String(column));
}
QDate date(const QVariantMap &r, const char *column)
{
    return Sql::toDate(r.value(QLatin1String(column)));
}
int number(const QVariantMap &r, const QString &column)
{
    // Missing or NULL columns read as 0, for example a SUM over no plan rows.
    return r.value(column).toInt();
}

} // namespace

bool TraineeRecord::load(const QSqlDatabase &db, int key, QString *error)
{
    QVariantMap s;
    if (!rowByKey(db, QStringLiteral("SELECT * FROM student WHERE student_id = :id"), key, &s, error))
        return false;
    // The student row is the only one whose absence is checked; later rows are used as read.
    if (s.isEmpty()) {
        if (error)
            *error = QStringLiteral("Обучающийся не найден в базе данных.");
        return false;
    }
    // Fields are assigned as each row is read, so a failure further on returns false with the
    // earlier fields already overwritten.
    studentId = key;
    student = { text(s, "student_family"), text(s, "student_name"), text(s, "student_otchestvo") };
    birthday = date(s, "student_birthday");
    birthPlace = text(s, "student_birth_place");
    docType = text(s, "student_doc_type");
    docSeries = text(s, "student_doc_series");
    docNumber = text(s, "student_doc_number");
    docOrg = text(s, "student_doc_org");
    docDate = date(s, "student_doc_date");
    liveRegion = text(s, "student_live_region");
    liveRaion = text(s, "student_live_raion");
    livePunkt = text(s, "student_live_punkt");
    liveStreet = text(s, "student_live_street");
    liveDom = text(s, "student_live_dom");
    liveKorpus = text(s, "student_live_korpus");
    liveKvartira = text(s, "student_live_kvartira");
    medOrg = text(s, "student_med_org");
    medNumber = text(s, "student_med_number");
    medDate = date(s, "student_med_date");
    sotPhone = text(s, "student_sot_phone");
    workPhone = text(s, "student_work_phone");
    email = text(s, "student_email");
    education = text(s, "student_education");
    job = text(s, "student_job");
    prichinaZamenyId = number(s, QStringLiteral("prichina_zameny_id"));
    roditelId = number(s, QStringLiteral("roditel_id"));
    gruppaId = number(s, QStringLiteral("gruppa_id"));
    // It is kept local because only the payment query below needs it.
    const int oplataId = number(s, QStringLiteral("oplata_id"));

    QVariantMap r;
    // The licence and representative rows are read only when the record says they exist; otherwise
    // those fields keep whatever they held before.
    if (hasPreviousLicence()) {
        if (!rowByKey(db, QStringLiteral("SELECT * FROM prichina_zameny WHERE prichina_zameny_id = :id"),
                prichinaZamenyId, &r, error))
            return false;
        licSeries = text(r, "prichina_zameny_series");
        licNumber = text(r, "prichina_zameny_number");
        licKem = text(r, "prichina_zameny_kem");
        licDate = date(r, "prichina_zameny_date");
    }
    if (hasRepresentative()) {
        if (!rowByKey(
                db, QStringLiteral("SELECT * FROM roditel WHERE roditel_id = :id"), roditelId, &r, error))
            return false;
        roditel = { text(r, "roditel_family"), text(r, "roditel_name"), text(r, "roditel_otchestvo") };
        roditelAdress = text(r, "roditel_adress");
        roditelTelMob = text(r, "roditel_tel_mob");
        roditelEmail = text(r, "roditel_email");
        roditelDocType = text(r, "roditel_type_passport");
        roditelSeries = text(r, "roditel_passport_series");
        roditelNumber = text(r, "roditel_passport_number");
        roditelKem = text(r, "roditel_passport_kem");
        roditelKogda = date(r, "roditel_passport_kogda");
    }
    // The LEFT JOIN keeps the group row when its category is missing; the category name then reads
    // as NULL.
    if (!rowByKey(db,
            QStringLiteral("SELECT g.gruppa_number, g.gruppa_type, g.gruppa_start_date, g.gruppa_end_date, "
                           "g.category_tc_id, c.category_tc_name FROM gruppa g "
                           "LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id "
                           "WHERE g.gruppa_id = :id"),
            gruppaId, &r, error))
        return false;
    gruppaNumber = text(r, "gruppa_number");
    gruppaType = text(r, "gruppa_type");
    gruppaStart = date(r, "gruppa_start_date");
    gruppaEnd = date(r, "gruppa_end_date");
    categoryId = number(r, QStringLiteral("category_tc_id"));
    categoryName = text(r, "category_tc_name");
    // Hours are summed over every plan row of the group's category, so categoryId must be set from
    // the row above first; a category with no plan rows gives NULL sums and so 0 hours.
    if (!rowByKey(db,
            QStringLiteral("SELECT SUM(edu_plan_theory) AS t, SUM(edu_plan_practice) AS p "
                           "FROM edu_plan WHERE category_tc_id = :id"),
            categoryId, &r, error))
        return false;
    hoursTheory = number(r, QStringLiteral("t"));
    hoursPractice = number(r, QStringLiteral("p"));

    // The trainee's own plan: the enrolment form may have written another one since.
    if (!rowByKey(db, QStringLiteral("SELECT * FROM oplata WHERE oplata_id = :id"), oplataId, &r, error))
        return false;
    planTotal = number(r, QStringLiteral("oplata_money_total"));
    // The number of parts is clamped to 1..4, so 0 gives 1 and 7 gives 4; all four instalments are
    // read regardless, from oplata_1_sum/oplata_1 through oplata_4_sum/oplata_4.
    planParts = qBound(1, number(r, QStringLiteral("oplata_num")), 4);
    for (int k = 0; k < 4; ++k) {
        instalments[size_t(k)].sum = number(r, QStringLiteral("oplata_%1_sum").arg(k + 1));
        instalments[size_t(k)].due = Sql::toDate(r.value(QStringLiteral("oplata_%1").arg(k + 1)));
    }
    planEnd = date(r, "oplata_end_date");
    return true;
}

QString TraineeRecord::fullName() const
{
    // The name parts are passed in family, name, otchestvo order.
    return TextForms::fullName(student.family, student.name, student.otchestvo);
}

QString TraineeRecord::shortName() const
{
    return TextForms::headShortName(student.family, student.name, student.otchestvo);
}

QString TraineeRecord::roditelFullName() const
{
    return TextForms::fullName(roditel.family, roditel.name, roditel.otchestvo);
}

QString TraineeRecord::roditelShortName() const
{
    return TextForms::headShortName(roditel.family, roditel.name, roditel.otchestvo);
}

QString TraineeRecord::address() const
{
    return TextForms::addressLine(
        { liveRegion, liveRaion, livePunkt, liveStreet, liveDom, liveKorpus, liveKvartira });
}

QString TraineeRecord::previousLicence() const
{
    // Without a previous licence the text is "НЕТ" and the lic fields are not read.
    if (!hasPreviousLicence())
        return QStringLiteral("НЕТ");
    // Builds "серия S № N от", then the day, month and year from Monthstr separated by spaces,
    // then ", выдано" and the issuer.
    return QStringLiteral("серия ") + licSeries + QStringLiteral(" № ") + licNumber + QStringLiteral(" от ")
        + Monthstr(QStringLiteral("day"), licDate) + QLatin1Char(' ')
        + Monthstr(QStringLiteral("month"), licDate) + QLatin1Char(' ')
        + Monthstr(QStringLiteral("year"), licDate) + QStringLiteral(", выдано ") + licKem;
}
