/*
 * Turns a chosen trainee or group into a filled document on screen. Each command returns at once
 * on a zero key. It confirms the template file lies under the data folder before any dialog opens,
 * then gathers what the builder needs: a category, a dialog's choice or today's date. It hands the
 * built result to show, which opens the document or reports the command's sentence with the
 * builder's error. Where the template depends on the group's category, the database is read first
 * and the template checked after.
 */
#include "group_documents/orders/forms/OrderCommands.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "group_documents/forms/TfmSelect_instr.h"
#include "group_documents/orders/GroupOrders.h"
#include "group_documents/orders/TraineeCards.h"
#include "training/CalendarSchedule.h"
#include "training/forms/TfmCalend_grafik.h"
#include "training/forms/TrainingScreens.h"

#include <QDate>
#include <QFileInfo>

namespace OrderCommands {

namespace {

bool templateThere(const QString &relative)
{
    // A directory or an absent path under the data folder counts as no template.
    return QFileInfo(DataFolder::path(relative)).isFile();
}

// The template must be there before the user is asked anything.
bool checkTemplate(const QString &relative)
{
    if (templateThere(relative))
        return true;
    // The caller stops on false, so no dialog opens and nothing is built.
    prompter().message(DocumentFill::MissingTemplateText, DocumentFill::MissingTemplateCaption, Prompter::Icon::Warning);
    return false;
}

// failed: what was not made, as a sentence; nothing was written anywhere.
void show(std::optional<DocumentFill> doc, const QString &failed, const QString &error)
{
    // An empty result means the builder failed; the prompt pairs the caller's sentence with the
    // builder's error text.
    if (!doc) {
        prompter().failure(failed, error);
        return;
    }
    doc->show();
}

} // namespace

void printDriverCard(QWidget *, int studentId)
{
    // A zero key means no trainee is chosen; the fixed driver card template is checked before the
    // database is touched.
    if (!studentId || !checkTemplate(TraineeCards::DriverCardTemplate))
        return;
    QString error;
    show(TraineeCards::driverCard(Database::main(), studentId, &error), QStringLiteral("Водительская карточка не сформирована."),
        error);
}

void printDrivingBook(QWidget *parent, int studentId)
{
    if (!studentId)
        return;
    QString error;
    // The book's template depends on the category, so it is read first; a non-empty error, not the
    // returned value, marks a failed read.
    const int category = TraineeCards::categoryOfTrainee(Database::main(), studentId, &error);
    if (!error.isEmpty()) {
        prompter().failure(QStringLiteral("Индивидуальная книжка не сформирована: группа обучающегося не прочитана."),
            error);
        return;
    }
    const QString file = TraineeCards::drivingBookTemplate(category);
    // An empty template name and an absent file get the same message, and the instructor dialog
    // never opens.
    if (file.isEmpty() || !templateThere(file)) {
        prompter().message(TraineeCards::MissingBookText);
        return;
    }
    // A cancelled dialog gives no choice and ends the command without a document.
    const std::optional<TfmSelect_instr::Choice> choice = TfmSelect_instr::choose(parent);
    if (!choice)
        return;
    // The dialog's number becomes the registration field of DrivingBookChoice.
    show(TraineeCards::drivingBook(Database::main(), studentId, { choice->instructor, choice->vehicle, choice->number },
             &error),
        QStringLiteral("Индивидуальная книжка учета вождения не сформирована."), error);
}

void printExamAdmission(QWidget *, int groupId)
{
    if (!groupId || !checkTemplate(GroupOrders::ExamAdmissionTemplate))
        return;
    QString error;
    show(GroupOrders::examAdmission(Database::main(), groupId, QDate::currentDate(), &error),
        QStringLiteral("Приказ о допуске к квалификационному экзамену не сформирован."), error);
}

void printCalendarSchedule(QWidget *parent, int groupId)
{
    if (!groupId)
        return;
    CalendarSchedule schedule;
    // The schedule is loaded first because its categoryId picks the calendar template checked
    // next.
    if (!CalendarSchedule::load(Database::main(), groupId, &schedule)) {
        prompter().failure(QStringLiteral("Календарный учебный график не сформирован: группа не прочитана из базы данных."),
            QString());
        return;
    }
    if (!templateThere(GroupOrders::calendarTemplate(schedule.categoryId))) {
        prompter().message(DocumentFill::MissingTemplateText);
        return;
    }
    TfmCalend_grafik *dialog = fmCalend_grafik(parent);
    dialog->prepare(schedule);
    dialog->exec();
    // Only bt_bool equal to 1 leads on; any other value leaves without building.
    if (dialog->bt_bool != 1)
        return;
    GroupOrders::CalendarChoice choice;
    // Each of the MilestoneCount dates is copied by index from the dialog into the choice.
    for (int i = 0; i < CalendarSchedule::MilestoneCount; ++i)
        choice.dates[i] = dialog->milestoneDate(i);
    choice.chairman = dialog->chairman();
    choice.members = dialog->members();
    QString error;
    show(GroupOrders::calendarSchedule(Database::main(), groupId, choice, &error),
        QStringLiteral("Календарный учебный график не сформирован."), error);
}

void printGraduation(QWidget *, int groupId)
{
    if (!groupId || !checkTemplate(GroupOrders::GraduationTemplate))
        return;
    QString error;
    show(GroupOrders::graduation(Database::main(), groupId, QDate::currentDate(), &error),
        QStringLiteral("Приказ о выпуске учебной группы не сформирован."), error);
}

void printExpulsion(QWidget *, const QList<int> &studentIds, const QString &reason)
{
    // An empty list makes no order, and the template is not even checked.
    if (studentIds.isEmpty() || !checkTemplate(GroupOrders::ExpulsionTemplate))
        return;
    QString error;
    show(GroupOrders::expulsion(Database::main(), studentIds, reason, QDate::currentDate(), &error),
        QStringLiteral("Приказ об отчислении не сформирован."), error);
}

void printWriteOffAct(QWidget *)
{
    if (!checkTemplate(GroupOrders::WriteOffTemplate))
        return;
    QString error;
    show(GroupOrders::writeOffAct(Database::main(), QDate::currentDate(), &error),
        QStringLiteral("Акт о списании бланков не сформирован."), error);
}

void printAttestationOrder(QWidget *)
{
    if (!checkTemplate(GroupOrders::AttestationTemplate))
        return;
    QString error;
    show(GroupOrders::attestationOrder(Database::main(), &error), QStringLiteral("Приказ о промежуточной аттестации не сформирован."),
        error);
}

} // namespace OrderCommands
