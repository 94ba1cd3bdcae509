#pragma once

#include "documents/TemplateLibrary.h"

#include <QDate>
#include <QString>

// Samples of the library documents that the program fills itself. Without a
// sample file of the school's own, "Редактировать образец" shows the template
// filled from an invented trainee of a demo school generated into a
// temporary database: the user sees the finished paper, and no real
// trainee's data ever end up in a sample.
namespace SampleDocuments {

// The template a library entry's sample is filled from (relative to the
// data folder); empty when the program does not fill that document.
QString templateFor(const QString &section, const QString &name);

struct Sample {
    QString file;    // the written document in temp/
    QString trainee; // full name of the invented trainee
    QString group;   // the trainee's group number
    QString error;   // why nothing was written
};

// Generates the demo school, fills the entry's template and writes it to
// temp/ as "Образец - <name>_<date-time>.rtf". The demo database is deleted
// again; the user's database is never opened.
Sample make(const QString &section, const QString &name, const QDate &today = QDate::currentDate());

// "Редактировать образец": the school's own sample file when there is one,
// else a filled sample (the user is told its data are invented), else
// "Файл не найден!". False when nothing was opened.
bool edit(const QString &section, const TemplateLibrary::Entry &entry);

inline const QString SampleCaption = QStringLiteral("Образец документа");

} // namespace SampleDocuments
