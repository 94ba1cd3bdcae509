#pragma once

#include "documents/DocumentFill.h"
#include "exam/ExamResults.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The three protocols of the school's examinations: the final attestation
// protocol of a group (the qualification examination with its board), the
// protocol of the examinations held (an examiner's sheet) and the protocol
// of the intermediate attestation in one subject.
namespace ExamDocuments {

inline const QString FinalTemplate = QStringLiteral("ГИБДД/шаблон/Протокол квалификационного экзамена.rtf");
inline const QString SheetTemplate = QStringLiteral("ГИБДД/шаблон/Протокол квалификационного экзамена_новый.rtf");
inline const QString IntermediateTemplate
    = QStringLiteral("Результаты обучения/шаблон/Протокол промежуточной аттестации.rtf");

struct Board
{
    QString chair;
    QString member1;
    QString member2;
};

// "00001234, 05.06.2026" after the series: at least eight digits.
QString certificateText(const QString &series, qint64 number, const QDate &date);

std::optional<DocumentFill> finalProtocol(const QSqlDatabase &db, qint64 groupId,
    const ExamResults::ProtocolEntry &protocol, const Board &board, QString *error = nullptr);

// With a protocol entry its number and date; otherwise the typed number and no date.
std::optional<DocumentFill> examSheet(const QSqlDatabase &db, qint64 groupId, const QString &number,
    const QDate &date, const QString &examiner, QString *error = nullptr);

std::optional<DocumentFill> intermediateProtocol(const QSqlDatabase &db, qint64 groupId, const QString &teacher,
    const QString &subject, const QDate &date, QString *error = nullptr);

} // namespace ExamDocuments
