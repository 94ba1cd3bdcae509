#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>

// One saved trainee as the documents print it: the trainee's row with its
// own group and category, the curriculum hours of the category, the
// trainee's payment plan, previous licence and legal representative. Read
// by the trainee's key, so that a copy of the trainee in another group can
// never be printed instead:
//
//     TraineeRecord t;
//     if (!t.load(db, studentId, &error)) return false;
struct TraineeRecord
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
    QString birthPlace;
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
    int gruppaId = 0;
    QString gruppaNumber, gruppaType;
    QDate gruppaStart, gruppaEnd;
    int categoryId = 0;
    QString categoryName;
    int hoursTheory = 0, hoursPractice = 0;

    // The trainee's own payment plan.
    int planTotal = 0;
    int planParts = 1;
    std::array<Instalment, 4> instalments {};
    QDate planEnd;

    // Reads the trainee studentId and what belongs to it; false with the
    // database's text (or a note that the trainee is gone) on failure.
    bool load(const QSqlDatabase &db, int studentId, QString *error = nullptr);

    QString fullName() const;
    QString shortName() const;
    QString roditelFullName() const;
    QString roditelShortName() const;
    QString address() const;
    QString previousLicence() const; // "НЕТ" without one
    bool hasPreviousLicence() const { return prichinaZamenyId > 1; }
    bool hasRepresentative() const { return roditelId > 0; }
};
