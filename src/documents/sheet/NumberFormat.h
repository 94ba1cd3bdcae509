#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What a cell's number format makes of its number.
enum class NumberKind { Number, Date, Time, DateTime, Duration };

// Built-in format ids 14-17 are dates, 22 date and time, 18-21 and 45-47
// times; other ids below 164 are plain numbers.
NumberKind builtinNumberKind(int formatId);
// A custom format code: d or y (or m without h or s) makes a date, h or s a
// time, [h], [mm] or [ss] alone a duration; quoted text, escaped
// characters and other [..] sections do not count.
NumberKind customNumberKind(const QString &formatCode);

// Serial day numbers as the spreadsheet counts them: 1 is 01.01.1900 and
// the nonexistent 29.02.1900 is day 60, so later days are shifted by one.
// With the 1904 system day 0 is 01.01.1904. Nothing for days before the
// first or after 31.12.9999, nor for day 60.
std::optional<QDate> serialToDate(double serial, bool date1904 = false);
QTime serialToTime(double serial);
// Elapsed time as "36:00": whole hours, then minutes.
QString durationText(double serial);

// The number as the user typed it: no exponent for ordinary sizes and no
// needless ".0".
QString formatNumber(double value);
