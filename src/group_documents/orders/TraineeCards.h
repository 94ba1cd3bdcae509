#pragma once

#include "documents/DocumentFill.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The two papers of one trainee: the driver card and the individual driving
// book, both with the trainee's photograph.
namespace TraineeCards {

inline const QString DriverCardTemplate = QStringLiteral("Окончание автошколы/шаблон/Водительская карточка.rtf");

// The driving book of a category, relative to the data folder; empty for a
// category that has none.
QString drivingBookTemplate(int categoryId);

inline const QString MissingBookText = QStringLiteral("Файл шаблона индивидуальной книжки не найден!");

// "00000123": a certificate number padded to eight characters with leading
// zeros; a longer one is kept, an empty one stays empty.
QString certificateNumber(const QString &number);

// The driver card of the trainee. A trainee without a certificate gets the
// certificate fields empty.
std::optional<DocumentFill> driverCard(const QSqlDatabase &db, int studentId, QString *error = nullptr);

// Who teaches the trainee to drive and on what, as the dialog gives them.
struct DrivingBookChoice
{
    QString instructor;
    QString vehicle;
    QString registration;
};

// The category of the trainee's group, 0 when the trainee or the group is gone.
int categoryOfTrainee(const QSqlDatabase &db, int studentId, QString *error = nullptr);

// The individual driving book of the trainee, in the template of his
// group's category (nothing, with MissingBookText, for a category without one).
std::optional<DocumentFill> drivingBook(
    const QSqlDatabase &db, int studentId, const DrivingBookChoice &choice, QString *error = nullptr);

} // namespace TraineeCards
