#include "staff/InsuranceReminder.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "staff/Vehicle.h"

#include <QSettings>

namespace InsuranceReminder {

const QString Caption = QStringLiteral("Напоминание");

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// "закончился 01.02.2025", "заканчивается сегодня, 01.02.2025",
// "заканчивается 10.02.2025 (осталось дней: 9)"; empty when nothing to say.
QString when(const QDate &lastDay, const QDate &today, const QString &ended, const QString &ends)
{
    switch (state(lastDay, today)) {
    case State::Ended:
        return QStringLiteral("%1 %2").arg(ended, lastDay.toString(DateFormat));
    case State::EndsSoon: {
        const qint64 days = today.daysTo(lastDay);
        return days == 0
            ? QStringLiteral("%1 сегодня, %2").arg(ends, lastDay.toString(DateFormat))
            : QStringLiteral("%1 %2 (осталось дней: %3)").arg(ends, lastDay.toString(DateFormat)).arg(days);
    }
    default:
        return QString();
    }
}

QString section(const QString &heading, const QStringList &lines)
{
    QStringList shown = lines.mid(0, MaxLines);
    if (lines.size() > MaxLines)
        shown << QStringLiteral("… и ещё %1").arg(lines.size() - MaxLines);
    return heading + QLatin1Char('\n') + shown.join(QLatin1Char('\n'));
}

} // namespace

State state(const QDate &lastDay, const QDate &today)
{
    if (!lastDay.isValid())
        return State::Unknown;
    if (lastDay < today)
        return State::Ended;
    return lastDay <= today.addDays(WarnDays) ? State::EndsSoon : State::Valid;
}

QDate medicalLastDay(const QDate &issued, int months)
{
    // A term counted in months runs out on the same day of its last month.
    return issued.isValid() ? issued.addMonths(months) : QDate();
}

QStringList vehicleLines(const QSqlDatabase &db, const QDate &today, QString *error)
{
    QStringList out;
    const auto vehicles = Vehicles::all(db, error);
    if (!vehicles)
        return out;
    for (const Vehicles::Vehicle &v : *vehicles) {
        const QString w = when(v.osago, today, QStringLiteral("полис ОСАГО закончился"),
            QStringLiteral("полис ОСАГО заканчивается"));
        if (!w.isEmpty())
            out << QStringLiteral("%1 — %2").arg(v.displayText(), w);
    }
    return out;
}

QStringList traineeLines(const QSqlDatabase &db, const QDate &today, int medicalMonths, QString *error)
{
    // Dates are compared here, not in SQL: older files hold them in more than one form.
    QStringList out;
    Sql::forEach(
        db,
        QStringLiteral("SELECT s.student_family, s.student_name, s.student_otchestvo, s.student_med_date,"
                       " g.gruppa_number FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
                       " WHERE s.student_med_date IS NOT NULL AND COALESCE(s.student_deleted, 0) = 0"
                       " AND COALESCE(g.gruppa_arhive, 0) = 0"
                       " ORDER BY g.gruppa_number, s.student_family, s.student_name, s.student_id"),
        {},
        [&](const Sql::Query &q) {
            const QDate last = medicalLastDay(q.date(QStringLiteral("student_med_date")), medicalMonths);
            const QString w = when(last, today, QStringLiteral("срок действия медицинской справки истёк"),
                QStringLiteral("срок действия медицинской справки истекает"));
            if (w.isEmpty())
                return;
            const QString name = QStringList { q.text(QStringLiteral("student_family")),
                q.text(QStringLiteral("student_name")), q.text(QStringLiteral("student_otchestvo")) }
                                     .join(QLatin1Char(' '))
                                     .simplified();
            out << QStringLiteral("%1 (группа %2) — %3")
                       .arg(name, q.text(QStringLiteral("gruppa_number")), w);
        },
        error);
    return out;
}

QString text(const QStringList &vehicles, const QStringList &trainees)
{
    QStringList parts;
    if (!vehicles.isEmpty())
        parts << section(QStringLiteral("Срок страхования ОСАГО заканчивается или закончился:"), vehicles);
    if (!trainees.isEmpty())
        parts << section(QStringLiteral("Срок действия медицинской справки обучающихся заканчивается или "
                                        "закончился:"),
            trainees);
    if (parts.isEmpty())
        return QString();
    parts << QStringLiteral("Напоминание отключается в файле config.ini: раздел [%1], параметр %2=0.")
                 .arg(QLatin1String(Section), QLatin1String(Key));
    return parts.join(QStringLiteral("\n\n"));
}

bool enabled(const QString &iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    const QString v = ini.value(QStringLiteral("%1/%2").arg(QLatin1String(Section), QLatin1String(Key)))
                          .toString()
                          .trimmed()
                          .toLower();
    return v != QLatin1String("0") && v != QLatin1String("false") && v != QLatin1String("no")
        && v != QStringLiteral("нет");
}

int medicalMonths(const QString &iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    bool ok = false;
    const int months
        = ini.value(QStringLiteral("%1/%2").arg(QLatin1String(Section), QLatin1String(MonthsKey))).toInt(&ok);
    return ok && months >= 1 && months <= 120 ? months : DefaultMedicalMonths;
}

bool showAtStart(const QSqlDatabase &db, const QString &iniPath, const QDate &today)
{
    if (!db.isOpen() || !enabled(iniPath))
        return false;
    // A reminder that cannot be read is no reason to trouble the user at start.
    const QString message = text(vehicleLines(db, today), traineeLines(db, today, medicalMonths(iniPath)));
    if (message.isEmpty())
        return false;
    prompter().message(message, Caption, Prompter::Icon::Information);
    return true;
}

bool showAtStart()
{
    return showAtStart(Database::main(), DataFolder::configIni(), QDate::currentDate());
}

} // namespace InsuranceReminder
