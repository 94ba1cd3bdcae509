#pragma once

#include <QList>
#include <QString>

class QWidget;

// The commands that make the group and trainee documents: each checks its
// template before anything is asked, asks what it needs, builds the document
// and shows it. A cancelled dialog makes no document; a failed read is
// reported with what was not made.
namespace OrderCommands {

void printDriverCard(QWidget *parent, int studentId);
void printDrivingBook(QWidget *parent, int studentId);
void printExamAdmission(QWidget *parent, int groupId);
void printCalendarSchedule(QWidget *parent, int groupId);
void printGraduation(QWidget *parent, int groupId);
// The expulsion order for trainees of one group, given by key.
void printExpulsion(QWidget *parent, const QList<int> &studentIds, const QString &reason);
void printWriteOffAct(QWidget *parent);
void printAttestationOrder(QWidget *parent);

} // namespace OrderCommands
