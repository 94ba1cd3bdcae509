/*
 * A dialog with two grids: the groups, and the current trainees of the selected group with their
 * blank series, number, date and grade. Changing the group row reloads the trainees, and changing
 * the trainee row refreshes the name label and the edit button. Each reload tries to put the
 * cursor back on the key it had. Issuing, new blanks and written-off blanks run in child dialogs
 * that are reused across clicks, after which the trainees are read again. The journal and register
 * documents are built for the selected group.
 */
#include "certificates_registry/forms/TfmDiploma.h"

#include "documents/TextForms.h"
#include "ui_TfmDiploma.h"

#include "certificates_registry/CertificateDocuments.h"
#include "certificates_registry/TextTableModel.h"
#include "certificates_registry/forms/RegisterCommon.h"
#include "certificates_registry/forms/TfmIsporchen.h"
#include "certificates_registry/forms/TfmNewSvidetelstvo.h"
#include "certificates_registry/forms/TfmNumber_svidet.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "training/GroupRegister.h"

#include <QShowEvent>

namespace {


// Returns the dialog already made as a direct child, or makes one owned by parent, so repeated
// clicks reuse one window instead of creating a new one each time.
template <class Dialog> Dialog *child(QWidget *parent)
{
    if (auto *d = parent->findChild<Dialog *>(QString(), Qt::FindDirectChildrenOnly))
        return d;
    return new Dialog(parent);
}

} // namespace

TfmDiploma::TfmDiploma(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmDiploma>())
    , m_groups(new TextTableModel({ QStringLiteral("Номер группы"), QStringLiteral("Категория"),
                                     QStringLiteral("Начало обучения"), QStringLiteral("Окончание обучения") },
          this))
    , m_students(new TextTableModel({ QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
                                       QStringLiteral("Серия св-ва"), QStringLiteral("номер св-ва"),
                                       QStringLiteral("дата выдачи"), QStringLiteral("оценка квал. экз-на") },
          this))
{
    ui->setupUi(this);
    // The groups grid gets two shares of the space and the trainees grid three.
    ui->layGrids->setStretch(0, 2);
    ui->layGrids->setStretch(1, 3);
    ui->tvGroups->setModel(m_groups);
    ui->tvStudents->setModel(m_students);
    RegisterCommon::setUpGrid(ui->tvGroups);
    RegisterCommon::setUpGrid(ui->tvStudents);
    // The colour reads m_archived by row, so m_archived must stay parallel to the rows given to
    // m_groups; archived groups are painted yellow.
    m_groups->setBackground([this](int row, int) { return m_archived.value(row) ? QColor(Qt::yellow) : QColor(); });

    connect(ui->chArchive, &QCheckBox::toggled, this, &TfmDiploma::reloadGroups);
    // reloadStudents takes no arguments and reads the current group from the view itself.
    connect(ui->tvGroups->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfmDiploma::reloadStudents);
    connect(ui->tvStudents->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TfmDiploma::studentChanged);
    connect(ui->tvStudents, &QTableView::doubleClicked, this, &TfmDiploma::editCertificate);
    connect(ui->btEdit, &QPushButton::clicked, this, &TfmDiploma::editCertificate);
    connect(ui->btJournal, &QPushButton::clicked, this, &TfmDiploma::printJournal);
    connect(ui->btRegister, &QPushButton::clicked, this, &TfmDiploma::printRegister);
    connect(ui->btNew, &QPushButton::clicked, this, [this] {
        // The new-blanks dialog can change which blanks exist, so the trainees are read again
        // after it closes; reloadStudents keeps the current trainee itself.
        child<TfmNewSvidetelstvo>(this)->exec();
        reloadStudents();
    });
    connect(ui->btSpoiled, &QPushButton::clicked, this, [this] {
        // The trainee is taken before the dialog runs so he can be selected again after the list
        // is rebuilt, since a write-off there can unlink his blank.
        const qint64 student = currentStudentId();
        child<TfmIsporchen>(this)->exec();
        reloadStudents();
        selectStudent(student);
    });
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmDiploma::~TfmDiploma() = default;

void TfmDiploma::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for reloads the groups; a spontaneous show from the window
    // system keeps the grids. The group current before the reload is selected again.
    if (!event->spontaneous()) {
        const qint64 group = currentGroupId();
        reloadGroups();
        selectGroup(group);
    }
}

qint64 TfmDiploma::currentGroupId() const { return RegisterCommon::currentId(ui->tvGroups); }
qint64 TfmDiploma::currentStudentId() const { return RegisterCommon::currentId(ui->tvStudents); }

void TfmDiploma::selectGroup(qint64 groupId)
{
    // Falls back to the first row only when the key is not listed and no row is current.
    if (!RegisterCommon::selectId(ui->tvGroups, groupId) && m_groups->rowCount() > 0
        && !ui->tvGroups->currentIndex().isValid())
        ui->tvGroups->setCurrentIndex(m_groups->index(0, 0));
}

void TfmDiploma::selectStudent(qint64 studentId)
{
    // Unlike selectGroup, this takes the first trainee whenever the key is not listed, e.g. a key
    // of 0 after a group change.
    if (!RegisterCommon::selectId(ui->tvStudents, studentId) && m_students->rowCount() > 0)
        ui->tvStudents->setCurrentIndex(m_students->index(0, 0));
}

void TfmDiploma::reloadGroups()
{
    // Taken before setRows resets the model and drops the current row.
    const qint64 keep = currentGroupId();
    QString error;
    const QList<GroupRegister::Group> groups = GroupRegister::all(Database::main(), &error);
    // A read error is reported, yet whatever list came back is still shown.
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    QList<QStringList> rows;
    QList<qint64> ids;
    m_archived.clear();
    for (const GroupRegister::Group &g : groups) {
        // Archived groups are listed only while the archive box is ticked; m_archived gets an
        // entry only for listed rows, so it matches the grid's rows.
        if (g.archived && !ui->chArchive->isChecked())
            continue;
        rows << QStringList { g.number, g.categoryName, TextForms::shortDate(g.start), TextForms::shortDate(g.end) };
        ids << g.id;
        m_archived << g.archived;
    }
    m_groups->setRows(rows, ids);
    selectGroup(keep);
    // When a group becomes current, the selection signal reloads the trainees; when none does, no
    // signal comes, so the trainee grid is emptied here.
    if (!ui->tvGroups->currentIndex().isValid())
        reloadStudents();
}

void TfmDiploma::reloadStudents()
{
    const qint64 keep = currentStudentId();
    QList<QStringList> rows;
    QList<qint64> ids;
    // A group key of 0 means no group is selected, and the trainee grid is then cleared.
    if (const qint64 group = currentGroupId()) {
        QString error;
        const auto list = CertificateDocuments::trainees(Database::main(), group, CertificateDocuments::Which::Current, &error);
        if (!list)
            prompter().failure(QStringLiteral("Список обучающихся группы не прочитан."), error);
        for (const auto &t : list.value_or(QList<CertificateDocuments::TraineeBlank>())) {
            // A number of 0 or below is shown as an empty cell, as for a trainee holding no
            // numbered blank.
            rows << QStringList { t.family, t.name, t.otchestvo, t.series,
                t.number > 0 ? QString::number(t.number) : QString(), TextForms::shortDate(t.date), t.grade };
            ids << t.studentId;
        }
    }
    m_students->setRows(rows, ids);
    selectStudent(keep);
    // Called directly because no signal comes when no row becomes current (an empty list), and the
    // label and edit button must still be reset.
    studentChanged();
}

void TfmDiploma::studentChanged()
{
    const int row = ui->tvStudents->currentIndex().row();
    // Joins family name, name and patronymic; simplified() removes the doubled space that an empty
    // part would leave.
    ui->lbSelected->setText(row < 0 ? QString()
                                    : QStringList { m_students->textAt(row, 0), m_students->textAt(row, 1),
                                          m_students->textAt(row, 2) }
                                          .join(QLatin1Char(' '))
                                          .simplified());
    ui->btEdit->setEnabled(row >= 0);
}

void TfmDiploma::editCertificate()
{
    const qint64 student = currentStudentId();
    if (!student)
        return;
    auto *dialog = child<TfmNumber_svidet>(this);
    // The dialog runs only when prepare accepts the trainee; afterwards the list is reread and the
    // trainee selected again to show his blank.
    if (!dialog->prepare(student))
        return;
    dialog->exec();
    reloadStudents();
    selectStudent(student);
}

void TfmDiploma::printJournal()
{
    const qint64 group = currentGroupId();
    // Nothing is read when no group is selected or the template file is absent; in the second case
    // checkTemplate has already warned.
    if (!group || !RegisterCommon::checkTemplate(CertificateDocuments::JournalTemplate))
        return;
    QString error;
    RegisterCommon::showDocument(CertificateDocuments::issueJournal(Database::main(), group, &error),
        QStringLiteral("Журнал выдачи свидетельств не сформирован."), error);
}

void TfmDiploma::printRegister()
{
    const qint64 group = currentGroupId();
    if (!group || !RegisterCommon::checkTemplate(CertificateDocuments::RegisterTemplate))
        return;
    // The button stays disabled while the register is built and is enabled again whatever
    // showDocument reports.
    ui->btRegister->setEnabled(false);
    QString error;
    RegisterCommon::showDocument(CertificateDocuments::issueRegister(Database::main(), group, &error),
        QStringLiteral("Реестр выдачи свидетельств не сформирован."), error);
    ui->btRegister->setEnabled(true);
}
