/*
 * Extends StudentDbFixture with an archived third group. It also inserts fully populated trainee
 * rows, each with its own payment plan and payment record, an optional previous-licence row, an
 * optional representative row and an optional photo file in the group's folder. addTrainee returns
 * the new student key, which tests pass to dialogs and document builders. dump and snapshot turn
 * tables and photo folders into string lists. A test records them before an operation and compares
 * afterwards to prove that a refused or cancelled step changed nothing.
 */
#pragma once

#include "StudentDbFixture.h"

#include "common/DataFolder.h"
#include "students/StudentPhoto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

// Options for one inserted trainee. The defaults give a full name with patronymic, no licence or
// representative row, no photo and an active record.
struct ExpulsionTrainee
{
    QString family = QStringLiteral("Воронцова");
    QString name = QStringLiteral("Елена");
    QString otchestvo = QStringLiteral("Игоревна");
    bool licence = false;
    bool representative = false;
    QString photo; // file name in the group's folder, written when set
    bool deleted = false;
    // Null by default, which writes SQL NULL into student_del_why; an empty but non-null string
    // writes '' instead.
    QString why;
};

// Two current groups (12-B, 13/В) and an archived one; trainees written
// with every column a copy carries, their plan, previous licence and
// representative rows, and photographs in the group folders.
struct ExpulsionFixture : StudentDbFixture
{
    using Trainee = ExpulsionTrainee;

    // Default trainee with only the surname changed, used for filler rows that a test must tell
    // apart from the main one.
    static Trainee named(const QString &family)
    {
        Trainee t;
        t.family = family;
        return t;
    }

    ExpulsionFixture()
    {
        // Nothing is added when the base fixture failed to set up.
        if (!m_ok)
            return;
        archived = addGroup(QStringLiteral("Архив-7"), true);
        // A non-positive key means the group insert failed, so m_ok is cleared.
        m_ok = archived > 0;
    }

    // A trainee of group with a plan and its payment record; the key.
    int addTrainee(int group, const Trainee &t = Trainee()) const
    {
        // Each trainee gets its own plan and one payment against it, so the trainees never share
        // rows in oplata or oplata_fact.
        const qint64 plan
            = insert(QStringLiteral("INSERT INTO oplata (oplata_money_total, oplata_num, oplata_end_date)"
                                    " VALUES (42000, 1, '2026-02-01T12:00:00')"));
        insert(QStringLiteral(
                   "INSERT INTO oplata_fact (oplata_id, oplata_fact_D, oplata_fact_S) VALUES (?, ?, ?)"),
            { plan, QDate(2026, 1, 15), 10000 });
        // Stays 1 when no licence row is inserted; otherwise it takes the new row's key.
        qint64 licence = 1;
        if (t.licence)
            licence = insert(
                QStringLiteral("INSERT INTO prichina_zameny (prichina_zameny_type, prichina_zameny_series,"
                               " prichina_zameny_number, prichina_zameny_kem, prichina_zameny_date,"
                               " prichina_zameny_stag, prichina_zameny_categ, prichina_zameny_otmetki)"
                               " VALUES ('Изменение категории', '51 12', '345678', 'ГИБДД 5101',"
                               " '2015-04-02', '2015-04-02', 'B', 'нет')"));
        // A null Int variant, so roditel_id is written as SQL NULL unless a representative row is
        // inserted.
        QVariant parent { QMetaType(QMetaType::Int) };
        if (t.representative)
            parent = insert(
                QStringLiteral("INSERT INTO roditel (roditel_family, roditel_name, roditel_otchestvo,"
                               " roditel_type_passport, roditel_passport_series, roditel_passport_number,"
                               " roditel_passport_kem, roditel_passport_kogda, roditel_adress,"
                               " roditel_tel_mob, roditel_tel_rab, roditel_email)"
                               " VALUES ('Воронцов', 'Игорь', 'Павлович', 'Паспорт', '4711', '654321',"
                               " 'УМВД', '2012-03-04', 'г. Мурманск, ул. Ленина, д. 1',"
                               " '(921) 000-11-22', '', 'v@example.org')"));
        const QString number = groupNumber(group);
        // The photo file is written before the row, with the surname's UTF-8 bytes as content, so
        // snapshot can tell files apart by what they contain.
        if (!t.photo.isEmpty())
            writePhoto(number, t.photo, t.family.toUtf8());
        // All other columns are fixed literals. The placeholders, in order, are group, surname,
        // given name, patronymic, licence key, plan key, representative key, photo name, deleted
        // flag and reason. An empty photo name is stored as NULL.
        return int(insert(
            QStringLiteral(
                "INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo, "
                "student_birthday,"
                " student_sex, student_nationality, student_birth_place, student_birth_reg, "
                "student_live_region,"
                " student_live_raion, student_live_punkt, student_live_street, student_live_dom, "
                "student_live_korpus,"
                " student_live_kvartira, student_doc_type, student_doc_series, student_doc_number, "
                "student_doc_org,"
                " student_doc_date, student_doc_kod, student_med_org, student_med_number, student_med_date,"
                " student_med_reg, student_med_cat, student_med_akpp, prichina_zameny_id, diploma_id, "
                "oplata_id,"
                " roditel_id, gibdd_id, student_sot_phone, student_work_phone, student_email, "
                "student_education,"
                " student_job, student_snils, student_photo, student_about, student_note, student_trenager,"
                " student_deleted, student_del_why)"
                " VALUES (?, ?, ?, ?, '2008-05-17', 0, 'Российская Федерация', 'г. Кола', 'Мурманская "
                "область',"
                " 'Мурманская область', '', 'г. Мурманск', 'Ленина', '12', '', '7', 'Паспорт гражданина РФ', "
                "'4710',"
                " '123456', 'УМВД', '2022-06-01', '510-001', 'ГОБУЗ МГП №1', 'А-778', '2026-01-20', "
                "'Мурманская"
                " область', 'B; ', 1, ?, 5, ?, ?, 17, '(921) 123-45-67', '', 'e@example.org', 'Среднее "
                "общее',"
                " 'студент', '11223344595', ?, 'о себе', 'заметка', 6, ?, ?)"),
            { group, t.family, t.name, t.otchestvo, licence, plan, parent,
                t.photo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.photo),
                t.deleted ? 1 : 0,
                t.why.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.why) }));
    }

    QString groupNumber(int group) const
    {
        // The group's number, which StudentPhoto::filePath uses to pick the photo folder.
        return value(QStringLiteral("SELECT gruppa_number FROM gruppa WHERE gruppa_id = ?"), { group })
            .toString();
    }

    // Writes raw bytes rather than an image, because callers only compare contents; the path is
    // returned even if opening fails.
    static QString writePhoto(const QString &groupNumber, const QString &name, const QByteArray &bytes)
    {
        const QString path = StudentPhoto::filePath(groupNumber, name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // Empty when the file can't be opened, so a missing file and an empty file read the same.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every row of table as its columns' quoted values, by key.
    QStringList dump(const QString &table) const
    {
        QStringList columns;
        QSqlQuery info(db());
        info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (info.next())
            columns << QStringLiteral("quote(%1)").arg(info.value(1).toString());
        QSqlQuery q(db());
        // Ordering by the first column keeps the rows in a stable order, so two dumps compare
        // equal when the data is.
        q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(columns.join(u','), table));
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    // The tables a move may write and the photograph folders, as they are now.
    QStringList snapshot() const
    {
        QStringList out;
        // Each of the six tables becomes one entry: its name, a colon, then its dumped rows joined
        // by newlines.
        for (const char *table :
            { "student", "oplata", "oplata_fact", "roditel", "prichina_zameny", "gruppa" })
            out << QString::fromUtf8(table) + QLatin1Char(':') + dump(QString::fromUtf8(table)).join(u'\n');
        QDir photos(DataFolder::photoDir());
        // Every file in each photo subfolder, both sorted by name, as folder/file=contents. A
        // moved, added or removed picture therefore changes the snapshot.
        for (const QString &dirName : photos.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            for (const QString &file : QDir(photos.filePath(dirName)).entryList(QDir::Files, QDir::Name))
                out << dirName + QLatin1Char('/') + file + QLatin1Char('=')
                        + QString::fromUtf8(read(photos.filePath(dirName + QLatin1Char('/') + file)));
        return out;
    }

    // The row as column → value.
    QVariantMap student(int id) const
    {
        return row(QStringLiteral("student"), QStringLiteral("student_id"), id);
    }

    // Key of the archived group; it stays 0 if the constructor returned early.
    int archived = 0;
};
