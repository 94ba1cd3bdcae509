/*
 * Builds a test database on top of MainDbFixture with two vehicles, three instructors, a group and
 * the school's header data. It also copies the driving templates from the source tree into the
 * data folder, so document code finds them where it looks at run time. The constructor does all of
 * this once per fixture object and records in m_ok whether the key inserts returned ids; tests
 * call isValid() before using it. The helpers then add trainees and grafik rows with plain SQL
 * rather than through the scheduling code. That lets a test set up states the scheduling code
 * would refuse, such as clashes, archived weeks or unreadable times.
 */
#pragma once

#include "MainDbFixture.h"

#include "common/DataFolder.h"
#include "driving/DrivingSchedule.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

// A fresh database with three instructors (Петров, Сидоров, Орлов), two
// vehicles (Петров drives the first), one group "7-В" of category B with
// trainees, and the delivered driving templates in the data folder.
class DrivingFixture : public MainDbFixture
{
public:
    DrivingFixture()
    {
        // When the base fixture failed, nothing is inserted and the fixture stays invalid.
        if (!m_ok)
            return;
        deliverTemplates();
        car1 = insert(QStringLiteral("INSERT INTO car (car_number, car_model, car_kpp, category_tc) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("А123ВС69"), QStringLiteral("Lada Vesta"), QStringLiteral("механическая"), QStringLiteral("B")});
        car2 = insert(QStringLiteral("INSERT INTO car (car_number, car_model, car_kpp, category_tc) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("Е456КМ69"), QStringLiteral("Kia Rio"), QStringLiteral("автоматическая"), QStringLiteral("B")});
        petrov = addInstructor(QStringLiteral("Петров"), QStringLiteral("Павел"), QStringLiteral("Ильич"), car1);
        sidorov = addInstructor(QStringLiteral("Сидоров"), QStringLiteral("Семен"), QStringLiteral("Олегович"), car2);
        // Орлов is bound car id 0, so he is the instructor without a vehicle that the waybill test
        // for a missing vehicle uses.
        orlov = addInstructor(QStringLiteral("Орлов"), QStringLiteral("Олег"), QStringLiteral("Петрович"), 0);
        groupId = insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_arhive) VALUES (?, 2, 0)"),
            {QStringLiteral("7-В")});
        // The short name, address and phones feed the waybill header; the waybill test expects
        // #сокр_название# to hold exactly this short name.
        exec(QStringLiteral("UPDATE SCHOOL SET school_short_name = ?, school_legal_address = ?, school_phone_1 = ?,"
                            " school_fax = ? WHERE school_id = 1"),
            {QStringLiteral("АНО ДПО «Автошкола Старт»"), QStringLiteral("170100, г. Тверь, ул. Советская, д. 5"),
                QStringLiteral("(4822) 33-44-55"), QStringLiteral("(4822) 33-44-56")});
        // Only car1, petrov and groupId decide validity; car2, sidorov and orlov are not checked
        // here.
        m_ok = car1 > 0 && petrov > 0 && groupId > 0;
    }

    // Walks the source template folder recursively and mirrors each file under Вождение/ in the
    // data folder, creating subfolders first; QFile::copy leaves an existing target in place, and
    // its result is not checked.
    static void deliverTemplates()
    {
        const QString from = QStringLiteral(TARVELIN_SOURCE_DIR "/templates/Вождение");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // For example, from/шаблон/x.rtf becomes DataFolder::path("Вождение/шаблон/x.rtf").
            const QString to = DataFolder::path(QStringLiteral("Вождение/") + QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(file, to);
        }
    }

    qint64 addInstructor(const QString &family, const QString &name, const QString &otch, qint64 car)
    {
        // Every instructor gets the same licence number, which the waybill test expects in
        // #вод_уд#.
        return insert(QStringLiteral("INSERT INTO Instruktor (Instruktor_family, Instruktor_name, Instruktor_otchestvo,"
                                     " Instruktor_vod_ud, car_id) VALUES (?, ?, ?, ?, ?)"),
            {family, name, otch, QStringLiteral("69 12 345678"), car});
    }

    qint64 addTrainee(const QString &family, const QString &name = QStringLiteral("Иван"),
        const QString &otch = QStringLiteral("Ильич"), bool automatic = false)
    {
        // Trainees always join the fixture's group; automatic writes 1 to student_med_akpp, which
        // traineeHours maps to the smaller plan total.
        return insert(QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo,"
                                     " student_med_akpp, student_deleted, diploma_id, prichina_zameny_id)"
                                     " VALUES (?, ?, ?, ?, ?, 0, 1, 1)"),
            {groupId, family, name, otch, automatic ? 1 : 0});
    }

    // A row written directly, as an old file or another seat may hold it.
    qint64 addRow(qint64 instructor, qint64 car, const QDate &weekStart, const QString &time,
        const QList<qint64> &days = {}, bool archived = false)
    {
        // Binds instructor, car, week start and slot text, then one value per weekday from Monday
        // to Sunday. A missing or zero entry becomes NULL, so {b, 0, a} books Monday and Wednesday
        // and leaves the other five days empty.
        QVariantList binds{instructor, car, weekStart, time};
        for (int d = 0; d < 7; ++d)
            binds << (d < days.size() && days.at(d) ? QVariant(days.at(d)) : QVariant());
        // The archive flag is the last bind, after the seven days; grafik_hours_id is written as 1
        // in the SQL itself.
        binds << (archived ? 1 : 0);
        return insert(QStringLiteral("INSERT INTO grafik (Instruktor_id, car_id, grafik_first_date, grafik_time,"
                                     " grafik_pon, grafik_vto, grafik_sre, grafik_che, grafik_fri, grafik_sub,"
                                     " grafik_vos, grafik_hours_id, grafik_arhive) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?,"
                                     " ?, ?, 1, ?)"),
            binds);
    }

    int rowCount(qint64 instructor, const QDate &weekStart) const
    {
        // Counts the instructor's rows for that week start, archived or not.
        return value(QStringLiteral("SELECT COUNT(*) FROM grafik WHERE Instruktor_id = ? AND grafik_first_date = ?"),
            {instructor, weekStart})
            .toInt();
    }

    // Ids stay 0 when the fixture is invalid.
    qint64 car1 = 0, car2 = 0, petrov = 0, sidorov = 0, orlov = 0, groupId = 0;
    // Monday 3 March 2025, the week start every test uses.
    const QDate monday{2025, 3, 3};
};
