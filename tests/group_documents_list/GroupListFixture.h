/*
 * Test fixture that fills a main database with one evening group, 7-В, with a period, weekdays and
 * lesson times. The group has four trainees: Антонова is on automatic transmission and Зайцев is
 * expelled. There is also a group 8-В holding one other trainee, plus school head data, two
 * teachers, three instructors and three vehicles. deliver copies a document template from the
 * source tree into the data folder. read parses a produced RTF file back into plain text and
 * tables, so tests can compare filled documents as text.
 */
#pragma once

#include "MainDbFixture.h"

#include "common/DataFolder.h"
#include "documents/word/RtfDocument.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// A school with one group of four trainees (one expelled, one on automatic
// transmission), a second group, two teachers, three instructors and three
// vehicles, and the delivered templates of the group documents.
class GroupListFixture : public MainDbFixture
{
public:
    GroupListFixture()
    {
        // If the base fixture failed, nothing is inserted and isValid stays false.
        if (!m_ok)
            return;
        // Lesson times are stored as this fixed date plus a time of day. For example 18 * 3600
        // seconds gives 18:00 and 21 * 3600 + 10 * 60 gives 21:10, the span the enrolment order
        // test expects to see as "с 18:00 до 21:10".
        const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
        // Only the Monday, Wednesday and Friday flags are 1, which the enrolment order test
        // expects printed as "понедельник, среда, пятница".
        const qint64 days
            = insert(QStringLiteral("INSERT INTO days (days_pon, days_vtor, days_sreda, days_chet,"
                                    " days_fri, days_subbota, days_voskr) VALUES (1, 0, 1, 0, 1, 0, 0)"));
        const qint64 hours
            = insert(QStringLiteral("INSERT INTO hours (hours_01_start, hours_01_end, hours_02_start,"
                                    " hours_02_end) VALUES (?, ?, ?, ?)"),
                { zero.addSecs(18 * 3600), zero.addSecs(19 * 3600 + 30 * 60),
                    zero.addSecs(19 * 3600 + 40 * 60), zero.addSecs(21 * 3600 + 10 * 60) });
        // The group period runs from 3 February to 30 May 2025, which the documents print as "с
        // «03» февраля 2025 г. по «30» мая 2025 г.".
        group = int(
            insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date,"
                                  " gruppa_end_date, days_id, hours_id, gruppa_vid, gruppa_type)"
                                  " VALUES ('7-В', 2, ?, ?, ?, ?, 'подготовка', 'Вечерняя')"),
                { QDate(2025, 2, 3), QDate(2025, 5, 30), days, hours }));
        // A second group whose only trainee must never show up in 7-В's documents.
        other = int(
            insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id) VALUES ('8-В', 2)")));
        // The trainees are inserted out of alphabetical order, so the tests can show that the
        // documents sort them by surname rather than by key.
        addTrainee(
            group, QStringLiteral("Яковлев"), QStringLiteral("Олег"), QStringLiteral("Ильич"), false, false);
        addTrainee(group, QStringLiteral("Антонова"), QStringLiteral("Мария"), QStringLiteral("Сергеевна"),
            true, false);
        addTrainee(
            group, QStringLiteral("ёлкин"), QStringLiteral("Пётр"), QStringLiteral("Петрович"), false, false);
        addTrainee(
            group, QStringLiteral("Зайцев"), QStringLiteral("Илья"), QStringLiteral("Олегович"), false, true);
        addTrainee(
            other, QStringLiteral("Чужой"), QStringLiteral("Не"), QStringLiteral("Входит"), false, false);
        exec(QStringLiteral(
            "UPDATE school SET school_short_name = 'АНО ДПО «Автошкола Север»',"
            " school_ruk_dolj = 'Директор', school_ruk_f = 'Петров', school_ruk_n = 'Сергей',"
            " school_ruk_o = 'Иванович', school_nas_punkt = 'г. Мурманск' WHERE school_id = 1"));
        // Each entry is surname|name|patronymic, split on '|' into the three values that are bound
        // in order.
        for (const char *t : { "Кузнецова|Анна|Викторовна", "Белов|Игорь|Николаевич" }) {
            const QStringList n = QString::fromUtf8(t).split(u'|');
            insert(QStringLiteral(
                       "INSERT INTO prepod (prepod_family, prepod_name, prepod_otchestvo) VALUES (?, ?, ?)"),
                { n[0], n[1], n[2] });
        }
        for (const char *t : { "Громов|Денис|Юрьевич", "Орлов|Максим|Петрович", "Соколов|Артём|Ильич" }) {
            const QStringList n = QString::fromUtf8(t).split(u'|');
            // Instructor and vehicle ids are kept in insertion order, for tests that need them.
            instructors << insert(QStringLiteral("INSERT INTO Instruktor (Instruktor_family, Instruktor_name,"
                                                 " Instruktor_otchestvo) VALUES (?, ?, ?)"),
                { n[0], n[1], n[2] });
        }
        for (const char *t : { "Lada Granta|А123ВС51|механическая", "Lada Granta|В456ОР51|автоматическая",
                 "Kia Rio|Е789КМ51|механическая" }) {
            const QStringList n = QString::fromUtf8(t).split(u'|');
            cars << insert(
                QStringLiteral(
                    "INSERT INTO car (car_model, car_number, car_kpp, category_tc) VALUES (?, ?, ?, 'B')"),
                { n[0], n[1], n[2] });
        }
        // Validity is set only from the two group ids. A failed insert elsewhere does not make the
        // fixture invalid.
        m_ok = group > 0 && other > 0;
    }

    // Adds a trainee with the same birthday, address, identity document and medical data as every
    // other trainee, so the cell text tests can expect fixed strings. Only the name, the group,
    // the automatic transmission flag and the expelled flag with its reason vary.
    void addTrainee(int groupId, const QString &family, const QString &name, const QString &otch, bool akpp,
        bool deleted) const
    {
        insert(
            QStringLiteral(
                "INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo, "
                "student_birthday,"
                " student_birth_place, student_live_region, student_live_punkt, student_live_street, "
                "student_live_dom,"
                " student_live_kvartira, student_doc_type, student_doc_series, student_doc_number, "
                "student_doc_org,"
                " student_doc_date, student_med_number, student_med_date, student_med_org, student_med_cat,"
                " student_sot_phone, student_email, student_med_akpp, student_deleted, student_del_why, "
                "diploma_id,"
                " prichina_zameny_id)"
                " VALUES (?, ?, ?, ?, ?, 'г. Кола', 'Мурманская область', 'г. Мурманск', 'Ленина', '12', '7',"
                " 'Паспорт', '4710', '123456', 'УМВД России по Мурманской области', ?, 'А-778', ?, 'ГОБУЗ "
                "МГП №1',"
                " 'B; ', '+7 (921) 555-11-22', 'a@b.ru', ?, ?, ?, 1, 1)"),
            { groupId, family, name, otch, QDate(1990, 5, 17), QDate(2010, 6, 1), QDate(2025, 1, 20),
                akpp ? 1 : 0, deleted ? 1 : 0,
                deleted ? QStringLiteral("Отчислен по собственному желанию") : QString() });
    }

    // Copies a delivered template into the data folder.
    static bool deliver(const QString &relative)
    {
        // The target folder is created first, and any older copy is removed because QFile::copy
        // does not overwrite an existing file.
        QDir().mkpath(QFileInfo(DataFolder::path(relative)).path());
        QFile::remove(DataFolder::path(relative));
        return QFile::copy(
            QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + relative, DataFolder::path(relative));
    }

    // The text of an RTF file and its tables' cell texts, row by row ("a|b|c").
    static bool read(const QString &path, QString *text, QList<QStringList> *tables = nullptr)
    {
        // Returns false if the file cannot be opened or RtfDocument rejects its content. In that
        // case text and tables are left unchanged.
        QFile f(path);
        RtfDocument doc;
        QString error;
        if (!f.open(QIODevice::ReadOnly) || !doc.read(f.readAll(), &error))
            return false;
        *text = doc.text();
        if (tables) {
            // Results from an earlier call are dropped, so the list holds only this file's tables.
            tables->clear();
            for (const RtfDocument::Table &t : doc.tables()) {
                QStringList rows;
                for (const RtfDocument::Row &row : t.rows) {
                    QStringList cells;
                    // Each cell's text is cut from the whole document text using the cell's begin
                    // and end offsets. As a result, the table cells and text describe the same
                    // content.
                    for (const RtfDocument::Cell &c : row.cells)
                        cells << text->mid(c.textBegin, c.textEnd - c.textBegin);
                    rows << cells.join(u'|');
                }
                tables->append(rows);
            }
        }
        return true;
    }

    // Ids of 7-В and 8-В; both are 0 until the constructor's inserts succeed.
    int group = 0;
    int other = 0;
    QList<qint64> instructors;
    QList<qint64> cars;
};
