/*
 * Extends RegistryFixture by copying the police templates into the data folder and adding insert
 * helpers that return the new row's key. Tests build a category-B group, a previous licence and a
 * certificate, then insert a trainee that points at them by key.
 */
#pragma once

#include "../certificates_registry/RegistryFixture.h"

#include <QSettings>

// A new database (or the demonstration school) with the delivered police
// templates in its data folder, and helpers for one fully described trainee.
class LicenceFixture : public RegistryFixture
{
public:
    explicit LicenceFixture(bool demo = false)
        : RegistryFixture(demo)
    {
        // Copied at construction, so every test, demo school or not, finds the templates before it
        // fills a document.
        copyTree(QStringLiteral("doc/ГИБДД"));
    }

    // A group of category «B» (key 2).
    qint64 addCategoryBGroup(const QString &number, bool archived = false) const
    {
        // archived is stored as 1 or 0 in gruppa_arhive.
        return insert(
            QStringLiteral(
                "INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_arhive) VALUES (?, 2, ?)"),
            { number, archived ? 1 : 0 });
    }

    // A trainee with every column the documents print.
    qint64 addApplicant(qint64 group, const QString &family, const QDate &birthday, qint64 licence = 1,
        qint64 diploma = 1, bool automatic = false) const
    {
        // Only the group, family, birthday, licence, diploma and automatic flag vary. Name and
        // patronymic are fixed, so namesakes differ only by family, birthday and that flag.
        // Licence and diploma default to key 1, which the tests treat as none.
        return insert(
            QStringLiteral(
                "INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo,"
                " student_birthday, student_birth_place, student_snils, student_email, student_sot_phone,"
                " student_live_region, student_live_raion, student_live_punkt, student_live_street,"
                " student_live_dom, student_live_korpus, student_live_kvartira, student_doc_series,"
                " student_doc_number, student_doc_date, student_doc_org, student_med_org, student_med_number,"
                " student_med_date, student_med_akpp, prichina_zameny_id, diploma_id, student_deleted)"
                " VALUES (?, ?, 'Ольга', 'Сергеевна', ?, 'г. Тверь', '112-233-445 95', 'olga@example.org',"
                " '+7 (920) 111-22-33', 'Тверская обл.', 'Калининский р-н', 'г. Тверь', 'Советская', '12',"
                " '2', '45', '2815', '654321', ?, 'УМВД России по Тверской области', 'ГБУЗ ОКБ', 'М-17',"
                " ?, ?, ?, ?, 0)"),
            { group, family, birthday, QDate(2016, 4, 20), QDate(2026, 1, 15), automatic ? 1 : 0, licence,
                diploma });
    }

    qint64 addLicence(const QString &categories, const QString &notes) const
    {
        // Series, number, date and issuer are fixed; only the categories and notes vary, as the
        // previous-licence rows need.
        return insert(
            QStringLiteral("INSERT INTO prichina_zameny (prichina_zameny_series, prichina_zameny_number,"
                           " prichina_zameny_categ, prichina_zameny_date, prichina_zameny_kem,"
                           " prichina_zameny_otmetki) VALUES ('69 12', '345678', ?, ?, 'ГИБДД 6901', ?)"),
            { categories, QDate(2019, 7, 3), notes });
    }

    qint64 addCertificate() const
    {
        // Series АВ, number 1234, dated 05.03.2026, the same values sample() uses in the licence
        // test.
        return insert(
            QStringLiteral("INSERT INTO diploma (diploma_series, diploma_number, diploma_date, diploma_type)"
                           " VALUES ('АВ', 1234, ?, 'issued')"),
            { QDate(2026, 3, 5) });
    }

    bool setSchoolName(const QString &name) const
    {
        // Only school row 1 is changed; the bool tells whether the update ran.
        return exec(QStringLiteral("UPDATE school SET school_short_name = ? WHERE school_id = 1"), { name });
    }
};
