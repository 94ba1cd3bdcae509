#include "reference/LicenseDetails.h"

#include "reference/SingleRow.h"

#include <QVariantMap>

const QString LicenseDetails::Unlimited = QStringLiteral("бессрочно");

void LicenseDetails::parseLife(const QString &life, bool *unlimited, QDate *date)
{
    const QString t = life.trimmed();
    const bool endless = t.isEmpty() || t.compare(Unlimited, Qt::CaseInsensitive) == 0;
    if (unlimited)
        *unlimited = endless;
    if (date)
        *date = endless ? QDate() : QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
}

QString LicenseDetails::lifeText() const
{
    if (unlimited || !validUntil.isValid())
        return Unlimited;
    return validUntil.toString(QStringLiteral("dd.MM.yyyy"));
}

LicenseDetails LicenseDetails::load(const QSqlDatabase &db, QString *error)
{
    const QVariantMap row = SingleRow::read(db, QLatin1String(Table), QLatin1String(Key), error);
    LicenseDetails l;
    l.regNumber = row.value(QStringLiteral("license_reg_number")).toString();
    l.series = row.value(QStringLiteral("license_series")).toString();
    l.number = row.value(QStringLiteral("license_number")).toString();
    l.dateGiving = row.value(QStringLiteral("license_date_giving")).toDate();
    l.agency = row.value(QStringLiteral("license_agency")).toString();
    parseLife(row.value(QStringLiteral("license_life")).toString(), &l.unlimited, &l.validUntil);
    return l;
}

bool LicenseDetails::save(QSqlDatabase db, QString *error) const
{
    QVariantMap v;
    v.insert(QStringLiteral("license_reg_number"), regNumber.trimmed());
    v.insert(QStringLiteral("license_series"), series.trimmed());
    v.insert(QStringLiteral("license_number"), number.trimmed());
    v.insert(QStringLiteral("license_date_giving"),
             dateGiving.isValid() ? QVariant(dateGiving) : QVariant(QMetaType(QMetaType::QDate)));
    v.insert(QStringLiteral("license_life"), lifeText());
    v.insert(QStringLiteral("license_agency"), agency.trimmed());
    return SingleRow::write(db, QLatin1String(Table), QLatin1String(Key), v, error);
}
