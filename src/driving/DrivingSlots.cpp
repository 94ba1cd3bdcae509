/*
 * Converts driving slots between their stored text "HH:mm - HH:mm", the eight places of the slot
 * dialog and the rows of grafik_hours. parse and Slot::text read and write one slot. builtIn,
 * fromTexts and texts move between a set's eight texts and the dialog's Choice list, and validate
 * checks that list before it is written. load reads a set's eight columns by place number, and
 * saveDefault and append write them back. Both writers bind the same :h1 … :h8 parameters and run
 * inside one transaction.
 */
#include "driving/DrivingSlots.h"

#include "db/Sql.h"

#include <QRegularExpression>

namespace DrivingSlots {

namespace {

// The column of a place numbered from 1, padded to two digits: 1 gives "grafik_hours_01", 8 gives
// "grafik_hours_08".
QString column(int place)
{
    return QStringLiteral("grafik_hours_%1").arg(place, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Slot::text() const
{
    return start.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") + end.toString(QStringLiteral("HH:mm"));
}

// Example: "8.00 – 9:30" matches and yields 08:00 to 09:30. "25:00 - 26:00" matches the pattern,
// but QTime rejects hour 25, so the result is nullopt. No check is made here that the end is later
// than the start; validate does that.
std::optional<Slot> parse(const QString &text)
{
    // Tolerates blanks, a dot for the colon and an en dash: all seen in hand-edited rows.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})[:.](\\d{2})\\s*[-–]\\s*(\\d{1,2})[:.](\\d{2})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime start(m.captured(1).toInt(), m.captured(2).toInt());
    const QTime end(m.captured(3).toInt(), m.captured(4).toInt());
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    return Slot{start, end};
}

QString durationText(int minutes)
{
    // 90 gives 1 hour and 30 minutes; 120 gives rest 0, so the minutes part is left out.
    const int hours = minutes / 60, rest = minutes % 60;
    return rest != 0 ? QStringLiteral("%1 ч. %2 мин.").arg(hours).arg(rest) : QStringLiteral("%1 ч. ").arg(hours);
}

QList<Choice> builtIn()
{
    // The first four places (8–10, 10–12, 12–14 and 15–17) start ticked; the other four start
    // unticked but keep their times.
    const int times[Places][2] = {{8, 10}, {10, 12}, {12, 14}, {15, 17}, {17, 19}, {19, 21}, {21, 22}, {22, 23}};
    QList<Choice> out;
    for (int i = 0; i < Places; ++i)
        out << Choice{i < 4, Slot{QTime(times[i][0], 0), QTime(times[i][1], 0)}};
    return out;
}

QList<Choice> fromTexts(const QStringList &texts)
{
    QList<Choice> out = builtIn();
    for (int i = 0; i < Places; ++i) {
        // QStringList::value gives an empty text past the end of the list, so a list shorter than
        // eight leaves its missing places unticked.
        const auto slot = parse(texts.value(i));
        out[i].ticked = slot.has_value();
        if (slot)
            out[i].slot = *slot;
    }
    return out;
}

QStringList texts(const QList<Choice> &choices)
{
    QStringList out;
    for (int i = 0; i < Places; ++i)
        out << (i < choices.size() && choices.at(i).ticked ? choices.at(i).slot.text() : QString());
    return out;
}

QString ordinalGenitive(int number)
{
    static const QStringList words{QStringLiteral("первого"), QStringLiteral("второго"), QStringLiteral("третьего"),
        QStringLiteral("четвертого"), QStringLiteral("пятого"), QStringLiteral("шестого"), QStringLiteral("седьмого"),
        QStringLiteral("восьмого")};
    // For a number outside 1 … 8 this gives an empty text, because value returns a default past
    // the list's ends.
    return words.value(number - 1);
}

QString validate(const QList<Choice> &choices)
{
    // Lengths are checked before overlaps, so a reversed slot is reported as such and never as an
    // overlap. Within each pass the first failing place in order is the one named.
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).ticked && choices.at(i).slot.minutes() <= 0)
            return QStringLiteral("Проверьте корректность промежутков времени %1 занятия!").arg(ordinalGenitive(i + 1));
    // Each pair is compared once (j < i), and the later place is named first. Example: place 2 at
    // 10:00–12:00 and place 3 at 11:00–13:00 name the third and then the second. Slots that only
    // touch, such as 10–12 and 12–14, do not overlap, because overlaps uses strict comparisons.
    for (int i = 0; i < choices.size(); ++i)
        for (int j = 0; j < i; ++j)
            if (choices.at(i).ticked && choices.at(j).ticked && choices.at(i).slot.overlaps(choices.at(j).slot))
                return QStringLiteral("Время %1 занятия пересекается со временем %2 занятия!")
                    .arg(ordinalGenitive(i + 1), ordinalGenitive(j + 1));
    return {};
}

std::optional<QStringList> load(const QSqlDatabase &db, qint64 setId, QString *error)
{
    const auto row = Sql::row(db, QStringLiteral("SELECT * FROM grafik_hours WHERE grafik_hours_id = :id"),
        {{QStringLiteral("id"), setId}}, error);
    if (!row)
        return std::nullopt;
    QStringList out;
    for (int i = 1; i <= Places; ++i)
        out << Sql::text(*row, column(i));
    return out;
}

bool saveDefault(const QSqlDatabase &db, const QStringList &texts, QString *error)
{
    // The UPDATE and the INSERT share these parameters; the INSERT also binds :id, so the row gets
    // key 1.
    Sql::Params p{{QStringLiteral("id"), DefaultSetId}};
    QStringList sets, cols, places;
    for (int i = 1; i <= Places; ++i) {
        p.insert(QStringLiteral("h%1").arg(i), texts.value(i - 1));
        sets << column(i) + QStringLiteral(" = :h%1").arg(i);
        cols << column(i);
        places << QStringLiteral(":h%1").arg(i);
    }
    Sql::Transaction tx(db);
    int changed = 0;
    if (!tx.begun(error)
        || !Sql::exec(db, QStringLiteral("UPDATE grafik_hours SET %1 WHERE grafik_hours_id = :id").arg(sets.join(u',')),
            p, error, &changed))
        return false;
    // The INSERT runs only when the UPDATE changed no row. Both statements sit in one transaction,
    // so they are committed together or not at all.
    if (changed == 0
        && !Sql::exec(db,
            QStringLiteral("INSERT INTO grafik_hours (grafik_hours_id, %1) VALUES (:id, %2)")
                .arg(cols.join(u','), places.join(u',')),
            p, error))
        return false;
    return tx.commit(error);
}

qint64 append(const QSqlDatabase &db, const QStringList &texts, QString *error)
{
    Sql::Params p;
    QStringList cols, places;
    for (int i = 1; i <= Places; ++i) {
        p.insert(QStringLiteral("h%1").arg(i), texts.value(i - 1));
        cols << column(i);
        places << QStringLiteral(":h%1").arg(i);
    }
    Sql::Transaction tx(db);
    if (!tx.begun(error))
        return 0;
    const qint64 id = Sql::insert(db,
        QStringLiteral("INSERT INTO grafik_hours (%1) VALUES (%2)").arg(cols.join(u','), places.join(u',')), p, error);
    // Commit is tried only after the insert gave a positive key. Either step failing yields 0,
    // which is the caller's failure signal.
    return id > 0 && tx.commit(error) ? id : 0;
}

} // namespace DrivingSlots
