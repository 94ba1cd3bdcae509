#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>

// What the calendar-schedule dialog needs for one group: the people who may
// sit on the attestation commission and the group's training period.
struct CalendarSchedule
{
    // Milestones in the dialog's order.
    enum Milestone { FirstDriving, CityDriving, TheoryExam, GroundExam, CityExam, MilestoneCount };

    QStringList people; // teachers, then instructors, full names
    QDate first;        // the group's first and last day of training
    QDate last;
    int categoryId = 0;

    // Categories whose calendar schedule has no city driving (their own template).
    static bool withoutCityDriving(int categoryId);
    bool showsMilestone(int milestone) const;
    // Dates 1 and 2 start at the first day, 3 to 5 at the last.
    QDate presetDate(int milestone) const;

    static QStringList commissionCandidates(const QSqlDatabase &db);
    // False when the group does not exist.
    static bool load(const QSqlDatabase &db, int groupId, CalendarSchedule *out);
};
