/*
 * Prints the protocol of the examinations held for one group and one examiner. The protocol box
 * offers the group's entries but also takes typed text. A picked entry gives its number and date,
 * and typed text gives a number without a date. done() clears the choices, so each opening starts
 * empty.
 */
#include "exam/forms/TfmProtokolExam.h"

#include "ui_TfmProtokolExam.h"

#include "certificates_registry/forms/RegisterCommon.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "exam/ExamDocuments.h"
#include "exam/forms/ExamLists.h"
#include "exam/forms/TfmProtokol.h"

#include <QShowEvent>

TfmProtokolExam::TfmProtokolExam(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmProtokolExam>())
{
    ui->setupUi(this);
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &TfmProtokolExam::groupChosen);
    connect(ui->btHelp, &QToolButton::clicked, this,
        [] { prompter().message(TfmProtokol::HelpText, QStringLiteral("Информация"), Prompter::Icon::Information); });
    connect(ui->btPrint, &QPushButton::clicked, this, &TfmProtokolExam::print);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    // Print stays off until a group is chosen.
    ui->btPrint->setEnabled(false);
}

TfmProtokolExam::~TfmProtokolExam() = default;

void TfmProtokolExam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ExamLists::fillGroups(ui->cbGroup);
    // No earlier examiner is kept; the box starts with none.
    ExamLists::fillTeachers(ui->cbExaminer);
    groupChosen();
}

void TfmProtokolExam::done(int result)
{
    ui->btPrint->setEnabled(false);
    ui->cbGroup->setCurrentIndex(-1);
    ui->cbExaminer->setCurrentIndex(-1);
    QDialog::done(result);
}

void TfmProtokolExam::groupChosen()
{
    m_entries.clear();
    const qint64 group = ui->cbGroup->currentData().toLongLong();
    if (group) {
        QString error;
        const auto list = ExamResults::protocols(Database::main(), group, &error);
        if (!list)
            prompter().failure(QStringLiteral("Протоколы группы не прочитаны."), error);
        m_entries = list.value_or(QList<ExamResults::ProtocolEntry>());
    }
    ui->cbProtocol->clear();
    for (const auto &e : std::as_const(m_entries))
        ui->cbProtocol->addItem(e.text());
    // No protocol is preselected and the edit text is emptied, so the user must pick or type one.
    ui->cbProtocol->setCurrentIndex(-1);
    ui->cbProtocol->setEditText(QString());
    // Print is enabled for any group, even one without protocols, because a number can be typed.
    ui->btPrint->setEnabled(group != 0);
}

std::optional<ExamResults::ProtocolEntry> TfmProtokolExam::chosenEntry() const
{
    const int at = ui->cbProtocol->currentIndex();
    // Editing a picked item breaks the text match. For example, picking "12 от 05.03.2015" and
    // then typing "12a" gives nullopt, so "12a" is used as the number with no date.
    if (at < 0 || at >= m_entries.size() || ui->cbProtocol->currentText() != m_entries.at(at).text())
        return std::nullopt;
    return m_entries.at(at);
}

void TfmProtokolExam::print()
{
    const qint64 group = ui->cbGroup->currentData().toLongLong();
    if (!group || !RegisterCommon::checkTemplate(ExamDocuments::SheetTemplate))
        return;
    const auto entry = chosenEntry();
    // A picked entry passes only its number, without the " от " date text.
    const QString number = entry ? entry->number : ui->cbProtocol->currentText();
    const QDate date = entry ? entry->date : QDate();
    QString error;
    RegisterCommon::showDocument(
        ExamDocuments::examSheet(Database::main(), group, number, date, ui->cbExaminer->currentText(), &error),
        QStringLiteral("Протокол проведения экзаменов не сформирован."), error);
}
