#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Word lists for the demonstration database: Russian names, the home
// regions a demo school can sit in, and the few grammar rules needed to
// turn them into consistent people and addresses.
namespace DemoNames {

struct MaleName
{
    QString name;
    QString patronymicMale; // of a son: Иванович
    QString patronymicFemale; // of a daughter: Ивановна
};

const QList<MaleName> &maleNames();
const QStringList &femaleNames();
const QStringList &surnames(); // masculine forms

// Иванов -> Иванова, Островский -> Островская; Шевченко, Черных stay.
QString feminineSurname(const QString &masculine);

// Lower-case Latin spelling for e-mail addresses and site names.
QString latin(const QString &cyrillic);

struct Settlement
{
    QString punkt; // kind abbreviation, blank, name: "пгт Редкино"
    QString raion; // empty for a town outside any district
};

struct Region
{
    QString name; // as the address base names it: "Тверская область"
    QString genitive; // "Тверской области"
    QString city; // "г. Тверь"
    QString cityPrepositional; // "Твери" (в г. Твери)
    QString cityGenitive; // "Твери" (г. Твери)
    int okato = 0; // first digits of passport series
    int code = 0; // region number on plates, licences and issuing-body codes
    QString postcode; // first three digits of the city's postcodes
    QString phoneCode; // four-digit area code of the city
    QString oktmo;
    QString taxOffice; // first four digits of INN and KPP
    QString bank;
    QString licenseAgency;
    QString technicalUniversity;
    QString university;
    QString medicalCollege;
    QString autoCollege;
    QStringList cityDistricts; // genitive: "Заволжского"
    QList<Settlement> settlements; // other places of the region
};

// Regions a demo school can be placed in.
const QList<Region> &homeRegions();

struct BirthPlace
{
    QString region;
    QString place;
};

// Birth places elsewhere in Russia, named as in the address base.
const QList<BirthPlace> &otherBirthPlaces();

const QStringList &streets();
const QStringList &villageStreets();
const QStringList &employers();
const QStringList &positions();
const QStringList &medicalOrganisations();
const QStringList &trainingCentres();
const QStringList &emailDomains();

struct SchoolHead
{
    QString family, name, patronymic;
    bool male = true;
    QString genitive; // full name in the genitive case
};
const QList<SchoolHead> &schoolHeads();

struct SchoolName
{
    QString name; // "Магистраль"
    QString latin; // "magistral"
};
const QList<SchoolName> &schoolNames();

struct LegalForm
{
    QString full;
    QString abbreviation;
    QString accountPrefix; // balance account of the settlement account
};
const QList<LegalForm> &legalForms();

} // namespace DemoNames
