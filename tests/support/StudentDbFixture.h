#pragma once

#include "DbTestKit.h"
#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "common/DataFolder.h"
#include "db/Database.h"
#include "students/StudentDraft.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// A new main database and address base opened under the program's two
// connection names, in a throw-away data folder, with a scripted prompter
// and two groups.
class StudentDbFixture
{
public:
    StudentDbFixture()
    {
        QDir().mkpath(DataFolder::root());
        mainPath = folder.path(QStringLiteral("main.sqlite"));
        addressPath = DataFolder::addressDatabase();
        QString err;
        m_ok = DbTestKit::copyPristine(Database::Kind::Main, mainPath)
               && DbTestKit::copyPristine(Database::Kind::Address, addressPath)
               && Database::open(QLatin1String(Database::MainConnection), mainPath, Database::Kind::Main, &err)
               && Database::open(QLatin1String(Database::AddressConnection), addressPath,
                                 Database::Kind::Address, &err);
        if (!m_ok) {
            qWarning("cannot open the test databases: %s", qPrintable(err));
            return;
        }
        groupA = addGroup(QStringLiteral("12-B"));
        groupB = addGroup(QStringLiteral("13/В")); // a slash, as some schools number groups
        m_ok = groupA > 0 && groupB > 0;
    }
    ~StudentDbFixture()
    {
        Database::close(QLatin1String(Database::MainConnection));
        Database::close(QLatin1String(Database::AddressConnection));
    }

    bool isValid() const { return m_ok; }
    QSqlDatabase db() const { return Database::main(); }
    QSqlDatabase address() const { return Database::address(); }

    int addGroup(const QString &number, bool archived = false) const
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_arhive) VALUES (?, 2, ?)"));
        q.addBindValue(number);
        q.addBindValue(archived ? 1 : 0);
        if (!q.exec()) {
            qWarning("%s", qPrintable(q.lastError().text()));
            return 0;
        }
        return q.lastInsertId().toInt();
    }

    QVariant value(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &on = {}) const
    {
        return DbTestKit::value(on.isValid() ? on : db(), sql, binds);
    }
    // The row as column → value; empty when there is none.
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
    int count(const QString &table) const { return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    bool exec(const QString &sql, const QVariantList &binds = {}, const QSqlDatabase &on = {}) const
    {
        return DbTestKit::exec(on.isValid() ? on : db(), sql, binds);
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

    TestDataFolder folder;
    FakePrompter prompter;
    QString mainPath;
    QString addressPath;
    int groupA = 0;
    int groupB = 0;

private:
    bool m_ok = false;
};
