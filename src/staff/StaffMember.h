#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The two staff registers: theory teachers (prepod) and driving instructors
// (Instruktor). Both hold the same personal and qualification columns, the
// instructor's with another prefix, a licence number and an attached vehicle.
namespace Staff {

enum class Kind { Teacher, Instructor };

QString table(Kind kind);
QString keyColumn(Kind kind);
// "prepod_family" or "Instruktor_family".
QString column(Kind kind, const QString &field);

// The education list of the input forms.
const QStringList &educations();

struct Member
{
    QString family, name, otchestvo;
    QDate birthDate;
    bool male = true;
    QString education, eduOrg, eduQualif;
    QDate eduDate;
    bool training = true; // further training taken
    QString trainOrg, trainNumber; // trainNumber holds the programme's name
    QDate trainDate;
    bool hasLicence = true; // "Есть водительское удостоверение"
    QString categories;
    QDate tcDate; // driving experience counts from here
    QString mobile; // as typed into the "(999) 999-99-99" mask
    QString vodUd; // instructors only
    qint64 carId = 0; // instructors only; 0 is none

    QString fullName() const;
    bool operator==(const Member &) const = default;
};

namespace Messages {
extern const QString NoName;
extern const QString BirthInFuture;
extern const QString BirthTooOld;
extern const QString TooYoung;
extern const QString EduBeforeBirth;
extern const QString EduInFuture;
extern const QString TrainBeforeBirth;
extern const QString TrainInFuture;
extern const QString TcBeforeBirth;
extern const QString TcInFuture;
extern const QString PhoneIncomplete;
extern const QString Vanished;
extern const QString ChangedElsewhere;
} // namespace Messages

// The first refusal for what the form holds, or an empty text. Dates of
// hidden fields (no further training, no licence) are not checked.
QString validate(const Member &m, const QDate &today);

// An empty optional with error set when the row cannot be read; a member
// with no name when there is no such row.
std::optional<Member> load(const QSqlDatabase &db, Kind kind, qint64 id, QString *error = nullptr);

// Validate and append a row; the new key, 0 with message set on refusal or failure.
qint64 add(const QSqlDatabase &db, Kind kind, const Member &m, QString *message = nullptr);
// Validate and overwrite row id. Further-training columns are kept while it
// is "Нет"; an unticked licence clears categories, experience date and
// licence number, so the untick survives the next loading. With loaded (the
// row as the form read it) a row changed since on another seat is refused.
bool update(const QSqlDatabase &db, Kind kind, qint64 id, const Member &m, const Member *loaded = nullptr,
    QString *message = nullptr);

// What still refers to an entry, one line per kind of row ("недели графика
// учебного вождения: 3"); empty when nothing does. Those rows are kept on
// deletion: the timetable holds the teacher's name as text, and the screens
// reading driving weeks show a deleted instructor as none.
QStringList usage(const QSqlDatabase &db, Kind kind, qint64 id, QString *error = nullptr);
// The delete question: its text names the person and what uses the entry.
QString deleteQuestion(const QString &fullName, const QStringList &usage);
QString deleteCaption(Kind kind);
bool remove(const QSqlDatabase &db, Kind kind, qint64 id, QString *error = nullptr);

// The year shown under "Стаж вождения (c какого года)": empty unless the
// date lies less than 100 years back.
QString experienceYear(const QDate &tcDate, const QDate &today);

} // namespace Staff
