/*
 * The results window has two grids: the groups that are not archived, and the current group's
 * trainees with their grades. Choosing a group row runs reloadStudents, which rebuilds m_rows in
 * grid order, so a grid row index is also an index into m_rows. studentChanged copies the current
 * row into the labels. The edit action opens TfmExam_ocenka, which writes through ExamResults and
 * calls back into reloadStudents and selectStudent. The protocol button opens TfmProtokol set to
 * the current group. Both child dialogs are made once and reused through child<>.
 */
#include "exam/forms/TfmExam.h"

#include "documents/TextForms.h"
#include "ui_TfmExam.h"

#include "certificates_registry/TextTableModel.h"
#include "certificates_registry/forms/RegisterCommon.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "exam/forms/TfmExam_ocenka.h"
#include "exam/forms/TfmProtokol.h"
#include "training/GroupRegister.h"

#include <QShowEvent>
#include <QWheelEvent>

namespace {

// 0, which means no attempt, shows as an empty cell.
QString attemptText(int n) { return n > 0 ? QString::number(n) : QString(); }

// The order must match the header list given to m_students in the constructor.
enum Column { Family, Name, Otchestvo, Theory, TheoryAttempt, Practice, PracticeAttempt, Overall };

// The dialog is looked up by type among direct children. A new one is parented to this window, so
// the next call finds it again and keeps its state.
template <class Dialog> Dialog *child(QWidget *parent)
{
    if (auto *d = parent->findChild<Dialog *>(QString(), Qt::FindDirectChildrenOnly))
        return d;
    return new Dialog(parent);
}

} // namespace

TfmExam::TfmExam(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmExam>())
    , m_groups(new TextTableModel({ QStringLiteral("Номер группы"), QStringLiteral("Категория"),
                                     QStringLiteral("Начало обучения"), QStringLiteral("Окончание обучения") },
          this))
    , m_students(new TextTableModel({ QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
                                       QStringLiteral("Теория (оценка)"), QStringLiteral("Кол-во попыток"),
                                       QStringLiteral("Вождение (оценка)"), QStringLiteral("Кол-во попыток"),
                                       QStringLiteral("Итоговая оценка") },
          this))
{
    ui->setupUi(this);
    ui->tvGroups->setModel(m_groups);
    ui->tvStudents->setModel(m_students);
    RegisterCommon::setUpGrid(ui->tvGroups);
    RegisterCommon::setUpGrid(ui->tvStudents);
    // The colours are the grid's own: the chosen group gold, the chosen
    // trainee silver, a grade that is given lime.
    const QString gold = QStringLiteral("QTableView::item:selected { background: #ffd700; color: black; }");
    ui->tvGroups->setStyleSheet(gold);
    ui->tvStudents->setStyleSheet(QStringLiteral("QTableView::item:selected { background: #c0c0c0; color: black; }"));
    // Evaluated per cell: only the three grade columns turn lime, and only when they hold text;
    // name and attempt cells stay white.
    m_students->setBackground([this](int row, int column) {
        const bool grade = column == Theory || column == Practice || column == Overall;
        if (grade && !m_students->textAt(row, column).isEmpty())
            return QColor(0x00, 0xff, 0x00);
        return QColor(Qt::white);
    });
    // The wheel over the groups does not change the group.
    ui->tvGroups->viewport()->installEventFilter(this);

    connect(ui->tvGroups->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfmExam::reloadStudents);
    connect(ui->tvStudents->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfmExam::studentChanged);
    connect(ui->tvStudents, &QTableView::doubleClicked, this, &TfmExam::editResults);
    connect(ui->btEdit, &QPushButton::clicked, this, &TfmExam::editResults);
    connect(ui->btProtocol, &QPushButton::clicked, this, [this] {
        auto *d = child<TfmProtokol>(this);
        d->setStartGroup(currentGroupId());
        d->exec();
    });
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmExam::~TfmExam() = default;

bool TfmExam::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tvGroups->viewport() && event->type() == QEvent::Wheel)
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfmExam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show that is not spontaneous, such as exec or show from code, reloads; one raised by
    // the window system does not.
    if (!event->spontaneous())
        reloadGroups();
}

qint64 TfmExam::currentGroupId() const { return RegisterCommon::currentId(ui->tvGroups); }
QString TfmExam::currentGroupNumber() const
{
    // Column 0 holds the group number.
    const int row = ui->tvGroups->currentIndex().row();
    return row >= 0 ? m_groups->textAt(row, 0) : QString();
}
qint64 TfmExam::currentStudentId() const { return RegisterCommon::currentId(ui->tvStudents); }

void TfmExam::selectStudent(qint64 studentId)
{
    // When the id is 0 or no longer listed, the first row is chosen; an empty grid stays without a
    // current row.
    if (!RegisterCommon::selectId(ui->tvStudents, studentId) && m_students->rowCount() > 0)
        ui->tvStudents->setCurrentIndex(m_students->index(0, 0));
}

void TfmExam::reloadGroups()
{
    // The id is read before setRows replaces the rows, so the same group can be chosen again
    // afterwards.
    const qint64 keep = currentGroupId();
    QString error;
    const QList<GroupRegister::Group> groups = GroupRegister::all(Database::main(), &error);
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    QList<QStringList> rows;
    QList<qint64> ids;
    for (const GroupRegister::Group &g : groups)
        if (!g.archived) {
            rows << QStringList { g.number, g.categoryName, TextForms::shortDate(g.start), TextForms::shortDate(g.end) };
            ids << g.id;
        }
    m_groups->setRows(rows, ids);
    if (!RegisterCommon::selectId(ui->tvGroups, keep) && !rows.isEmpty())
        ui->tvGroups->setCurrentIndex(m_groups->index(0, 0));
    // Called unconditionally, so the trainee grid is rebuilt after every group refresh.
    reloadStudents();
}

void TfmExam::reloadStudents()
{
    const qint64 keep = currentStudentId();
    // Cleared first, so with no group or a failed read the grid ends empty.
    m_rows.clear();
    // Id 0 means no group row is current.
    if (const qint64 group = currentGroupId()) {
        QString error;
        const auto list = ExamResults::rows(Database::main(), group, &error);
        if (!list)
            prompter().failure(QStringLiteral("Результаты экзамена группы не прочитаны."), error);
        m_rows = list.value_or(QList<ExamResults::Row>());
    }
    QList<QStringList> rows;
    QList<qint64> ids;
    for (const ExamResults::Row &r : std::as_const(m_rows)) {
        rows << QStringList { r.family, r.name, r.otchestvo, r.theory, attemptText(r.theoryAttempt), r.practice,
            attemptText(r.practiceAttempt), r.overall };
        ids << r.studentId;
    }
    m_students->setRows(rows, ids);
    ui->lbGroup->setText(currentGroupNumber());
    selectStudent(keep);
    // Called directly so the labels and the edit button match the rebuilt grid.
    studentChanged();
}

void TfmExam::studentChanged()
{
    const int row = ui->tvStudents->currentIndex().row();
    // m_rows.value gives a default Row for a bad index, so the labels turn empty.
    const ExamResults::Row r = row >= 0 ? m_rows.value(row) : ExamResults::Row();
    ui->lbStudent->setText(r.fullName());
    ui->lbTheory->setText(r.theory);
    ui->lbPractice->setText(r.practice);
    ui->lbOverall->setText(r.overall);
    ui->btEdit->setEnabled(row >= 0);
}

void TfmExam::editResults()
{
    if (!currentStudentId())
        return;
    auto *d = child<TfmExam_ocenka>(this);
    d->prepare(this);
    d->exec();
    // Read after exec because the editor may have moved to another trainee, and that one is
    // selected afterwards.
    const qint64 student = d->currentStudentId();
    reloadStudents();
    selectStudent(student);
}
