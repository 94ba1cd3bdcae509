/*
 * Runs the timetable dialog for one training group: the user picks a group, enters its lessons
 * against its plan, checks the timetable and prints the timetable, the class journal or the lesson
 * plan. When the dialog is shown by the program, fillGroups reads the groups and teachers.
 * Choosing a group loads it, fills the entry lists and calls reloadLessons, which reads the
 * lessons into m_lessons and feeds the main grid (through the sort proxy) and the theory and
 * practice summaries. Adding or deleting a lesson writes to the database, reloads and clears
 * Bool_rasp through setPrintable. checkTimetable and both print actions re-read lessons and plan
 * through freshCheck, so printing needs a check that still passes; done() empties the state for
 * the next opening.
 */
#include "training/timetable/forms/TfmRaspisanie.h"
#include "ui_TfmRaspisanie.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "documents/forms/TfmProcess.h"
#include "training/timetable/TimetableDocuments.h"
#include "training/timetable/TimetableGridModel.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QShowEvent>
#include <QSortFilterProxyModel>

using Timetable::Kind;

namespace {

// Title shared by both help message boxes.
const QString HelpCaption = QStringLiteral("Справка");

// Common look of every grid: no row numbers, row height of one text line plus 6 pixels, columns
// sized to their contents with the last one stretched, and selected rows painted silver with black
// text.
void setUpGrid(QTableView *view, QAbstractItemModel *model)
{
    view->setModel(model);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setStyleSheet(QStringLiteral("QTableView::item:selected { background: silver; color: black; }"));
}

// One three-cell row per subject in the order subject, entered, planned, matching the three-column
// headers given to the hours and overrun grids; an empty list gives no rows.
QList<QVariantList> hoursRows(const QList<Timetable::SubjectHours> &list)
{
    QList<QVariantList> rows;
    for (const Timetable::SubjectHours &s : list)
        rows << QVariantList{s.subject, s.entered, s.planned};
    return rows;
}

} // namespace

// Builds the models, all parented to the dialog, and wires the buttons; nothing is read from the
// database here, since groups are read when the dialog is shown.
TfmRaspisanie::TfmRaspisanie(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmRaspisanie>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmRaspisanie"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setMinimumSize(900, 560);
    // The strip keeps its natural height; the grids take the rest.
    ui->layStrip->setAlignment(ui->layInput, Qt::AlignTop);
    // Maximum vertical policy stops the input strip from growing when the dialog is enlarged.
    ui->wStrip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Each help button is as wide as a question mark plus 24 pixels.
    for (QPushButton *help : {ui->btnCheckHelp, ui->btnJournalHelp})
        help->setFixedWidth(help->fontMetrics().horizontalAdvance(QStringLiteral("?")) + 24);

    // Six columns, in the same order as the rows reloadLessons builds for each lesson.
    m_rasp = new TimetableGridModel({QStringLiteral("Дата"), QStringLiteral("Время"), QStringLiteral("Предмет"),
                                        QStringLiteral("Вид занятия"), QStringLiteral("Кол-во часов"),
                                        QStringLiteral("Преподаватель")},
        this);
    // The proxy sorts by the values the model returns for SortRole rather than by the displayed
    // text.
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_rasp);
    m_sorted->setSortRole(TimetableGridModel::SortRole);
    setUpGrid(ui->gridRasp, m_sorted);
    ui->gridRasp->setSortingEnabled(true);
    ui->gridRasp->sortByColumn(-1, Qt::AscendingOrder); // the stored order until a title is clicked
    const QStringList hours{QStringLiteral("Предмет"), QStringLiteral("Фактически"), QStringLiteral("План")};
    // Theory and practice share the header list, but each has its own model.
    m_theory = new TimetableGridModel(hours, this);
    m_practice = new TimetableGridModel(hours, this);
    setUpGrid(ui->gridTheory, m_theory);
    setUpGrid(ui->gridPractice, m_practice);
    const QStringList over{QStringLiteral("Предмет"), QStringLiteral("Часов в расписании"), QStringLiteral("Часов по плану")};
    m_overTheory = new TimetableGridModel(over, this);
    m_overPractice = new TimetableGridModel(over, this);
    // Three columns, matching the date, time and hours rows built in showCheck.
    m_overfull = new TimetableGridModel({QStringLiteral("Дата"), QStringLiteral("Время"), QStringLiteral("Кол-во часов")}, this);
    setUpGrid(ui->gridOverTheory, m_overTheory);
    setUpGrid(ui->gridOverPractice, m_overPractice);
    setUpGrid(ui->gridOverfull, m_overfull);

    // Index -1 leaves no kind chosen, so currentText is empty until the user picks one, and
    // refusal receives that empty text.
    ui->cbTema->addItems({QStringLiteral("Т"), QStringLiteral("ПЗ")});
    ui->cbTema->setCurrentIndex(-1);
    QStringList topics;
    for (int i = 1; i <= 20; ++i)
        topics << QString::number(i);
    // Topic numbers 1 to 20 followed by an empty entry, 21 items in all, so a lesson can be
    // entered with no topic number.
    ui->cbNomer->addItems(topics << QString());
    ui->cbNomer->setCurrentIndex(-1);
    // Two hours is the default lesson length.
    ui->cbHours->addItems({QStringLiteral("2"), QStringLiteral("1")});
    ui->cbHours->setCurrentIndex(0);

    // m_filling is set while fillGroups and chooseGroup change the list themselves, so those
    // changes do not load the group again; index -1, given by clear and setCurrentIndex(-1), is
    // ignored too.
    connect(ui->cbGruppa, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling && i >= 0)
            chooseGroup(ui->cbGruppa->itemData(i).toInt());
    });
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfmRaspisanie::addLesson);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TfmRaspisanie::deleteLesson);
    // Editing is not offered: the button only shows a notice.
    connect(ui->btnEdit, &QPushButton::clicked, this,
        [] { prompter().message(Timetable::EditNotSupportedText, Timetable::AttentionCaption); });
    connect(ui->btnCheck, &QPushButton::clicked, this, &TfmRaspisanie::checkTimetable);
    connect(ui->btnCheckHelp, &QPushButton::clicked, this,
        [] { prompter().message(Timetable::checkHelpText(), HelpCaption, Prompter::Icon::Information); });
    connect(ui->btnJournalHelp, &QPushButton::clicked, this,
        [] { prompter().message(Timetable::JournalHelpText, HelpCaption, Prompter::Icon::Information); });
    connect(ui->btnPrintRasp, &QPushButton::clicked, this, &TfmRaspisanie::printTimetable);
    connect(ui->btnJournal, &QPushButton::clicked, this, &TfmRaspisanie::printJournal);
    connect(ui->btnPlan, &QPushButton::clicked, this, &TfmRaspisanie::openLessonPlan);
    // Navigation clamps to the grid: Prior stops at row 0 and Next at the last row. With no
    // current row, row() is -1, so both Prior and Next go to row 0; on an empty grid every button
    // asks for an out-of-range row, which moveTo ignores.
    connect(ui->btnFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(ui->btnLast, &QToolButton::clicked, this, [this] { moveTo(m_sorted->rowCount() - 1); });
    connect(ui->btnPrior, &QToolButton::clicked, this,
        [this] { moveTo(qMax(0, ui->gridRasp->currentIndex().row() - 1)); });
    connect(ui->btnNext, &QToolButton::clicked, this, [this] {
        moveTo(qMin(m_sorted->rowCount() - 1, ui->gridRasp->currentIndex().row() + 1));
    });
}

TfmRaspisanie::~TfmRaspisanie() = default;

// Only a show made by the program resets the form; a spontaneous show, such as restoring the
// window, returns after the base call. The strip and tabs appear only if a group was chosen before
// showing, for instance through chooseGroup; otherwise the group and teacher lists are read.
void TfmRaspisanie::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    Bool_rasp = false;
    setPrintable(false);
    ui->tabs->setTabVisible(1, false);
    ui->wStrip->setVisible(m_group.has_value());
    ui->tabs->setVisible(m_group.has_value());
    if (!m_group)
        fillGroups();
}

// The check grids keep their rows here, but showEvent hides tab 1 again and the next check refills
// them.
void TfmRaspisanie::done(int result)
{
    // The next opening starts afresh: no group, no programme, no grids.
    m_group.reset();
    m_lessons.clear();
    m_rasp->clear();
    m_theory->clear();
    m_practice->clear();
    ui->lbProgramma->setText(QStringLiteral("Программа обучения: "));
    ui->wStrip->hide();
    ui->tabs->hide();
    ui->btnDelete->setEnabled(false);
    ui->btnEdit->setEnabled(false);
    QDialog::done(result);
}

// Both lists are read before any combo is touched, so a failed read leaves the combos as they
// were. m_filling is set for the rebuild so clearing and adding items do not select a group.
void TfmRaspisanie::fillGroups()
{
    QString error;
    const auto groups = TimetableBook::activeGroups(Database::main(), &error);
    const auto teachers = TimetableBook::teachers(Database::main(), &error);
    if (!groups || !teachers) {
        prompter().failure(QStringLiteral("Не удалось прочитать список групп и преподавателей."), error);
        return;
    }
    m_filling = true;
    ui->cbGruppa->clear();
    for (const TimetableBook::GroupItem &g : *groups)
        ui->cbGruppa->addItem(g.number, g.id);
    ui->cbGruppa->setCurrentIndex(-1);
    m_teachers = *teachers;
    ui->cbPrepod->clear();
    // The teacher's short name is kept as item data; addLesson stores it as the lesson's teacher.
    for (const TimetableBook::Teacher &t : m_teachers)
        ui->cbPrepod->addItem(t.fullName, t.shortName);
    ui->cbPrepod->setCurrentIndex(-1);
    m_filling = false;
}

// Public entry point, so it moves the group list to groupId itself without triggering its own
// handler. If the group cannot be read, the current group is dropped and the strip and tabs are
// hidden.
void TfmRaspisanie::chooseGroup(int groupId)
{
    setPrintable(false);
    ui->tabs->setTabVisible(1, false);
    // The list is moved only when the id is present and not already current.
    if (const int i = ui->cbGruppa->findData(groupId); i >= 0 && i != ui->cbGruppa->currentIndex()) {
        m_filling = true;
        ui->cbGruppa->setCurrentIndex(i);
        m_filling = false;
    }
    QString error;
    auto group = TimetableBook::loadGroup(Database::main(), groupId, &error);
    if (!group) {
        m_group.reset();
        ui->wStrip->hide();
        ui->tabs->hide();
        prompter().failure(QStringLiteral("Группа не открыта: не удалось прочитать её данные."), error);
        return;
    }
    m_group = std::move(group);
    ui->lbProgramma->setText(QStringLiteral("Программа обучения: ") + m_group->categoryName);

    ui->cbTime->clear();
    ui->cbTime->addItems(m_group->periods);
    ui->cbTime->setCurrentIndex(-1);
    ui->cbPredmet->clear();
    for (const Timetable::PlanSubject &p : m_group->plan)
        ui->cbPredmet->addItem(p.subject);
    ui->cbPredmet->setCurrentIndex(-1);
    // The date field is limited to the group's start and end only when both dates are valid and
    // ordered; with a start of 10 March and an end of 5 March, the range is cleared and today's
    // date is shown.
    if (m_group->start.isValid() && m_group->end.isValid() && m_group->start <= m_group->end) {
        ui->dtpDate->setDateRange(m_group->start, m_group->end);
        ui->dtpDate->setDate(m_group->start);
    } else {
        ui->dtpDate->clearMinimumDate();
        ui->dtpDate->clearMaximumDate();
        ui->dtpDate->setDate(QDate::currentDate());
    }
    // The lessons are loaded before the strip and tabs are shown.
    reloadLessons();
    ui->wStrip->show();
    ui->tabs->show();
    ui->tabs->setCurrentIndex(0);
    if (m_group->plan.isEmpty())
        prompter().message(TimetableBook::emptyPlanText(*m_group), Timetable::AttentionCaption, Prompter::Icon::Warning);
}

// When the read fails, m_lessons and every grid keep their previous content. Otherwise each lesson
// becomes one grid row, with its id passed in parallel so IdRole leads back to it. The theory and
// practice summaries are computed in memory from m_lessons and the group's plan.
void TfmRaspisanie::reloadLessons()
{
    if (!m_group)
        return;
    QString error;
    const auto rows = TimetableBook::lessons(Database::main(), m_group->id, &error);
    if (!rows) {
        prompter().failure(QStringLiteral("Не удалось прочитать расписание группы."), error);
        return;
    }
    m_lessons = *rows;
    QList<QVariantList> grid;
    QList<int> ids;
    // std::as_const keeps the range-for from detaching the shared list.
    for (const Timetable::Lesson &l : std::as_const(m_lessons)) {
        grid << QVariantList{l.date, l.time, l.subject, l.kind, l.hours, l.teacher};
        ids << l.id;
    }
    // Source row r of m_rasp is m_lessons[r]; lessonsInGridOrder relies on this.
    m_rasp->setRows(grid, ids);
    m_theory->setRows(hoursRows(Timetable::summary(m_lessons, m_group->plan, Kind::Theory)));
    m_practice->setRows(hoursRows(Timetable::summary(m_lessons, m_group->plan, Kind::Practice)));
    ui->btnDelete->setEnabled(!m_lessons.isEmpty());
    ui->btnEdit->setEnabled(!m_lessons.isEmpty());
    // As a table cursor: there is always a current row when there are rows.
    if (!ui->gridRasp->currentIndex().isValid())
        moveTo(0);
}

// The only place that keeps the check flag and both print buttons in step.
void TfmRaspisanie::setPrintable(bool passed)
{
    Bool_rasp = passed;
    ui->btnPrintRasp->setEnabled(passed);
    ui->btnJournal->setEnabled(passed);
}

// Builds an entry from the current fields and asks refusal first, where non-empty text is the
// reason to refuse. Then add writes the lesson and returns its id, with 0 meaning failure. The
// check tab is hidden because its results no longer describe the rows.
void TfmRaspisanie::addLesson()
{
    if (!m_group)
        return;
    ui->tabs->setTabVisible(1, false);
    TimetableBook::Entry e;
    e.date = ui->dtpDate->date();
    e.time = ui->cbTime->currentText();
    e.subject = ui->cbPredmet->currentText();
    e.kind = ui->cbTema->currentText();
    e.topic = ui->cbNomer->currentText();
    // Short name of the chosen teacher, or empty when none is chosen.
    e.teacher = ui->cbPrepod->currentIndex() >= 0 ? ui->cbPrepod->currentData().toString() : QString();
    e.hours = ui->cbHours->currentText();
    if (const QString why = TimetableBook::refusal(*m_group, e); !why.isEmpty()) {
        prompter().message(why, Timetable::AttentionCaption, Prompter::Icon::Warning);
        return;
    }
    QString error;
    const int id = TimetableBook::add(Database::main(), *m_group, e, &error);
    if (id == 0) {
        prompter().failure(QStringLiteral("Занятие не записано в расписание. Расписание осталось прежним."), error);
        return;
    }
    // What was checked is no longer what is there.
    setPrintable(false);
    reloadLessons();
    // The new lesson is found by id because sorting may place it anywhere in the grid.
    selectLesson(id);
}

// The id is read through the proxy, so the grid's sort order does not matter. After deletion the
// cursor keeps its row index, clamped to the new end: deleting index 4 of 5 rows gives
// moveTo(min(4, 3)) = 3, and deleting the last remaining row gives -1, which moveTo ignores.
void TfmRaspisanie::deleteLesson()
{
    const QModelIndex current = ui->gridRasp->currentIndex();
    if (!m_group || !current.isValid())
        return;
    const int id = m_sorted->data(current, TimetableGridModel::IdRole).toInt();
    if (!prompter().question(Timetable::DeleteQuestion, Timetable::AttentionCaption))
        return;
    QString error;
    if (!TimetableBook::remove(Database::main(), id, &error)) {
        prompter().failure(QStringLiteral("Занятие не удалено. Расписание осталось прежним."), error);
        return;
    }
    setPrintable(false);
    ui->tabs->setTabVisible(1, false);
    reloadLessons();
    moveTo(qMin(current.row(), m_sorted->rowCount() - 1));
}

// Callers make sure m_group is set first. The plan is read again and replaces m_group->plan, so
// later summaries also use the fresh plan.
std::optional<Timetable::Check> TfmRaspisanie::freshCheck()
{
    reloadLessons();
    QString error;
    const auto plan = TimetableBook::plan(Database::main(), m_group->categoryId, &error);
    if (!plan) {
        prompter().failure(QStringLiteral("Проверка не выполнена: не удалось прочитать учебный план."), error);
        return std::nullopt;
    }
    m_group->plan = *plan;
    return Timetable::check(m_lessons, m_group->plan);
}

// Printing is enabled only by a passed check; a failed read also disables it.
void TfmRaspisanie::checkTimetable()
{
    if (!m_group)
        return;
    const auto check = freshCheck();
    if (!check) {
        setPrintable(false);
        return;
    }
    showCheck(*check);
    setPrintable(check->passed());
    if (check->emptyPlan)
        prompter().message(TimetableBook::emptyPlanText(*m_group), Timetable::AttentionCaption, Prompter::Icon::Warning);
}

// Fills the three result grids and the two unassigned-hours labels, then shows and switches to tab
// 1.
void TfmRaspisanie::showCheck(const Timetable::Check &check)
{
    m_overTheory->setRows(hoursRows(check.theoryOver));
    m_overPractice->setRows(hoursRows(check.practiceOver));
    QList<QVariantList> overfull;
    for (const Timetable::Overfull &o : check.overfull)
        overfull << QVariantList{o.date, o.time, o.hours};
    m_overfull->setRows(overfull);
    ui->lbTheoryLeft->setText(QStringLiteral("Суммарно не распределено %1 часов теории!").arg(check.theoryLeft));
    ui->lbPracticeLeft->setText(QStringLiteral("Суммарно не распределено %1 часов практики!").arg(check.practiceLeft));
    ui->tabs->setTabVisible(1, true);
    ui->tabs->setCurrentIndex(1);
}

// Returns false at once, without reading anything, when no passed check is held. On a failed
// recheck printing is disabled and the new results are shown with a warning; a failed read was
// already reported by freshCheck.
bool TfmRaspisanie::stillPasses()
{
    if (!m_group || !Bool_rasp)
        return false;
    // Another workstation may have changed the rows since the check.
    const auto check = freshCheck();
    if (check && check->passed())
        return true;
    setPrintable(false);
    if (check) {
        showCheck(*check);
        prompter().message(QStringLiteral("Расписание изменилось после проверки и больше не проходит её. "
                                          "Исправьте расписание и проверьте его снова."),
            Timetable::AttentionCaption, Prompter::Icon::Warning);
    }
    return false;
}

void TfmRaspisanie::printTimetable()
{
    if (!stillPasses())
        return;
    QString error;
    // Lessons are passed in grid order, so the printed timetable follows the column sort the user
    // chose.
    auto doc = TimetableDocuments::timetable(Database::main(), *m_group, lessonsInGridOrder(), &error);
    if (!doc) {
        prompter().failure(QStringLiteral("Расписание не сформировано: не удалось прочитать сведения об автошколе."), error);
        return;
    }
    doc->show();
}

// The template is checked before the long build starts. The progress window is fed through the
// callback and closed on both the failure and the success path. The omissions notice appears only
// when show returned a file name and there is something to tell.
void TfmRaspisanie::printJournal()
{
    if (!stillPasses())
        return;
    const QString relative = TimetableDocuments::journalTemplate(m_group->categoryId);
    if (relative.isEmpty() || !QFileInfo(DataFolder::path(relative)).isFile()) {
        prompter().message(TimetableDocuments::JournalMissingText, Timetable::AttentionCaption, Prompter::Icon::Warning);
        return;
    }
    TfmProcess wait(this);
    wait.start();
    QString error;
    auto journal = TimetableDocuments::journal(
        Database::main(), *m_group, &error, [&wait](int done, int total) { wait.progress(done, total); });
    if (!journal) {
        wait.finish();
        prompter().failure(QStringLiteral("Журнал не сформирован: не удалось прочитать данные группы."), error);
        return;
    }
    const QString file = journal->doc.show();
    wait.finish();
    if (const QString told = TimetableDocuments::leftOutText(*journal); !file.isEmpty() && !told.isEmpty())
        prompter().message(told, Timetable::AttentionCaption, Prompter::Icon::Warning);
}

void TfmRaspisanie::openLessonPlan()
{
    if (!m_group)
        return;
    const QString relative = TimetableDocuments::lessonPlanFile(m_group->categoryId);
    // An empty category suffix, or a missing plan file, gives the missing-plan notice instead of a
    // document.
    if (Timetable::categorySuffix(m_group->categoryId).isEmpty() || !QFileInfo(DataFolder::path(relative)).isFile()) {
        prompter().message(TimetableDocuments::lessonPlanMissingText(m_group->categoryId), Timetable::AttentionCaption,
            Prompter::Icon::Warning);
        return;
    }
    // A new document from the file: the school's own plan stays as it is.
    DocumentFill(relative).show();
}

// Linear scan of the proxy rows by IdRole; when no row matches, the current row is left unchanged.
void TfmRaspisanie::selectLesson(int lessonId)
{
    for (int r = 0; r < m_sorted->rowCount(); ++r)
        if (m_sorted->data(m_sorted->index(r, 0), TimetableGridModel::IdRole).toInt() == lessonId) {
            moveTo(r);
            return;
        }
}

// Rows outside the grid, including -1, are ignored; otherwise the row is selected, made current
// and scrolled into view.
void TfmRaspisanie::moveTo(int row)
{
    if (row < 0 || row >= m_sorted->rowCount())
        return;
    ui->gridRasp->selectRow(row);
    ui->gridRasp->setCurrentIndex(m_sorted->index(row, 0));
    ui->gridRasp->scrollTo(m_sorted->index(row, 0));
}

// Each proxy row is mapped back to its source row, which indexes m_lessons; a source row beyond
// the list is skipped.
QList<Timetable::Lesson> TfmRaspisanie::lessonsInGridOrder() const
{
    QList<Timetable::Lesson> out;
    for (int r = 0; r < m_sorted->rowCount(); ++r) {
        const int source = m_sorted->mapToSource(m_sorted->index(r, 0)).row();
        if (source >= 0 && source < m_lessons.size())
            out << m_lessons.at(source);
    }
    return out;
}
