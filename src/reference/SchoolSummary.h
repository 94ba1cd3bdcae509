#pragma once

#include "db/SchoolRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The one-page summary "Основные сведения об организации" filled from its
// template with the school and licence rows.
namespace SchoolSummary {

// Relative to the data folder.
inline const QString TemplatePath = QStringLiteral("Справочники/Основные сведения об организации.rtf");

struct Replacement
{
    QString marker;
    QString value;
};

// The replacements in the order they are made: each one fills the first
// marker of its name still left, so a marker written three times in the
// template takes three entries.
QList<Replacement> replacements(const SchoolRecord &school);

// "Серия … № …, рег. номер …, выдана: … dd.MM.yyyy, срок действия - …".
QString licenseText(const QVariantMap &license);

// Fills the template into a new file in temp/ and opens it with the user's
// word processor. A missing template is reported as "Файл шаблона не
// найден!"; returns the written file's path, empty when nothing was made.
QString print(const QSqlDatabase &db);

} // namespace SchoolSummary
