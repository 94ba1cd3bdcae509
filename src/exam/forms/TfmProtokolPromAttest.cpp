/*
 * Builds the intermediate attestation protocol for a group. Each show made by the program refills
 * the groups and teachers, clears the subjects and sets today's date. Picking a group loads the
 * attestation subjects of that group's category. showSteps then reveals the teacher, and after it
 * the subject and date, and allows printing only once a subject is chosen. print passes the group
 * key, the teacher and subject texts and the date to ExamDocuments::intermediateProtocol, and
 * RegisterCommon::showDocument receives the result along with a failure caption.
 */
#include "exam/forms/TfmProtokolPromAttest.h"

#include "ui_TfmProtokolPromAttest.h"

#include "certificates_registry/forms/RegisterCommon.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "exam/ExamDocuments.h"
#include "exam/ExamResults.h"
#include "exam/forms/ExamLists.h"

#include <QShowEvent>

TfmProtokolPromAttest::TfmProtokolPromAttest(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmProtokolPromAttest>())
{
    ui->setupUi(this);
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &TfmProtokolPromAttest::groupChosen);
    connect(ui->cbTeacher, &QComboBox::currentIndexChanged, this, &TfmProtokolPromAttest::teacherChosen);
    connect(ui->cbSubject, &QComboBox::currentIndexChanged, this, &TfmProtokolPromAttest::showSteps);
    connect(ui->btPrint, &QPushButton::clicked, this, &TfmProtokolPromAttest::print);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmProtokolPromAttest::~TfmProtokolPromAttest() = default;

void TfmProtokolPromAttest::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring a minimized window, so
    // they leave the user's current picks untouched.
    if (event->spontaneous())
        return;
    ExamLists::fillGroups(ui->cbGroup);
    ExamLists::fillTeachers(ui->cbTeacher);
    ui->cbSubject->clear();
    ui->deDate->setDate(QDate::currentDate());
    // The subject list was just cleared, so this call always leaves printing disabled until a
    // subject is picked.
    showSteps();
}

void TfmProtokolPromAttest::showSteps()
{
    const bool group = ui->cbGroup->currentIndex() >= 0;
    // A teacher only counts once a group is chosen, so hiding the group step also hides every
    // later step.
    const bool teacher = group && ui->cbTeacher->currentIndex() >= 0;
    ui->lbTeacher->setVisible(group);
    ui->cbTeacher->setVisible(group);
    for (QWidget *w : std::initializer_list<QWidget *> { ui->lbSubject, ui->cbSubject, ui->lbDate, ui->deDate })
        w->setVisible(teacher);
    ui->btPrint->setEnabled(teacher && ui->cbSubject->currentIndex() >= 0);
}

void TfmProtokolPromAttest::groupChosen()
{
    QString error;
    const auto subjects = ExamResults::attestationSubjects(
        Database::main(), ExamLists::categoryOfGroup(ui->cbGroup->currentData().toLongLong()), &error);
    // On a read failure the user is told, and the list is still cleared below so subjects of the
    // previous group are not offered.
    if (!subjects)
        prompter().failure(QStringLiteral("Предметы учебного плана группы не прочитаны."), error);
    // The blocker keeps clear and addItems from running showSteps on every change; index -1 makes
    // the user pick a subject, and showSteps runs once afterwards.
    const QSignalBlocker block(ui->cbSubject);
    ui->cbSubject->clear();
    ui->cbSubject->addItems(subjects.value_or(QStringList()));
    ui->cbSubject->setCurrentIndex(-1);
    showSteps();
}

void TfmProtokolPromAttest::teacherChosen() { showSteps(); }

void TfmProtokolPromAttest::print()
{
    const qint64 group = ui->cbGroup->currentData().toLongLong();
    // Group key 0 or no subject returns silently; because of short-circuiting, the template check
    // runs only when both are present.
    if (!group || ui->cbSubject->currentIndex() < 0
        || !RegisterCommon::checkTemplate(ExamDocuments::IntermediateTemplate))
        return;
    QString error;
    RegisterCommon::showDocument(ExamDocuments::intermediateProtocol(Database::main(), group, ui->cbTeacher->currentText(),
                                     ui->cbSubject->currentText(), ui->deDate->date(), &error),
        QStringLiteral("Протокол промежуточной аттестации не сформирован."), error);
}
