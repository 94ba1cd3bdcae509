#pragma once

#include "driving/DrivingDocuments.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>

// An instructor's driving week as an iCalendar file (RFC 5545) that phone
// and desktop calendars import: one event per booked slot, in floating local
// time (the school's wall clock, whatever zone the reader is in).
namespace DrivingCalendar {

// Text escaped for a TEXT value: backslash, semicolon, comma and newline.
QString escapeText(const QString &text);
// A content line folded at 75 octets without splitting a UTF-8 sequence,
// each physical line ended by CRLF.
QByteArray foldLine(const QString &line);

// names: trainees' names by key; carText: "model (number)" or empty; stamp:
// the moment of export (DTSTAMP, in UTC).
QByteArray weekCalendar(const DrivingDocuments::WeekView &view, const QHash<qint64, QString> &names,
    const QString &carText, const QDateTime &stamp);

// "Вождение Петров П. П. 03.02.2025.ics"
QString suggestedFileName(const DrivingDocuments::WeekView &view);

} // namespace DrivingCalendar
