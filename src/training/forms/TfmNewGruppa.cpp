#include "training/forms/TfmNewGruppa.h"

#include "ui_TfmNewGruppa.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "db/RowVersion.h"
#include "training/GroupDeletion.h"
#include "training/GroupListModel.h"
#include "training/GroupRegister.h"
#include "training/forms/TfmDays.h"
#include "training/forms/TfmHours.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QStyle>

TfmNewGruppa::TfmNewGruppa(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmNewGruppa>()), m_model(new GroupListModel(this))
{
    ui->setupUi(this);
    ui->cbKind->addItems(GroupRegister::kinds());
    ui->cbType->addItems(GroupRegister::types());
    ui->edMax->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), ui->edMax));

    ui->tvGroups->setModel(m_model);
    ui->tvGroups->verticalHeader()->hide();
    ui->tvGroups->horizontalHeader()->setStretchLastSection(true);
    ui->tvGroups->horizontalHeader()->setHighlightSections(false);

    ui->btFirst->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->btPrior->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    ui->btNext->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    ui->btLast->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    connect(ui->btFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(ui->btPrior, &QToolButton::clicked, this,
            [this] { moveTo(qMax(0, ui->tvGroups->currentIndex().row() - 1)); });
    connect(ui->btNext, &QToolButton::clicked, this,
            [this] { moveTo(ui->tvGroups->currentIndex().row() + 1); });
    connect(ui->btLast, &QToolButton::clicked, this, [this] { moveTo(m_model->rowCount() - 1); });

    auto enableSave = [this] { ui->btSave->setEnabled(true); };
    connect(ui->cbCategory, &QComboBox::activated, this, enableSave);
    connect(ui->cbKind, &QComboBox::activated, this, enableSave);
    connect(ui->cbType, &QComboBox::activated, this, enableSave);
    connect(ui->edMax, &QLineEdit::textEdited, this, enableSave);
    connect(ui->edNumber, &QLineEdit::textEdited, this,
            [this](const QString &text) { ui->btSave->setEnabled(!text.isEmpty()); });
    connect(ui->dtStart, &CheckedDateEdit::changed, this, &TfmNewGruppa::datesChanged);
    connect(ui->dtEnd, &CheckedDateEdit::changed, this, &TfmNewGruppa::datesChanged);

    connect(ui->btDays, &QPushButton::clicked, this, &TfmNewGruppa::openDays);
    connect(ui->btHours, &QPushButton::clicked, this, &TfmNewGruppa::openHours);
    connect(ui->btSave, &QPushButton::clicked, this, &TfmNewGruppa::saveGroup);
    connect(ui->btClear, &QPushButton::clicked, this, &TfmNewGruppa::clearForm);
    connect(ui->btEdit, &QPushButton::clicked, this, &TfmNewGruppa::editCurrent);
    connect(ui->btDelete, &QPushButton::clicked, this, &TfmNewGruppa::deleteCurrent);
    connect(ui->tvGroups, &QAbstractItemView::doubleClicked, this, &TfmNewGruppa::editCurrent);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmNewGruppa::~TfmNewGruppa() = default;

TfmDays *TfmNewGruppa::daysDialog()
{
    if (!m_days)
        m_days = new TfmDays(this);
    return m_days;
}

TfmHours *TfmNewGruppa::hoursDialog()
{
    if (!m_hours)
        m_hours = new TfmHours(this);
    return m_hours;
}

void TfmNewGruppa::showEvent(QShowEvent *event)
{
    // Every opening starts a fresh group: half a loaded group (number kept,
    // dates blanked) would only invite a wrong update.
    fillCategories();
    m_editor.clearDefinitions();
    clearForm();
    reloadGrid();
    QDialog::showEvent(event);
}

void TfmNewGruppa::fillCategories()
{
    QString error;
    const QList<GroupRegister::Category> list = GroupRegister::categories(Database::main(), &error);
    ui->cbCategory->clear();
    int widest = 0;
    for (const GroupRegister::Category &c : list) {
        ui->cbCategory->addItem(c.name, c.id);
        widest = qMax(widest, ui->cbCategory->fontMetrics().horizontalAdvance(c.name));
    }
    ui->cbCategory->view()->setMinimumWidth(widest + 40);
    ui->cbCategory->setCurrentIndex(-1);
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Не удалось прочитать категории ТС из базы данных."), error);
}

GroupInput TfmNewGruppa::input() const
{
    GroupInput in;
    in.number = ui->edNumber->text();
    in.categoryId = ui->cbCategory->currentIndex() < 0 ? 0 : ui->cbCategory->currentData().toInt();
    in.start = ui->dtStart->date();
    in.end = ui->dtEnd->date();
    in.vid = ui->cbKind->currentIndex() < 0 ? QString() : ui->cbKind->currentText();
    in.type = ui->cbType->currentIndex() < 0 ? QString() : ui->cbType->currentText();
    in.max = ui->edMax->text();
    return in;
}

void TfmNewGruppa::datesChanged()
{
    const std::optional<QDate> start = ui->dtStart->date();
    const std::optional<QDate> end = ui->dtEnd->date();
    ui->btSave->setEnabled(!(start && end && *start == *end));
}

void TfmNewGruppa::clearForm()
{
    m_editor.clear();
    setWindowTitle(QStringLiteral("Создание новой группы"));
    ui->btSave->setText(m_editor.saveCaption());
    ui->edNumber->clear();
    ui->cbCategory->setCurrentIndex(-1);
    ui->cbKind->setCurrentIndex(0);
    ui->cbType->setCurrentIndex(0);
    ui->edMax->setText(QStringLiteral("0"));
    ui->dtStart->setBlank(QDate::currentDate());
    ui->dtEnd->setBlank(QDate::currentDate());
    ui->btSave->setEnabled(false);
}

bool TfmNewGruppa::loadGroup(int groupId)
{
    QString error;
    const std::optional<GroupInput> in = m_editor.edit(Database::main(), groupId, &error);
    if (!in) {
        if (!error.isEmpty())
            prompter().failure(QStringLiteral("Не удалось прочитать данные группы из базы данных. Ничего не изменено."), error);
        return false;
    }
    ui->edNumber->setText(in->number);
    setWindowTitle(QStringLiteral("Редактирование группы %1").arg(in->number));
    ui->cbCategory->setCurrentIndex(ui->cbCategory->findData(in->categoryId));
    if (in->start)
        ui->dtStart->setDate(*in->start);
    else
        ui->dtStart->setBlank();
    if (in->end)
        ui->dtEnd->setDate(*in->end);
    else
        ui->dtEnd->setBlank();
    ui->edMax->setText(in->max);
    // A stored text that is not a list entry loads as no choice.
    ui->cbKind->setCurrentIndex(ui->cbKind->findText(in->vid, Qt::MatchExactly));
    ui->cbType->setCurrentIndex(ui->cbType->findText(in->type, Qt::MatchExactly));
    ui->btSave->setText(m_editor.saveCaption());
    ui->btSave->setEnabled(true);
    const int row = m_model->rowOf(groupId);
    if (row >= 0)
        moveTo(row);
    return true;
}

int TfmNewGruppa::saveGroup()
{
    const GroupInput in = input();
    QSqlDatabase db = Database::main();
    const QString refusal = m_editor.validate(db, in);
    if (!refusal.isEmpty()) {
        ui->btSave->setEnabled(false);
        prompter().message(refusal, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return 0;
    }
    ui->btSave->setEnabled(false);
    QString error;
    const int id = m_editor.save(db, in, &error);
    if (id == 0) {
        ui->btSave->setEnabled(true);
        if (RowVersion::isRefusal(error)) {
            prompter().message(error, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
            return 0;
        }
        prompter().failure(QStringLiteral("Группа не сохранена. Данные в базе остались прежними."), error);
        return 0;
    }
    ui->btClose->setText(QStringLiteral("Закрыть"));
    clearForm();
    reloadGrid(id);
    emit groupSaved(id, in.number.trimmed());
    emit groupsChanged();
    return id;
}

void TfmNewGruppa::openDays()
{
    m_editor.Number_days = 0;
    TfmDays *dlg = daysDialog();
    if (dlg->exec() == QDialog::Accepted && dlg->daysId() != 0) {
        m_editor.Number_days = dlg->daysId();
        ui->btSave->setEnabled(true);
    }
}

void TfmNewGruppa::openHours()
{
    m_editor.Number_hours = 0;
    TfmHours *dlg = hoursDialog();
    if (dlg->exec() == QDialog::Accepted && dlg->hoursId() != 0) {
        m_editor.Number_hours = dlg->hoursId();
        ui->btSave->setEnabled(true);
    }
}

void TfmNewGruppa::reloadGrid(int groupId)
{
    const int keep = groupId != 0 ? groupId : m_model->idAt(ui->tvGroups->currentIndex().row());
    QString error;
    if (!m_model->reload(Database::main(), &error))
        prompter().failure(QStringLiteral("Не удалось прочитать список групп из базы данных."), error);
    ui->tvGroups->resizeColumnsToContents();
    const int row = m_model->rowOf(keep);
    moveTo(row >= 0 ? row : 0);
    updateGridButtons();
}

void TfmNewGruppa::moveTo(int row)
{
    if (m_model->rowCount() == 0)
        return;
    row = qBound(0, row, m_model->rowCount() - 1);
    ui->tvGroups->setCurrentIndex(m_model->index(row, 0));
    ui->tvGroups->scrollTo(m_model->index(row, 0));
}

void TfmNewGruppa::updateGridButtons()
{
    const bool any = m_model->rowCount() > 0;
    for (QWidget *w : {static_cast<QWidget *>(ui->btEdit), static_cast<QWidget *>(ui->btDelete),
                       static_cast<QWidget *>(ui->btFirst), static_cast<QWidget *>(ui->btPrior),
                       static_cast<QWidget *>(ui->btNext), static_cast<QWidget *>(ui->btLast)})
        w->setEnabled(any);
}

void TfmNewGruppa::editCurrent()
{
    const int id = m_model->idAt(ui->tvGroups->currentIndex().row());
    if (id != 0)
        loadGroup(id);
}

void TfmNewGruppa::deleteCurrent()
{
    const int row = ui->tvGroups->currentIndex().row();
    const int id = m_model->idAt(row);
    if (id != 0 && GroupDeletion::run(Database::main(), id, m_model->numberAt(row))) {
        // The group on the form is gone: it can no longer be updated.
        if (m_editor.gg_id == id)
            clearForm();
        emit groupsChanged();
    }
    reloadGrid();
    if (row >= 0)
        moveTo(row);
}
