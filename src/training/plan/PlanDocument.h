#pragma once

#include "documents/DocumentFill.h"
#include "training/plan/TrainingPlan.h"

#include <QList>
#include <QString>
#include <QStringList>

// The printed curriculum of one category: the table of the programme with
// its two header rows, a heading row per cycle, the subjects and the totals.
namespace PlanDocument {

inline const QString TemplatePath = QStringLiteral("Теоретические занятия/шаблон/Учебный  план.rtf");

// The cycles the document knows, in print order, with their heading rows.
// A subject of any other cycle stays on the screen but is not printed.
struct Cycle
{
    QString name;
    QString heading;
    QString attestation; // the form of attestation printed for its subjects
};
const QList<Cycle> &cycles();

// The rows under the header: per cycle present a heading (one text) and its
// subjects (name, total, theory, practice, attestation), then the totals.
// A subject taught in a car with either gearbox comes as two rows of which a
// trainee takes one: they are printed as one row "56/54" and the totals give
// both variants. Attestation hours belong to the practical classes of the
// programme, so they count into "Практические занятия" and "Всего".
struct Table
{
    QList<QStringList> rows; // headings have one text
    QList<int> headingRows; // indexes into rows
    QStringList totals; // "ИТОГО:", total, theory, practice, "-"
    int subjects = 0; // subject rows printed
};
Table table(const QList<TrainingPlan::Row> &rows);

// The whole document, ready to show() or saveAs().
DocumentFill make(const QString &categoryName, const QList<TrainingPlan::Row> &rows);

// "Распечатать план": a missing template or a plan without a printable
// subject is reported and nothing is made. Returns the written file.
QString print(const QString &categoryName, const QList<TrainingPlan::Row> &rows);

inline const QString EmptyPlanCaption = QStringLiteral("Внимание!");
QString emptyPlanText(const QString &categoryName);

} // namespace PlanDocument
