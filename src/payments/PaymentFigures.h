#pragma once

#include <QDateTime>
#include <QList>

#include <array>

// One trainee's tuition plan: the price and up to four instalments, each a
// due moment and an amount in whole roubles.
struct PaymentPlan
{
    int price = 0;
    int parts = 0; // 0 or empty: nothing is ever due
    std::array<QDateTime, 4> dueDates{};
    std::array<int, 4> sums{};
    QDateTime endDate;

    struct Instalment
    {
        QDateTime due;
        int amount = 0;
    };
    // With one part the whole price falls due at the end date; with two to
    // four the stored pairs count, whether or not they add up to the price.
    QList<Instalment> instalments() const;
};

// Paid, remaining and overdue of one trainee, in whole roubles.
struct PaymentFigures
{
    int paid = 0;
    int remaining = 0; // negative on overpayment, on purpose
    int overdue = 0;   // never below 0

    // paid is the sum of the confirmed records; a trainee with none has paid
    // 0, so instalments already due make them a debtor.
    static PaymentFigures of(const PaymentPlan &plan, int paid, const QDateTime &now);

    // Coloured in the overview.
    bool isOverdue() const { return overdue > 0; }
    // Listed among the debtors: anything left to pay, due or not.
    bool owesMoney() const { return remaining > 0; }
};
