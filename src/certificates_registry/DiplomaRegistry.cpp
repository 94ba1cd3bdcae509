/*
 * Keeps the register of certificate blanks in the diploma table. It registers runs of numbered
 * blanks, lists them and looks them up with their holder, issues a blank to a trainee, writes
 * blanks off, restores them and deletes ones still on hand. A blank's state is its diploma_type
 * (TypeNew, TypeIssued or TypeWrittenOff), a trainee refers to a row through student.diploma_id,
 * and no query here selects or changes a diploma row with an id of 1 or below. Each changing
 * operation runs inside one Sql::Transaction and returns an Outcome: Failed with the database
 * error, Refused with a text for the user when the data forbid the step, or Done. Examination
 * results live on the diploma row, so issue and writeOff move them between rows to keep them with
 * the trainee.
 */
#include "certificates_registry/DiplomaRegistry.h"

#include "db/Sql.h"
#include "documents/TextForms.h"

namespace DiplomaRegistry {

namespace {

// Picks one holder per blank: the student with the highest id among those pointing at it, so a
// blank shared by several students still gives one row. The holder's group comes from the second
// join. A blank without a holder gets NULL student and group columns.
const QString Holder = QStringLiteral(
    " LEFT JOIN student s ON s.student_id = (SELECT MAX(x.student_id) FROM student x"
    " WHERE x.diploma_id = d.diploma_id)"
    " LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id");

// The column set blankOf reads; it needs Holder joined under the aliases s and g.
const QString BlankColumns = QStringLiteral(
    "d.diploma_id, d.diploma_series, d.diploma_number, d.diploma_type, d.diploma_date, d.diploma_ocenka,"
    " s.student_id, s.student_family, s.student_name, s.student_otchestvo, g.gruppa_number");

// The examination columns a trainee's results live in.
const QString ResultColumns = QStringLiteral(
    "exam_theory, exam_practice, diploma_theory_num, diploma_pract_num, diploma_num_protokol, diploma_date_protokol");

// A blank without a holder reads student_id as NULL, which gives 0. Both name forms then stay
// empty, and so does the group number.
Blank blankOf(const Sql::Query &q)
{
    Blank b;
    b.id = q.value(QStringLiteral("diploma_id")).toLongLong();
    b.series = q.text(QStringLiteral("diploma_series"));
    b.number = q.value(QStringLiteral("diploma_number")).toLongLong();
    b.type = q.text(QStringLiteral("diploma_type"));
    b.date = q.date(QStringLiteral("diploma_date"));
    b.ocenka = q.text(QStringLiteral("diploma_ocenka"));
    b.holderId = q.value(QStringLiteral("student_id")).toLongLong();
    const QString f = q.text(QStringLiteral("student_family"));
    const QString n = q.text(QStringLiteral("student_name"));
    const QString o = q.text(QStringLiteral("student_otchestvo"));
    if (b.holderId) {
        b.holderShort = TextForms::headShortName(f, n, o);
        b.holderFull = TextForms::fullName(f, n, o);
    }
    b.groupNumber = q.text(QStringLiteral("gruppa_number"));
    return b;
}

// Writes the message only when the caller gave a place for it; Failed means a database error, not
// a decision.
Outcome failed(QString *message, const QString &error)
{
    if (message)
        *message = error;
    return Outcome::Failed;
}

// Same as failed, but Refused tells the caller that the data forbade the step and the text is
// meant for the user.
Outcome refused(QString *message, const QString &text)
{
    if (message)
        *message = text;
    return Outcome::Refused;
}

// The blank goes back on hand: no date, grade, reason or results.
bool makeNew(const QSqlDatabase &db, qint64 id, QString *error)
{
    // Series and number are kept. The text columns are set to '' and the numeric and date columns
    // to NULL, which are exactly the empty states hasResults tests. The id guard turns a call with
    // id 1 into a successful no-op.
    return Sql::exec(db,
        QStringLiteral("UPDATE diploma SET diploma_type = :t, diploma_date = NULL, diploma_theory_num = NULL,"
                       " diploma_pract_num = NULL, diploma_date_protokol = NULL, diploma_ocenka = '',"
                       " exam_theory = '', exam_practice = '', diploma_num_protokol = ''"
                       " WHERE diploma_id = :id AND diploma_id > 1"),
        { { QStringLiteral("t"), TypeNew }, { QStringLiteral("id"), id } }, error);
}

// Copies the examination results of one row onto another.
bool copyResults(const QSqlDatabase &db, qint64 from, qint64 to, QString *error)
{
    // A missing source row comes back empty and counts as success with nothing copied.
    const auto r = Sql::row(db, QStringLiteral("SELECT ") + ResultColumns + QStringLiteral(" FROM diploma WHERE diploma_id = :id"),
        { { QStringLiteral("id"), from } }, error);
    if (!r)
        return false;
    if (r->isEmpty())
        return true;
    // The selected row's keys are the same names as the UPDATE's placeholders, so the row itself
    // serves as the parameter set once id is added.
    Sql::Params p = *r;
    p.insert(QStringLiteral("id"), to);
    return Sql::exec(db,
        QStringLiteral("UPDATE diploma SET exam_theory = :exam_theory, exam_practice = :exam_practice,"
                       " diploma_theory_num = :diploma_theory_num, diploma_pract_num = :diploma_pract_num,"
                       " diploma_num_protokol = :diploma_num_protokol, diploma_date_protokol = :diploma_date_protokol"
                       " WHERE diploma_id = :id"),
        p, error);
}

// True when any text result is non-empty or either numeric result is non-NULL. The grade is not
// checked here, so writeOff tests it separately.
bool hasResults(const QVariantMap &r)
{
    for (const char *c : { "exam_theory", "exam_practice", "diploma_num_protokol" })
        if (!Sql::text(r, QLatin1String(c)).isEmpty())
            return true;
    return !r.value(QStringLiteral("diploma_theory_num")).isNull() || !r.value(QStringLiteral("diploma_pract_num")).isNull();
}

// Only ASCII 0 to 9 pass, so other digit forms or embedded spaces are refused. An empty string
// returns false, while a string such as "00000123" passes.
bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

} // namespace

const QStringList &issueGrades()
{
    // Built once on first use and shared by reference afterwards.
    static const QStringList g { QStringLiteral("Удовл."), QStringLiteral("Хорошо"), QStringLiteral("Отлично") };
    return g;
}

QString Blank::label() const { return series + QStringLiteral(" № ") + paddedNumber(number); }

// Example: 123 becomes 00000123. A number longer than eight digits is printed in full, not cut.
QString paddedNumber(qint64 number) { return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')); }

std::optional<QStringList> seriesList(const QSqlDatabase &db, QString *error)
{
    QStringList out;
    // Each non-blank series appears once, sorted, whatever the state of its blanks.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT DISTINCT diploma_series FROM diploma WHERE diploma_id > 1"
                           " AND diploma_series IS NOT NULL AND TRIM(diploma_series) <> '' ORDER BY diploma_series"),
            {}, [&](const Sql::Query &q) { out << q.text(QStringLiteral("diploma_series")); }, error))
        return std::nullopt;
    return out;
}

std::optional<QList<qint64>> newNumbers(const QSqlDatabase &db, const QString &series, QString *error)
{
    QList<qint64> out;
    // Lists only blanks still on hand in the series, ascending.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT diploma_number FROM diploma WHERE diploma_id > 1 AND diploma_type = :t"
                           " AND diploma_series = :s AND diploma_number IS NOT NULL ORDER BY diploma_number"),
            { { QStringLiteral("t"), TypeNew }, { QStringLiteral("s"), series } },
            [&](const Sql::Query &q) { out << q.value(0).toLongLong(); }, error))
        return std::nullopt;
    return out;
}

std::optional<QList<Blank>> newBlanks(const QSqlDatabase &db, const QString &series, QString *error)
{
    QList<Blank> out;
    // The same blanks as newNumbers but with holder details; the holder columns are normally empty
    // for a blank on hand.
    if (!Sql::forEach(db,
            QStringLiteral("SELECT ") + BlankColumns + QStringLiteral(" FROM diploma d") + Holder
                + QStringLiteral(" WHERE d.diploma_id > 1 AND d.diploma_type = :t AND d.diploma_series = :s"
                                 " ORDER BY d.diploma_number"),
            { { QStringLiteral("t"), TypeNew }, { QStringLiteral("s"), series } },
            [&](const Sql::Query &q) { out << blankOf(q); }, error))
        return std::nullopt;
    return out;
}

std::optional<QList<Blank>> blanks(const QSqlDatabase &db, const Filter &filter, QString *error)
{
    QList<Blank> out;
    // An unticked state binds NULL, which equals nothing.
    const Sql::Params p { { QStringLiteral("a"), filter.issued ? QVariant(TypeIssued) : QVariant() },
        { QStringLiteral("b"), filter.fresh ? QVariant(TypeNew) : QVariant() },
        { QStringLiteral("c"), filter.writtenOff ? QVariant(TypeWrittenOff) : QVariant() } };
    if (!Sql::forEach(db,
            QStringLiteral("SELECT ") + BlankColumns + QStringLiteral(" FROM diploma d") + Holder
                + QStringLiteral(" WHERE d.diploma_id > 1 AND d.diploma_number IS NOT NULL"
                                 " AND (d.diploma_type = :a OR d.diploma_type = :b OR d.diploma_type = :c)"
                                 " ORDER BY d.diploma_series, d.diploma_number"),
            p, [&](const Sql::Query &q) { out << blankOf(q); }, error))
        return std::nullopt;
    return out;
}

std::optional<Blank> blank(const QSqlDatabase &db, qint64 id, QString *error)
{
    std::optional<Blank> out;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT ") + BlankColumns + QStringLiteral(" FROM diploma d") + Holder
                + QStringLiteral(" WHERE d.diploma_id = :id AND d.diploma_id > 1"),
            { { QStringLiteral("id"), id } }, [&](const Sql::Query &q) { out = blankOf(q); }, error))
        return std::nullopt;
    // Returns std::nullopt both on a failed query and on a missing row; the not-found text is
    // written only when error was given.
    if (!out && error)
        *error = QStringLiteral("Бланк не найден: возможно, его удалили на другом рабочем месте.");
    return out;
}

// Example: series " AB12 " trims to four characters and passes, while first "00000001" and last
// "00000010" give the run 1 to 10. The series may hold any four characters, but each number must
// be exactly eight ASCII digits and first must not exceed last.
std::optional<Run> parseRun(const QString &series, const QString &first, const QString &last, QString *refusal)
{
    auto refuse = [&](const QString &text) -> std::optional<Run> {
        if (refusal)
            *refusal = text;
        return std::nullopt;
    };
    const QString s = series.trimmed();
    if (s.size() != 4)
        return refuse(QStringLiteral("Неккоректно поле \"Серия\"!"));
    const QString a = first.trimmed();
    const QString b = last.trimmed();
    if (a.size() != 8 || !allDigits(a))
        return refuse(QStringLiteral("Неккоректно поле \"Номер первого свидетельства\" (номер свидетельства должен "
                                     "содержать 8 цифр)!"));
    if (b.size() != 8 || !allDigits(b))
        return refuse(QStringLiteral("Неккоректно поле \"Номер последнего свидетельства\" (номер свидетельства "
                                     "должен содержать 8 цифр)!"));
    Run run { s, a.toLongLong(), b.toLongLong() };
    if (run.first > run.last)
        return refuse(QStringLiteral("Порядковый номер первого свидетельства больше порядкового номера последнего!"));
    return run;
}

Outcome registerRun(const QSqlDatabase &db, const Run &run, QString *message)
{
    QString error;
    Sql::Transaction tx(db);
    if (!tx.begun(&error))
        return failed(message, error);
    const Sql::Params range { { QStringLiteral("s"), run.series }, { QStringLiteral("a"), run.first },
        { QStringLiteral("b"), run.last } };
    // Checks the whole run against the series before inserting anything. MIN over no rows is NULL,
    // so a NULL result means the range is free. Example: registering 1 to 10 when 7 already exists
    // is refused, naming 00000007.
    const auto taken = Sql::value(db,
        QStringLiteral("SELECT MIN(diploma_number) FROM diploma WHERE diploma_id > 1 AND diploma_series = :s"
                       " AND diploma_number BETWEEN :a AND :b"),
        range, &error);
    if (!taken)
        return failed(message, error);
    if (!taken->isNull())
        return refused(message,
            QStringLiteral("Введенный диапазон номеров свидетельств уже присутствует в базе: бланк серии %1 № %2 "
                           "уже зарегистрирован!")
                .arg(run.series, paddedNumber(taken->toLongLong())));
    // One prepared statement is reused: series and type are bound once and only the number is
    // rebound on each pass, so a run inserts last minus first plus one rows. The first failing
    // insert stops the loop before commit.
    Sql::Query insert(db,
        QStringLiteral("INSERT INTO diploma (diploma_series, diploma_number, diploma_type) VALUES (:s, :n, :t)"));
    insert.bind(QStringLiteral("s"), run.series).bind(QStringLiteral("t"), TypeNew);
    for (qint64 n = run.first; n <= run.last; ++n)
        if (!insert.bind(QStringLiteral("n"), n).exec(&error))
            return failed(message, error);
    if (!tx.commit(&error))
        return failed(message, error);
    return Outcome::Done;
}

Outcome deleteNew(const QSqlDatabase &db, qint64 id, QString *message)
{
    QString error;
    int affected = 0;
    Sql::Transaction tx(db);
    // Deletes only while the blank is still on hand and no student points at it. The id is bound
    // twice under two names because it appears twice in the statement.
    if (!tx.begun(&error)
        || !Sql::exec(db,
            QStringLiteral("DELETE FROM diploma WHERE diploma_id = :id AND diploma_id > 1 AND diploma_type = :t"
                           " AND NOT EXISTS (SELECT 1 FROM student WHERE diploma_id = :id2)"),
            { { QStringLiteral("id"), id }, { QStringLiteral("id2"), id }, { QStringLiteral("t"), TypeNew } }, &error,
            &affected)
        || !tx.commit(&error))
        return failed(message, error);
    // Zero rows deleted covers a blank already issued, written off, held, or gone; each of these
    // is refused with the same text.
    if (affected == 0)
        return refused(message, QStringLiteral("Бланк уже выдан или списан на другом рабочем месте и не удален."));
    return Outcome::Done;
}

Outcome deleteNewRange(const QSqlDatabase &db, const QString &series, qint64 first, qint64 last, int *count,
    QString *message)
{
    QString error;
    int affected = 0;
    Sql::Transaction tx(db);
    // Removes every blank on hand in the series from first to last inclusive that no student
    // points at; other blanks in the range are skipped without a message.
    if (!tx.begun(&error)
        || !Sql::exec(db,
            QStringLiteral("DELETE FROM diploma WHERE diploma_id > 1 AND diploma_type = :t AND diploma_series = :s"
                           " AND diploma_number BETWEEN :a AND :b"
                           " AND NOT EXISTS (SELECT 1 FROM student x WHERE x.diploma_id = diploma.diploma_id)"),
            { { QStringLiteral("t"), TypeNew }, { QStringLiteral("s"), series }, { QStringLiteral("a"), first },
                { QStringLiteral("b"), last } },
            &error, &affected)
        || !tx.commit(&error))
        return failed(message, error);
    // The count may be 0 and the result is still Done.
    if (count)
        *count = affected;
    return Outcome::Done;
}

std::optional<Holding> holding(const QSqlDatabase &db, qint64 studentId, QString *error)
{
    // An unknown student gives an empty row and a default Holding.
    const auto r = Sql::row(db,
        QStringLiteral("SELECT s.diploma_id, d.diploma_series, d.diploma_number, d.diploma_date, d.diploma_ocenka"
                       " FROM student s LEFT JOIN diploma d ON d.diploma_id = s.diploma_id AND d.diploma_id > 1"
                       " WHERE s.student_id = :id"),
        { { QStringLiteral("id"), studentId } }, error);
    if (!r)
        return std::nullopt;
    Holding h;
    if (r->isEmpty())
        return h;
    const qint64 id = r->value(QStringLiteral("diploma_id")).toLongLong();
    // As in trainees, a missing or low id folds to 1. Blank details are read only for a real row,
    // so a trainee on an unnumbered results row gets an empty series and number 0.
    h.diplomaId = id > 1 ? id : 1;
    if (h.diplomaId > 1) {
        h.series = Sql::text(*r, QStringLiteral("diploma_series"));
        h.number = r->value(QStringLiteral("diploma_number")).toLongLong();
        h.date = Sql::toDate(r->value(QStringLiteral("diploma_date")));
        h.grade = Sql::text(*r, QStringLiteral("diploma_ocenka"));
    }
    return h;
}

Outcome issue(const QSqlDatabase &db, const Issue &in, QString *message)
{
    QString error;
    Sql::Transaction tx(db);
    if (!tx.begun(&error))
        return failed(message, error);
    const auto mine = holding(db, in.studentId, &error);
    if (!mine)
        return failed(message, error);
    // Finds the target blank by series and number in any state; a missing one is refused.
    const auto target = Sql::row(db,
        QStringLiteral("SELECT diploma_id, diploma_type, diploma_date FROM diploma WHERE diploma_id > 1"
                       " AND diploma_series = :s AND diploma_number = :n"),
        { { QStringLiteral("s"), in.series }, { QStringLiteral("n"), in.number } }, &error);
    if (!target)
        return failed(message, error);
    if (target->isEmpty())
        return refused(message, QStringLiteral("Серия и/или номер свидетельства не найден в списке свидетельств!"));
    const qint64 id = target->value(QStringLiteral("diploma_id")).toLongLong();
    const QString type = Sql::text(*target, QStringLiteral("diploma_type"));
    // Issuing the blank the trainee already holds skips straight to the final updates, which only
    // rewrite date and grade.
    if (id != mine->diplomaId) {
        if (type == TypeWrittenOff)
            return refused(message, QStringLiteral("Свидетельство с такой серией/номером списано!"));
        const auto other = Sql::value(db,
            QStringLiteral("SELECT COUNT(*) FROM student WHERE diploma_id = :id AND student_id <> :me"),
            { { QStringLiteral("id"), id }, { QStringLiteral("me"), in.studentId } }, &error);
        if (!other)
            return failed(message, error);
        // The date in the message is the other holder's issue date, shown as dd.MM.yyyy.
        if (other->toInt() > 0)
            // The text begins with a Latin C, as offices know it.
            return refused(message,
                QStringLiteral("Cвидетельство с таким серией/номером выдано %1!")
                    .arg(Sql::toDate(target->value(QStringLiteral("diploma_date"))).toString(QStringLiteral("dd.MM.yyyy"))));
        if (mine->diplomaId > 1) {
            // The results stay with the trainee on the blank he now gets.
            if (!copyResults(db, mine->diplomaId, id, &error))
                return failed(message, error);
            // A numbered old blank goes back on hand with its results cleared. An unnumbered row,
            // which only carried results, is deleted unless another student still points at it.
            const bool ok = mine->hasNumber()
                ? makeNew(db, mine->diplomaId, &error)
                : Sql::exec(db,
                    QStringLiteral("DELETE FROM diploma WHERE diploma_id = :id AND diploma_id > 1"
                                   " AND NOT EXISTS (SELECT 1 FROM student WHERE diploma_id = :id2 AND student_id <> :me)"),
                    { { QStringLiteral("id"), mine->diplomaId }, { QStringLiteral("id2"), mine->diplomaId },
                        { QStringLiteral("me"), in.studentId } },
                    &error);
            if (!ok)
                return failed(message, error);
        }
    }
    // Marks the target issued with the given date and grade, points the trainee at it and raises
    // his row_version, then commits everything at once.
    if (!Sql::exec(db,
            QStringLiteral("UPDATE diploma SET diploma_type = :t, diploma_date = :d, diploma_ocenka = :o"
                           " WHERE diploma_id = :id"),
            { { QStringLiteral("t"), TypeIssued }, { QStringLiteral("d"), Sql::date(in.date) },
                { QStringLiteral("o"), in.grade }, { QStringLiteral("id"), id } },
            &error)
        || !Sql::exec(db, QStringLiteral("UPDATE student SET diploma_id = :d, row_version = row_version + 1 WHERE student_id = :s"),
            { { QStringLiteral("d"), id }, { QStringLiteral("s"), in.studentId } }, &error)
        || !tx.commit(&error))
        return failed(message, error);
    return Outcome::Done;
}

QString writeOffQuestion(const Blank &blank)
{
    // The holder's name is used only when both holderId and holderFull are set. The group part,
    // such as " (группа 5)", appears only when the group number is known.
    if (blank.holderId && !blank.holderFull.isEmpty())
        return QStringLiteral("Бланк серии %1 выдан обучающемуся %2%3. Списать свидетельство?")
            .arg(blank.label(), blank.holderFull,
                blank.groupNumber.isEmpty() ? QString() : QStringLiteral(" (группа %1)").arg(blank.groupNumber));
    return QStringLiteral("Списать свидетельство?");
}

Outcome writeOff(const QSqlDatabase &db, qint64 id, const QString &reason, const QDate &date, QString *message)
{
    QString error;
    Sql::Transaction tx(db);
    if (!tx.begun(&error))
        return failed(message, error);
    const auto row = Sql::row(db,
        QStringLiteral("SELECT diploma_type, diploma_ocenka, ") + ResultColumns
            + QStringLiteral(" FROM diploma WHERE diploma_id = :id AND diploma_id > 1"),
        { { QStringLiteral("id"), id } }, &error);
    if (!row)
        return failed(message, error);
    if (row->isEmpty())
        return refused(message, QStringLiteral("Бланк не найден: возможно, его удалили на другом рабочем месте."));
    // Writing off an already written-off blank is refused rather than repeated.
    if (Sql::text(*row, QStringLiteral("diploma_type")) == TypeWrittenOff)
        return refused(message, QStringLiteral("Бланк уже списан."));
    QList<qint64> holders;
    if (!Sql::forEach(db, QStringLiteral("SELECT student_id FROM student WHERE diploma_id = :id"),
            { { QStringLiteral("id"), id } }, [&](const Sql::Query &q) { holders << q.value(0).toLongLong(); }, &error))
        return failed(message, error);
    // The row without diploma_type leaves exactly the grade and the result columns that the
    // INSERT's placeholders need.
    Sql::Params results = *row;
    results.remove(QStringLiteral("diploma_type"));
    for (qint64 student : holders) {
        // The trainee keeps his results on a row of his own without a number.
        qint64 own = 1;
        // Each holder gets a fresh unnumbered row of his own with the blank's grade and results,
        // so two holders get two rows. When the blank has neither results nor grade, the holder is
        // pointed at 1 instead.
        if (hasResults(*row) || !Sql::text(*row, QStringLiteral("diploma_ocenka")).isEmpty()) {
            own = Sql::insert(db,
                QStringLiteral("INSERT INTO diploma (diploma_ocenka, exam_theory, exam_practice, diploma_theory_num,"
                               " diploma_pract_num, diploma_num_protokol, diploma_date_protokol)"
                               " VALUES (:diploma_ocenka, :exam_theory, :exam_practice, :diploma_theory_num,"
                               " :diploma_pract_num, :diploma_num_protokol, :diploma_date_protokol)"),
                results, &error);
            // Sql::insert returning 0 is taken as failure, and the whole write-off stops before
            // commit.
            if (own == 0)
                return failed(message, error);
        }
        if (!Sql::exec(db, QStringLiteral("UPDATE student SET diploma_id = :d, row_version = row_version + 1 WHERE student_id = :s"),
                { { QStringLiteral("d"), own }, { QStringLiteral("s"), student } }, &error))
            return failed(message, error);
    }
    // makeNew first clears the blank and marks it on hand; the next update then sets it to written
    // off, storing the trimmed reason in diploma_ocenka and the write-off date in diploma_date.
    if (!makeNew(db, id, &error)
        || !Sql::exec(db,
            QStringLiteral("UPDATE diploma SET diploma_type = :t, diploma_ocenka = :r, diploma_date = :d"
                           " WHERE diploma_id = :id"),
            { { QStringLiteral("t"), TypeWrittenOff }, { QStringLiteral("r"), reason.trimmed() },
                { QStringLiteral("d"), Sql::date(date) }, { QStringLiteral("id"), id } },
            &error)
        || !tx.commit(&error))
        return failed(message, error);
    return Outcome::Done;
}

Outcome restore(const QSqlDatabase &db, qint64 id, QString *message)
{
    QString error;
    Sql::Transaction tx(db);
    if (!tx.begun(&error))
        return failed(message, error);
    const auto type = Sql::value(db, QStringLiteral("SELECT diploma_type FROM diploma WHERE diploma_id = :id AND diploma_id > 1"),
        { { QStringLiteral("id"), id } }, &error);
    if (!type)
        return failed(message, error);
    // Any blank whose stored type is not TypeWrittenOff is refused, as is a row that could not be
    // read.
    if (type->toString() != TypeWrittenOff)
        return refused(message, QStringLiteral("Бланк не списан: возможно, списание уже отменили на другом рабочем месте."));
    // makeNew clears the stored reason and date and puts the blank back on hand; student rows are
    // not touched.
    if (!makeNew(db, id, &error) || !tx.commit(&error))
        return failed(message, error);
    return Outcome::Done;
}

} // namespace DiplomaRegistry
