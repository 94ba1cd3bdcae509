/*
 * Carries trainees from a read sheet into a group. rowsOf turns sheet lines into Rows, and
 * faultsOf, with parseDate, judges each row's names and dates. check splits the rows into those
 * that may go and those rejected with their faulty cells. transfer enrols the kept rows in one
 * transaction, skipping people already in the group or repeated in the file, and report turns its
 * Outcome into the user's text. transfer repeats the required-field test on whatever rows it is
 * given.
 */
#include "import/TraineeImport.h"

#include "db/Sql.h"
#include "payments/PaymentSchedule.h"
#include "students/StudentDraft.h"
#include "students/StudentStore.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace TraineeImport {

namespace {

const QString NoFamily = QStringLiteral("не указана фамилия");
const QString NoName = QStringLiteral("не указано имя");
const QString NoOtchestvo = QStringLiteral("не указано отчество");
const QString NoBirthday = QStringLiteral("не указана дата рождения");
const QString BadBirthday = QStringLiteral("дата рождения не является датой");
const QString BadDocDate = QStringLiteral("дата выдачи не является датой");

// The same trainee whatever the letter case or stray blanks of the file.
QString personKey(const QString &family, const QString &name, const QString &otchestvo, const QDate &birthday)
{
    // Fields are trimmed and lowercased so "Иванов " and "иванов" meet; the 0x1f separator stops
    // fields running together, so family "ab" with name "c" differs from "a" with "bc".
    return QStringList{family.trimmed().toLower(), name.trimmed().toLower(), otchestvo.trimmed().toLower(),
                       birthday.toString(Qt::ISODate)}
        .join(QChar(0x1f));
}

// "B, C" or "B;C" as the enrolment form stores categories: "B; C; ".
QString categories(const QString &text)
{
    // Any run of semicolons, commas or whitespace separates: "B, C" gives "B; C; ", and an empty
    // cell gives an empty string.
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    QString out;
    for (const QString &c : text.split(separators, Qt::SkipEmptyParts))
        out += c + QStringLiteral("; ");
    return out;
}

bool automatic(const QString &transmission)
{
    const QString t = transmission.trimmed().toLower();
    // After trimming and lowercasing, anything starting with "авт", or exactly "акпп", "at" or
    // "а", is automatic; everything else, an empty cell included, is manual.
    return t.startsWith(QStringLiteral("авт")) || t == QStringLiteral("акпп") || t == QLatin1String("at")
           || t == QStringLiteral("а");
}

// The sex is not in the file; the patronymic tells it in nearly every case.
bool male(const QString &otchestvo)
{
    const QString o = otchestvo.trimmed().toLower();
    // Only female endings are tested, so "Петровна" gives false, "Петрович" true, and an empty
    // patronymic counts as male.
    return !(o.endsWith(QStringLiteral("вна")) || o.endsWith(QStringLiteral("чна"))
             || o.endsWith(QStringLiteral("кызы")) || o.endsWith(QStringLiteral("гызы")));
}

StudentDraft draftOf(const Row &r, int gruppaId, const QDate &planEnd)
{
    StudentDraft d;
    d.gruppa_id_number = gruppaId;
    StudentFields &f = d.fields;
    f.family = r.cell(Family);
    f.name = r.cell(Name);
    f.otchestvo = r.cell(Otchestvo);
    // An unreadable date becomes an invalid QDate, which transfer treats as a missing required
    // field.
    f.birthday = parseDate(r.cell(Birthday));
    f.male = male(f.otchestvo);
    f.docType = r.cell(DocType);
    f.docSeries = r.cell(DocSeries);
    f.docNumber = r.cell(DocNumber);
    f.docOrg = r.cell(DocOrg);
    f.docDate = parseDate(r.cell(DocDate));
    f.medCat = categories(r.cell(Category));
    f.automatic = automatic(r.cell(Transmission));
    if (!r.cell(School).isEmpty())
        f.about = QStringLiteral("ОУ: ") + r.cell(School);
    f.price = QStringLiteral("0");
    // Without a valid group end date, the first entry of Date_range is left untouched.
    if (planEnd.isValid())
        d.Date_range[0] = PaymentSchedule::dueAt(planEnd);
    return d;
}

} // namespace

QStringList headers()
{
    return {QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
            QStringLiteral("Дата рожд."), QStringLiteral("Документ"), QStringLiteral("серия"),
            QStringLiteral("номер"), QStringLiteral("Выдавший орган"), QStringLiteral("Дата выдачи"),
            QStringLiteral("Категория ТС"), QStringLiteral("Тип трансмиссии"), QStringLiteral("ОУ")};
}

QList<Row> rowsOf(const SheetTable &sheet)
{
    QList<Row> rows;
    // At least twelve columns are read, so cell() finds every known column even on a narrow sheet;
    // a wider sheet keeps its extra cells.
    const int columns = qMax(int(KnownColumns), sheet.columnCount());
    for (int r = 1; r < sheet.rowCount(); ++r) {
        Row row;
        row.line = r + 1;
        row.cells.reserve(columns);
        bool any = false;
        for (int c = 0; c < columns; ++c) {
            const QString t = sheet.text(r, c);
            // A row counts only if some cell has non-blank text; cells are stored untrimmed, and
            // Row::cell trims them on reading.
            any = any || !t.trimmed().isEmpty();
            row.cells << t;
        }
        if (any)
            rows << row;
    }
    return rows;
}

namespace {

// Digits only, first to last (exclusive); -1 otherwise.
int number(QStringView text)
{
    // Builds the value digit by digit: "07" gives 7, while "7a" and an empty view give -1.
    int v = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return text.isEmpty() ? -1 : v;
}

} // namespace

// Read by hand: a workbook of ten thousand rows holds two dates a row, and
// the general date parser would take most of the check's time.
QDate parseDate(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    // The ISO form needs exactly ten characters with dashes at 4 and 7; QDate yields an invalid
    // date for an impossible month or day rather than moving it.
    if (t.size() == 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
        const int y = number(t.mid(0, 4)), m = number(t.mid(5, 2)), d = number(t.mid(8, 2));
        return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
    }
    const qsizetype dot1 = t.indexOf(QLatin1Char('.'));
    const qsizetype dot2 = dot1 < 0 ? -1 : t.indexOf(QLatin1Char('.'), dot1 + 1);
    if (dot2 < 0)
        return {};
    const QStringView day = t.left(dot1), month = t.mid(dot1 + 1, dot2 - dot1 - 1), year = t.mid(dot2 + 1);
    // Day and month take one or two digits and the year exactly four, so a two-digit year fails,
    // as does "1.2.2000.5", whose year text is six characters.
    if (day.size() > 2 || month.size() > 2 || year.size() != 4)
        return {};
    const int y = number(year), m = number(month), d = number(day);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

QList<Fault> faultsOf(const Row &row, const QDate &today)
{
    QList<Fault> faults;
    // Indexed by column, which holds because Family, Name and Otchestvo are 0, 1 and 2.
    const QString empty[] = {NoFamily, NoName, NoOtchestvo};
    for (int c = Family; c <= Otchestvo; ++c)
        if (row.cell(c).isEmpty())
            faults << Fault{c, empty[c]};
    const QString birthText = row.cell(Birthday);
    const QDate birthday = parseDate(birthText);
    // At most one birthday fault is recorded, tested in this order: missing, unreadable, later
    // than today, more than a hundred years before today.
    if (birthText.isEmpty())
        faults << Fault{Birthday, NoBirthday};
    else if (!birthday.isValid())
        faults << Fault{Birthday, BadBirthday};
    else if (birthday > today)
        faults << Fault{Birthday, StudentDraft::Messages::BirthdayInFuture};
    else if (birthday < today.addYears(-100))
        faults << Fault{Birthday, StudentDraft::Messages::BirthdayTooOld};
    // An optional date that is there must be a date: it would be lost otherwise.
    if (!row.cell(DocDate).isEmpty() && !parseDate(row.cell(DocDate)).isValid())
        faults << Fault{DocDate, BadDocDate};
    return faults;
}

Checked check(const QList<Row> &rows, const QDate &today)
{
    Checked out;
    for (const Row &r : rows) {
        // A row with any fault goes to removed with all its faults; the rest keep their order in
        // rows.
        const QList<Fault> faults = faultsOf(r, today);
        if (faults.isEmpty())
            out.rows << r;
        else
            out.removed << Rejected{r, faults};
    }
    return out;
}

QString removedMessage(int count) { return QStringLiteral("Удалено %1 не корректных значений.").arg(count); }

Outcome transfer(const QSqlDatabase &db, int gruppaId, const QList<Row> &rows, const Progress &progress)
{
    Outcome out;
    Sql::Transaction tx(db);
    // On every early return below, the guard is left to undo the writes while ok stays false.
    if (!tx.begun(&out.error))
        return out;

    // The group is read inside the transaction: another seat may have
    // deleted it since the list was filled.
    const auto group = Sql::row(db, QStringLiteral("SELECT gruppa_id, gruppa_end_date FROM gruppa WHERE gruppa_id = :id"),
                                {{QStringLiteral("id"), gruppaId}}, &out.error);
    // No result ends the transfer with the reason Sql::row left in out.error; an empty row means
    // the group does not exist.
    if (!group)
        return out;
    if (group->isEmpty()) {
        out.error = QStringLiteral("Учебная группа не найдена.");
        return out;
    }
    const QDate planEnd = Sql::toDate(group->value(QStringLiteral("gruppa_end_date")));

    // Keys of people already enrolled, built like the file's keys, so case and stray blanks do not
    // hide a match.
    QSet<QString> inGroup;
    if (!Sql::forEach(
            db,
            QStringLiteral("SELECT student_family, student_name, student_otchestvo, student_birthday FROM student"
                           " WHERE gruppa_id = :id"),
            {{QStringLiteral("id"), gruppaId}},
            [&](const Sql::Query &q) {
                inGroup.insert(personKey(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                         Sql::toDate(q.value(3))));
            },
            &out.error))
        return out;

    const StudentStore store(db);
    QHash<QString, int> inFile; // key -> the line that brought it
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        const Row &r = rows.at(i);
        StudentDraft draft = draftOf(r, gruppaId, planEnd);
        const StudentFields &f = draft.fields;
        // The required fields are tested again on the built draft, since transfer does not rely on
        // check having run.
        if (!f.birthday.isValid() || f.family.isEmpty() || f.name.isEmpty() || f.otchestvo.isEmpty()) {
            out.skipped << Skipped{r.line, QStringLiteral("не заполнены обязательные поля")};
            continue;
        }
        const QString key = personKey(f.family, f.name, f.otchestvo, f.birthday);
        // Existing members are tested before earlier file lines, so a person both enrolled and
        // repeated is reported as already in the group.
        if (inGroup.contains(key)) {
            out.skipped << Skipped{r.line, QStringLiteral("обучающийся уже есть в группе")};
        } else if (const auto first = inFile.constFind(key); first != inFile.cend()) {
            out.skipped << Skipped{r.line, QStringLiteral("повторяет строку %1").arg(*first)};
        } else {
            if (!store.insertNew(draft, &out.error)) {
                out.added = 0; // the guard rolls everything back
                out.skipped.clear();
                return out;
            }
            // Recorded only after the insert succeeds, so a repeat's reason names the line
            // actually enrolled.
            inFile.insert(key, r.line);
            ++out.added;
        }
        // A row that gets this far reports when its 1-based position is a multiple of 250 or the
        // last: 600 rows report at 250, 500 and 600.
        if (progress && ((i + 1) % 250 == 0 || i + 1 == total))
            progress(i + 1, total);
    }
    if (!tx.commit(&out.error)) {
        // A failed commit leaves nothing written, so the counts are cleared to match.
        out.added = 0;
        out.skipped.clear();
        return out;
    }
    out.ok = true;
    return out;
}

QString report(const Outcome &o)
{
    QStringList lines{QStringLiteral("Добавлено обучающихся: %1.").arg(o.added)};
    if (!o.skipped.isEmpty()) {
        lines << QStringLiteral("Пропущено строк: %1:").arg(o.skipped.size());
        // A long list would not fit a message box; the first ones tell the story.
        constexpr int Shown = 20;
        // With 23 skipped rows, 20 are listed and "и еще 3." closes the report.
        for (int i = 0; i < o.skipped.size() && i < Shown; ++i)
            lines << QStringLiteral("строка %1 — %2").arg(o.skipped.at(i).line).arg(o.skipped.at(i).reason);
        if (o.skipped.size() > Shown)
            lines << QStringLiteral("и еще %1.").arg(o.skipped.size() - Shown);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace TraineeImport
