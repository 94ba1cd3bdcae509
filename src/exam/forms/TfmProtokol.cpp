/*
 * Prints the final attestation protocol from a group, one of its protocols and the board. Each
 * show started from code refills the groups and teachers, keeps the board choices by text and
 * chooses the group set by setStartGroup once. groupChosen then lists the group's protocols. print
 * checks the template, builds the document with ExamDocuments::finalProtocol and passes it to
 * RegisterCommon::showDocument.
 */
#include "exam/forms/TfmProtokol.h"

#include "ui_TfmProtokol.h"

#include "certificates_registry/forms/RegisterCommon.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "exam/ExamDocuments.h"
#include "exam/forms/ExamLists.h"

#include <QShowEvent>

// TfmProtokolExam shows this same text.
const QString TfmProtokol::HelpText = QStringLiteral(
    "Номер протокола присваивается каждому обучающемуся в окне печати свидетельства о профессии водителя.");

TfmProtokol::TfmProtokol(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmProtokol>())
{
    ui->setupUi(this);
    // fillGroups blocks signals while it refills, so showEvent calls groupChosen itself.
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &TfmProtokol::groupChosen);
    connect(ui->btHelp, &QToolButton::clicked, this,
        [] { prompter().message(HelpText, QStringLiteral("Информация"), Prompter::Icon::Information); });
    connect(ui->btPrint, &QPushButton::clicked, this, &TfmProtokol::print);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmProtokol::~TfmProtokol() = default;

void TfmProtokol::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ExamLists::fillGroups(ui->cbGroup);
    for (QComboBox *box : { ui->cbChair, ui->cbMember1, ui->cbMember2 }) {
        const QString keep = box->currentText();
        ExamLists::fillTeachers(box);
        // findText returns -1 when that teacher is no longer listed, leaving no choice.
        box->setCurrentIndex(box->findText(keep));
    }
    // findData gives -1 for 0 or an unlisted group, so no group is chosen. The start group is
    // reset so it applies to one opening only.
    ui->cbGroup->setCurrentIndex(ui->cbGroup->findData(m_startGroup));
    m_startGroup = 0;
    groupChosen();
}

void TfmProtokol::groupChosen()
{
    m_entries.clear();
    // currentData at index -1 is an invalid QVariant, which reads as 0.
    if (const qint64 group = ui->cbGroup->currentData().toLongLong()) {
        QString error;
        const auto list = ExamResults::protocols(Database::main(), group, &error);
        if (!list)
            prompter().failure(QStringLiteral("Протоколы группы не прочитаны."), error);
        m_entries = list.value_or(QList<ExamResults::ProtocolEntry>());
    }
    ui->cbProtocol->clear();
    for (const auto &e : std::as_const(m_entries))
        ui->cbProtocol->addItem(e.text());
    // The first protocol is preselected, and print stays disabled while the group has none.
    ui->cbProtocol->setCurrentIndex(m_entries.isEmpty() ? -1 : 0);
    ui->btPrint->setEnabled(!m_entries.isEmpty());
}

void TfmProtokol::print()
{
    const int at = ui->cbProtocol->currentIndex();
    const qint64 group = ui->cbGroup->currentData().toLongLong();
    if (at < 0 || at >= m_entries.size() || !group)
        return;
    if (!RegisterCommon::checkTemplate(ExamDocuments::FinalTemplate))
        return;
    ExamDocuments::Board board { ui->cbChair->currentText(), ui->cbMember1->currentText(), ui->cbMember2->currentText() };
    QString error;
    RegisterCommon::showDocument(ExamDocuments::finalProtocol(Database::main(), group, m_entries.at(at), board, &error),
        QStringLiteral("Протокол итоговой аттестации не сформирован."), error);
}
