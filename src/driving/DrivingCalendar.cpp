#include "driving/DrivingCalendar.h"

#include "driving/DrivingSlots.h"

namespace DrivingCalendar {

namespace {

QString localTime(const QDate &d, const QTime &t)
{
    return d.toString(QStringLiteral("yyyyMMdd")) + u'T' + t.toString(QStringLiteral("HHmmss"));
}

} // namespace

QString escapeText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u';' || c == u',')
            out += u'\\' + QString(c);
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c != u'\r')
            out += c;
    }
    return out;
}

QByteArray foldLine(const QString &line)
{
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    int width = 0; // octets on the current physical line
    for (int i = 0; i < utf8.size();) {
        // The whole character: a lead byte and its continuation bytes.
        int len = 1;
        while (i + len < utf8.size() && (uchar(utf8.at(i + len)) & 0xC0) == 0x80)
            ++len;
        if (width + len > 75) {
            out += "\r\n ";
            width = 1; // the leading blank counts
        }
        out += utf8.mid(i, len);
        width += len;
        i += len;
    }
    return out + "\r\n";
}

QByteArray weekCalendar(const DrivingDocuments::WeekView &view, const QHash<qint64, QString> &names,
    const QString &carText, const QDateTime &stamp)
{
    QStringList lines{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
        QStringLiteral("PRODID:-//Tarvelin//Driving schedule//RU"), QStringLiteral("CALSCALE:GREGORIAN"),
        QStringLiteral("METHOD:PUBLISH"),
        QStringLiteral("X-WR-CALNAME:") + escapeText(QStringLiteral("Вождение: ") + view.instructor.shortName())};
    const QString dtstamp = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (const DrivingSchedule::Row &r : view.rows) {
        const auto slot = DrivingSlots::parse(r.time);
        if (!slot || slot->minutes() <= 0)
            continue; // no time to put it at
        for (int d = 0; d < DrivingSchedule::Days; ++d) {
            const qint64 id = r.students[d];
            if (id == 0)
                continue;
            const QDate date = view.week.monday.addDays(d);
            const QString trainee = names.value(id);
            QStringList description{QStringLiteral("Обучающийся: ") + trainee,
                QStringLiteral("Автоинструктор: ") + view.instructor.fullName()};
            if (!carText.isEmpty())
                description << QStringLiteral("ТС: ") + carText;
            lines << QStringLiteral("BEGIN:VEVENT")
                  << QStringLiteral("UID:grafik-%1-%2@tarvelin").arg(r.id).arg(d + 1)
                  << QStringLiteral("DTSTAMP:") + dtstamp
                  << QStringLiteral("DTSTART:") + localTime(date, slot->start)
                  << QStringLiteral("DTEND:") + localTime(date, slot->end)
                  << QStringLiteral("SUMMARY:") + escapeText(QStringLiteral("Вождение: ") + trainee
                                                       + (carText.isEmpty() ? QString() : QStringLiteral(", ") + carText))
                  << QStringLiteral("DESCRIPTION:") + escapeText(description.join(u'\n'))
                  << QStringLiteral("END:VEVENT");
        }
    }
    lines << QStringLiteral("END:VCALENDAR");
    QByteArray out;
    for (const QString &l : std::as_const(lines))
        out += foldLine(l);
    return out;
}

QString suggestedFileName(const DrivingDocuments::WeekView &view)
{
    return QStringLiteral("Вождение %1 %2.ics")
        .arg(view.instructor.shortName(), view.week.monday.toString(QStringLiteral("dd.MM.yyyy")));
}

} // namespace DrivingCalendar
