/*
 * Test fixture for the police papers under order 33. Its constructor creates the data folder,
 * copies the police document tree into it, opens copies of the main and address databases, and
 * fills school row 1 and licence row 1 with fixed values. Tests then add groups, previous-licence
 * rows and trainees through helpers that return the new keys. Filled runs a document fill into a
 * file and loads the result back, giving both its plain text and its table structure.
 */
#pragma once

#include "../certificates_registry/RegistryFixture.h"

#include "documents/word/WordDocument.h"
#include "police/order33/Order33Documents.h"

#include <QDir>
#include <QFile>

// A new main database and address base with the school's details, its
// licence and the delivered police papers in the data folder; groups and
// trainees are added by the test.
class Order33Fixture : public DbFixture
{
public:
    // A fixed "today". Printed dates such as "05 марта 2026 г." therefore do not depend on the
    // clock.
    static inline const QDate Today { 2026, 3, 5 };

    Order33Fixture()
    {
        QDir().mkpath(DataFolder::root());
        RegistryFixture::copyTree(QStringLiteral("doc/ГИБДД"));
        // The steps are chained with `&&`, so the first failure skips the rest and leaves `m_ok`
        // false.
        m_ok = openCopy(Database::Kind::Main, folder.path(QStringLiteral("main.sqlite")))
            && openCopy(Database::Kind::Address, DataFolder::addressDatabase())
            && exec(QStringLiteral(
                        "UPDATE school SET school_name = ?, school_legal_form = ?, school_short_name = ?,"
                        " school_legal_address = ?, school_ruk_f = ?, school_ruk_n = ?, school_ruk_o = ?,"
                        " school_ruk_dolj = ? WHERE school_id = 1"),
                { QStringLiteral("«Автошкола Вираж»"),
                    QStringLiteral("Автономная некоммерческая организация"),
                    QStringLiteral("АНО «Автошкола Вираж»"),
                    QStringLiteral("656038, г. Барнаул, ул. Ползунова, д. 5"), QStringLiteral("Карпова"),
                    QStringLiteral("Елена"), QStringLiteral("Сергеевна"), QStringLiteral("Директор") })
            && exec(QStringLiteral(
                        "UPDATE license SET license_series = ?, license_number = ?, license_date_giving = ?,"
                        " license_agency = ? WHERE license_id = 1"),
                { QStringLiteral("22Л01"), QStringLiteral("0001234"), QDate(2016, 2, 10),
                    QStringLiteral("Министерство образования и науки Алтайского края") });
    }

    // Every group runs from 12.01.2026 to 30.04.2026. Category 2 is the default, and archived
    // groups are stored as 1, others as 0.
    int addGroup(const QString &number, int category = 2, bool archived = false) const
    {
        return int(
            insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date,"
                                  " gruppa_end_date, gruppa_arhive) VALUES (?, ?, ?, ?, ?)"),
                { number, category, QDate(2026, 1, 12), QDate(2026, 4, 30), archived ? 1 : 0 }));
    }

    // A previous licence row; its key.
    int addLicence(const QString &categories, const QVariant &experience) const
    {
        // Series and number are fixed, so a trainee holding this licence prints "22 17 654321".
        // The categories and experience date are stored exactly as given.
        return int(insert(
            QStringLiteral("INSERT INTO prichina_zameny (prichina_zameny_series, prichina_zameny_number,"
                           " prichina_zameny_categ, prichina_zameny_stag) VALUES (?, ?, ?, ?)"),
            { QStringLiteral("22 17"), QStringLiteral("654321"), categories, experience }));
    }

    // Every trainee gets the same personal, document, address and medical values. Only the group,
    // surname, previous-licence key, expelled flag and region of residence vary. Sex is stored as
    // 0, and `diploma_id` is written as 1 in the SQL.
    int addTrainee(int group, const QString &family, int licence = 1, bool expelled = false,
        const QString &liveRegion = QStringLiteral("г. Барнаул")) const
    {
        return int(insert(
            QStringLiteral(
                "INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo, "
                "student_sex,"
                " student_birthday, student_birth_place, student_nationality, student_doc_type,"
                " student_doc_series, student_doc_number, student_doc_org, student_doc_kod, student_doc_date,"
                " student_live_region, student_live_punkt, student_live_street, student_live_dom,"
                " student_live_korpus, student_live_kvartira, student_med_number, student_med_date,"
                " student_med_reg, student_med_org, prichina_zameny_id, student_deleted, diploma_id)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            { group, family, QStringLiteral("Ольга"), QStringLiteral("Игоревна"), 0, QDate(2001, 7, 14),
                QStringLiteral("г. Бийск"), QStringLiteral("Российская Федерация"),
                QStringLiteral("Паспорт гражданина Российской Федерации"), QStringLiteral("0115"),
                QStringLiteral("778899"), QStringLiteral("ГУ МВД России по Алтайскому краю"),
                QStringLiteral("220-001"), QDate(2021, 8, 3), liveRegion, QStringLiteral("г. Барнаул"),
                QStringLiteral("Ленина"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("15"),
                QStringLiteral("М-4411"), QDate(2025, 11, 20), QStringLiteral("Алтайский край"),
                QStringLiteral("КГБУЗ «Городская поликлиника № 1»"), licence, expelled ? 1 : 0 }));
    }

    static QString configIni() { return DataFolder::configIni(); }
};

// A filled document read back: its visible text and its tables.
struct Filled
{
    // Text of the filled document, as returned by the fill.
    QString text;
    // The same file parsed again, so tests can count tables and rows and read single cells.
    WordDocument doc;
    // True only when the fill gave text and the written file could be read and parsed.
    bool ok = false;

    Filled(DocumentFill &fill, const QString &path, QString *error)
    {
        text = RegistryDocs::fill(fill, path, error);
        QFile f(path);
        // Short-circuit order: an empty fill result skips reading the file. The error may come
        // from the fill or from the load.
        ok = !text.isEmpty() && f.open(QIODevice::ReadOnly) && doc.load(f.readAll(), error);
    }
};
