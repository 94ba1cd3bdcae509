#pragma once

#include <QDateTime>
#include <QString>

// A trainee's age in whole average years of 365.25 days, the way the
// office has always counted it: on the calendar birthday a trainee can
// still be 17 for a few hours.
namespace TraineeAge {

constexpr qint64 AverageYearMs = 31557600000LL;
constexpr int Adult = 18;

int years(const QDateTime &birth, const QDateTime &now);
inline bool isMinor(const QDateTime &birth, const QDateTime &now) { return years(birth, now) < Adult; }

// The question asked when the date of birth of a minor is left.
QString questionCaption(int years);
QString questionText();

} // namespace TraineeAge
