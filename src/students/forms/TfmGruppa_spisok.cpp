#include "students/forms/TfmGruppa_spisok.h"

#include "ui_TfmGruppa_spisok.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "group_documents/forms/GroupListScreens.h"
#include "group_documents/orders/forms/OrderCommands.h"
#include "police/forms/TfmRegist_GIBDD.h"
#include "students/forms/ListScreens.h"
#include "students/forms/StudentScreens.h"
#include "students/forms/TfmPriem.h"
#include "students/forms/TfmStudentPerevod.h"
#include "students/forms/TfmStudent_del.h"
#include "students/lists/AdmissionOrder.h"
#include "students/lists/TraineeDeletion.h"
#include "training/GroupRegister.h"
#include "training/forms/TfmNewGruppa.h"
#include "training/forms/TrainingScreens.h"
#include "ui/FormLook.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPixmap>
#include <QShowEvent>
#include <QVariant>

namespace {

// The current row of every grid is silver.
void silverCurrentRow(QTableView *view)
{
    QPalette p = view->palette();
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive }) {
        p.setColor(g, QPalette::Highlight, QColor(192, 192, 192));
        p.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    view->setPalette(p);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
}

} // namespace

TfmGruppa_spisok::TfmGruppa_spisok(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmGruppa_spisok>())
    , m_groups(new ListGroupsModel(this))
    , m_trainees(new GroupTraineesModel(this))
{
    ui->setupUi(this);
    FormLook::splitItems(ui->layMain, ui->layMain->indexOf(ui->layGroups), 2, QStringLiteral("splitGrids"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ui->tvGroups->setModel(m_groups);
    ui->tvStudents->setModel(m_trainees);
    silverCurrentRow(ui->tvGroups);
    silverCurrentRow(ui->tvStudents);
    ui->tvGroups->horizontalHeader()->setStretchLastSection(true);
    ui->tvStudents->horizontalHeader()->setStretchLastSection(true);
    for (int c : { int(ListGroupsModel::Number), int(ListGroupsModel::Category), int(ListGroupsModel::Start),
             int(ListGroupsModel::End) })
        ui->tvGroups->setColumnWidth(c, c == ListGroupsModel::Category ? 200 : 160);
    ui->tvStudents->setColumnWidth(GroupTraineesModel::Num, 40);
    for (int c = GroupTraineesModel::Family; c < GroupTraineesModel::About; ++c)
        ui->tvStudents->setColumnWidth(c, 140);
    ui->cbAction->addItems(GroupActions::captions());

    connect(ui->tvGroups->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TfmGruppa_spisok::groupChanged);
    connect(ui->tvStudents->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TfmGruppa_spisok::studentChanged);
    connect(ui->chArchive, &QCheckBox::toggled, this, &TfmGruppa_spisok::reloadGroups);
    connect(
        ui->cbAction, &QComboBox::currentIndexChanged, this, [this](int i) { ui->btOk->setEnabled(i >= 0); });
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        if (ui->cbAction->currentIndex() >= 0)
            runAction(GroupActions::Action(ui->cbAction->currentIndex()));
    });
    connect(ui->btEdit, &QPushButton::clicked, this, &TfmGruppa_spisok::editStudent);
    connect(ui->tvStudents, &QTableView::doubleClicked, this, &TfmGruppa_spisok::editStudent);
    connect(ui->btDelete, &QPushButton::clicked, this, &TfmGruppa_spisok::deleteStudent);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);

    // Documents that come with later work are listed but not yet offered.
    auto *groupDocs = new QMenu(this);
    groupDocs->setObjectName(QStringLiteral("menuGroupDocs"));
    QAction *groupList = addDocument(groupDocs, QStringLiteral("Распечатать список группы"), true);
    groupList->setObjectName(QStringLiteral("actGroupList"));
    connect(groupList, &QAction::triggered, this, [this] { openGruppaPrint(this, currentGroupId()); });
    QAction *enrolment = addDocument(groupDocs, QStringLiteral("Приказ о зачислении на обучение"), true);
    enrolment->setObjectName(QStringLiteral("actEnrolmentOrder"));
    connect(enrolment, &QAction::triggered, this, [this] { openPricazZajisl(this, currentGroupId()); });
    QAction *admission = addDocument(
        groupDocs, QStringLiteral("Приказ О допуске к практическому вождению в условиях реального ДД"), true);
    admission->setObjectName(QStringLiteral("actAdmissionOrder"));
    connect(admission, &QAction::triggered, this, &TfmGruppa_spisok::admissionOrder);
    QAction *registration = addDocument(groupDocs, QStringLiteral("Заявление на регистрацию группы в ГИБДД"), true);
    registration->setObjectName(QStringLiteral("actPoliceRegistration"));
    connect(registration, &QAction::triggered, this, [this] { openRegistGibdd(this, currentGroupId()); });
    QAction *graduation = addDocument(groupDocs, QStringLiteral("Приказ о выпуске учебной группы"), true);
    graduation->setObjectName(QStringLiteral("actGraduationOrder"));
    connect(graduation, &QAction::triggered, this, [this] { OrderCommands::printGraduation(this, currentGroupId()); });
    QAction *exam
        = addDocument(groupDocs, QStringLiteral("Приказ о допуске к квалификационному экзамену в ГИБДД"), true);
    exam->setObjectName(QStringLiteral("actExamAdmissionOrder"));
    connect(exam, &QAction::triggered, this, [this] { OrderCommands::printExamAdmission(this, currentGroupId()); });
    ui->btGroupDocs->setMenu(groupDocs);
    connect(ui->btGroupDocs, &QToolButton::clicked, ui->btGroupDocs, &QToolButton::showMenu);

    auto *docs = new QMenu(this);
    docs->setObjectName(QStringLiteral("menuDocs"));
    QAction *book = addDocument(docs, QStringLiteral("Индивидуальная книжка учета вождения"), true);
    book->setObjectName(QStringLiteral("actDrivingBook"));
    connect(book, &QAction::triggered, this, [this] { OrderCommands::printDrivingBook(this, currentStudentId()); });
    QAction *card = addDocument(docs, QStringLiteral("Водительская карточка"), true);
    card->setObjectName(QStringLiteral("actDriverCard"));
    connect(card, &QAction::triggered, this, [this] { OrderCommands::printDriverCard(this, currentStudentId()); });
    QAction *expel = addDocument(docs, QStringLiteral("Отчислить/перевести/восстановить"), true);
    expel->setObjectName(QStringLiteral("actExpel"));
    connect(expel, &QAction::triggered, this, &TfmGruppa_spisok::expelStudent);
    QAction *search = addDocument(docs, QStringLiteral("Поиск"), true);
    search->setObjectName(QStringLiteral("actSearch"));
    connect(search, &QAction::triggered, this, [this] { openSearch(this); });
    QAction *copy = addDocument(docs, QStringLiteral("Скопировать в другую группу"), true);
    copy->setObjectName(QStringLiteral("actCopyStudent"));
    connect(copy, &QAction::triggered, this, &TfmGruppa_spisok::copyStudent);
    ui->btDocs->setMenu(docs);

    TfmPriem *priem = fmPriem(parentWidget());
    connect(priem, &TfmPriem::editClosed, this, &TfmGruppa_spisok::showCorrected);
    connect(priem, &TfmPriem::studentSaved, this, [this](int id) {
        if (isVisible() && m_trainees->rowOf(id) >= 0)
            showCorrected(id);
    });
    resetActions();
}

TfmGruppa_spisok::~TfmGruppa_spisok() = default;

QAction *TfmGruppa_spisok::addDocument(QMenu *menu, const QString &text, bool enabled)
{
    QAction *a = menu->addAction(text);
    a->setEnabled(enabled);
    return a;
}

void TfmGruppa_spisok::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    resetActions();
    const int keep = currentGroupId();
    if (ui->chArchive->isChecked())
        ui->chArchive->setChecked(false); // reloads
    else
        reloadGroups(false);
    if (keep)
        selectGroup(keep);
}

void TfmGruppa_spisok::resetActions()
{
    ui->cbAction->setCurrentIndex(-1);
    ui->btOk->setEnabled(false);
}

void TfmGruppa_spisok::reloadGroups(bool withArchived)
{
    const int keep = currentGroupId();
    QString error;
    if (!m_groups->reload(Database::main(), withArchived, &error))
        prompter().failure(QStringLiteral("Не удалось прочитать список групп из базы данных."), error);
    m_shownGroup = -1;
    const int row = std::max(0, m_groups->rowOf(keep));
    if (m_groups->rowCount() > 0)
        ui->tvGroups->setCurrentIndex(m_groups->index(row, 0));
    groupChanged();
}

int TfmGruppa_spisok::currentGroupId() const
{
    const ListGroupsModel::Group *g = m_groups->groupAt(ui->tvGroups->currentIndex().row());
    return g ? g->id : 0;
}

int TfmGruppa_spisok::currentStudentId() const
{
    const GroupTraineesModel::Trainee *t = m_trainees->traineeAt(ui->tvStudents->currentIndex().row());
    return t ? t->id : 0;
}

bool TfmGruppa_spisok::selectGroup(int groupId)
{
    const int row = m_groups->rowOf(groupId);
    if (row < 0)
        return false;
    ui->tvGroups->setCurrentIndex(m_groups->index(row, 0));
    ui->tvGroups->scrollTo(m_groups->index(row, 0));
    groupChanged();
    return true;
}

bool TfmGruppa_spisok::selectStudent(int studentId)
{
    const int row = m_trainees->rowOf(studentId);
    if (row < 0)
        return false;
    ui->tvStudents->setCurrentIndex(m_trainees->index(row, 0));
    ui->tvStudents->scrollTo(m_trainees->index(row, 0));
    studentChanged();
    return true;
}

void TfmGruppa_spisok::groupChanged()
{
    const ListGroupsModel::Group *g = m_groups->groupAt(ui->tvGroups->currentIndex().row());
    ui->lbGroup->setText(g ? g->number + QStringLiteral(", ") + g->category_name : QString());
    const int id = g ? g->id : 0;
    if (id == m_shownGroup)
        return;
    m_shownGroup = id;
    if (id) {
        QString error;
        if (!m_trainees->reload(Database::main(), id, &error))
            prompter().failure(QStringLiteral("Не удалось прочитать список обучающихся группы из базы данных."), error);
    } else {
        m_trainees->clear();
    }
    if (m_trainees->rowCount() > 0)
        ui->tvStudents->setCurrentIndex(m_trainees->index(0, 0));
    studentChanged();
}

void TfmGruppa_spisok::studentChanged()
{
    const GroupTraineesModel::Trainee *t = m_trainees->traineeAt(ui->tvStudents->currentIndex().row());
    ui->lbFio->setText(t ? t->_fio_student() : QString());
    ui->lbEmail->setText(t ? t->email : QString());
    ui->lbPhone->setText(t ? t->sotPhone : QString());
    ui->btEdit->setEnabled(t);
    ui->btDelete->setEnabled(t);
    const ListGroupsModel::Group *g = m_groups->groupAt(ui->tvGroups->currentIndex().row());
    m_photo = t && g ? GroupTraineesModel::photoPath(g->number, t->photo) : QString();
    const QPixmap picture(m_photo);
    ui->lbPhoto->setPixmap(picture.isNull()
            ? QPixmap()
            : picture.scaled(ui->lbPhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfmGruppa_spisok::groupsEdited() { reloadGroups(ui->chArchive->isChecked()); }

void TfmGruppa_spisok::runAction(GroupActions::Action action)
{
    const ListGroupsModel::Group *g = m_groups->groupAt(ui->tvGroups->currentIndex().row());
    if (g) {
        const int id = g->id;
        const QString number = g->number;
        switch (action) {
        case GroupActions::Action::Delete:
            GroupActions::deleteGroup(Database::main(), id, number);
            break;
        case GroupActions::Action::Archive:
            GroupActions::archive(Database::main(), id, number);
            break;
        case GroupActions::Action::Restore:
            GroupActions::restore(Database::main(), id, number);
            break;
        case GroupActions::Action::Edit: {
            TfmNewGruppa *editor = fmNewGruppa(window());
            // Qt makes unique only connections to member functions.
            connect(editor, &TfmNewGruppa::groupsChanged, this, &TfmGruppa_spisok::groupsEdited, Qt::UniqueConnection);
            // Beside this modal screen a non-modal editor would get no input.
            if (!editor->isVisible() && QApplication::activeModalWidget()) {
                editor->setWindowModality(Qt::ApplicationModal);
                connect(
                    editor, &QDialog::finished, editor, [editor] { editor->setWindowModality(Qt::NonModal); },
                    Qt::SingleShotConnection);
            }
            EditGruppa(id);
            break;
        }
        }
    }
    resetActions();
    if (ui->chArchive->isChecked())
        ui->chArchive->setChecked(false);
    else
        reloadGroups(false);
}

void TfmGruppa_spisok::editStudent()
{
    const int id = currentStudentId();
    if (id)
        openPriemForEdit(this, id);
}

void TfmGruppa_spisok::deleteStudent()
{
    const GroupTraineesModel::Trainee *t = m_trainees->traineeAt(ui->tvStudents->currentIndex().row());
    if (t)
        TraineeDeletion::run(Database::main(), t->id, t->_fio_student());
    const int row = ui->tvStudents->currentIndex().row();
    m_shownGroup = -1;
    groupChanged();
    if (m_trainees->rowCount() > 0)
        ui->tvStudents->setCurrentIndex(m_trainees->index(std::min(row, m_trainees->rowCount() - 1), 0));
    studentChanged();
}

void TfmGruppa_spisok::admissionOrder()
{
    const int id = currentGroupId();
    if (!id)
        return;
    QString error;
    std::optional<DocumentFill> doc
        = AdmissionOrder::build(Database::main(), id, QDate::currentDate(), &error);
    if (!doc) {
        prompter().failure(QStringLiteral("Приказ не сформирован."), error);
        return;
    }
    doc->show();
}

void TfmGruppa_spisok::showCorrected(int studentId)
{
    int groupId = GroupRegister::groupOfTrainee(Database::main(), studentId);
    if (groupId == 0)
        groupId = currentGroupId();
    if (ui->chArchive->isChecked()) {
        const QSignalBlocker block(ui->chArchive);
        ui->chArchive->setChecked(false);
    }
    reloadGroups(false);
    selectGroup(groupId);
    m_shownGroup = -1;
    groupChanged();
    selectStudent(studentId);
}

TfmStudent_del *TfmGruppa_spisok::studentDel()
{
    if (!m_studentDel) {
        m_studentDel = new TfmStudent_del(this);
        connect(m_studentDel, &TfmStudent_del::traineesChanged, this, [this](int groupId) {
            const int keep = currentStudentId();
            if (groupId != currentGroupId())
                return;
            m_shownGroup = -1;
            groupChanged();
            selectStudent(keep);
        });
    }
    return m_studentDel;
}

TfmStudentPerevod *TfmGruppa_spisok::studentPerevod()
{
    if (!m_studentPerevod) {
        m_studentPerevod = new TfmStudentPerevod(this);
        connect(m_studentPerevod, &TfmStudentPerevod::copied, this,
            [this](int studentId, int) { showCorrected(studentId); });
    }
    return m_studentPerevod;
}

void TfmGruppa_spisok::expelStudent()
{
    const int id = currentStudentId();
    if (id && studentDel()->prepare(id, currentGroupId()))
        m_studentDel->exec();
}

void TfmGruppa_spisok::copyStudent()
{
    const int id = currentStudentId();
    if (id && studentPerevod()->prepare(id))
        m_studentPerevod->exec();
}
