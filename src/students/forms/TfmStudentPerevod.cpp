#include "students/forms/TfmStudentPerevod.h"

#include "ui_TfmStudentPerevod.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "students/StudentDraft.h"
#include "students/expulsion/TraineeMoves.h"
#include "ui/FormLook.h"

#include <QEvent>
#include <QHideEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

TfmStudentPerevod::TfmStudentPerevod(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmStudentPerevod>())
{
    ui->setupUi(this);
    QFont bold = ui->lbStudent->font();
    bold.setBold(true);
    ui->lbStudent->setFont(bold);
    ui->edPrice->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), ui->edPrice));
    ui->edPrice->installEventFilter(this);
    connect(ui->edPrice, &QLineEdit::textChanged, this, &TfmStudentPerevod::priceChanged);
    connect(ui->btSave, &QPushButton::clicked, this, &TfmStudentPerevod::save);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    priceChanged();
    FormLook::fitToContents(this, 520);
}

TfmStudentPerevod::~TfmStudentPerevod() = default;

bool TfmStudentPerevod::prepare(int studentId, const QDate &today)
{
    perevod_student_id = -1;
    m_ownGroup = 0;
    ui->edPrice->clear();
    ui->deDate->setDate(today);
    ui->lbStudent->clear();
    ui->cbGroup->clear();
    QString error;
    const auto r = Sql::row(Database::main(),
        QStringLiteral("SELECT student_family, student_name, student_otchestvo, gruppa_id FROM student"
                       " WHERE student_id = :id"),
        { { QStringLiteral("id"), studentId } }, &error);
    if (!r || r->isEmpty()) {
        prompter().failure(QStringLiteral("Сведения об обучающемся не прочитаны."),
            r ? QStringLiteral("Обучающийся не найден: возможно, его удалили на другом рабочем месте.")
              : error);
        return false;
    }
    perevod_student_id = studentId;
    m_ownGroup = r->value(QStringLiteral("gruppa_id")).toInt();
    ui->lbStudent->setText(TextForms::fullName(Sql::text(*r, QStringLiteral("student_family")),
        Sql::text(*r, QStringLiteral("student_name")), Sql::text(*r, QStringLiteral("student_otchestvo"))));
    const auto targets = TraineeMoves::copyTargets(Database::main(), m_ownGroup, &error);
    if (!targets)
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    for (const TraineeMoves::GroupChoice &g : targets.value_or(QList<TraineeMoves::GroupChoice>()))
        ui->cbGroup->addItem(g.number, g.id);
    ui->cbGroup->setCurrentIndex(-1);
    priceChanged();
    return true;
}

void TfmStudentPerevod::priceChanged()
{
    const QString price = ui->edPrice->text().trimmed();
    bool digits = !price.isEmpty();
    for (const QChar c : price)
        digits = digits && c.isDigit() && c.unicode() < 0x80;
    ui->btSave->setEnabled(digits && perevod_student_id > 0);
}

bool TfmStudentPerevod::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->edPrice && event->type() == QEvent::FocusOut) {
        const QString trimmed = ui->edPrice->text().trimmed();
        if (trimmed != ui->edPrice->text())
            ui->edPrice->setText(trimmed);
        priceChanged();
    }
    return QDialog::eventFilter(watched, event);
}

void TfmStudentPerevod::save()
{
    if (perevod_student_id <= 0 || !ui->btSave->isEnabled())
        return;
    const int target = ui->cbGroup->currentIndex() >= 0 ? ui->cbGroup->currentData().toInt() : 0;
    if (!target) {
        prompter().message(
            QStringLiteral("Выберите группу!"), QStringLiteral("Ошибка!"), Prompter::Icon::Warning);
        return;
    }
    QString error;
    const auto place = TraineeMoves::occupancy(Database::main(), target, &error);
    if (!place) {
        prompter().failure(QStringLiteral("Запись не скопирована. Данные в базе остались прежними."), error);
        return;
    }
    if (place->full()
        && !prompter().question(QStringLiteral("В группе %1 уже %2 обучающихся при наибольшем числе %3. "
                                               "Скопировать обучаемого сверх этого числа?")
                                    .arg(place->number)
                                    .arg(place->studying)
                                    .arg(place->max),
            QStringLiteral("Группа заполнена")))
        return;

    ui->btSave->setEnabled(false); // no second copy from a double click
    TraineeMoves::CopyRequest request;
    request.studentId = perevod_student_id;
    request.targetGroupId = target;
    request.price = ui->edPrice->text().trimmed().toInt();
    request.payDate = ui->deDate->date();
    const TraineeMoves::CopyResult result = TraineeMoves::copy(Database::main(), request, &error);
    if (!result.studentId) {
        priceChanged();
        prompter().failure(QStringLiteral("Запись не скопирована. Данные в базе остались прежними."), error);
        return;
    }
    if (result.photoFailed)
        prompter().message(
            StudentDraft::Messages::PhotoCopyFailed, QStringLiteral("Ошибка!"), Prompter::Icon::Warning);
    close();
    emit copied(result.studentId, target);
}

void TfmStudentPerevod::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        perevod_student_id = -1;
}
