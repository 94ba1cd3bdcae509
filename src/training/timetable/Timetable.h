#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The theory timetable of a group and its rules, without the database:
// what a class row is, how rows count against the plan, the correctness
// check that gates printing, and how the journal turns rows into lesson dates.
namespace Timetable {

// One class of the timetable (a raspisanie row).
struct Lesson
{
    int id = 0;
    QDate date;
    QString time; // "HH:mm - HH:mm"
    QString subject; // short name of the subject
    QString kind; // "Т-3", "ПЗ-1"
    int planId = 0;
    QString teacher; // surname with initials
    int hours = 2;
};

// A plan row of the group's category whose subject has a short name.
struct PlanSubject
{
    int planId = 0;
    QString subject;
    int theory = 0;
    int practice = 0;
    int attestation = 0;
};

// Theory rows begin with "Т", practice rows with "П": one rule for the
// summaries, the over-plan check and the totals alike.
enum class Kind { Theory, Practice, Other };
Kind kindOf(const QString &kind);

// "Т" or "ПЗ" and the topic number joined by "-".
QString kindText(const QString &kind, const QString &topic);

// Rows by date, then period, then entry, so that the two halves of a pair
// of one-hour classes stand next to each other.
void sortLessons(QList<Lesson> &lessons);

// Hours entered per subject against the plan, for subjects with rows of
// that kind, in the order of the plan.
struct SubjectHours
{
    QString subject;
    int entered = 0;
    int planned = 0;
    bool operator==(const SubjectHours &) const = default;
};
QList<SubjectHours> summary(const QList<Lesson> &lessons, const QList<PlanSubject> &plan, Kind kind);

// A period of one date holding more than two hours.
struct Overfull
{
    QDate date;
    QString time;
    int hours = 0;
    bool operator==(const Overfull &) const = default;
};

struct Check
{
    bool emptyPlan = false; // the category has no plan subjects: nothing to check against
    QList<Overfull> overfull;
    QList<SubjectHours> theoryOver;
    QList<SubjectHours> practiceOver;
    int theoryLeft = 0; // plan total minus entered total; negative when over
    int practiceLeft = 0;
    bool passed() const;
};

// The four rules: no period over two hours, no subject over its plan hours
// of theory, nor of practice, and both totals exactly distributed.
Check check(const QList<Lesson> &lessons, const QList<PlanSubject> &plan);

// Dates of the numbered lessons of one subject as the journal prints them:
// rows in timetable order; the second of two one-hour rows in the same
// period of the same date is the other half of one lesson and is skipped.
struct LessonDates
{
    QList<QDate> theory;
    QList<QDate> practice;
};
LessonDates lessonDates(QList<Lesson> subjectLessons);

// File suffix of a category's journal and lesson plan; empty for a
// category without one.
QString categorySuffix(int categoryId);

// A subject of the journal: its short name and the key of its markers.
struct JournalSubject
{
    QString subject;
    QString key;
    bool operator==(const JournalSubject &) const = default;
};
QList<JournalSubject> journalSubjects(int categoryId);

// Texts of the screen.
inline const QString MissingFieldsText = QStringLiteral("Не все поля выбраны!");
inline const QString AttentionCaption = QStringLiteral("Внимание!");
inline const QString DeleteQuestion = QStringLiteral("Удалить запись?");
inline const QString EditNotSupportedText
    = QStringLiteral("Редактирование строк расписания не реализовано! Пожалуйста, удалите необходимую "
                     "запись и вставьте новую!");
QString checkHelpText();
inline const QString JournalHelpText
    = QStringLiteral("На основе введенных данных будет сформирован журнал учета проведения теоретических "
                     "занятий. Предварительно необходимо проверить расписание на корректность заполнения!");

} // namespace Timetable
