#pragma once

#include "payments/PaymentSchedule.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>

// The tuition plan a trainee is enrolled with (one oplata row): the price,
// the number of parts, and for a split plan each part's due moment and
// amount. Writing it belongs to the caller's transaction.
struct TuitionPlan
{
    int price = 0;
    int parts = 1;
    std::array<QDateTime, PaymentSchedule::MaxParts> dates;
    std::array<int, PaymentSchedule::MaxParts> sums{};

    // The date dialog's result: each date at the due time, amounts as given;
    // rows beyond the lists are empty.
    static TuitionPlan chosen(int price, int parts, const QList<QDate> &dates, const QList<int> &sums);

    // The final due moment: that of the last part (of the only one when
    // the plan is not split).
    QDateTime endDate() const;

    // A new plan row with its empty payment record; the plan's key, 0 on
    // failure with the driver's text in error.
    static int insert(const QSqlDatabase &db, const TuitionPlan &plan, QString *error = nullptr);
    // Rewrites plan row id when it still has the version seen when loaded
    // (else nothing is written and error says the row changed meanwhile).
    // Parts beyond the plan's are emptied, so nothing of a longer earlier
    // schedule survives.
    static bool update(const QSqlDatabase &db, int id, int seen, const TuitionPlan &plan, QString *error = nullptr);
};
