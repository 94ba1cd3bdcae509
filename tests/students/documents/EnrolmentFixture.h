/*
 * Builds a main database in a throw-away data folder for enrolment document tests: the enrolment
 * templates are copied under DataFolder, a copy of the main database is opened, and build fills
 * it. build first rewrites school row 1 and licence row 1, then inserts two groups, three oplata
 * plans, a prichina_zameny row and a roditel row, and finally three student rows that reference
 * them by the returned ids. The constructor runs these steps in that order, and m_ok is true only
 * when the open succeeds and every id came back nonzero. Tests read the adult, minor and minorCopy
 * ids to pick the trainee a document is made for.
 */
#pragma once

#include "DbFixture.h"

#include "common/DataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// A main database with a known school and two trainees, and the delivered
// enrolment templates in a throw-away data folder:
// - adult: one payment, no previous licence, no building number;
// - minor: legal representative, previous licence, three instalments, and a
//   copy of the same person (same names and document) in another group with
//   another plan, as a copied trainee is.
class EnrolmentFixture : public DbFixture
{
public:
    // Sum of both plans in the evening group; the three-part plan adds up to it, since 12000 +
    // 12000 + 11000 = 35000.
    static constexpr int Total = 35000;

    // The data folder root must exist before copyTemplates writes under it; build runs only if
    // openCopy succeeded, because of the short-circuit &&.
    EnrolmentFixture()
    {
        QDir().mkpath(DataFolder::root());
        copyTemplates();
        m_ok = openCopy(Database::Kind::Main, folder.path(QStringLiteral("main.sqlite"))) && build();
    }

    // Student ids filled by build; they stay 0 when the open fails or build returns before the
    // student inserts.
    int adult = 0, minor = 0, minorCopy = 0;

private:
    // Walks the template tree recursively and mirrors it under the data folder, keeping each
    // file's relative path; results of mkpath and copy are not checked, and QFile::copy does not
    // overwrite a file already there.
    static void copyTemplates()
    {
        const QString from = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/Запись в автошколу");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The relative path keeps subfolders, so from/sub/a.rtf lands at "Запись в
            // автошколу/sub/a.rtf" inside the data folder.
            const QString to = DataFolder::path(QStringLiteral("Запись в автошколу/") + QDir(from).relativeFilePath(file));
            // QFile::copy does not create missing directories, so the target's folder is made
            // first.
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(file, to);
        }
    }

    // Inserts a gruppa row with category_tc_id 2, evening type and not archived, and returns the
    // new row id.
    int group(const QString &number, const QDate &start, const QDate &end) const
    {
        return int(insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date, "
                                     "gruppa_end_date, gruppa_type, gruppa_vid, gruppa_arhive) "
                                     "VALUES (?, 2, ?, ?, 'Вечерняя', 'подготовка', 0)"),
                          {number, start, end}));
    }

    // Binds in column order: total, number of parts, then four (date, sum) pairs and the end date,
    // eleven values in all. Pairs past the given instalments are bound as NULL, and instalments
    // past the fourth are dropped. The one-payment plan, for example, binds 35000, 1, one date
    // with 35000, six NULLs and its end date.
    int plan(int total, int parts, const QList<std::pair<int, QDate>> &instalments, const QDate &end) const
    {
        QVariantList binds{total, parts};
        for (int k = 0; k < 4; ++k) {
            if (k < instalments.size())
                binds << QDateTime(instalments[k].second, QTime(18, 0)) << instalments[k].first;
            else
                binds << QVariant() << QVariant();
        }
        // Every date is stored as a date-time at 18:00, including the end date.
        binds << QDateTime(end, QTime(18, 0));
        return int(insert(QStringLiteral("INSERT INTO oplata (oplata_money_total, oplata_num, oplata_1, oplata_1_sum, "
                                     "oplata_2, oplata_2_sum, oplata_3, oplata_3_sum, oplata_4, oplata_4_sum, "
                                     "oplata_end_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          binds));
    }

    // Inserts a student with a fixed address, identity document and medical record; only the
    // group, names, birthday, korpus, plan, licence, roditel and mobile phone vary. A missing name
    // part becomes an empty string through QStringList::value. A roditel of 0 or less is stored as
    // NULL, and licence fills prichina_zameny_id.
    int student(int gruppa, const QStringList &name, const QDate &birthday, const QString &korpus, int oplata,
                int licence, int roditel, const QString &phone) const
    {
        return int(insert(
            QStringLiteral(
                "INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo, student_birthday, "
                "student_live_region, student_live_raion, student_live_punkt, student_live_street, student_live_dom, "
                "student_live_korpus, student_live_kvartira, student_doc_type, student_doc_series, student_doc_number, "
                "student_doc_org, student_doc_date, student_med_org, student_med_number, student_med_date, "
                "prichina_zameny_id, oplata_id, roditel_id, student_sot_phone, student_work_phone, student_email, "
                "student_education, student_job) "
                "VALUES (?, ?, ?, ?, ?, 'Мурманская обл.', '', 'г. Мурманск', 'Полярные Зори', '12', ?, '45', "
                "'Паспорт гражданина РФ', '47 10', '123456', 'ОУФМС России по Мурманской обл.', ?, "
                "'ГОБУЗ МОКБ', '4701-222', ?, ?, ?, ?, ?, '', 'ivanova@example.ru', 'Среднее общее', '')"),
            {gruppa, name.value(0), name.value(1), name.value(2), birthday, korpus, QDate(2020, 6, 1),
             QDate(2024, 8, 20), licence, oplata, roditel > 0 ? QVariant(roditel) : QVariant(), phone}));
    }

    // Returns false as soon as either UPDATE fails; after that, every id from the inserts is
    // required to be nonzero.
    bool build()
    {
        // The school is pointed at license_id 1, and that licence row is then rewritten; both
        // statements rely on rows with id 1 already being in the copied database.
        if (!exec(QStringLiteral(
                      "UPDATE SCHOOL SET school_name = 'Автошкола «Магистраль»', school_legal_form = "
                      "'Общество с ограниченной ответственностью', school_short_name = 'ООО «Автошкола «Магистраль»»', "
                      "school_legal_address = '183038, г. Мурманск, ул. Ленина, д. 5', school_nas_punkt = 'г. Мурманск', "
                      "school_ruk_f = 'Соколов', school_ruk_n = 'Андрей', school_ruk_o = 'Викторович', "
                      "school_ruk_f_dat = '', school_ruk_dolj = 'Директор', school_ruk_doc = 'Устав', "
                      "school_ruk_oktmo = '47701000', school_inn = '5190123456', school_kpp = '519001001', "
                      "school_ogrn = '1125190000123', school_ras_schet = '40702810441000012345', "
                      "school_bank_name = 'Мурманское отделение № 8627 ПАО Сбербанк', school_bank_bik = '044705615', "
                      "school_poluchatel = 'ООО «Автошкола «Магистраль»»', "
                      "school_korr_schet = '30101810300000000615', school_kbk = '00000000000000000130', "
                      "school_lic_schet = '20496X12345', school_phone_1 = '(8152) 45-67-89', "
                      "school_www = 'www.magistral51.ru', school_email = 'info@magistral51.ru', license_id = 1 "
                      "WHERE school_id = 1"),
                  {})
            || !exec(QStringLiteral("UPDATE license SET license_number = '51Л01 0000123', license_date_giving = ?, "
                                    "license_life = 'бессрочно', license_agency = 'Министерством образования и "
                                    "науки Мурманской области' WHERE license_id = 1"),
                     {QDate(2016, 2, 9)}))
            return false;

        // The evening group holds the adult and the minor, and the other group holds the copy.
        const int evening = group(QStringLiteral("12-B"), QDate(2025, 2, 3), QDate(2025, 5, 30));
        const int other = group(QStringLiteral("14-B"), QDate(2025, 9, 1), QDate(2025, 12, 26));
        // A single payment whose only instalment equals the total and falls due on the end date.
        const int onePayment = plan(Total, 1, {{Total, QDate(2025, 3, 15)}}, QDate(2025, 3, 15));
        const int threeParts = plan(Total, 3,
                                    {{12000, QDate(2025, 2, 10)}, {12000, QDate(2025, 3, 10)},
                                     {11000, QDate(2025, 4, 10)}},
                                    QDate(2025, 4, 10));
        // The copy's plan has its own total of 41000, so a document built from the copy's plan
        // would show a different sum from Total.
        const int copyPlan = plan(41000, 1, {{41000, QDate(2025, 10, 1)}}, QDate(2025, 10, 1));
        // One licence record, shared by the minor and its copy.
        const int licence = int(insert(
            QStringLiteral("INSERT INTO prichina_zameny (prichina_zameny_type, prichina_zameny_series, "
                           "prichina_zameny_number, prichina_zameny_kem, prichina_zameny_date) VALUES "
                           "('Изменение категории', '51 12', '345678', 'ГИБДД 5101', ?)"),
            {QDate(2015, 4, 3)}));
        // The legal representative, also shared by the minor and its copy.
        const int roditel = int(insert(
            QStringLiteral("INSERT INTO roditel (roditel_family, roditel_name, roditel_otchestvo, "
                           "roditel_type_passport, roditel_passport_series, roditel_passport_number, "
                           "roditel_passport_kem, roditel_passport_kogda, roditel_adress, roditel_tel_mob, "
                           "roditel_email) VALUES ('Кузнецова', 'Ольга', 'Петровна', 'Паспорт гражданина РФ', "
                           "'47 05', '654321', 'УВД г. Мурманска', ?, 'г. Мурманск, ул. Полярные Зори, д. 12, "
                           "кв. 45', '(921) 555-12-34', 'kuznetsova@example.ru')"),
            {QDate(2005, 3, 17)}));
        // Adult: licence id 1, no roditel (stored as NULL), empty korpus and empty mobile phone.
        adult = student(evening, {QStringLiteral("Иванова"), QStringLiteral("Мария"), QStringLiteral("Олеговна")},
                        QDate(1998, 11, 7), QString(), onePayment, 1, 0, QString());
        // The copy comes first, so a search by names would find it.
        minorCopy = student(other, {QStringLiteral("Кузнецов"), QStringLiteral("Артём"), QStringLiteral("Игоревич")},
                            QDate(2008, 1, 25), QStringLiteral("2"), copyPlan, licence, roditel,
                            QStringLiteral("(921) 111-22-33"));
        // Inserted after the copy, so the minor has the higher id and the copy comes first in id
        // order.
        minor = student(evening, {QStringLiteral("Кузнецов"), QStringLiteral("Артём"), QStringLiteral("Игоревич")},
                        QDate(2008, 1, 25), QStringLiteral("2"), threeParts, licence, roditel,
                        QStringLiteral("(921) 111-22-33"));
        // The fixture counts as built only if every insert returned a nonzero id.
        return evening && other && onePayment && threeParts && copyPlan && licence && roditel && adult && minor
               && minorCopy;
    }
};
