#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The school's training vehicles and trailers (table car).
namespace Vehicles {

struct Vehicle
{
    qint64 id = 0;
    QString number, model, categories, kpp;
    QDate year; // of manufacture; only the year is shown
    QDate osago; // the compulsory insurance ends on this day

    // How a vehicle is named in every list: model (number). Only ever shown:
    // the list entry carries the key.
    QString displayText() const;
    bool operator==(const Vehicle &) const = default;
};

extern const QString Incomplete;
extern const QString OsagoBeforeYear;

// The transmission list of the input form.
const QStringList &transmissions();

// The refusal for the four required fields or an impossible date, or an empty text.
QString validate(const Vehicle &v);

// Every vehicle in table order; nullopt on failure.
std::optional<QList<Vehicle>> all(const QSqlDatabase &db, QString *error = nullptr);
// nullopt on failure; a vehicle with id 0 when there is no such row.
std::optional<Vehicle> load(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// Validate and append; the new key, 0 with message set otherwise.
qint64 add(const QSqlDatabase &db, const Vehicle &v, QString *message = nullptr);
// Validate and overwrite row v.id; with loaded (the row as the form read
// it) a row changed since on another seat is refused.
bool update(
    const QSqlDatabase &db, const Vehicle &v, const Vehicle *loaded = nullptr, QString *message = nullptr);

// Driving weeks and instructors that use the vehicle, one line each.
QStringList usage(const QSqlDatabase &db, qint64 id, QString *error = nullptr);
extern const QString DeleteCaption;
// The vehicle's row goes; the weeks that used it are kept with no vehicle
// (car_id 0, as for a week without one) and instructors lose it, so no key
// is left pointing at nothing. All in one transaction.
bool remove(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

} // namespace Vehicles
