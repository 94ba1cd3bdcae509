#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

// Value formats shared by every document: sums in words, date pieces,
// category codes, names and addresses.

// A sum of money in whole kopecks, so that sums stay exact.
struct Kopecks
{
    qint64 value = 0;
};

// The amount as kopecks: text like "1250", "1 250,5" or "0.995" (blanks
// between digits, "." or "," before the kopecks), rounded to the kopeck
// half to even on the decimal digits as written. Nothing for negative
// amounts, text that is not an amount and a trillion roubles or more.
std::optional<Kopecks> parseKopecks(const QString &amount);
// A double goes through its shortest decimal form, so 0.995 counts as the
// 0.995 that was typed and not as the binary 0.99499999…
std::optional<Kopecks> toKopecks(double amount);

// The sum in Russian words, "одна тысяча двести пятьдесят рублей 00 копеек".
// Nothing (std::nullopt) for amounts outside 0 … 999 999 999,99, negative
// ones and text that is not an amount: the caller decides what to print.
std::optional<QString> SumNumToFull(Kopecks amount);
std::optional<QString> SumNumToFull(const QString &amount);
std::optional<QString> SumNumToFull(double amount);

// One piece of a date: kind "day" ("05"), "month" (the month's name in the
// genitive, "января"), "year" ("2016") or "year_2" ("16"). Empty for an
// invalid date or an unknown kind.
QString Monthstr(const QString &kind, const QDate &date);

// The category code between « and » in the last seven characters of a
// category name ("Категория «B»" gives "B"); empty when there is none.
QString Copy_categ(const QString &name);
// The category name with a lower-case first letter when it is "К" or "П":
// "Категория «B»" becomes "категория «B»".
QString Copy_categ_full(const QString &name);

namespace TextForms {

QString monthGenitive(int month); // 1 … 12; empty otherwise

// "Иванов П. С.": family name and the initials present. Parts are trimmed;
// an empty first name or patronymic drops its initial, so "Иванов С." when
// only the first name is missing, "Иванов П." without patronymic and
// "Иванов" without both.
QString headShortName(const QString &family, const QString &name, const QString &patronymic);
// The head's position followed by one blank; empty for an empty position.
QString positionText(const QString &position);
// The parts that are not empty, trimmed and joined by single blanks.
QString fullName(const QString &family, const QString &name, const QString &patronymic);

struct Address
{
    QString region;
    QString district;
    QString settlement;
    QString street;
    QString house;
    QString building;
    QString flat;
};
// region, district, settlement, "ул. " + street, "д. " + house, "корп. " +
// building, "кв. " + flat: the parts that are not blank, joined by ", ".
QString addressLine(const Address &address);
// The address line and ", тел. " + phone when there is a phone.
QString addressLineWithPhone(const Address &address, const QString &phone);

// Weekday names of the days set, Monday first, joined by ", ".
QString dayList(const std::array<bool, 7> &days);
// "hh:mm"; empty when invalid.
QString lessonTime(const QTime &time);
QString lessonTime(const QDateTime &moment);
// "05 января 2016 г."; empty when invalid.
QString longDate(const QDate &date);
// "05.01.2016", as grids and lists show dates; empty when invalid.
QString shortDate(const QDate &date);

} // namespace TextForms
