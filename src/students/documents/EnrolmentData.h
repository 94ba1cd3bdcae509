#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>

// Everything the enrolment papers print about one saved trainee: the
// trainee's row with its own group, plan, previous licence and legal
// representative, and the school with its licence and the hours of the
// group's curriculum. Read by the trainee's key, so that a copy of the
// trainee in another group can never be printed instead.
struct EnrolmentData
{
    struct Person
    {
        QString family, name, otchestvo;
    };

    struct Instalment
    {
        int sum = 0;
        QDate due;
    };

    int studentId = 0;
    Person student;
    QDate birthday;
    QString docType, docSeries, docNumber, docOrg;
    QDate docDate;
    QString liveRegion, liveRaion, livePunkt, liveStreet, liveDom, liveKorpus, liveKvartira;
    QString medOrg, medNumber;
    QDate medDate;
    QString sotPhone, workPhone, email, education, job;

    // Previous licence; key 1 is the reserved "none" row.
    int prichinaZamenyId = 1;
    QString licSeries, licNumber, licKem;
    QDate licDate;

    // Legal representative of a minor (empty without one).
    int roditelId = 0;
    Person roditel;
    QString roditelAdress, roditelTelMob, roditelEmail;
    QString roditelDocType, roditelSeries, roditelNumber, roditelKem;
    QDate roditelKogda;

    // The trainee's group and its category.
    QString gruppaNumber, gruppaType;
    QDate gruppaStart, gruppaEnd;
    int categoryId = 0;
    QString categoryName;
    int hoursTheory = 0, hoursPractice = 0;

    // The trainee's own payment plan.
    int planTotal = 0;
    int planParts = 1;
    std::array<Instalment, 4> instalments{};
    QDate planEnd;

    // School row 1 and the licence.
    QString schoolName, schoolLegalForm, schoolShortName, schoolLegalAddress, schoolNasPunkt;
    QString rukF, rukN, rukO, rukFDat, rukDolj, rukDoc, oktmo;
    QString inn, kpp, ogrn, rasSchet, bankName, bankBik, poluchatel, korrSchet, kbk, licSchet;
    QString phone1, www, schoolEmail;
    QString licenseNumber, licenseAgency, licenseLife;
    QDate licenseDate;

    // Not stored with the trainee: set by the form that prints.
    QString paymentPurpose = QStringLiteral("Оплата за обучение в автошколе");
    bool minor = false; // the three-party papers
    QDate today = QDate::currentDate();

    // Reads the trainee studentId and what belongs to it; false with the
    // database's text (or a note that the trainee is gone) on failure.
    bool load(const QSqlDatabase &db, int studentId, QString *error = nullptr);

    // Value pieces shared by the documents.
    QString fullName() const;
    QString shortName() const;
    QString roditelFullName() const;
    QString roditelShortName() const;
    QString address() const;
    QString headShortName() const;
    QString previousLicence() const; // "НЕТ" without one
    QString totalInWords() const;
    bool hasPreviousLicence() const { return prichinaZamenyId > 1; }
};

// "dd.MM.yyyy"; empty for an invalid date.
QString shortDate(const QDate &date);
// The sum of whole roubles in words, empty when it cannot be written.
QString roublesInWords(qint64 roubles);
