#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The lists of the address base that the trainee forms choose from and
// grow: citizenships, document kinds, issuing bodies, settlements, streets,
// medical organisations.
namespace ReferenceLists {

enum class List { Grajdanstvo, DocType, OrganPassport, NasPunktNazv, Raion, Street, Medicine };

// Values in table order.
QStringList values(const QSqlDatabase &address, List list, QString *error = nullptr);

// Appends a value (trimmed) unless the list already holds it. False with
// the driver's text on failure; an empty value is refused.
bool add(QSqlDatabase address, List list, const QString &value, QString *error = nullptr);

// Label and initial (hint) text of the input dialog that adds to a list.
// The issuing body's label names the document kind it is for.
QString addLabel(List list, const QString &docKind = QString());
QString addHint(List list);

// Kinds of settlement with their abbreviations, in table order.
struct SettlementKind
{
    QString name;
    QString abbreviation;
};
QList<SettlementKind> settlementKinds(const QSqlDatabase &address, QString *error = nullptr);

} // namespace ReferenceLists
