#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

// A training group as the orders print it: its row with category, weekdays
// and class times, read by key so that two groups sharing a number can
// never be mixed up.
struct OrderGroup
{
    int id = 0;
    QString number;
    QDate start, end;
    QString type, vid;
    int categoryId = 0;
    QString categoryName;
    std::array<bool, 7> days {};
    QTime firstStart, firstEnd, secondStart, secondEnd;

    // Nothing when the group is gone or the database fails (error says which).
    static std::optional<OrderGroup> load(const QSqlDatabase &db, int groupId, QString *error = nullptr);

    QString dayList() const;
};

// One current trainee of a group with the certificate issued to him, as the
// lists of the orders show them.
struct ListedTrainee
{
    int id = 0;
    QString fullName;
    QDate birthday;
    QString addressWithPhone;
    QString certificateSeries, certificateNumber;
    QDate certificateDate;

    // "AA № 123, 05.06.2026", or " - " without a certificate.
    QString certificate() const;

    // The group's trainees who have not left it, by surname, name,
    // patronymic and key, each with his own certificate: one joined query,
    // so a trainee can never get a neighbour's certificate.
    static std::optional<QList<ListedTrainee>> currentOfGroup(
        const QSqlDatabase &db, int groupId, QString *error = nullptr);
};
