#pragma once

#include "../certificates_registry/RegistryFixture.h"

#include "act/ServiceAct.h"

#include <QList>
#include <QString>

// A database (new, or the demonstration school) with the delivered
// templates, plus plans, groups and trainees made to measure.
class ActFixture : public RegistryFixture
{
public:
    using RegistryFixture::RegistryFixture;

    // A category of its own with the subjects given; its key.
    qint64 addCategory(const QString &name, const QList<ServiceAct::Subject> &subjects) const
    {
        const qint64 category
            = insert(QStringLiteral("INSERT INTO category_tc (category_tc_name) VALUES (?)"), { name });
        for (const ServiceAct::Subject &s : subjects) {
            const qint64 subject
                = insert(QStringLiteral("INSERT INTO teach_obj (teach_obj_name) VALUES (?)"), { s.name });
            insert(
                QStringLiteral(
                    "INSERT INTO edu_plan (category_tc_id, teach_obj_id, edu_plan_theory, edu_plan_practice,"
                    " edu_plan_prom_attest) VALUES (?, ?, ?, ?, ?)"),
                { category, subject, s.theory, s.practice, s.attestation });
        }
        return category;
    }

    qint64 addGroupOf(const QString &number, qint64 category, bool archived = false) const
    {
        return insert(
            QStringLiteral(
                "INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_arhive) VALUES (?, ?, ?)"),
            { number, category, archived ? 1 : 0 });
    }

    struct Person
    {
        // Implicit, so that a trainee can be named by the surname alone.
        Person(const QString &surname)
            : family(surname)
        {
        }
        QString family;
        QString name = QStringLiteral("Ольга");
        QString otchestvo = QStringLiteral("Игоревна");
        bool automatic = false;
        int price = 42000; // 0: a plan without a price; -1: no plan row at all
        bool expelled = false;
        QString korpus;
        QString kvartira = QStringLiteral("14");
    };

    qint64 addPerson(qint64 group, const Person &p) const
    {
        QVariant plan;
        if (p.price >= 0)
            plan = insert(QStringLiteral("INSERT INTO oplata (oplata_money_total, oplata_num) VALUES (?, 1)"),
                { p.price });
        return insert(
            QStringLiteral(
                "INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo,"
                " student_birthday, student_med_akpp, oplata_id, student_deleted, student_live_region,"
                " student_live_punkt, student_live_street, student_live_dom, student_live_korpus,"
                " student_live_kvartira, student_doc_series, student_doc_number, student_doc_org,"
                " student_doc_date, student_sot_phone, student_email)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { group, p.family, p.name, p.otchestvo, QDate(1998, 2, 7), p.automatic ? 1 : 0, plan,
                p.expelled ? 1 : 0, QStringLiteral("Тверская область"), QStringLiteral("г. Тверь"),
                QStringLiteral("Советская"), QStringLiteral("21"), p.korpus, p.kvartira,
                QStringLiteral("2818"), QStringLiteral("554433"),
                QStringLiteral("УМВД России по Тверской области"), QDate(2018, 3, 1),
                QStringLiteral("(915) 200-30-40"), QStringLiteral("olga@example.org") });
    }

    // The plan of the example: 134 hours besides driving, 56 of driving per transmission.
    static QList<ServiceAct::Subject> examplePlan()
    {
        return { { QStringLiteral("Основы законодательства в сфере дорожного движения"), 30, 10, 2 },
            { QStringLiteral("Устройство и техническое обслуживание транспортных средств"), 80, 10, 2 },
            { QStringLiteral("Вождение транспортных средств категории «B» (с механической трансмиссией)"), 0,
                56, 0 },
            { QStringLiteral("Вождение транспортных средств категории «B» (с автоматической трансмиссией)"),
                0, 56, 0 } };
    }
};
