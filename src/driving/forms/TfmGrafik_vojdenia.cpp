/*
 * Dialog for an instructor's driving weeks. Choosing an instructor reloads the week list. Picking
 * a week loads its rows into the grid model, filtered to that week's vehicle and archive state.
 * refreshMarks then adds clash marks and each trainee's hours as tips. Edits made through the cell
 * delegate set the grid's modified flag. Before the grid is replaced, settlePending offers to
 * save, and a refused or failed save stops the action. Week commands go through DrivingSchedule
 * and report its Result as a refusal or a driver error. m_filling keeps signal handlers quiet
 * while combo boxes are filled by code.
 */
#include "driving/forms/TfmGrafik_vojdenia.h"
#include "ui_TfmGrafik_vojdenia.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "driving/DrivingCalendar.h"
#include "driving/DrivingGridModel.h"
#include "driving/DrivingSlots.h"
#include "driving/DrivingWeeksModel.h"
#include "driving/forms/DrivingCellDelegate.h"
#include "driving/forms/TfmGrafik_hours.h"
#include "staff/Vehicle.h"

#include <QDir>
#include <QHeaderView>
#include <QSaveFile>
#include <QShowEvent>

using namespace DrivingSchedule;

namespace {

const QString Attention = QStringLiteral("Внимание!");

// Shared setup for both tables: one selected cell or row at a time, and no row numbers.
void setUpGrid(QTableView *view, QAbstractItemModel *model)
{
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setStyleSheet(QStringLiteral("QTableView::item:selected { background: silver; color: black; }"));
}

// The where text is spliced into the query and its values are bound from params. On failure the
// user is told, and the trainees read before the error, possibly none, are returned.
QList<DrivingGridModel::Pick> picks(const QString &where, const Sql::Params &params)
{
    QList<DrivingGridModel::Pick> out;
    QString error;
    if (!Sql::forEach(Database::main(),
            QStringLiteral("SELECT student_id, student_family, student_name, student_otchestvo FROM student %1"
                           " ORDER BY student_family, student_name, student_otchestvo")
                .arg(where),
            params,
            [&](const Sql::Query &q) {
                out << DrivingGridModel::Pick{q.value(0).toLongLong(),
                    TextForms::headShortName(q.value(1).toString(), q.value(2).toString(), q.value(3).toString())};
            },
            &error))
        prompter().failure(QStringLiteral("Список обучающихся не прочитан."), error);
    return out;
}

void fillGroups(QComboBox *box)
{
    box->clear();
    QString error;
    // Archived groups are left out; a NULL archive flag counts as not archived.
    if (!Sql::forEach(Database::main(),
            QStringLiteral("SELECT gruppa_id, gruppa_number FROM gruppa WHERE COALESCE(gruppa_arhive, 0) = 0"
                           " ORDER BY gruppa_number"),
            {}, [&](const Sql::Query &q) { box->addItem(q.value(1).toString(), q.value(0).toLongLong()); }, &error))
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    // No group is preselected, so each choice must be made by the user.
    box->setCurrentIndex(-1);
}

} // namespace

TfmGrafik_vojdenia::TfmGrafik_vojdenia(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmGrafik_vojdenia>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmGrafik_vojdenia"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setMinimumSize(1000, 600);
    resize(1240, 720);
    // The slot dialog lives as long as this form, so the times chosen in it persist between
    // openings.
    m_hours = new TfmGrafik_hours(this);
    m_grid = new DrivingGridModel(this);
    m_weeks = new DrivingWeeksModel(this);
    setUpGrid(ui->gridWeeks, m_weeks);
    setUpGrid(ui->gridSlots, m_grid);
    ui->gridWeeks->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->gridWeeks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->gridWeeks->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->gridWeeks->horizontalHeader()->setStretchLastSection(true);
    ui->gridSlots->setItemDelegate(new DrivingCellDelegate(ui->gridSlots));
    ui->gridSlots->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ui->gridSlots->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->gridSlots->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui->gridSlots->verticalHeader()->setDefaultSectionSize(ui->gridSlots->fontMetrics().height() + 12);
    ui->splitter->setStretchFactor(0, 1);
    ui->splitter->setStretchFactor(1, 4);
    ui->splitter->setSizes({300, 900});
    ui->lblLegend->setWordWrap(true);
    ui->lblLegend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui->gbPrint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ui->layMain->setStretch(1, 1);
    ui->deMonday->setDisplayFormat(QStringLiteral("dddd, d MMMM yyyy 'г.'"));
    ui->deMonday->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    ui->cbInstructor->setMinimumWidth(320);
    ui->cbCar->setMinimumWidth(240);
    ui->cbFilterGroup->setMinimumWidth(90);
    ui->cbPrintGroup->setMinimumWidth(90);
    ui->cbPrintTrainee->setMinimumWidth(200);

    connect(ui->cbInstructor, &QComboBox::activated, this,
        [this](int i) { chooseInstructor(ui->cbInstructor->itemData(i).toLongLong()); });
    connect(ui->btnPrevWeek, &QPushButton::clicked, this, [this] { ui->deMonday->setDate(ui->deMonday->date().addDays(-7)); });
    connect(ui->btnNextWeek, &QPushButton::clicked, this, [this] { ui->deMonday->setDate(ui->deMonday->date().addDays(7)); });
    connect(ui->deMonday, &QDateEdit::dateChanged, this,
        [this](const QDate &d) { ui->btnCreate->setEnabled(d.dayOfWeek() == Qt::Monday); });
    connect(ui->btnHours, &QPushButton::clicked, this, &TfmGrafik_vojdenia::openSlotDialog);
    connect(ui->btnCreate, &QPushButton::clicked, this, &TfmGrafik_vojdenia::createWeek);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfmGrafik_vojdenia::saveWeek);
    connect(ui->btnDuplicate, &QPushButton::clicked, this, &TfmGrafik_vojdenia::duplicateWeek);
    connect(ui->btnArchive, &QPushButton::clicked, this, &TfmGrafik_vojdenia::archiveWeek);
    connect(ui->btnRestore, &QPushButton::clicked, this, &TfmGrafik_vojdenia::restoreWeek);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfmGrafik_vojdenia::deleteWeek);
    connect(ui->btnIcs, &QPushButton::clicked, this, &TfmGrafik_vojdenia::exportCalendar);
    connect(ui->btnPrintInstructor, &QPushButton::clicked, this, &TfmGrafik_vojdenia::printInstructor);
    connect(ui->btnPrintTrainee, &QPushButton::clicked, this, &TfmGrafik_vojdenia::printTrainee);
    connect(ui->btnWaybillRented, &QPushButton::clicked, this, [this] { printWaybill(DrivingDocuments::Vehicle::Rented); });
    connect(ui->btnWaybillOwn, &QPushButton::clicked, this, [this] { printWaybill(DrivingDocuments::Vehicle::Own); });
    connect(ui->chkShowArchive, &QCheckBox::toggled, this, [this] {
        // Ignored while the lists are being filled by code. When pending edits cannot be settled,
        // the list is not reloaded and the grid keeps its edits.
        if (!m_filling && settlePending())
            reload(currentWeek() ? currentWeek()->monday : QDate());
    });
    connect(ui->gridWeeks, &QTableView::clicked, this, [this](const QModelIndex &i) { selectWeek(i.row()); });
    connect(ui->chkAllTrainees, &QCheckBox::toggled, this, [this](bool on) {
        // Only a tick acts. Clearing the group under m_filling avoids a second reaction, and the
        // list then holds only trainees not marked deleted.
        if (m_filling || !on)
            return;
        m_filling = true;
        ui->cbFilterGroup->setCurrentIndex(-1);
        m_filling = false;
        setPickListAll(true);
    });
    connect(ui->cbFilterGroup, &QComboBox::activated, this, [this](int i) {
        m_filling = true;
        // setChecked(false) re-enters the toggled handler, which m_filling and the false state
        // both turn away.
        ui->chkAllTrainees->setChecked(false);
        m_filling = false;
        setPickListGroup(ui->cbFilterGroup->itemData(i).toLongLong());
    });
    connect(ui->cbPrintGroup, &QComboBox::activated, this, [this](int i) {
        ui->cbPrintTrainee->clear();
        // The print list takes every trainee of the group, deleted ones included, and the button
        // stays off until a trainee is picked.
        for (const DrivingGridModel::Pick &p : picks(QStringLiteral("WHERE gruppa_id = :g"),
                 {{QStringLiteral("g"), ui->cbPrintGroup->itemData(i)}}))
            ui->cbPrintTrainee->addItem(p.name, p.id);
        ui->cbPrintTrainee->setCurrentIndex(-1);
        ui->btnPrintTrainee->setEnabled(false);
    });
    connect(ui->cbPrintTrainee, &QComboBox::activated, this,
        [this] { ui->btnPrintTrainee->setEnabled(ui->cbPrintGroup->currentIndex() >= 0 && currentWeek()); });
    // Every cell edit recomputes clashes and hour tips against the database.
    connect(m_grid, &DrivingGridModel::cellEdited, this, &TfmGrafik_vojdenia::refreshMarks);
    setWeekCommands();
}

TfmGrafik_vojdenia::~TfmGrafik_vojdenia() = default;

void TfmGrafik_vojdenia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Events from the window system, such as restoring a minimised window, skip the setup, so the
    // form is reset only when the program shows it.
    if (event->spontaneous())
        return;
    const QDate today = QDate::currentDate();
    // Moves back to this week's Monday: dayOfWeek runs from 1 to 7, so a Thursday (4) gives
    // addDays(-3).
    ui->deMonday->setDate(today.addDays(1 - today.dayOfWeek()));
    QString error;
    if (const auto texts = DrivingSlots::load(Database::main(), DrivingSlots::DefaultSetId, &error))
        m_hours->setChoices(DrivingSlots::fromTexts(*texts));
    else
        prompter().failure(QStringLiteral("Время занятий по умолчанию не прочитано."), error);
    fillLists();
    // A set appended in an earlier session is not offered again; default time is ticked instead.
    hoursCheck = false;
    ui->chkDefaultTime->setChecked(true);
    ui->chkShowArchive->setEnabled(false);
    // done clears m_instructor, so this acts only if an instructor is still set when the form is
    // shown.
    if (m_instructor)
        chooseInstructor(m_instructor->id);
}

void TfmGrafik_vojdenia::done(int result)
{
    // Pending edits that cannot be settled keep the dialog open.
    if (!settlePending())
        return;
    hoursCheck = false;
    m_instructor.reset();
    m_week = -1;
    m_weeks->setWeeks({});
    m_grid->setRows({});
    setWeekCommands();
    QDialog::done(result);
}

void TfmGrafik_vojdenia::fillLists()
{
    // Handlers stay quiet while the combos are refilled; every list starts with nothing selected.
    m_filling = true;
    ui->cbInstructor->clear();
    QString error;
    if (const auto list = DrivingSchedule::instructors(Database::main(), &error)) {
        for (const Instructor &i : *list)
            ui->cbInstructor->addItem(i.fullName(), i.id);
    } else {
        prompter().failure(QStringLiteral("Список автоинструкторов не прочитан."), error);
    }
    ui->cbInstructor->setCurrentIndex(-1);
    ui->cbCar->clear();
    if (const auto cars = Vehicles::all(Database::main(), &error)) {
        for (const Vehicles::Vehicle &v : *cars)
            ui->cbCar->addItem(v.displayText(), v.id);
    } else {
        prompter().failure(QStringLiteral("Список ТС не прочитан."), error);
    }
    ui->cbCar->setCurrentIndex(-1);
    fillGroups(ui->cbFilterGroup);
    fillGroups(ui->cbPrintGroup);
    ui->cbPrintTrainee->clear();
    ui->chkAllTrainees->setChecked(true);
    m_filling = false;
    // chkAllTrainees was ticked under m_filling, so its handler did not run. The first pick list
    // therefore has every trainee, deleted ones included.
    setPickListAll(false);
}

void TfmGrafik_vojdenia::setPickListAll(bool onlyCurrent)
{
    // Until a filter is used every trainee's name is shown, expelled ones too.
    m_grid->setPickList(picks(onlyCurrent ? QStringLiteral("WHERE COALESCE(student_deleted, 0) = 0") : QString(), {}));
}

void TfmGrafik_vojdenia::setPickListGroup(qint64 groupId)
{
    m_grid->setPickList(picks(QStringLiteral("WHERE gruppa_id = :g AND COALESCE(student_deleted, 0) = 0"),
        {{QStringLiteral("g"), groupId}}));
}

void TfmGrafik_vojdenia::chooseInstructor(qint64 id)
{
    // Refusing to save discards the edits and goes on; only a refused or failed save stops the
    // switch.
    if (!settlePending())
        return;
    QString error;
    const auto i = DrivingSchedule::instructor(Database::main(), id, &error);
    if (!i) {
        prompter().failure(QStringLiteral("Сведения об автоинструкторе не прочитаны."), error);
        return;
    }
    // A zero key read back is treated as no instructor chosen.
    m_instructor = i->id ? i : std::nullopt;
    const int at = ui->cbInstructor->findData(id);
    // The combo is synced because this is also called from showEvent, not only from the user's
    // pick.
    if (ui->cbInstructor->currentIndex() != at)
        ui->cbInstructor->setCurrentIndex(at);
    // If the instructor's vehicle is not in the list, findData gives -1 and the combo is cleared.
    ui->cbCar->setCurrentIndex(m_instructor ? ui->cbCar->findData(m_instructor->carId) : -1);
    reload({}, true);
}

// A copy of the selected week, or nullopt when m_week is -1 or out of range after a reload.
std::optional<Week> TfmGrafik_vojdenia::currentWeek() const
{
    if (m_week < 0 || m_week >= m_weeks->weeks().size())
        return std::nullopt;
    return m_weeks->weeks().at(m_week);
}

void TfmGrafik_vojdenia::reload(const QDate &monday, bool afterChoice)
{
    QList<Week> list;
    if (m_instructor) {
        QString error;
        const auto found = DrivingSchedule::weeks(Database::main(), m_instructor->id, ui->chkShowArchive->isChecked(), &error);
        if (!found)
            prompter().failure(QStringLiteral("Недели графика не прочитаны."), error);
        else
            list = *found;
    }
    m_weeks->setWeeks(list);
    m_week = list.isEmpty() ? -1 : 0;
    // The week with the given Monday is selected, otherwise the first one. When several weeks
    // share a Monday (another vehicle or archive state), the first match is taken.
    for (int k = 0; k < list.size() && monday.isValid(); ++k)
        if (list.at(k).monday == monday) {
            m_week = k;
            break;
        }
    if (afterChoice)
        ui->chkShowArchive->setEnabled(m_instructor.has_value() && (!list.isEmpty() || ui->chkShowArchive->isChecked()));
    loadSlots();
}

void TfmGrafik_vojdenia::selectWeek(int row)
{
    // Clicking the current week does nothing, so its unsaved edits are not questioned.
    if (row == m_week || !settlePending())
        return;
    m_week = row;
    loadSlots();
}

void TfmGrafik_vojdenia::loadSlots()
{
    QList<Row> list;
    if (const auto w = currentWeek()) {
        QString error;
        // Archived rows are read too; the filter below keeps only those matching the week.
        const auto found = DrivingSchedule::rows(Database::main(), m_instructor->id, w->monday, false, &error);
        if (!found)
            prompter().failure(QStringLiteral("Строки недели не прочитаны."), error);
        else
            list = *found;
        // Rows of another vehicle or archive state of the same Monday form a
        // week of their own in the list.
        list.removeIf([&](const Row &r) { return r.carId != w->carId || r.archived != w->archived; });
        // Keeps the view's highlight in step when the week was picked by code rather than by a
        // click.
        ui->gridWeeks->selectRow(m_week);
    }
    m_grid->setRows(list);
    refreshMarks();
    setWeekCommands();
}

void TfmGrafik_vojdenia::refreshMarks()
{
    QString error;
    const auto found = DrivingSchedule::clashes(Database::main(), m_grid->rows(), &error);
    // If the clash check fails, all marks are cleared and nothing is reported.
    m_grid->setClashes(found ? *found : QList<Clash>());
    QHash<qint64, QString> tips;
    // Each distinct trainee is looked up once; a trainee whose hours cannot be read gets no tip.
    for (const Row &r : m_grid->rows())
        for (qint64 id : r.students)
            if (id && !tips.contains(id))
                if (const auto h = DrivingSchedule::traineeHours(Database::main(), id, &error))
                    tips.insert(id, h->text());
    m_grid->setHourTips(tips);
}

// Order matters: btnArchive and btnPrintInstructor are first set in the loops, and the later lines
// override them.
void TfmGrafik_vojdenia::setWeekCommands()
{
    const bool chosen = m_instructor.has_value();
    const bool has = currentWeek().has_value();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->btnSave, ui->btnArchive, ui->btnDelete, ui->btnDuplicate,
             ui->btnWaybillRented, ui->btnWaybillOwn, ui->btnIcs, ui->gridSlots})
        w->setEnabled(has);
    ui->btnRestore->setEnabled(has && currentWeek()->archived);
    ui->btnArchive->setEnabled(has && !currentWeek()->archived);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->btnPrintInstructor, ui->cbFilterGroup, ui->chkAllTrainees,
             ui->cbPrintGroup, ui->cbPrintTrainee})
        w->setEnabled(chosen);
    ui->btnPrintInstructor->setEnabled(chosen && has);
    ui->btnPrintTrainee->setEnabled(has && ui->cbPrintGroup->currentIndex() >= 0 && ui->cbPrintTrainee->currentIndex() >= 0);
    ui->btnCreate->setEnabled(ui->deMonday->date().dayOfWeek() == Qt::Monday);
}

bool TfmGrafik_vojdenia::settlePending()
{
    // Answering no clears only the flag; the edited rows stay in the grid until the next load.
    if (!m_grid->isModified())
        return true;
    if (!prompter().question(QStringLiteral("Изменения графика вождения не сохранены. Сохранить их?"), Attention)) {
        m_grid->setModified(false);
        return true;
    }
    // Saving counts as settled only if saveWeek cleared the modified flag, i.e. the save neither
    // was refused nor failed.
    saveWeek();
    return !m_grid->isModified();
}

void TfmGrafik_vojdenia::openSlotDialog()
{
    // Default time is unticked while the dialog is open. A confirmed set marks hoursCheck and
    // leaves it unticked; cancelling ticks default time again.
    ui->chkDefaultTime->setChecked(false);
    if (m_hours->exec() == QDialog::Accepted)
        hoursCheck = true;
    else
        ui->chkDefaultTime->setChecked(true);
}

void TfmGrafik_vojdenia::createWeek()
{
    if (!m_instructor) {
        prompter().message(Messages::NoInstructor, Attention, Prompter::Icon::Warning);
        return;
    }
    const bool byDefault = ui->chkDefaultTime->isChecked();
    // A week needs either default time or a set confirmed in the slot dialog since the form was
    // shown.
    if (!byDefault && !hoursCheck) {
        prompter().message(Messages::NoSlots, Attention, Prompter::Icon::Warning);
        return;
    }
    const QDate monday = ui->deMonday->date();
    if (monday.dayOfWeek() != Qt::Monday) {
        prompter().message(Messages::NotMonday, Attention, Prompter::Icon::Warning);
        return;
    }
    if (!settlePending())
        return;
    QString error;
    if (byDefault) {
        // The default set is read again at creation, so a set saved by saveDefault in the slot
        // dialog is used.
        const auto texts = DrivingSlots::load(Database::main(), DrivingSlots::DefaultSetId, &error);
        if (!texts) {
            prompter().failure(QStringLiteral("График не создан: время занятий по умолчанию не прочитано."), error);
            return;
        }
        // The default set is loaded into the dialog so that the texts below come from one place in
        // both cases.
        m_hours->setChoices(DrivingSlots::fromTexts(*texts));
    }
    // Without a chosen vehicle the week is created with car key 0.
    const qint64 carId = ui->cbCar->currentIndex() >= 0 ? ui->cbCar->currentData().toLongLong() : 0;
    const Result r = DrivingSchedule::create(Database::main(), m_instructor->id, carId, monday,
        DrivingSlots::texts(m_hours->choices()), byDefault ? DrivingSlots::DefaultSetId : m_hours->hoursIdd());
    if (!r.refusal.isEmpty())
        prompter().message(r.refusal, Attention, Prompter::Icon::Warning);
    else if (!r.ok)
        prompter().failure(QStringLiteral("График на неделю не создан; в базе ничего не изменилось."), r.error);
    else
        reload(monday);
}

void TfmGrafik_vojdenia::saveWeek()
{
    if (!currentWeek())
        return;
    const Result r = DrivingSchedule::save(Database::main(), m_grid->rows());
    if (!r.refusal.isEmpty()) {
        // The clashes are marked before the refusal is shown. The modified flag stays set, so
        // settlePending reports the save as not done.
        refreshMarks();
        prompter().message(r.refusal, Attention, Prompter::Icon::Warning);
        return;
    }
    if (!r.ok) {
        prompter().failure(QStringLiteral("График вождения не сохранен; в базе осталась прежняя запись."), r.error);
        return;
    }
    // After a save the rows are read back from the database, and their keys and marks come from
    // there.
    m_grid->setModified(false);
    loadSlots();
}

void TfmGrafik_vojdenia::duplicateWeek()
{
    const auto w = currentWeek();
    if (!w || !settlePending())
        return;
    const Result r = DrivingSchedule::duplicate(Database::main(), m_instructor->id, w->monday);
    if (!r.refusal.isEmpty())
        prompter().message(r.refusal, Attention, Prompter::Icon::Warning);
    else if (!r.ok)
        prompter().failure(QStringLiteral("График не продублирован; в базе ничего не изменилось."), r.error);
    else
        reload(w->monday.addDays(7));
}

QString TfmGrafik_vojdenia::periodText(const Week &w) const
{
    return QStringLiteral("График на период с  %1 по %2")
        .arg(w.monday.toString(QStringLiteral("dd.MM.yyyy")), w.sunday().toString(QStringLiteral("dd.MM.yyyy")));
}

void TfmGrafik_vojdenia::archiveWeek()
{
    const auto w = currentWeek();
    if (!w || !settlePending()
        || !prompter().question(periodText(*w) + QStringLiteral(" будет переведен в архив."),
            QStringLiteral("Перевести график в архив?")))
        return;
    const Result r = DrivingSchedule::setArchived(Database::main(), m_instructor->id, w->monday, true);
    if (!r.ok) {
        prompter().failure(QStringLiteral("График не перенесен в архив; в базе ничего не изменилось."), r.error);
        return;
    }
    prompter().message(QStringLiteral("График успешно перенесен в архив."), Attention, Prompter::Icon::Information);
    // Reloaded at the same Monday. With the archive hidden, the archived week drops out of the
    // list and the first week is selected instead.
    reload(w->monday);
}

void TfmGrafik_vojdenia::restoreWeek()
{
    const auto w = currentWeek();
    if (!w || !settlePending()
        || !prompter().question(periodText(*w) + QStringLiteral(" будет восстановлен из архива."),
            QStringLiteral("Восстановить график из архива?")))
        return;
    const Result r = DrivingSchedule::setArchived(Database::main(), m_instructor->id, w->monday, false);
    if (!r.ok) {
        prompter().failure(QStringLiteral("График не восстановлен из архива; в базе ничего не изменилось."), r.error);
        return;
    }
    prompter().message(QStringLiteral("График успешно восстановлен из архива!"), Attention, Prompter::Icon::Information);
    reload(w->monday);
}

void TfmGrafik_vojdenia::deleteWeek()
{
    const auto w = currentWeek();
    if (!w || !prompter().question(QStringLiteral("Удалить график на выбранную неделю?"), Attention))
        return;
    // No save is offered here, because the week and its edits are removed together.
    m_grid->setModified(false); // the edits go with the week
    const Result r = DrivingSchedule::remove(Database::main(), m_instructor->id, w->monday);
    if (!r.ok) {
        prompter().failure(QStringLiteral("График не удален; в базе ничего не изменилось."), r.error);
        return;
    }
    // With no Monday given, the first remaining week is selected.
    reload();
}

DrivingDocuments::WeekView TfmGrafik_vojdenia::view() const
{
    // Defaults stand in when nothing is chosen. The rows are the grid's current ones, unsaved
    // edits included.
    return DrivingDocuments::WeekView{m_instructor.value_or(Instructor{}), currentWeek().value_or(Week{}), m_grid->rows()};
}

void TfmGrafik_vojdenia::printInstructor()
{
    if (!currentWeek())
        return;
    QString error;
    // 0 where printTrainee passes the chosen trainee's key.
    auto doc = DrivingDocuments::schedule(Database::main(), view(), 0, QDate::currentDate(), &error);
    if (!doc)
        prompter().failure(QStringLiteral("График вождения не сформирован."), error);
    else
        doc->show();
}

void TfmGrafik_vojdenia::printTrainee()
{
    const qint64 trainee = ui->cbPrintTrainee->currentData().toLongLong();
    if (!currentWeek() || trainee == 0)
        return;
    QString error;
    auto doc = DrivingDocuments::schedule(Database::main(), view(), trainee, QDate::currentDate(), &error);
    if (!doc)
        prompter().failure(QStringLiteral("График вождения обучаемого не сформирован."), error);
    else
        doc->show();
}

void TfmGrafik_vojdenia::printWaybill(DrivingDocuments::Vehicle kind)
{
    if (!currentWeek())
        return;
    QString error;
    auto w = DrivingDocuments::waybill(Database::main(), view(), kind, &error);
    if (!w) {
        prompter().failure(QStringLiteral("Путевой лист не сформирован."), error);
        return;
    }
    // The notice is checked only when doc.show() returns a non-empty text.
    if (!w->doc.show().isEmpty())
        if (const QString notice = DrivingDocuments::waybillNotice(*w); !notice.isEmpty())
            prompter().message(notice, Attention, Prompter::Icon::Warning);
}

void TfmGrafik_vojdenia::exportCalendar()
{
    const auto w = currentWeek();
    if (!w)
        return;
    const DrivingDocuments::WeekView v = view();
    QList<qint64> ids;
    // Keys come from the grid's rows, unsaved edits included, and a trainee booked twice appears
    // twice.
    for (const Row &r : v.rows)
        for (qint64 id : r.students)
            if (id)
                ids << id;
    if (ids.isEmpty()) {
        prompter().message(QStringLiteral("На этой неделе нет записанных занятий: сохранять в календарь нечего."),
            Attention, Prompter::Icon::Information);
        return;
    }
    QString error;
    const auto names = DrivingSchedule::traineeNames(Database::main(), ids, &error);
    if (!names) {
        prompter().failure(QStringLiteral("Календарь не сохранен."), error);
        return;
    }
    QString carText;
    // If the vehicle cannot be read or has key 0, the calendar is written without it.
    if (w->carId)
        if (const auto car = Vehicles::load(Database::main(), w->carId, &error); car && car->id)
            carText = car->displayText();
    const QString path = prompter().saveFileName(QStringLiteral("Сохранить неделю в календарь"),
        QDir::home().filePath(DrivingCalendar::suggestedFileName(v)), QStringLiteral("Календарь iCalendar (*.ics)"));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(DrivingCalendar::weekCalendar(v, *names, carText, QDateTime::currentDateTimeUtc())) < 0
        || !file.commit()) {
        prompter().failure(QStringLiteral("Календарь не сохранен в файл %1.").arg(QDir::toNativeSeparators(path)),
            file.errorString());
        return;
    }
    prompter().message(QStringLiteral("Неделя сохранена в календарь: %1").arg(QDir::toNativeSeparators(path)),
        QStringLiteral("Календарь"), Prompter::Icon::Information);
}
