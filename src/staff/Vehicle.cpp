/*
 * Reads, checks and writes the rows of table car, and clears what points at a vehicle before
 * deleting it. fromQuery turns a result row into a Vehicle and params turns a Vehicle into named
 * bind values, so load, all, add and update share one column mapping. Writes run inside a
 * Sql::Transaction and commit only when every statement before has succeeded. update also rereads
 * the row inside that transaction and compares it with the copy the form loaded. add and update
 * run validate before any transaction is opened.
 */
#include "staff/Vehicle.h"

#include "db/Sql.h"

namespace Vehicles {

const QString Incomplete = QStringLiteral("Не все поля заполнены!");
const QString OsagoBeforeYear = QStringLiteral("Срок окончания ОСАГО не может быть раньше года выпуска ТС!");
const QString DeleteCaption = QStringLiteral("Удалить данные о ТС?");
const QString Vanished
    = QStringLiteral("Запись не найдена: возможно, её удалили на другом рабочем месте. Данные не сохранены.");
const QString ChangedElsewhere = QStringLiteral(
    "Пока форма была открыта, эти данные изменили на другом рабочем месте. Ваши изменения не "
    "сохранены: откройте запись снова.");

QString Vehicle::displayText() const
{
    return model + QStringLiteral(" (") + number + QLatin1Char(')');
}

const QStringList &transmissions()
{
    static const QStringList list { QStringLiteral("механическая"), QStringLiteral("автоматическая") };
    return list;
}

QString validate(const Vehicle &v)
{
    // Text of blanks only counts as empty, so a number of "  " is refused like an empty one.
    for (const QString &s : { v.number, v.categories, v.model, v.kpp })
        if (s.trimmed().isEmpty())
            return Incomplete;
    // Only the years are compared, and only when both dates are set: for a vehicle made in 2015 an
    // insurance end in 2014 is refused, while one early in 2015 passes even if the vehicle dates
    // from later that year.
    if (v.year.isValid() && v.osago.isValid() && v.osago.year() < v.year.year())
        return OsagoBeforeYear;
    return QString();
}

namespace {

const QString Columns
    = QStringLiteral("car_id, car_number, car_model, category_tc, car_kpp, car_year, car_osago");

Vehicle fromQuery(const Sql::Query &q)
{
    Vehicle v;
    v.id = q.value(QStringLiteral("car_id")).toLongLong();
    v.number = q.text(QStringLiteral("car_number"));
    v.model = q.text(QStringLiteral("car_model"));
    // Untrimmed: the picker writes "B; C; " with its trailing blank.
    v.categories = q.value(QStringLiteral("category_tc")).toString();
    v.kpp = q.text(QStringLiteral("car_kpp"));
    v.year = q.date(QStringLiteral("car_year"));
    v.osago = q.date(QStringLiteral("car_osago"));
    return v;
}

Sql::Params params(const Vehicle &v)
{
    // Number, model and gearbox are stored trimmed; categories go unchanged, keeping the picker's
    // trailing blank, which fromQuery keeps as well.
    return { { QStringLiteral("number"), v.number.trimmed() }, { QStringLiteral("model"), v.model.trimmed() },
        { QStringLiteral("cat"), v.categories }, { QStringLiteral("kpp"), v.kpp.trimmed() },
        { QStringLiteral("year"), Sql::date(v.year) }, { QStringLiteral("osago"), Sql::date(v.osago) } };
}

} // namespace

std::optional<QList<Vehicle>> all(const QSqlDatabase &db, QString *error)
{
    QList<Vehicle> out;
    // A failed read gives nullopt, not the rows gathered up to that point.
    if (!Sql::forEach(
            db, QStringLiteral("SELECT %1 FROM car ORDER BY car_id").arg(Columns), {},
            [&out](const Sql::Query &q) { out << fromQuery(q); }, error))
        return std::nullopt;
    return out;
}

std::optional<Vehicle> load(const QSqlDatabase &db, qint64 id, QString *error)
{
    Vehicle v;
    // With no matching row the callback never runs and v keeps id 0, which update and the header
    // take as "no such vehicle".
    if (!Sql::forEach(
            db, QStringLiteral("SELECT %1 FROM car WHERE car_id = :id").arg(Columns),
            { { QStringLiteral("id"), id } }, [&v](const Sql::Query &q) { v = fromQuery(q); }, error))
        return std::nullopt;
    return v;
}

qint64 add(const QSqlDatabase &db, const Vehicle &v, QString *message)
{
    // The refusal comes before the transaction, so a rejected form never reaches the database.
    const QString refusal = validate(v);
    if (!refusal.isEmpty()) {
        if (message)
            *message = refusal;
        return 0;
    }
    Sql::Transaction tx(db);
    if (!tx.begun(message))
        return 0;
    const qint64 id = Sql::insert(db,
        QStringLiteral("INSERT INTO car (car_number, car_model, category_tc, car_kpp, car_year, car_osago)"
                       " VALUES (:number, :model, :cat, :kpp, :year, :osago)"),
        params(v), message);
    // The key is returned only once the commit has succeeded; a failed insert or commit gives 0,
    // with message passed to each step.
    return id > 0 && tx.commit(message) ? id : 0;
}

bool update(const QSqlDatabase &db, const Vehicle &v, const Vehicle *loaded, QString *message)
{
    auto refuse = [message](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    const QString refusal = validate(v);
    if (!refusal.isEmpty())
        return refuse(refusal);
    Sql::Params p = params(v);
    p[QStringLiteral("id")] = v.id;
    Sql::Transaction tx(db);
    if (!tx.begun(message))
        return false;
    // Read again inside the write lock: another seat may have saved meanwhile.
    const auto now = load(db, v.id, message);
    if (!now)
        return false;
    // A read that succeeds with id 0 means the row was deleted after the form opened it.
    if (now->id == 0)
        return refuse(Vanished);
    // Both sides come from fromQuery, so an untouched row compares equal field by field; any
    // difference, even in categories alone, refuses the save before anything is written.
    if (loaded && !(*now == *loaded))
        return refuse(ChangedElsewhere);
    return Sql::exec(db,
               QStringLiteral("UPDATE car SET car_number = :number, car_model = :model, category_tc = :cat,"
                              " car_kpp = :kpp, car_year = :year, car_osago = :osago WHERE car_id = :id"),
               p, message)
        && tx.commit(message);
}

QStringList usage(const QSqlDatabase &db, qint64 id, QString *error)
{
    QStringList out;
    const Sql::Params key { { QStringLiteral("id"), id } };
    // Each of the two reads gets error; a read that fails adds no line rather than stopping the
    // other.
    const auto weeks
        = Sql::value(db, QStringLiteral("SELECT COUNT(*) FROM grafik WHERE car_id = :id"), key, error);
    if (weeks && weeks->toInt() > 0)
        out << QStringLiteral("недели графика учебного вождения: %1").arg(weeks->toInt());
    QStringList names;
    Sql::forEach(
        db,
        QStringLiteral("SELECT Instruktor_family, Instruktor_name, Instruktor_otchestvo FROM Instruktor"
                       " WHERE car_id = :id ORDER BY Instruktor_id"),
        key,
        [&names](const Sql::Query &q) {
            // Parts are joined with blanks and then simplified, so an empty patronymic leaves no
            // trailing blank: "Петров Пётр " becomes "Петров Пётр".
            names << QStringList { q.text(QStringLiteral("Instruktor_family")),
                q.text(QStringLiteral("Instruktor_name")), q.text(QStringLiteral("Instruktor_otchestvo")) }
                         .join(QLatin1Char(' '))
                         .simplified();
        },
        error);
    if (!names.isEmpty())
        out << QStringLiteral("закреплено за автоинструктором: %1").arg(names.join(QStringLiteral(", ")));
    return out;
}

bool remove(const QSqlDatabase &db, qint64 id, QString *error)
{
    const Sql::Params key { { QStringLiteral("id"), id } };
    Sql::Transaction tx(db);
    // Each step runs only if the one before succeeded, and commit is reached only when all three
    // statements have; the car row goes last, once weeks and instructors no longer refer to it.
    return tx.begun(error)
        && Sql::exec(db, QStringLiteral("UPDATE grafik SET car_id = 0 WHERE car_id = :id"), key, error)
        && Sql::exec(db, QStringLiteral("UPDATE Instruktor SET car_id = NULL WHERE car_id = :id"), key, error)
        && Sql::exec(db, QStringLiteral("DELETE FROM car WHERE car_id = :id"), key, error)
        && tx.commit(error);
}

} // namespace Vehicles
