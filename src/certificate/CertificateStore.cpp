/*
 * Database reads and the one write behind the certificate printing screen. Every function passes
 * its key as a bound parameter and returns nothing (or false) when Sql reports a failure, with the
 * message in error. Throughout, a diploma_id of 1 or below means the trainee holds no certificate.
 * saveProtocol re-reads that id inside a transaction before updating the blank.
 */
#include "certificate/CertificateStore.h"

#include "db/Sql.h"
#include "documents/TextForms.h"

namespace CertificateStore {

std::optional<QList<Item>> groups(const QSqlDatabase &db, bool withArchive, QString *error)
{
    QList<Item> out;
    const bool ok = Sql::forEach(db,
        QStringLiteral("SELECT gruppa_id, gruppa_number FROM gruppa "
                       "WHERE :all = 1 OR gruppa_arhive = 0 OR gruppa_arhive IS NULL ORDER BY gruppa_number"),
        { { QStringLiteral("all"), withArchive ? 1 : 0 } }, [&](const Sql::Query &q) { out.append({ q.value(0).toInt(), q.value(1).toString().trimmed() }); },
        error);
    return ok ? std::optional(out) : std::nullopt;
}

std::optional<QList<Item>> trainees(const QSqlDatabase &db, int groupId, QString *error)
{
    QList<Item> out;
    const bool ok = Sql::forEach(db,
        QStringLiteral("SELECT student_id, student_family, student_name, student_otchestvo FROM student "
                       "WHERE gruppa_id = :g AND (student_deleted = 0 OR student_deleted IS NULL OR diploma_id > 1) "
                       "ORDER BY student_family, student_name, student_otchestvo"),
        { { QStringLiteral("g"), groupId } },
        [&](const Sql::Query &q) {
            out.append({ q.value(0).toInt(),
                TextForms::fullName(q.value(1).toString(), q.value(2).toString(), q.value(3).toString()) });
        },
        error);
    return ok ? std::optional(out) : std::nullopt;
}

std::optional<QStringList> protocolNumbers(const QSqlDatabase &db, int groupId, QString *error)
{
    QStringList out;
    // DISTINCT works on the stored values, but trimming can make two of them equal or empty. The
    // loop drops empties and repeats after trimming, keeping the first occurrence in query order.
    const bool ok = Sql::forEach(db,
        QStringLiteral("SELECT DISTINCT d.diploma_num_protokol FROM student s "
                       "JOIN diploma d ON d.diploma_id = s.diploma_id "
                       "WHERE s.gruppa_id = :g AND s.diploma_id > 1 AND d.diploma_num_protokol <> '' "
                       "ORDER BY d.diploma_num_protokol"),
        { { QStringLiteral("g"), groupId } },
        [&](const Sql::Query &q) {
            const QString n = q.value(0).toString().trimmed();
            if (!n.isEmpty() && !out.contains(n))
                out.append(n);
        },
        error);
    return ok ? std::optional(out) : std::nullopt;
}

std::optional<Blank> blankOf(const QSqlDatabase &db, int studentId, QString *error)
{
    const auto r = Sql::row(db,
        QStringLiteral("SELECT s.student_med_akpp, d.diploma_id, d.diploma_series, d.diploma_number, "
                       "d.diploma_ocenka, d.diploma_date, d.diploma_num_protokol, d.diploma_date_protokol "
                       "FROM student s LEFT JOIN diploma d ON d.diploma_id = s.diploma_id "
                       "WHERE s.student_id = :id"),
        { { QStringLiteral("id"), studentId } }, error);
    if (!r)
        return std::nullopt;
    // Tells an empty result, meaning the trainee is gone, apart from a query failure, which
    // returned above.
    if (r->isEmpty()) {
        if (error)
            *error = QStringLiteral("Обучающийся не найден в базе данных.");
        return std::nullopt;
    }
    Blank b;
    b.automatic = r->value(QStringLiteral("student_med_akpp")).toInt() != 0;
    // A null or 0 diploma_id becomes 1, so holds() is false and the blank fields keep their
    // defaults.
    b.diplomaId = qMax(1, r->value(QStringLiteral("diploma_id")).toInt());
    if (b.holds()) {
        b.series = Sql::text(*r, QStringLiteral("diploma_series"));
        b.number = r->value(QStringLiteral("diploma_number")).toLongLong();
        b.grade = Sql::text(*r, QStringLiteral("diploma_ocenka"));
        b.issued = Sql::toDate(r->value(QStringLiteral("diploma_date")));
        b.protocolNumber = Sql::text(*r, QStringLiteral("diploma_num_protokol"));
        b.protocolDate = Sql::toDate(r->value(QStringLiteral("diploma_date_protokol")));
    }
    return b;
}

std::optional<QDate> protocolDate(const QSqlDatabase &db, const QString &number, QString *error)
{
    // When several blanks share the number, the dated one with the lowest diploma_id supplies the
    // date.
    const auto v = Sql::value(db,
        QStringLiteral("SELECT diploma_date_protokol FROM diploma WHERE diploma_num_protokol = :n "
                       "AND diploma_date_protokol IS NOT NULL ORDER BY diploma_id LIMIT 1"),
        { { QStringLiteral("n"), number } }, error);
    if (!v)
        return std::nullopt;
    return Sql::toDate(*v);
}

bool saveProtocol(const QSqlDatabase &db, int studentId, const QString &number, const QDate &date, QString *error)
{
    // Every early return below happens before commit, so nothing is committed unless the update
    // succeeds.
    Sql::Transaction tx(db);
    if (!tx.begun(error))
        return false;
    // The blank is looked up inside the transaction: another seat may have
    // replaced or written it off since the screen showed it.
    const auto id = Sql::value(db, QStringLiteral("SELECT diploma_id FROM student WHERE student_id = :s"),
        { { QStringLiteral("s"), studentId } }, error);
    if (!id)
        return false;
    // 0, which is what a null id converts to, counts as no certificate just like the reserved row
    // 1.
    if (id->toInt() <= 1) {
        if (error)
            *error = QStringLiteral("У обучающегося нет выданного свидетельства.");
        return false;
    }
    // The commit runs only when the update succeeded, because && short-circuits.
    return Sql::exec(db,
               QStringLiteral("UPDATE diploma SET diploma_num_protokol = :n, diploma_date_protokol = :d "
                              "WHERE diploma_id = :id"),
               { { QStringLiteral("n"), number }, { QStringLiteral("d"), Sql::date(date) },
                   { QStringLiteral("id"), id->toInt() } },
               error)
        && tx.commit(error);
}

} // namespace CertificateStore
