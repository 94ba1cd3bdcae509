#pragma once

#include "certificate/CertificateSettings.h"
#include "certificate/layout/LayoutRenderer.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <utility>

// What a driver's certificate says about one trainee, gathered by the
// trainee's key, and the texts of the front layout's named objects.
namespace CertificateFill {

struct Subject
{
    QString name;
    int hours = 0; // theory + practice + interim attestation
};

struct Data
{
    QString schoolLegalForm, schoolName, schoolShortName, settlement, head;
    QString traineeName;
    bool automatic = false;
    QString groupNumber;
    QDate groupStart, groupEnd;
    QString categoryName;
    QList<Subject> subjects; // of the group's category, in plan order
    QString series;
    qint64 number = 0;
    QString grade;
    QDate issueDate;
    QString protocolNumber;
    QDate protocolDate;
};

// A long name split in two at the last blank between positions from and
// limit (counted from 1); without such a blank the whole name stays on the
// first line. A name that fits gives an empty second line.
std::pair<QString, QString> splitLine(const QString &text, int limit, int from);

// The number as printed: at least eight digits with leading zeros.
QString paddedNumber(qint64 number);

// "механической" or "автоматической".
QString transmission(bool automatic);

// Texts for the named objects of front; objects front holds under other
// names keep their own text.
LayoutRenderer::Values preprint(const Data &data, const CertificateSettings &settings, const CertificateLayout &front);

// Reads the trainee studentId with his group, plan and blank; false with
// the database's text (or a note that the trainee is gone).
bool load(const QSqlDatabase &db, int studentId, Data *data, QString *error = nullptr);

} // namespace CertificateFill
