#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The workbook of a group's candidates for the traffic police: one row per
// trainee from row 4 of "Лист1", columns A to Z, every value as text.
namespace PoliceExport {

// Relative to the data folder.
inline const QString TemplateFile = QStringLiteral("ГИБДД/шаблон_выгрузки.xlsx");
inline const QString SheetName = QStringLiteral("Лист1");
constexpr int FirstRow = 4;
constexpr int ColumnCount = 26; // A … Z

inline const QString FirstIssue = QStringLiteral("Первичная выдача");
inline const QString NewCategory = QStringLiteral("Открытие новой категории");

// One trainee as stored, with the previous licence and the certificate
// when their rows exist.
struct Trainee
{
    qint64 studentId = 0;
    QString family, name, otchestvo;
    QDate birthday;
    QString birthReg, birthPlace, nationality;
    QString docType, docSeries, docNumber, docOrg;
    QDate docDate;
    QString liveRegion;
    QString medNumber;
    QDate medDate;
    QString medReg, medOrg, medCat;
    qint64 licenceId = 1; // 1 (or less): no previous licence
    bool licenceFound = false; // its row was there
    QDate licenceStag;
    QString licenceCateg;
    QString diplomaSeries, diplomaNumber;
    QDate diplomaDate;

    bool hasPreviousLicence() const { return licenceId > 1; }
};

// What is the same on every row.
struct Common
{
    QString schoolRegion; // as typed in the dialog
    QString schoolShortName;
    QString categoryName; // the group's, "Категория «B»"
};

// A value the police system may refuse. Row is the sheet's row; 0 for the
// file as a whole.
struct Problem
{
    int row = 0;
    QString text;

    friend bool operator==(const Problem &, const Problem &) = default;
};

// The written rows, each ColumnCount texts, and what to check in them.
struct Sheet
{
    QList<QStringList> rows;
    QList<Problem> problems;
};

// The classifier's codes of names, each looked up once per export.
class Regions
{
public:
    explicit Regions(const QSqlDatabase &address);
    int code(const QString &name);
    // "<code> <name>" of the federal subject the place lies in; empty when unknown.
    QString topLevel(const QString &name);

private:
    QSqlDatabase m_address;
    QHash<QString, int> m_codes;
    QHash<QString, QString> m_tops;
};

// "dd.MM.yyyy"; empty for no date and for the empty date of old files
// (30.12.1899), which no real entry precedes 1910 by.
QString dateText(const QDate &date);
// The four-digit year of a real date, else empty.
QString yearText(const QDate &date);
// Stored categories "A; B; " become "A, B ": every ";" a comma and the
// next-to-last character dropped. Only a list ending in "; " is cut; any
// other text just has its semicolons made commas.
QString categoryList(const QString &stored);
// Series and number padded with zeros to eight digits ("AB 00001234");
// empty when the number is empty or 0. A number that is not all digits is
// written as stored.
QString certificateText(const QString &series, const QString &number);
// code + " " + name, the code in its four-digit form ("0101 г. Барнаул",
// "0 Атлантида"); empty for an empty name.
QString regionText(int code, const QString &name);

// The trainees of the group (expelled ones too) by family name, read by the
// group's key; nullopt with the driver's text on failure.
std::optional<QList<Trainee>> trainees(const QSqlDatabase &main, int groupId, QString *error = nullptr);

// The rows of the trainees in order, and what in them to check.
Sheet build(const QList<Trainee> &trainees, const Common &common, Regions &regions);

// Reads the group, its trainees and the school and builds the sheet.
std::optional<Sheet> collect(const QSqlDatabase &main, const QSqlDatabase &address, int groupId,
    const QString &schoolRegion, QString *error = nullptr);

struct Outcome
{
    bool ok = false;
    QString error;
    int written = 0; // trainee rows
    QList<Problem> problems;
};

// Fills a copy of the template with the group and saves it as target; the
// template is never changed and nothing is left at target on failure.
Outcome write(const QSqlDatabase &main, const QSqlDatabase &address, int groupId, const QString &schoolRegion,
    const QString &templatePath, const QString &target);

// "ГИБДД группа 12-B от 13.12.2026.xlsx"; characters a file name cannot
// hold become "-".
QString defaultFileName(const QString &groupNumber, const QDate &day);
// The target with the workbook's own suffix: ".xls" becomes ".xlsx", a name
// without ".xlsx" gets it added.
QString withWorkbookSuffix(const QString &path);

// "строка 5: Петров П. С. — не указано место рождения", one line each.
QStringList problemLines(const QList<Problem> &problems);

} // namespace PoliceExport
