/*
 * A database fixture for group registration tests. The constructor opens a copy of the main
 * database in the fixture folder, optionally copies the application template into the data folder,
 * and fills in the school and its licence. It chains each step with && into m_ok, so the first
 * failure skips the rest. Tests then add groups, teachers and instructors through insert helpers
 * that return new row ids. FilledApplication saves a DocumentFill to a path, parses the result as
 * RTF, and exposes its flattened text, the data rows of its two tables and any template markers
 * left unfilled.
 */
#pragma once

#include "DbFixture.h"

#include "common/DataFolder.h"
#include "documents/DocumentFill.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "police/registration/GroupRegistration.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <array>

// A new database with the school's details, its licence and the delivered
// application template in the data folder; groups and staff are added by
// each test.
class RegistrationFixture : public DbFixture
{
public:
    // A fixed day so that tests do not depend on the clock.
    static inline const QDate Today { 2026, 12, 13 };

    // Defaults for one staff member. Only family has no default, so each test sets it. The same
    // struct serves teachers and instructors: qualification is used only by addTeacher, while
    // categories, tcDate and vodUd are used only by addInstructor.
    struct Staffer
    {
        QString family, name = QStringLiteral("Иван"), otchestvo = QStringLiteral("Петрович");
        QDate birth { 1975, 4, 9 };
        QString education = QStringLiteral("Высшее профессиональное");
        QString qualification = QStringLiteral("Инженер-механик");
        bool training = true;
        QString trainOrg = QStringLiteral("АНО ДПО «Учебный центр»");
        QString trainNumber = QStringLiteral("Педагогические основы деятельности");
        QDate trainDate { 2025, 3, 12 };
        QString categories = QStringLiteral("B; C; ");
        QDate tcDate { 1996, 6, 1 };
        QString vodUd = QStringLiteral("69 16 123456");
    };

    // Passing false leaves the template out of the data folder, for tests of a missing template.
    explicit RegistrationFixture(bool withTemplate = true)
    {
        m_ok = openCopy(Database::Kind::Main, folder.path(QStringLiteral("main.sqlite")));
        if (withTemplate)
            m_ok = m_ok && copyTemplate();
        // Both updates assume the copied database already has school 1 and the licence it points
        // to.
        m_ok = m_ok
            && exec(QStringLiteral(
                        "UPDATE SCHOOL SET school_name = ?, school_legal_form = ?, school_legal_address = ?,"
                        " school_phone_1 = ?, school_www = ? WHERE school_id = 1"),
                { QStringLiteral("Автошкола «Вираж»"),
                    QStringLiteral("Частное учреждение дополнительного профессионального образования"),
                    QStringLiteral("170100, г. Тверь, ул. Советская, д. 12"),
                    QStringLiteral("8 (4822) 35-17-40"), QStringLiteral("www.virazh-tver.ru") })
            && exec(QStringLiteral(
                        "UPDATE license SET license_number = ?, license_date_giving = ?, license_life = ?,"
                        " license_agency = ? WHERE license_id = (SELECT license_id FROM SCHOOL"
                        " WHERE school_id = 1)"),
                { QStringLiteral("6912"), QDate(2019, 3, 5), QStringLiteral("бессрочно"),
                    QStringLiteral("Министерство образования Тверской области") });
    }

    bool copyTemplate() const
    {
        const QString to = DataFolder::path(GroupRegistration::Template);
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy does not overwrite an existing file. Owner write permission is added so the
        // copy can later be changed or removed even if the source was read-only.
        return QFile::copy(sourceTemplate(), to)
            && QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
    }

    static QString sourceTemplate()
    {
        // The source directory macro is joined with the literal at compile time.
        return QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + GroupRegistration::Template;
    }

    // A group of category «B» (key 2) meeting on the days given, Monday first;
    // an invalid second time leaves the second class out.
    int addGroup(const QString &number, const std::array<bool, 7> &days, const QTime &start1 = QTime(18, 0),
        const QTime &end1 = QTime(19, 30), const QTime &start2 = QTime(19, 40),
        const QTime &end2 = QTime(21, 10), int category = 2) const
    {
        // The flags are stored as 1 or 0, in Monday-first order to match the columns days_pon
        // through days_voskr.
        QVariantList flags;
        for (bool d : days)
            flags << (d ? 1 : 0);
        const qint64 daysId
            = insert(QStringLiteral("INSERT INTO days (days_pon, days_vtor, days_sreda, days_chet,"
                                    " days_fri, days_subbota, days_voskr) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                flags);
        // Each time is stored as a date-time on a fixed base date. An invalid time becomes a null
        // QVariant and so a NULL column; passing QTime() for start2 and end2 leaves the second
        // class out.
        auto moment = [](const QTime &t) {
            return t.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), t)) : QVariant();
        };
        const qint64 hoursId
            = insert(QStringLiteral("INSERT INTO hours (hours_01_start, hours_01_end, hours_02_start,"
                                    " hours_02_end) VALUES (?, ?, ?, ?)"),
                { moment(start1), moment(end1), moment(start2), moment(end2) });
        // The group is inserted unarchived, with fixed start and end dates and the type
        // подготовка, and its new row id is returned.
        return int(
            insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date,"
                                  " gruppa_end_date, days_id, hours_id, gruppa_vid, gruppa_arhive)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                { number, category, QDate(2026, 1, 12), QDate(2026, 4, 30), daysId, hoursId,
                    QStringLiteral("подготовка") }));
    }

    qint64 addTeacher(const Staffer &s) const
    {
        return insert(
            QStringLiteral("INSERT INTO prepod (prepod_family, prepod_name, prepod_otchestvo,"
                           " prepod_birth_date, prepod_education, prepod_edu_qualif, prepod_training,"
                           " prepod_train_org, prepod_train_number, prepod_train_date)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { s.family, s.name, s.otchestvo, s.birth, s.education, s.qualification, s.training ? 1 : 0,
                s.trainOrg, s.trainNumber, s.trainDate });
    }

    qint64 addInstructor(const Staffer &s) const
    {
        return insert(QStringLiteral("INSERT INTO Instruktor (Instruktor_family, Instruktor_name,"
                                     " Instruktor_otchestvo, Instruktor_birth_date, Instruktor_education,"
                                     " Instruktor_training, Instruktor_train_org, Instruktor_train_number,"
                                     " Instruktor_train_date, Instruktor_category_tc, Instruktor_tc_date,"
                                     " Instruktor_vod_ud) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { s.family, s.name, s.otchestvo, s.birth, s.education, s.training ? 1 : 0, s.trainOrg,
                s.trainNumber, s.trainDate, s.categories.isEmpty() ? QVariant() : QVariant(s.categories),
                s.tcDate.isValid() ? QVariant(s.tcDate) : QVariant(), s.vodUd });
    }
};

// A filled application read back: its visible text and its two tables.
struct FilledApplication
{
    RtfDocument doc;
    QString text; // one line per paragraph and cell

    // Saves first, then reads the saved file back. It returns false at the first failing step, and
    // text is set only on success.
    bool read(DocumentFill &fill, const QString &path, QString *error)
    {
        if (!fill.saveAs(path, error))
            return false;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || !doc.read(f.readAll(), error))
            return false;
        text = doc.text();
        // All four break characters become newlines so tests can split the text by line. A table
        // cell therefore ends with a newline.
        for (QChar &c : text)
            if (c == QChar(RtfDocument::ParagraphBreak) || c == QChar(RtfDocument::LineBreak)
                || c == QChar(RtfDocument::CellEnd) || c == QChar(RtfDocument::PageBreak))
                c = QLatin1Char('\n');
        return true;
    }

    // Data rows of table 0 (teachers) or 1 (instructors), each as its cells.
    QList<QStringList> rows(int table) const
    {
        QList<QStringList> out;
        // An out-of-range table gives an empty list, and a negative index also lands here because
        // it becomes huge after the cast to size_t.
        if (size_t(table) >= doc.tables().size())
            return out;
        const auto &rowsOf = doc.tables()[size_t(table)].rows;
        // Row 0 is skipped as the header row.
        for (size_t r = 1; r < rowsOf.size(); ++r) {
            QStringList cells;
            for (const RtfDocument::Cell &c : rowsOf[r].cells) {
                // Cells are sliced from the document's raw text by their offsets, so only line and
                // paragraph breaks are converted here.
                QString t = doc.text().mid(c.textBegin, c.textEnd - c.textBegin);
                t.replace(QChar(RtfDocument::LineBreak), QLatin1Char('\n'));
                t.replace(QChar(RtfDocument::ParagraphBreak), QLatin1Char('\n'));
                cells << t;
            }
            out << cells;
        }
        return out;
    }

    // Lists the markers TemplateMarkers still finds in the document. An empty list means every
    // marker was filled.
    QStringList leftovers() const
    {
        QStringList out;
        for (const auto &c : TemplateMarkers::list(doc))
            out << c.marker;
        return out;
    }
};
