/*
 * Staff register screen with two tables, one for teachers and one for instructors, each with its
 * own StaffListModel, navigator and buttons. Most methods take a Kind and use model() and grid()
 * to pick the table. A table reloads when the screen is shown by the program, and after each save
 * or close of a staff form opened from it. Adding and editing go to the single shared input forms
 * through staffForm and showBeside; deletion happens here after a usage check and confirmation.
 * The further-training buttons open a web page taken from the configuration.
 */
#include "staff/forms/TfmWorkers.h"

#include "ui_TfmWorkers.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "staff/FurtherTraining.h"
#include "staff/StaffListModel.h"
#include "staff/forms/RegisterGrid.h"
#include "staff/forms/StaffMemberForm.h"
#include "staff/forms/StaffScreens.h"

#include <QHeaderView>
#include <QShowEvent>

using Staff::Kind;

TfmWorkers::TfmWorkers(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmWorkers>())
    , m_prepod(new StaffListModel(Kind::Teacher, this))
    , m_instruktor(new StaffListModel(Kind::Instructor, this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    RegisterGrid::setUp(ui->tvPrepod, m_prepod);
    RegisterGrid::setUp(ui->tvInstruktor, m_instruktor);
    RegisterGrid::bindNavigator(
        ui->tvPrepod, ui->btPrepodFirst, ui->btPrepodPrior, ui->btPrepodNext, ui->btPrepodLast);
    RegisterGrid::bindNavigator(ui->tvInstruktor, ui->btInstruktorFirst, ui->btInstruktorPrior,
        ui->btInstruktorNext, ui->btInstruktorLast);

    // Each lambda binds its Kind, so one set of methods serves both tables.
    connect(ui->btPrepodAdd, &QPushButton::clicked, this, [this] { addEntry(Kind::Teacher); });
    connect(ui->btPrepodEdit, &QPushButton::clicked, this, [this] { editEntry(Kind::Teacher); });
    connect(ui->btPrepodDelete, &QPushButton::clicked, this, [this] { deleteEntry(Kind::Teacher); });
    connect(ui->tvPrepod, &QAbstractItemView::doubleClicked, this, [this] { editEntry(Kind::Teacher); });
    connect(ui->btInstruktorAdd, &QPushButton::clicked, this, [this] { addEntry(Kind::Instructor); });
    connect(ui->btInstruktorEdit, &QPushButton::clicked, this, [this] { editEntry(Kind::Instructor); });
    connect(ui->btInstruktorDelete, &QPushButton::clicked, this, [this] { deleteEntry(Kind::Instructor); });
    connect(
        ui->tvInstruktor, &QAbstractItemView::doubleClicked, this, [this] { editEntry(Kind::Instructor); });
    // The teacher and instructor training buttons open the same page.
    connect(ui->btPrepodTraining, &QPushButton::clicked, this, &TfmWorkers::openTrainingPage);
    connect(ui->btInstruktorTraining, &QPushButton::clicked, this, &TfmWorkers::openTrainingPage);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    updateButtons();
}

TfmWorkers::~TfmWorkers() = default;

// Any kind other than Teacher selects the instructor table, here and in grid().
StaffListModel *TfmWorkers::model(Kind kind) const
{
    return kind == Kind::Teacher ? m_prepod : m_instruktor;
}

QTableView *TfmWorkers::grid(Kind kind) const
{
    return kind == Kind::Teacher ? ui->tvPrepod : ui->tvInstruktor;
}

void TfmWorkers::showEvent(QShowEvent *event)
{
    // As in the vehicle register, spontaneous show events do not reload.
    if (!event->spontaneous())
        reload();
    QDialog::showEvent(event);
}

void TfmWorkers::reload()
{
    reload(Kind::Teacher);
    reload(Kind::Instructor);
}

void TfmWorkers::reload(Kind kind)
{
    StaffListModel *m = model(kind);
    QTableView *view = grid(kind);
    // The current id is kept so the cursor returns to the same person after the reload, provided
    // that person still exists.
    const qint64 current = m->idAt(RegisterGrid::currentRow(view));
    QString error;
    // Each table reports its own failure, so the no-argument reload() can show two boxes.
    if (!m->reload(Database::main(), &error))
        prompter().failure(
            QStringLiteral("Не удалось прочитать список сотрудников; он показан пустым."), error);
    const int row = m->rowOf(current);
    if (row >= 0)
        RegisterGrid::moveTo(view, row);
    view->resizeColumnsToContents();
    updateButtons();
}

void TfmWorkers::updateButtons()
{
    // Each table's edit, delete and navigation buttons follow that table's own row count.
    const bool teachers = m_prepod->rowCount() > 0;
    const bool instructors = m_instruktor->rowCount() > 0;
    for (QWidget *w : std::initializer_list<QWidget *> { ui->btPrepodEdit, ui->btPrepodDelete,
             ui->btPrepodFirst, ui->btPrepodPrior, ui->btPrepodNext, ui->btPrepodLast })
        w->setEnabled(teachers);
    for (QWidget *w : std::initializer_list<QWidget *> { ui->btInstruktorEdit, ui->btInstruktorDelete,
             ui->btInstruktorFirst, ui->btInstruktorPrior, ui->btInstruktorNext, ui->btInstruktorLast })
        w->setEnabled(instructors);
}

StaffMemberForm *TfmWorkers::form(Kind kind)
{
    // The screen's parent is passed so that staffForm returns the same single form the menu opens.
    StaffMemberForm *f = staffForm(kind, parentWidget());
    // The register shows every save, and whatever the form leaves behind on closing.
    connect(f, &StaffMemberForm::saved, this, &TfmWorkers::formChanged, Qt::UniqueConnection);
    // Both connections are made on every call; UniqueConnection keeps one of each.
    connect(f, &QDialog::finished, this, &TfmWorkers::formChanged, Qt::UniqueConnection);
    return f;
}

void TfmWorkers::formChanged()
{
    // sender() is the form that emitted the signal, and its kind picks the table, so only that
    // table reloads. A direct call has no sender to cast, so nothing happens.
    if (auto *f = qobject_cast<StaffMemberForm *>(sender()))
        reload(f->kind());
}

void TfmWorkers::addEntry(Kind kind)
{
    StaffMemberForm *form = this->form(kind);
    // A visible form keeps its contents, possibly an unfinished edit, and is only raised.
    if (!form->isVisible())
        form->startAdd();
    showBeside(form);
}

void TfmWorkers::editEntry(Kind kind)
{
    // An id of 0 or less means no stored entry is under the cursor, so nothing opens.
    const qint64 id = model(kind)->idAt(RegisterGrid::currentRow(grid(kind)));
    if (id <= 0)
        return;
    StaffMemberForm *form = this->form(kind);
    if (form->startUpdate(id))
        showBeside(form);
    else
        reload(kind); // gone meanwhile: show the register as it is now
}

void TfmWorkers::deleteEntry(Kind kind)
{
    const int row = RegisterGrid::currentRow(grid(kind));
    const qint64 id = model(kind)->idAt(row);
    if (id <= 0)
        return;
    QString error;
    // A non-empty error means the usage check failed, whatever list came back.
    const QStringList usage = Staff::usage(Database::main(), kind, id, &error);
    if (!error.isEmpty()) {
        prompter().failure(
            QStringLiteral("Не удалось проверить, где используются эти данные; ничего не удалено."), error);
        return;
    }
    // The question names the person from the same row as the id, together with every place where
    // the entry is used.
    if (!prompter().question(
            Staff::deleteQuestion(model(kind)->fullNameAt(row), usage), Staff::deleteCaption(kind)))
        return;
    if (!Staff::remove(Database::main(), kind, id, &error))
        prompter().failure(QStringLiteral("Не удалось удалить запись; данные остались прежними."), error);
    // An entry open for editing that is gone now cannot be saved back.
    StaffMemberForm *form = this->form(kind);
    if (form->isUpdating() && form->editKey() == id)
        form->close();
    reload(kind);
}

void TfmWorkers::openTrainingPage()
{
    // The page comes from the configuration file; an empty URL means none is set, and an
    // information box is shown instead.
    const QUrl page = FurtherTraining::page(DataFolder::configIni());
    if (page.isEmpty()) {
        prompter().message(FurtherTraining::NotConfiguredText, QStringLiteral("Повышение квалификации"),
            Prompter::Icon::Information);
        return;
    }
    // If the page cannot be opened, the warning shows the URL so it can be opened by hand.
    if (!prompter().openExternally(page.toString()))
        prompter().message(QStringLiteral("Не удалось открыть страницу:\n") + page.toString(),
            QStringLiteral("Внимание!"), Prompter::Icon::Warning);
}
