#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The categories a driving licence can name, for the category picker.
namespace LicenceCategories {

// Category names with keys up to 16, without 8 and 9, in table order.
QStringList names(const QSqlDatabase &db, QString *error = nullptr);

// The code between the first « and the first » of a name; empty if none.
QString code(const QString &name);

// The ticked names as codes, each followed by "; " ("B; C; ").
QString selection(const QStringList &tickedNames);

} // namespace LicenceCategories
