#pragma once

#include "db/SchoolRecord.h"
#include "db/TraineeRecord.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Everything the enrolment papers print about one saved trainee: the
// trainee's record and the school's, plus what the printing form sets.
struct EnrolmentData : TraineeRecord
{
    SchoolRecord school;

    // Not stored with the trainee: set by the form that prints.
    QString paymentPurpose = QStringLiteral("Оплата за обучение в автошколе");
    bool minor = false; // the three-party papers
    QDate today = QDate::currentDate();

    // Reads the trainee studentId and the school; false with the database's
    // text (or a note that the trainee is gone) on failure.
    bool load(const QSqlDatabase &db, int studentId, QString *error = nullptr);

    QString headShortName() const { return school.headShortName(); }
    QString totalInWords() const;
};

// "dd.MM.yyyy"; empty for an invalid date.
QString shortDate(const QDate &date);
// The sum of whole roubles in words, empty when it cannot be written.
QString roublesInWords(qint64 roubles);
