#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <array>

// The instalment schedule of one tuition plan, as the date dialog edits it:
// up to four rows of due date and amount in whole roubles.
class PaymentSchedule
{
public:
    static constexpr int MaxParts = 4;

    // Every due date carries this time of day, so an instalment falls due
    // late on its day and not at midnight before it.
    static QTime dueTime() { return QTime(23, 2, 45); }
    static QDateTime dueAt(const QDate &date) { return QDateTime(date, dueTime()); }

    // The price in n parts: each the price / n rounded half to even, the
    // last one absorbing the rest so the parts add up to the price.
    static QList<int> evenSplit(int price, int parts);

    // Rows after the changed one follow it day by day (row 1 on the 5th
    // puts rows 2 to 4 on the 6th, 7th and 8th). Rows are 0-based here.
    static void cascade(std::array<QDate, MaxParts> &dates, int changedRow);

    // Row k (0-based) proposed at today + k + 1 days.
    static std::array<QDate, MaxParts> initialDates(const QDate &today);

    // "ОБЩАЯ СУММА ОПЛАТЫ:   35500 рублей"
    static QString priceLine(int price);
    // "СУММА:  35500 рублей"
    static QString totalLine(int total);
    // "Разница: -500 рублей"; empty when the amounts add up to the price.
    static QString differenceLine(int total, int price);

    // The parts count as the number field holds it: 1 unless split, then
    // 2 to 4 (anything else counts as 2, the value ticking proposes).
    static int partsOf(bool split, const QString &partsField);
};
