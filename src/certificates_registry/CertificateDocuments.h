#pragma once

#include "documents/DocumentFill.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

struct SchoolRecord;

// The trainees of a group with their certificate blanks, and the three
// papers of the blank register: the issue journal, the register of issued
// blanks and the order on issuing certificates. Values are read by key with
// bound SQL; nothing is written.
namespace CertificateDocuments {

inline const QString JournalTemplate
    = QStringLiteral("Окончание автошколы/шаблон/Журнал регистрации выдачи Свидетельсв.rtf");
inline const QString RegisterTemplate = QStringLiteral("Окончание автошколы/шаблон/Реестр выдачи свидетельств.rtf");
inline const QString OrderTemplate = QStringLiteral("Окончание автошколы/шаблон/Приказ о выдаче свидетельств.rtf");

struct TraineeBlank
{
    qint64 studentId = 0;
    QString family, name, otchestvo;
    QDate birthday;
    QString address;
    bool expelled = false;
    qint64 diplomaId = 1;
    QString series;
    qint64 number = 0;
    QDate date;
    QString grade;
    QString protocolNumber;
    QDate protocolDate;

    QString fullName() const;
    bool hasBlank() const { return diplomaId > 1 && number > 0; }
    // "AB12 № 123, 05.06.2026" as the journal writes it, " - " without a series.
    QString journalText() const;
};

enum class Which {
    Current, // not expelled
    All, // expelled included
    Issued, // holding a numbered blank
};

// The trainees of the group by surname (then key).
std::optional<QList<TraineeBlank>> trainees(
    const QSqlDatabase &db, qint64 groupId, Which which, QString *error = nullptr);

// "АНО ДПО «Вираж»": legal form and the name in guillemets.
QString schoolTitle(const SchoolRecord &school);

// The journal of issued certificates for the trainees as listed.
std::optional<DocumentFill> issueJournal(const QSqlDatabase &db, qint64 groupId, QString *error = nullptr);
// The register of blanks issued to the group, expelled trainees included.
std::optional<DocumentFill> issueRegister(const QSqlDatabase &db, qint64 groupId, QString *error = nullptr);
// The order on issuing the group's certificates; responsible as the list shows it.
std::optional<DocumentFill> issueOrder(const QSqlDatabase &db, qint64 groupId, const QString &responsible,
    const QDate &today, QString *error = nullptr);

} // namespace CertificateDocuments
