#pragma once

#include "documents/DocumentFill.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The four papers a school files with the police unit before its trainees
// sit the state exams: the application for the evaluation of exam results
// and an examiner, the application for the acceptance of exams, the
// particulars of the persons trained and of the candidates sent.
namespace Order33 {

inline const QString Folder = QStringLiteral("doc/ГИБДД/шаблон/");
inline const QString EvaluationTemplate = Folder
    + QStringLiteral("Заявление о проведении оценки результатов экзамена и направлении экзаменатора.rtf");
inline const QString ExamsTemplate = Folder + QStringLiteral("Заявление на прием экзаменов.rtf");
inline const QString TraineesTemplate
    = Folder + QStringLiteral("Сведения о лицах обучающихся по программе.rtf");
inline const QString CandidatesTemplate
    = Folder + QStringLiteral("Сведения о кандидатах направляемых для сдачи экзаменов.rtf");

// "подготовка", "переподготовка", "повышение квалификации".
const QStringList &programmes();
// The programme a group's category is taught under: the categories up to
// key 16 are first training, the later ones retraining.
QString programmeFor(int categoryId);

// The items of "Прошу:" as the list shows them.
const QStringList &requests();
// The request as the application words it; empty when no item is chosen.
QString requestText(int item, const QString &groupNumber);

// The items of "Вид трансмиссии:".
const QStringList &transmissions();

// The items of "Вид экзамена (ов)" in their order.
const QStringList &examKinds();
// The ticked kinds in their order, joined by ", ".
QString examKindText(const std::array<bool, 3> &ticked);

// Categories of a previous licence as the police forms print them: ";"
// becomes ",", and of a list stored the usual way ("A; B; ") the final
// comma goes.
QString categoriesText(const QString &stored);
// The start of driving experience, only for a real date (after 1 January 1910).
QString experienceText(const QDate &date);

// What the application refuses to print; empty when it can be printed.
QString examsRefusal(int request, int transmission);
QString candidatesRefusal(int transmission);
inline const QString NoRequestText = QStringLiteral("Выберите в списке «Прошу:», о чём просит заявление!");
inline const QString NoTransmissionText = QStringLiteral("Выберите вид трансмиссии!");
inline const QString NoGroupText = QStringLiteral("Выберите группу!");
inline const QString RefusalCaption = QStringLiteral("Внимание!");

struct Group
{
    int id = 0;
    QString number;
    QDate start;
    QDate end;
    int categoryId = 0;
    QString categoryName;
};

// The groups not archived, in table order.
std::optional<QList<Group>> currentGroups(const QSqlDatabase &db, QString *error = nullptr);
std::optional<Group> group(const QSqlDatabase &db, int groupId, QString *error = nullptr);

struct Trainee
{
    int id = 0;
    QString family, name, otchestvo;
    bool male = true;
    QDate birthday;
    QString birthPlace, nationality;
    QString docType, docSeries, docNumber, docOrg, docKod;
    QDate docDate;
    QString liveRegion, livePunkt, liveStreet, liveDom, liveKorpus, liveKvartira;
    QString medNumber, medReg, medOrg;
    QDate medDate;
    // The previous licence; empty without one.
    QString licSeries, licNumber, licCategories;
    QDate licExperience;
};

// Every trainee of the group, expelled ones too, by family name; a trainee
// without a previous licence row is listed all the same.
std::optional<QList<Trainee>> trainees(const QSqlDatabase &db, int groupId, QString *error = nullptr);

// The row of the second table of the particulars of persons trained.
QStringList personRow(int number, const Trainee &t);
// The row of its fourth table; subject is the name of the federal subject
// the trainee lives in.
QStringList residenceRow(int number, const Trainee &t, const QString &subject);

struct Evaluation
{
    QString policeUnit, representative, document, documentNumbers, address, phone, email;
};

struct ExamsApplication
{
    QString policeUnit;
    int request = -1;
    QString transmission;
    QString programme;
    QString examinees;
    QDate date;
    QString place;
    QString email;
};

struct TraineesParticulars
{
    QString policeUnit;
    QString programme;
};

struct CandidatesParticulars
{
    QString policeUnit;
    QString transmission;
    QString programme;
    QDate date;
    std::array<bool, 3> kinds {};
};

// Each gathers what its document needs by key and lists the fills in the
// order of the template; today is the date the papers are signed.
std::optional<DocumentFill> evaluation(
    const QSqlDatabase &db, const Evaluation &input, const QDate &today, QString *error = nullptr);
std::optional<DocumentFill> examsApplication(const QSqlDatabase &db, int groupId,
    const ExamsApplication &input, const QDate &today, QString *error = nullptr);
// address is the address base, for the federal subject of each trainee.
std::optional<DocumentFill> traineesParticulars(const QSqlDatabase &db, const QSqlDatabase &address,
    int groupId, const TraineesParticulars &input, const QDate &today, QString *error = nullptr);
std::optional<DocumentFill> candidatesParticulars(const QSqlDatabase &db, int groupId,
    const CandidatesParticulars &input, const QDate &today, QString *error = nullptr);

} // namespace Order33
