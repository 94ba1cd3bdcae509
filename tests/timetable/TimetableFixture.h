#pragma once

#include "MainDbFixture.h"

#include "common/DataFolder.h"
#include "training/timetable/TimetableBook.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>

// A fresh database with one group "12-В" of category 2 (classes Monday,
// Wednesday and Friday, 18:00 - 19:30 and 19:40 - 21:10, 03.02.2025 to
// 30.05.2025), two teachers, and the delivered timetable templates in the
// data folder.
class TimetableFixture : public MainDbFixture
{
public:
    explicit TimetableFixture(int categoryId = 2)
    {
        if (!m_ok)
            return;
        deliverTemplates();
        const QDate zero(1899, 12, 30);
        const qint64 hours = insert(QStringLiteral("INSERT INTO hours (hours_01_start, hours_01_end, hours_02_start,"
                                                   " hours_02_end) VALUES (?, ?, ?, ?)"),
            {QDateTime(zero, QTime(18, 0)), QDateTime(zero, QTime(19, 30)), QDateTime(zero, QTime(19, 40)),
                QDateTime(zero, QTime(21, 10))});
        const qint64 days = insert(QStringLiteral("INSERT INTO days (days_pon, days_vtor, days_sreda, days_chet,"
                                                  " days_fri, days_subbota, days_voskr) VALUES (1, 0, 1, 0, 1, 0, 0)"));
        groupId = int(insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date,"
                                            " gruppa_end_date, days_id, hours_id, gruppa_arhive) VALUES (?, ?, ?, ?, ?, ?, 0)"),
            {QStringLiteral("12-В"), categoryId, start, end, days, hours}));
        insert(QStringLiteral("INSERT INTO prepod (prepod_family, prepod_name, prepod_otchestvo) VALUES (?, ?, ?)"),
            {QStringLiteral("Соколов"), QStringLiteral("Андрей"), QStringLiteral("Петрович")});
        insert(QStringLiteral("INSERT INTO prepod (prepod_family, prepod_name, prepod_otchestvo) VALUES (?, ?, ?)"),
            {QStringLiteral("Белова"), QStringLiteral("Ирина"), QStringLiteral("Олеговна")});
        exec(QStringLiteral("UPDATE SCHOOL SET school_legal_form = ?, school_name = ?, school_short_name = ?,"
                            " school_ruk_f = ?, school_ruk_n = ?, school_ruk_o = ?, school_ruk_dolj = ? WHERE school_id = 1"),
            {QStringLiteral("АНО ДПО"), QStringLiteral("Автошкола Старт"), QStringLiteral("АНО ДПО «Автошкола Старт»"),
                QStringLiteral("Иванов"), QStringLiteral("Петр"), QStringLiteral("Сергеевич"), QStringLiteral("Директор")});
        m_ok = groupId > 0;
    }

    static void deliverTemplates()
    {
        const QString from = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/Теоретические занятия");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = DataFolder::path(QStringLiteral("Теоретические занятия/") + QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(file, to);
        }
    }

    // Trainee "Слушатель<n>" (numbers zero-padded, so the journal's order is n's).
    int addTrainee(int n)
    {
        return int(insert(QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo,"
                                         " student_birthday, student_birth_place, student_med_number, student_med_date,"
                                         " student_live_region, student_live_punkt, student_live_street, student_live_dom,"
                                         " diploma_id, prichina_zameny_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)"),
            {groupId, QStringLiteral("Слушатель%1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("Иван"),
                QStringLiteral("Ильич"), QDate(2000, 1, 1).addDays(n), QStringLiteral("г. Тверь"),
                QStringLiteral("М-%1").arg(n), QDate(2025, 1, 10), QStringLiteral("Тверская обл."),
                QStringLiteral("г. Тверь"), QStringLiteral("Советская"), QString::number(n)}));
    }

    // A class row written as the screen writes it.
    int addLesson(const QDate &date, int period, const QString &subject, const QString &kind, int hours,
        const QString &topic = QStringLiteral("1"))
    {
        const auto g = TimetableBook::loadGroup(db(), groupId);
        if (!g)
            return 0;
        TimetableBook::Entry e{date, g->periods.value(period), subject, kind, topic, QStringLiteral("Соколов А. П."),
            QString::number(hours)};
        QString why;
        const int id = TimetableBook::add(db(), *g, e, &why);
        if (id == 0)
            qWarning("%s", qPrintable(why));
        return id;
    }

    // The whole plan of the category in two-hour classes (an odd hour
    // alone), one class per period over the group's days.
    bool fillPlan()
    {
        const auto g = TimetableBook::loadGroup(db(), groupId);
        if (!g)
            return false;
        QDate d = start;
        int period = 0;
        auto next = [&] {
            if (++period == 2) {
                period = 0;
                do
                    d = d.addDays(1);
                while (d.dayOfWeek() != 1 && d.dayOfWeek() != 3 && d.dayOfWeek() != 5);
            }
        };
        for (const Timetable::PlanSubject &p : g->plan)
            for (const auto &[kind, total] : {std::pair{QStringLiteral("Т"), p.theory}, std::pair{QStringLiteral("ПЗ"), p.practice}})
                for (int left = total, topic = 1; left > 0; left -= 2, ++topic) {
                    if (addLesson(d, period, p.subject, kind, qMin(left, 2), QString::number(qMin(topic, 20))) == 0)
                        return false;
                    next();
                }
        return true;
    }

    int groupId = 0;
    const QDate start{2025, 2, 3};
    const QDate end{2025, 5, 30};
};
