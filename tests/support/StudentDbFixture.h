#pragma once

#include "DbFixture.h"

#include "common/DataFolder.h"
#include "students/StudentDraft.h"

#include <QDate>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

// A new main database and address base opened under the program's two
// connection names, in a throw-away data folder, with a scripted prompter
// and two groups.
class StudentDbFixture : public DbFixture
{
public:
    StudentDbFixture()
    {
        QDir().mkpath(DataFolder::root());
        mainPath = folder.path(QStringLiteral("main.sqlite"));
        addressPath = DataFolder::addressDatabase();
        m_ok = openCopy(Database::Kind::Main, mainPath) && openCopy(Database::Kind::Address, addressPath);
        if (!m_ok)
            return;
        groupA = addGroup(QStringLiteral("12-B"));
        groupB = addGroup(QStringLiteral("13/В")); // a slash, as some schools number groups
        m_ok = groupA > 0 && groupB > 0;
    }

    int addGroup(const QString &number, bool archived = false) const
    {
        return int(insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_arhive) VALUES (?, 2, ?)"),
                          {number, archived ? 1 : 0}));
    }

    // The row as column → value, names as the schema spells them; empty when there is none.
    QVariantMap row(const QString &table, const QString &key, int id) const
    {
        QVariantMap out;
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key));
        q.addBindValue(id);
        if (q.exec() && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out.insert(q.record().fieldName(i), q.value(i));
        return out;
    }

    // An adult in group A with everything the form asks for and one due date.
    StudentDraft adultDraft(const QDate &today = QDate(2025, 3, 10)) const
    {
        StudentDraft d;
        d.reset(today);
        d.gruppa_id_number = groupA;
        d.gruppaNumber = QStringLiteral("12-B");
        StudentFields &f = d.fields;
        f.family = QStringLiteral("Смирнов");
        f.name = QStringLiteral("Павел");
        f.otchestvo = QStringLiteral("Андреевич");
        f.birthday = QDate(1990, 5, 17);
        f.birthReg = QStringLiteral("Мурманская область");
        f.birthPlace = QStringLiteral("г. Кола");
        f.nationality = QStringLiteral("Российская Федерация");
        f.docType = QStringLiteral("Паспорт гражданина Российской Федерации");
        f.docSeries = QStringLiteral("4710");
        f.docNumber = QStringLiteral("123456");
        f.docOrg = QStringLiteral("УМВД России по Мурманской области");
        f.docKod = QStringLiteral("510-001");
        f.docDate = QDate(2010, 6, 1);
        f.liveRegion = QStringLiteral("Мурманская область");
        f.ss_nasel_punkt = QStringLiteral("г.");
        f.naselPunktName = QStringLiteral("Мурманск");
        f.street = QStringLiteral("Ленина");
        f.dom = QStringLiteral("12");
        f.kvartira = QStringLiteral("7");
        f.medOrg = QStringLiteral("ГОБУЗ МГП №1");
        f.medNumber = QStringLiteral("А-778");
        f.medDate = QDate(2025, 2, 20);
        f.medCat = QStringLiteral("B; ");
        f.price = QStringLiteral("35500");
        f.sotPhone = QStringLiteral("(921) 123-45-67");
        f.email = QStringLiteral("smirnov@example.org");
        f.snils = QStringLiteral("11223344595");
        d.acceptSchedule({QDate(2025, 4, 1)}, {35500});
        return d;
    }

    QString mainPath;
    QString addressPath;
    int groupA = 0;
    int groupB = 0;
};
