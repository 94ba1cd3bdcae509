/*
 * Sets up the student database fixture for export tests by copying the shipped police template to
 * the data folder path for PoliceExport::TemplateFile and by setting the short name of school 1.
 * It then offers helpers that insert student, licence and diploma rows, and addThree, which enters
 * three trainees of group A and one of group B. Each constructor step folds its success into m_ok.
 * The ids that addThree creates stay in public fields for the tests to check.
 */
#pragma once

#include "StudentDbFixture.h"

#include "common/DataFolder.h"
#include "police/export/PoliceExport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

// The two databases of StudentDbFixture with the delivered export template
// in the data folder, the school's short name, and a helper to enter
// trainees column by column.
class ExportFixture : public StudentDbFixture
{
public:
    // The constructor writes this into school_short_name of school 1, and the column tests expect
    // it back in column X of every exported row.
    static inline const QString School = QStringLiteral("АНО ДПО «Автошкола Старт»");
    // Tests pass this to PoliceExport::write as the school's region, and the column tests expect
    // it as "0801 г. Хабаровск" in column W.
    static inline const QString SchoolRegion = QStringLiteral("г. Хабаровск");

    ExportFixture()
    {
        // If the base fixture already failed, the copy and the update are skipped and m_ok stays
        // false.
        if (!m_ok)
            return;
        templatePath = DataFolder::path(PoliceExport::TemplateFile);
        // mkpath creates the parent folders first, because QFile::copy does not create
        // directories.
        QDir().mkpath(QFileInfo(templatePath).path());
        // m_ok is true only when both the copy and the school update succeed; && skips the update
        // once the copy fails.
        m_ok = QFile::copy(
                   QStringLiteral(TARVELIN_SOURCE_DIR "/templates/ГИБДД/шаблон_выгрузки.xlsx"), templatePath)
            && exec(
                QStringLiteral("UPDATE SCHOOL SET school_short_name = ? WHERE school_id = 1"), { School });
    }

    // A student row of the group with the columns given (names as the schema spells them).
    qint64 addTrainee(int group, const QVariantMap &columns) const
    {
        // gruppa_id comes first, taken from the group argument, so names, marks and binds grow
        // together and always have equal length.
        QStringList names { QStringLiteral("gruppa_id") };
        QStringList marks { QStringLiteral("?") };
        QVariantList binds { group };
        // The map's one iteration feeds both names and binds, so each column stays paired with its
        // value; {student_family: X} gives "INSERT INTO student (gruppa_id,student_family) VALUES
        // (?,?)" with binds {group, X}.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            binds << it.value();
        }
        // Column names are pasted into the SQL text, so callers must use the schema's spellings;
        // values go only as bound parameters.
        return insert(
            QStringLiteral("INSERT INTO student (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
            binds);
    }

    // Only the experience date and the category list vary; categories uses the stored "; " form,
    // so "B; C; " comes out as "B, C " in column Z and 2012-04-03 as "2012" in column T.
    qint64 addLicence(const QDate &stag, const QString &categories) const
    {
        return insert(
            QStringLiteral("INSERT INTO prichina_zameny (prichina_zameny_type, prichina_zameny_series, "
                           "prichina_zameny_number, prichina_zameny_stag, prichina_zameny_categ) "
                           "VALUES ('Изменение категории', '2712', '345678', ?, ?)"),
            { stag, categories });
    }

    // The QVariant parameters let a test store the number as an integer (1234) or leave the date
    // null.
    qint64 addDiploma(const QVariant &series, const QVariant &number, const QVariant &date) const
    {
        return insert(
            QStringLiteral("INSERT INTO diploma (diploma_series, diploma_number, diploma_type, diploma_date) "
                           "VALUES (?, ?, 'Выдан', ?)"),
            { series, number, date });
    }

    // Three trainees of group A entered out of alphabetical order (sheet rows
    // 4 Алексеев, 5 Борисова, 6 Васильев) and one of group B who must not
    // be written.
    bool addThree()
    {
        // Васильев is entered first, so the sheet's order by family name differs from insertion
        // order. His certificate number holds a non-digit and its date is null, so column V stays
        // empty for him.
        const qint64 strange = addDiploma(QStringLiteral("AB"), QStringLiteral("12А4"), QVariant());
        // Every problem problemsOfTheGroup expects comes from this row: the 1899-12-30 birthday,
        // the empty birth place, Атлантида as a region, and prichina_zameny_id 999, which the
        // tests expect to be reported as a missing previous licence.
        vasiliev = addTrainee(groupA,
            { { "student_family", "Васильев" }, { "student_name", "Глеб" },
                { "student_otchestvo", "Олегович" }, { "student_birthday", QDate(1899, 12, 30) },
                { "student_birth_reg", "Атлантида" }, { "student_birth_place", "" },
                { "student_nationality", "Российская Федерация" },
                { "student_doc_type", "Паспорт иностранного гражданина" }, { "student_doc_series", "" },
                { "student_doc_number", "AA123" }, { "student_doc_org", "МИД" },
                { "student_doc_date", QDate(2019, 7, 1) }, { "student_live_region", "Атлантида" },
                { "student_med_number", "77" }, { "student_med_date", QDate(2025, 3, 3) },
                { "student_med_reg", "г. Воронеж" }, { "student_med_org", "БУЗ ВО «Поликлиника № 4»" },
                { "student_med_cat", "B" }, { "prichina_zameny_id", 999 }, { "diploma_id", strange } });
        // The integer 1234 is padded on export to "AB 00001234" in column U, and its date gives
        // "10.06.2025" in column V.
        const qint64 issued = addDiploma(QStringLiteral("AB"), 1234, QDate(2025, 6, 10));
        alekseev = addTrainee(groupA,
            { { "student_family", "Алексеев" }, { "student_name", "Борис" },
                { "student_otchestvo", "Петрович" }, { "student_birthday", QDate(2000, 2, 3) },
                { "student_birth_reg", "г. Барнаул" }, { "student_birth_place", "г. Барнаул" },
                { "student_nationality", "Российская Федерация" },
                { "student_doc_type", "Паспорт гражданина Российской Федерации" },
                { "student_doc_series", "0101" }, { "student_doc_number", "123456" },
                { "student_doc_org", "ГУ МВД России по Алтайскому краю" },
                { "student_doc_date", QDate(2020, 2, 20) }, { "student_live_region", "г. Барнаул" },
                { "student_med_number", "123" }, { "student_med_date", QDate(2025, 1, 15) },
                { "student_med_reg", "Алтайский край" },
                { "student_med_org", "КГБУЗ «Городская поликлиника № 1»" }, { "student_med_cat", "A; B; " },
                { "prichina_zameny_id", 1 }, { "diploma_id", issued } });
        // This licence row is Борисова's previous licence; her column A reads "Открытие новой
        // категории".
        const qint64 licence = addLicence(QDate(2012, 4, 3), QStringLiteral("B; C; "));
        borisova = addTrainee(groupA,
            { { "student_family", "Борисова" }, { "student_name", "Вера" },
                { "student_otchestvo", "Ивановна" }, { "student_birthday", QDate(1985, 11, 30) },
                { "student_birth_reg", "Хабаровский край" },
                { "student_birth_place", "г. Комсомольск-на-Амуре" },
                { "student_nationality", "Российская Федерация" },
                { "student_doc_type", "Паспорт гражданина Российской Федерации" },
                { "student_doc_series", "0802" }, { "student_doc_number", "654321" },
                { "student_doc_org", "УМВД России по Хабаровскому краю" },
                { "student_doc_date", QDate(2005, 12, 14) }, { "student_live_region", "г. Хабаровск" },
                { "student_med_number", "0045" }, { "student_med_date", QDate(2025, 2, 1) },
                { "student_med_reg", "г. Хабаровск" }, { "student_med_org", "КГБУЗ «Поликлиника № 3»" },
                { "student_med_cat", "B; C; D; " }, { "prichina_zameny_id", licence }, { "diploma_id", 1 } });
        // This trainee belongs to group B. His family name Абрамов would sort before all of group
        // A, so a leak would show in row 4.
        const qint64 other = addTrainee(groupB,
            { { "student_family", "Абрамов" }, { "student_name", "Олег" },
                { "student_birth_reg", "г. Барнаул" }, { "prichina_zameny_id", 1 }, { "diploma_id", 1 } });
        // addThree is true only if every insert returned a positive id.
        return strange > 0 && vasiliev > 0 && issued > 0 && alekseev > 0 && licence > 0 && borisova > 0
            && other > 0;
    }

    // The path the template was copied to; tests hand it to write and compare its digest before
    // and after.
    QString templatePath;
    // Ids of the three group A trainees, zero until addThree sets them.
    qint64 alekseev = 0, borisova = 0, vasiliev = 0;
};
