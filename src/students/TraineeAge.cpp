#include "students/TraineeAge.h"

namespace TraineeAge {

int years(const QDateTime &birth, const QDateTime &now)
{
    return int(birth.msecsTo(now) / AverageYearMs);
}

QString questionCaption(int years)
{
    return QStringLiteral("Возраст обучающегося - %1 лет").arg(years);
}

QString questionText()
{
    return QStringLiteral("Комплект документов оформить как на несовершеннолетнего?");
}

} // namespace TraineeAge
