#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The printed group list: which of the eighteen trainee fields it prints,
// under which titles, how wide they stand on the screen, and the texts the
// list puts in for transmission and citizenship. Kept in config.ini,
// section [fmGruppaPrint], so every seat of the office prints the same list.
namespace GroupList {

enum Field {
    Num,
    Family,
    Name,
    Otchestvo,
    Birthday,
    BirthPlace,
    Citizenship,
    Address,
    DocType,
    DocDetails,
    MedCertificate,
    MedCategories,
    MobilePhone,
    WorkPhone,
    Email,
    Education,
    Job,
    Transmission,
    FieldCount
};

// The built-in title of a field.
QString builtInTitle(int field);

// A birth date format the settings dialog offers: what the user sees and
// the format as config.ini stores it ("dd.mm.yyyy", months as m).
struct DateFormat
{
    QString shown;
    QString stored;
};
const QList<DateFormat> &dateFormats();
// The stored notation in Qt's (months as M). Quoted text is kept as it is.
QString qtDateFormat(const QString &stored);
// The date in the stored format, "dd.mm.yyyy" when none; month and weekday
// names in Russian, a month after a day in the genitive ("01 января 2016").
QString formatDate(const QDate &date, const QString &stored);

struct Settings
{
    std::array<bool, FieldCount> checked {};
    std::array<int, FieldCount> widths {};
    std::array<QString, FieldCount> titles;
    // Fields in the order the columns stand on the screen (and print); the
    // user drags them. Stored as GridOrder_<position> = field.
    std::array<int, FieldCount> order {};
    bool printDirect = false; // "Отправлять список сразу на принтер"
    QString manual; // s_mt
    QString automatic; // s_at
    QString citizenship; // s_grajdan
    QString birthdayFormat; // s_date_birthday, stored notation

    // What a missing key reads as: the first six fields ticked, built-in
    // titles, width 100, "мех.", "авт.", "РОССИЙСКАЯ ФЕДЕРАЦИЯ".
    static Settings defaults();
    // The file's section over the defaults; a missing file gives the defaults.
    static Settings load(const QString &iniPath);
    // Writes every key; false with the reason when the file cannot be written.
    bool save(const QString &iniPath, QString *error = nullptr) const;

    bool operator==(const Settings &) const = default;
};

} // namespace GroupList
