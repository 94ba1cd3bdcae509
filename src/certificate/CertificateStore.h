#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The lists and the one save of the certificate printing screen, all by key.
namespace CertificateStore {

struct Item
{
    int id = 0;
    QString text;
};

// Numbers of the groups, those in the archive only when asked for.
std::optional<QList<Item>> groups(const QSqlDatabase &db, bool withArchive = false, QString *error = nullptr);
// Trainees of a group as "Фамилия Имя Отчество", by family name: the current
// ones and those struck off who hold a blank (graduates of a finished group).
std::optional<QList<Item>> trainees(const QSqlDatabase &db, int groupId, QString *error = nullptr);
// Distinct protocol numbers of the group's trainees who hold a blank.
std::optional<QStringList> protocolNumbers(const QSqlDatabase &db, int groupId, QString *error = nullptr);

struct Blank
{
    int diplomaId = 1; // 1: no certificate
    QString series;
    qint64 number = 0;
    QString grade;
    QDate issued;
    QString protocolNumber;
    QDate protocolDate;
    bool automatic = false;
    bool holds() const { return diplomaId > 1; }
};
// The trainee's blank; nothing on failure or when the trainee is gone.
std::optional<Blank> blankOf(const QSqlDatabase &db, int studentId, QString *error = nullptr);

// The date stored with a protocol number in any blank; invalid when none.
std::optional<QDate> protocolDate(const QSqlDatabase &db, const QString &number, QString *error = nullptr);

// Stores the protocol number and date on the blank the trainee holds now.
// False with the reason when he holds none (any more).
bool saveProtocol(
    const QSqlDatabase &db, int studentId, const QString &number, const QDate &date, QString *error = nullptr);

} // namespace CertificateStore
