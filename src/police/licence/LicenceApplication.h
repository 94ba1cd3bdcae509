#pragma once

#include "documents/DocumentFill.h"
#include "documents/TextForms.h"
#include "police/licence/LicenceSettings.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The trainee's application to the traffic police for a driving licence
// and the examination sheet used at the police examinations: who may be
// chosen, what is read about the trainee (always by key), and the two
// documents filled from it.
namespace LicenceApplication {

using Paper = LicenceSettings::Paper;

QString applicationTemplate(Paper paper);
QString sheetTemplate(Paper paper);

// The five documents that may be attached or handed back, in box order.
const std::array<QString, 5> &documentCaptions();
inline constexpr int CertificateBox = 1; // "Свидетельство об окончании автошколы"
inline constexpr int MedicalBox = 2; // "Медицинская справка"

struct Trainee
{
    qint64 id = 0;
    QString name; // "Фамилия Имя Отчество"
};

// The trainees of a group who were not expelled, by family name.
std::optional<QList<Trainee>> trainees(const QSqlDatabase &db, qint64 groupId, QString *error = nullptr);

// Everything the two documents print about one trainee.
struct Applicant
{
    qint64 id = 0;
    QString family, name, otchestvo;
    QDate birthday;
    QString birthPlace, snils, email, mobile;
    TextForms::Address address;
    QString docSeries, docNumber, docOrg;
    QDate docDate;
    QString medOrg, medNumber;
    QDate medDate;
    bool automatic = false;
    QString categoryName;

    // The certificate of the school; none while diplomaId is 1.
    qint64 diplomaId = 1;
    QString diplomaSeries;
    qint64 diplomaNumber = 0;
    QDate diplomaDate;
    QString schoolShortName;

    // The previous licence; none while its key is 1.
    qint64 licenceId = 1;
    QString licSeries, licNumber, licCategories, licKem, licNotes;
    QDate licDate;

    QString fullName() const;
    QString category() const; // the designation, "B"
};

// Reads the trainee by key; nothing (with the reason) when the trainee is gone.
std::optional<Applicant> load(const QSqlDatabase &db, qint64 studentId, QString *error = nullptr);

// "-" without a previous licence, else its series, number, categories,
// date, issuer and notes.
QString previousLicence(const Applicant &a);
// "date, issuer" of the identity document.
QString identityIssued(const Applicant &a);
// One list item per ticked box (the own item last), joined by ", ".
QString documentList(const Applicant &a, const std::array<bool, 5> &boxes, bool own, const QString &ownText);
QString attachedList(const Applicant &a, const LicenceSettings &s);
QString handedBackList(const Applicant &a, const LicenceSettings &s);

// The filled application in the settings' format.
DocumentFill application(const Applicant &a, const LicenceSettings &s);
DocumentFill examinationSheet(const Applicant &a, Paper paper);

} // namespace LicenceApplication
