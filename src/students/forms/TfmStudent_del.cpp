#include "students/forms/TfmStudent_del.h"

#include "ui_TfmStudent_del.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "group_documents/orders/forms/OrderCommands.h"
#include "students/expulsion/ContractTermination.h"
#include "students/expulsion/TraineeMoves.h"
#include "ui/FormLook.h"

#include <QFileInfo>
#include <QHideEvent>

TfmStudent_del::TfmStudent_del(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmStudent_del>())
{
    ui->setupUi(this);
    for (QLabel *value : { ui->lbGroup, ui->lbFamily, ui->lbName, ui->lbOtchestvo }) {
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
    }
    connect(ui->cbAction, &QComboBox::currentIndexChanged, this, &TfmStudent_del::actionChanged);
    connect(ui->btUpdate, &QPushButton::clicked, this, &TfmStudent_del::update);
    connect(ui->btOrder, &QPushButton::clicked, this, &TfmStudent_del::printOrder);
    connect(ui->btApplication, &QPushButton::clicked, this, &TfmStudent_del::printApplication);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    resetActions();
}

TfmStudent_del::~TfmStudent_del() = default;

bool TfmStudent_del::prepare(int studentId, int groupId)
{
    resetActions();
    ui->edReason->clear();
    ui->btOrder->setEnabled(false);
    ui->btApplication->setEnabled(false);
    student_del_id = 0;
    gruppa_del_id = { groupId, 0 };
    QString error;
    const auto r = Sql::row(Database::main(),
        QStringLiteral(
            "SELECT s.student_family, s.student_name, s.student_otchestvo, s.gruppa_id, g.gruppa_number"
            " FROM student s LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id WHERE s.student_id = :id"),
        { { QStringLiteral("id"), studentId } }, &error);
    if (!r || r->isEmpty()) {
        prompter().failure(QStringLiteral("Сведения об обучающемся не прочитаны."),
            r ? QStringLiteral("Обучающийся не найден: возможно, его удалили на другом рабочем месте.")
              : error);
        return false;
    }
    student_del_id = studentId;
    // The row knows the group better than a list that may be out of date.
    gruppa_del_id[0] = r->value(QStringLiteral("gruppa_id")).toInt();
    ui->lbGroup->setText(Sql::text(*r, QStringLiteral("gruppa_number")));
    ui->lbFamily->setText(Sql::text(*r, QStringLiteral("student_family")));
    ui->lbName->setText(Sql::text(*r, QStringLiteral("student_name")));
    ui->lbOtchestvo->setText(Sql::text(*r, QStringLiteral("student_otchestvo")));

    const auto targets = TraineeMoves::transferTargets(Database::main(), gruppa_del_id[0], &error);
    if (!targets)
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    const QSignalBlocker block(ui->cbGroup);
    ui->cbGroup->clear();
    for (const TraineeMoves::GroupChoice &g : targets.value_or(QList<TraineeMoves::GroupChoice>()))
        ui->cbGroup->addItem(g.number, g.id);
    ui->cbGroup->setCurrentIndex(-1);
    return true;
}

void TfmStudent_del::resetActions()
{
    const QSignalBlocker block(ui->cbAction);
    ui->cbAction->setCurrentIndex(-1);
    actionChanged();
}

void TfmStudent_del::actionChanged()
{
    const int i = ui->cbAction->currentIndex();
    ui->wReason->setVisible(i == int(Action::Expel));
    ui->wGroup->setVisible(i == int(Action::Transfer));
    ui->btUpdate->setEnabled(i >= 0);
    if (i != int(Action::Transfer))
        ui->cbGroup->setCurrentIndex(-1);
    // The dialog is as tall as what the action shows.
    layout()->activate();
    FormLook::fitToContents(this, width());
}

void TfmStudent_del::chooseAction(Action action)
{
    ui->cbAction->setCurrentIndex(int(action));
}

QString TfmStudent_del::fullName() const
{
    return TextForms::fullName(ui->lbFamily->text(), ui->lbName->text(), ui->lbOtchestvo->text());
}

void TfmStudent_del::update()
{
    if (!student_del_id)
        return;
    switch (ui->cbAction->currentIndex()) {
    case int(Action::Expel):
        expel();
        break;
    case int(Action::Transfer):
        transfer();
        return; // the lists were told when the trainee moved
    case int(Action::Restore):
        restore();
        break;
    default:
        return;
    }
    emit traineesChanged(gruppa_del_id[0]);
}

void TfmStudent_del::expel()
{
    if (!prompter().question(fullName(), QStringLiteral("Отчислить обучаемого?")))
        return;
    // The grey hint is no text: an untouched field gives an empty reason.
    QString error;
    if (!TraineeMoves::expel(Database::main(), student_del_id, ui->edReason->toPlainText(), &error)) {
        prompter().failure(QStringLiteral("Обучаемый не отчислен. Данные в базе остались прежними."), error);
        return;
    }
    ui->btOrder->setEnabled(true);
    ui->btApplication->setEnabled(true);
}

void TfmStudent_del::restore()
{
    if (!prompter().question(fullName(), QStringLiteral("Восстановить обучаемого в прежнюю группу?")))
        return;
    QString error;
    if (!TraineeMoves::restore(Database::main(), student_del_id, &error)) {
        prompter().failure(
            QStringLiteral("Обучаемый не восстановлен. Данные в базе остались прежними."), error);
        return;
    }
    ui->btOrder->setEnabled(true);
    ui->btApplication->setEnabled(true);
}

void TfmStudent_del::transfer()
{
    gruppa_del_id[1] = ui->cbGroup->currentIndex() >= 0 ? ui->cbGroup->currentData().toInt() : 0;
    if (!gruppa_del_id[1]) {
        prompter().message(
            QStringLiteral("Выберите группу!"), QStringLiteral("Ошибка!"), Prompter::Icon::Warning);
        return;
    }
    if (!prompter().question(fullName(), QStringLiteral("Перевести обучаемого в другую группу?")))
        return;
    QString error;
    const auto place = TraineeMoves::occupancy(Database::main(), gruppa_del_id[1], &error);
    if (!place) {
        prompter().failure(QStringLiteral("Обучаемый не переведен. Данные в базе остались прежними."), error);
        return;
    }
    if (place->full()
        && !prompter().question(QStringLiteral("В группе %1 уже %2 обучающихся при наибольшем числе %3. "
                                               "Перевести обучаемого сверх этого числа?")
                                    .arg(place->number)
                                    .arg(place->studying)
                                    .arg(place->max),
            QStringLiteral("Группа заполнена")))
        return;
    if (!TraineeMoves::transfer(Database::main(), student_del_id, gruppa_del_id[1], &error)) {
        prompter().failure(QStringLiteral("Обучаемый не переведен. Данные в базе остались прежними."), error);
        return;
    }
    const int from = gruppa_del_id[0];
    close();
    emit traineesChanged(from);
}

void TfmStudent_del::printOrder()
{
    if (student_del_id)
        OrderCommands::printExpulsion(this, { student_del_id }, ui->edReason->toPlainText());
}

void TfmStudent_del::printApplication()
{
    if (!student_del_id)
        return;
    if (!QFileInfo::exists(DataFolder::path(ContractTermination::Template))) {
        prompter().message(
            DocumentFill::MissingTemplateText, DocumentFill::MissingTemplateCaption, Prompter::Icon::Warning);
        return;
    }
    QString error;
    std::optional<DocumentFill> doc
        = ContractTermination::build(Database::main(), student_del_id, QDate::currentDate(), &error);
    if (!doc) {
        prompter().failure(QStringLiteral("Заявление о расторжении договора не сформировано."), error);
        return;
    }
    doc->show();
}

void TfmStudent_del::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    resetActions();
}
