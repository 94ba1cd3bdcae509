#include "students/documents/EnrolmentData.h"

#include "documents/TextForms.h"

QString shortDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString roublesInWords(qint64 roubles)
{
    return SumNumToFull(Kopecks { roubles * 100 }).value_or(QString());
}

bool EnrolmentData::load(const QSqlDatabase &db, int key, QString *error)
{
    if (!TraineeRecord::load(db, key, error) || !school.load(db, error))
        return false;
    minor = hasRepresentative();
    return true;
}

QString EnrolmentData::totalInWords() const
{
    return roublesInWords(planTotal);
}
