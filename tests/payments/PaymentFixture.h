/*
 * Builds the payment-test database on top of MainDbFixture. The constructor stores the school's
 * requisites, opens an active group and an archived group, and enrols three trainees through
 * addTrainee. addTrainee gives each trainee a four-part plan, a student row and its payment
 * records. The ids land in groupId, archivedGroupId, students and plans in enrolment order, so
 * index 0 is Абрамов, 1 is Борисова and 2 is Волков.
 */
#pragma once

#include "MainDbFixture.h"

#include "payments/PaymentSchedule.h"

#include <QDateTime>

// One group with three trainees on plans of 35500 in four parts, two of them
// due before `today`: Абрамов has paid 15000 (and 3000 unconfirmed), Борисова
// nothing, Волков (expelled) 40000.
struct PaymentFixture : MainDbFixture
{
    // Id of the active group that all three trainees are put in; it runs from 30 days before today
    // to 60 days after.
    int groupId = 0;
    // Group flagged with gruppa_arhive = 1 that holds nobody, used to check that archived groups
    // appear only on request.
    int archivedGroupId = 0;
    QList<int> students;
    // Plan (oplata) ids, index-aligned with students, since each addTrainee call appends once to
    // both lists.
    QList<int> plans;
    // Reference day for every due date and payment date; as a default member initializer it is set
    // before the constructor body reads it.
    QDate today = QDate::currentDate();

    PaymentFixture()
    {
        // School requisites that the printed documents show, such as the director's name, the
        // account number and the okpo code; the document tests look for these exact strings.
        exec(QStringLiteral("UPDATE SCHOOL SET school_short_name = ?, school_ruk_f = ?, school_ruk_n = ?, "
                            "school_ruk_o = ?, school_ruk_dolj = ?, school_inn = ?, school_kpp = ?, "
                            "school_ras_schet = ?, school_bank_name = ?, school_bank_bik = ?, school_korr_schet = ?, "
                            "school_poluchatel = ?, school_kbk = ?, school_lic_schet = ?, school_ruk_oktmo = ?, "
                            "school_okpo = ?, school_legal_address = ? WHERE school_id = 1"),
             {QStringLiteral("ООО «Автошкола Старт»"), QStringLiteral("Иванов"), QStringLiteral("Петр"),
              QStringLiteral("Сергеевич"), QStringLiteral("Директор"), QStringLiteral("7701234567"),
              QStringLiteral("770101001"), QStringLiteral("40702810900000012345"),
              QStringLiteral("ПАО Сбербанк"), QStringLiteral("044525225"),
              QStringLiteral("30101810400000000225"), QStringLiteral("ООО «Автошкола Старт»"),
              QStringLiteral("00000000000000000130"), QStringLiteral("ЛС0001"), QStringLiteral("45379000"),
              QStringLiteral("12345678"), QStringLiteral("г. Москва, ул. Ленина, д. 1")});
        groupId = int(insert(QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date, "
                                            "gruppa_end_date, gruppa_arhive) VALUES (?, 1, ?, ?, 0)"),
                             {QStringLiteral("12-В"), today.addDays(-30), today.addDays(60)}));
        archivedGroupId = int(insert(
            QStringLiteral("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_arhive) VALUES (?, 1, 1)"),
            {QStringLiteral("01-А")}));
        // Абрамов: 15000 confirmed plus 3000 unconfirmed; with 18000 due so far (two parts of
        // 9000) that leaves 3000 overdue and 20500 remaining.
        addTrainee(QStringLiteral("Абрамов"), QStringLiteral("Олег"), QStringLiteral("Игоревич"), false,
                   {{15000, true}, {3000, false}});
        // Борисова pays nothing, so both past parts, 18000, are overdue.
        addTrainee(QStringLiteral("Борисова"), QStringLiteral("Анна"), QStringLiteral("Павловна"), false, {});
        // Волков is expelled, has no patronymic and has paid 40000, which is 4500 above the plan.
        addTrainee(QStringLiteral("Волков"), QStringLiteral("Илья"), QString(), true, {{40000, true}});
    }

    void addTrainee(const QString &family, const QString &name, const QString &patronymic, bool expelled,
                    const QList<std::pair<int, bool>> &payments)
    {
        // Turns a day offset from today into the stored form of a due date through
        // PaymentSchedule::dueAt.
        const auto d = [this](int days) { return PaymentSchedule::dueAt(today.addDays(days)); };
        // Plan of 35500 in four parts, 9000 + 9000 + 9000 + 8500; the first two are due 20 and 5
        // days ago, and the last part and the end date fall 50 days ahead.
        const int plan = int(insert(QStringLiteral("INSERT INTO oplata (oplata_money_total, oplata_num, oplata_1, "
                                                   "oplata_1_sum, oplata_2, oplata_2_sum, oplata_3, oplata_3_sum, "
                                                   "oplata_4, oplata_4_sum, oplata_end_date) "
                                                   "VALUES (35500, 4, ?, 9000, ?, 9000, ?, 9000, ?, 8500, ?)"),
                                    {d(-20), d(-5), d(20), d(50), d(50)}));
        students << int(insert(
            QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo, "
                           "oplata_id, student_deleted, student_live_region, student_live_punkt, "
                           "student_live_street, student_live_dom, student_live_korpus, student_live_kvartira) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {groupId, family, name, patronymic, plan, expelled ? 1 : 0, QStringLiteral("Московская обл."),
             QStringLiteral("г. Химки"), QStringLiteral("Мира"), QStringLiteral("5"), QStringLiteral("2"),
             QStringLiteral("7")}));
        plans << plan;
        // The blank record of enrolment comes first, as in the program.
        exec(QStringLiteral("INSERT INTO oplata_fact (oplata_id) VALUES (?)"), {plan});
        // Every payment is dated ten days before today, so each trainee ends up with one blank
        // record plus one per payment. That makes six oplata_fact rows in all (three, one and
        // two), and tests index records and count rows by this.
        for (const auto &[amount, paid] : payments)
            exec(QStringLiteral("INSERT INTO oplata_fact (oplata_id, oplata_fact_D, oplata_fact_S, oplata_fact_VD, "
                                "oplata_fact_ND, oplata_check) VALUES (?, ?, ?, ?, ?, ?)"),
                 {plan, today.addDays(-10), amount, QStringLiteral("Квитанция"), QStringLiteral("17"), paid ? 1 : 0});
    }
};
