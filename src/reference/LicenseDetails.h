#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The school's educational licence, row 1 of license.
struct LicenseDetails
{
    static constexpr const char *Table = "license";
    static constexpr const char *Key = "license_id";
    static const QString Unlimited; // "бессрочно"

    QString regNumber;
    QString series;
    QString number;
    QDate dateGiving;   // null when none is stored
    bool unlimited = true;
    QDate validUntil;   // used when not unlimited
    QString agency;

    // license_life holds "бессрочно" or the expiry date as "dd.MM.yyyy"; an
    // empty value counts as unlimited, unreadable text as no date.
    static void parseLife(const QString &life, bool *unlimited, QDate *date);
    QString lifeText() const;

    // Row 1; default values when it is missing.
    static LicenseDetails load(const QSqlDatabase &db, QString *error = nullptr);
    // Writes every column (an emptied field is stored empty); creates row 1
    // when a user's old file lost it.
    bool save(QSqlDatabase db, QString *error = nullptr) const;
};
