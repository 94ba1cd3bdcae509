#pragma once

#include "documents/DocumentFill.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The act of services rendered that the school and a trainee sign at the end
// of training: the hours of the programme as this trainee took it, the
// price and both parties' details. Everything is read by key; nothing is
// written.
namespace ServiceAct {

inline const QString Template = QStringLiteral("Окончание автошколы/шаблон/Акт о выполнении услуг.rtf");

enum class Transmission { Manual, Automatic };

// One subject of a category's training plan.
struct Subject
{
    QString name;
    int theory = 0;
    int practice = 0;
    int attestation = 0;
    int hours() const { return theory + practice + attestation; }
};

struct Hours
{
    int theory = 0;
    int practice = 0;
    int total = 0;
};

// Driving subjects are those whose name holds "ождени". One that names a
// single transmission ("еханичес", "автомати") is the driving of that
// transmission's trainees only; one that names both or neither is every
// trainee's. Each subject counts once: in theory, in this trainee's
// practice, or, as the other transmission's driving, not at all.
Hours hours(const QList<Subject> &plan, Transmission transmission);

// The plan of a category in table order; nullopt on a database failure.
std::optional<QList<Subject>> plan(const QSqlDatabase &db, int categoryId, QString *error = nullptr);

struct Trainee
{
    qint64 id = 0;
    QString name; // family, first name and patronymic
};

// The group's trainees who are not expelled, by family name.
std::optional<QList<Trainee>> trainees(const QSqlDatabase &db, qint64 groupId, QString *error = nullptr);

// The filled act, or why there is none: refusal is a reason the user can
// mend (shown as it stands), error a failed read.
struct Result
{
    std::optional<DocumentFill> document;
    QString refusal;
    QString error;
};

// The act of one trainee, dated today.
Result make(const QSqlDatabase &db, qint64 studentId, const QDate &today);

extern const QString NoPriceText;
extern const QString NoPlanText;

} // namespace ServiceAct
