/*
 * A dialog for filling the group registration application: a group that is not archived, teachers,
 * up to GroupRegistration::InstructorSlots instructors and the subjects of two teachers. A single
 * instance is kept in g_dialog and parented to the main window; openRegistGibdd prepares it for a
 * group and runs it modally, and done() clears every choice so the next opening starts blank.
 * Instructor lists appear one after another as each gets a name, and the window grows to fit what
 * is shown. choice() gathers the controls into a GroupRegistration::Choice that print() turns into
 * the document.
 */
#include "police/forms/TfmRegist_GIBDD.h"

#include "ui_TfmRegist_GIBDD.h"

#include "certificates_registry/forms/RegisterCommon.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "group_documents/forms/GroupListScreens.h"
#include "group_documents/orders/OrderGroup.h"
#include "training/GroupRegister.h"
#include "training/plan/forms/TfmPredmets.h"

#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

// QPointer turns null when the dialog is deleted, and fmRegistGibdd then makes a new one.
QPointer<TfmRegist_GIBDD> g_dialog;

// The main window: the dialog outlives the screen that first opened it.
QWidget *mainOf(QWidget *from)
{
    // Climbs from window to parent window until one has no parent; a null starting widget gives a
    // null parent.
    QWidget *w = from ? from->window() : nullptr;
    while (w && w->parentWidget())
        w = w->parentWidget()->window();
    return w;
}

// An empty first entry lets a choice be taken back.
void fillPeople(QComboBox *box, const QList<GroupRegistration::Person> &people)
{
    const QSignalBlocker block(box);
    box->clear();
    // Key 0 marks the empty entry, and showSteps treats only keys above 0 as chosen.
    box->addItem(QString(), 0);
    for (const GroupRegistration::Person &p : people)
        box->addItem(p.fullName, p.id);
    box->setCurrentIndex(0);
}

qint64 chosenKey(const QComboBox *box)
{
    return box->currentData().toLongLong();
}

int categoryOf(int groupId)
{
    // Group 0 skips the database and gives category 0.
    const auto g = groupId ? OrderGroup::load(Database::main(), groupId) : std::nullopt;
    return g ? g->categoryId : 0;
}

} // namespace

TfmRegist_GIBDD::TfmRegist_GIBDD(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmRegist_GIBDD>())
{
    ui->setupUi(this);
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &TfmRegist_GIBDD::groupChosen);
    // Choosing an instructor can reveal the next list.
    for (int i = 0; i < GroupRegistration::InstructorSlots; ++i)
        connect(instructorBox(i), &QComboBox::currentIndexChanged, this, &TfmRegist_GIBDD::showSteps);
    connect(ui->btSubjects1, &QPushButton::clicked, this, [this] { pickSubjects(0); });
    connect(ui->btSubjects2, &QPushButton::clicked, this, [this] { pickSubjects(1); });
    connect(ui->btGroupList, &QPushButton::clicked, this, &TfmRegist_GIBDD::groupList);
    connect(ui->btPrint, &QPushButton::clicked, this, &TfmRegist_GIBDD::print);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    showSteps();
}

TfmRegist_GIBDD::~TfmRegist_GIBDD() = default;

QComboBox *TfmRegist_GIBDD::instructorBox(int slot) const
{
    // Slot 0 finds cbInstructor1, slot 1 cbInstructor2, and so on.
    return findChild<QComboBox *>(QStringLiteral("cbInstructor%1").arg(slot + 1));
}

QComboBox *TfmRegist_GIBDD::teacherBox(int slot) const
{
    // Any slot other than 0 or 1 gives cbFirstAid.
    return slot == 0 ? ui->cbTeacher1 : slot == 1 ? ui->cbTeacher2 : ui->cbFirstAid;
}

void TfmRegist_GIBDD::prepare(int groupId)
{
    // Old choices go first, before the lists are refilled.
    clearChoices();
    QString error;
    const QList<GroupRegister::Group> groups = GroupRegister::all(Database::main(), &error);
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    {
        const QSignalBlocker block(ui->cbGroup);
        ui->cbGroup->clear();
        for (const GroupRegister::Group &g : groups)
            if (!g.archived)
                ui->cbGroup->addItem(g.number, g.id);
        // A group that is archived or not listed gives -1, and the staff section stays hidden.
        ui->cbGroup->setCurrentIndex(ui->cbGroup->findData(groupId));
    }
    const auto teachers = GroupRegistration::teachers(Database::main(), &error);
    if (!teachers)
        prompter().failure(QStringLiteral("Список преподавателей не прочитан."), error);
    const auto instructors = GroupRegistration::instructors(Database::main(), &error);
    if (!instructors)
        prompter().failure(QStringLiteral("Список автоинструкторов не прочитан."), error);
    for (int i = 0; i < GroupRegistration::TeacherSlots; ++i)
        fillPeople(teacherBox(i), teachers.value_or(QList<GroupRegistration::Person>()));
    for (int i = 0; i < GroupRegistration::InstructorSlots; ++i)
        fillPeople(instructorBox(i), instructors.value_or(QList<GroupRegistration::Person>()));
    // Signals were blocked while choosing the group, so the category is read here rather than in
    // groupChosen.
    m_category = categoryOf(ui->cbGroup->currentData().toInt());
    showSteps();
}

void TfmRegist_GIBDD::clearChoices()
{
    s_prep_1.clear();
    s_prep_2.clear();
    ui->lbSubjects1->clear();
    ui->lbSubjects2->clear();
    for (int i = 0; i < GroupRegistration::TeacherSlots; ++i) {
        const QSignalBlocker block(teacherBox(i));
        // Each list goes to its empty entry, or -1 if it has none; blocking keeps showSteps from
        // running per list.
        teacherBox(i)->setCurrentIndex(teacherBox(i)->count() ? 0 : -1);
    }
    for (int i = 0; i < GroupRegistration::InstructorSlots; ++i) {
        const QSignalBlocker block(instructorBox(i));
        instructorBox(i)->setCurrentIndex(instructorBox(i)->count() ? 0 : -1);
    }
    {
        const QSignalBlocker block(ui->cbGroup);
        ui->cbGroup->setCurrentIndex(-1);
    }
    m_category = 0;
    showSteps();
}

void TfmRegist_GIBDD::groupChosen()
{
    // Subjects come from the curriculum of the group's category: another
    // category's subjects would not be taught in this group.
    const int category = categoryOf(ui->cbGroup->currentData().toInt());
    // Subjects survive only while the category stays. Example: moving between two groups of
    // category 3 keeps them; moving to category 5 empties both.
    if (category != m_category) {
        s_prep_1.clear();
        s_prep_2.clear();
        ui->lbSubjects1->clear();
        ui->lbSubjects2->clear();
        m_category = category;
    }
    showSteps();
}

void TfmRegist_GIBDD::showSteps()
{
    // Staff appear only once a group is chosen.
    ui->wStaff->setVisible(ui->cbGroup->currentIndex() >= 0);
    ui->lbSubjects1->setVisible(!ui->lbSubjects1->text().isEmpty());
    ui->lbSubjects2->setVisible(!ui->lbSubjects2->text().isEmpty());
    fitHeight();
    // List k + 1 appears once list k has an instructor; a list that holds
    // one never hides.
    bool previousChosen = true;
    // Example: instructor 1 chosen, 2 empty: lists 1 and 2 show, list 3 hides because list 2 has
    // no one.
    for (int i = 0; i < GroupRegistration::InstructorSlots; ++i) {
        QComboBox *box = instructorBox(i);
        const bool chosen = chosenKey(box) > 0;
        box->setVisible(previousChosen || chosen);
        previousChosen = chosen;
    }
}

// The window grows with the lists shown; a wrapped subject line needs the
// height for the window's width, which a minimum size alone does not give.
void TfmRegist_GIBDD::fitHeight()
{
    // Activating the layout first makes it reflect the visibility just changed; the window only
    // grows here, never shrinks.
    layout()->activate();
    const int need
        = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
    if (height() >= need)
        return;
    resize(width(), need);
    // Grown downwards, it is moved up as far as it must to stay on the screen.
    if (!isVisible() || !screen())
        return;
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    // Example: a 600-pixel frame whose bottom passes a screen area ending at 1079 is moved so its
    // top is at 480, but never above the area's top.
    if (frame.bottom() > area.bottom())
        move(
            x(), std::max(area.top(), area.bottom() - frame.height() + 1)); // a window's pos() is its frame's
}

void TfmRegist_GIBDD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Before it is shown the window cannot be moved onto the screen, so the fit is done again
    // here.
    fitHeight();
}

GroupRegistration::Choice TfmRegist_GIBDD::choice() const
{
    GroupRegistration::Choice c;
    c.groupId = ui->cbGroup->currentData().toInt();
    for (int i = 0; i < GroupRegistration::TeacherSlots; ++i)
        c.teachers[size_t(i)] = chosenKey(teacherBox(i));
    for (int i = 0; i < GroupRegistration::InstructorSlots; ++i)
        c.instructors[size_t(i)] = chosenKey(instructorBox(i));
    c.subjects1 = s_prep_1;
    c.subjects2 = s_prep_2;
    return c;
}

TfmPredmets *TfmRegist_GIBDD::picker()
{
    // Made once as a child and reused, so it is deleted with the dialog.
    if (!m_picker)
        m_picker = new TfmPredmets(this);
    return m_picker;
}

void TfmRegist_GIBDD::pickSubjects(int teacher)
{
    // Without a group there is no curriculum to offer.
    const int groupId = ui->cbGroup->currentData().toInt();
    if (!groupId)
        return;
    QString error;
    const auto subjects = GroupRegistration::offeredSubjects(Database::main(), groupId, &error);
    if (!subjects) {
        prompter().failure(QStringLiteral("Предметы учебного плана группы не прочитаны."), error);
        return;
    }
    TfmPredmets *p = picker();
    p->clearSubjects();
    p->addSubjects(*subjects);
    // The picker keeps its last OK on "Отмена"; that text may be the other
    // teacher's, so only an OK changes this teacher's subjects.
    if (p->exec() != QDialog::Accepted)
        return;
    (teacher == 0 ? s_prep_1 : s_prep_2) = TfmPredmets::s_close;
    (teacher == 0 ? ui->lbSubjects1 : ui->lbSubjects2)->setText(TfmPredmets::s_close.trimmed());
    // The subject label now has text, so it shows and the window grows for it.
    showSteps();
}

void TfmRegist_GIBDD::groupList()
{
    const int groupId = ui->cbGroup->currentData().toInt();
    if (groupId)
        openGruppaPrint(this, groupId);
}

void TfmRegist_GIBDD::print()
{
    const GroupRegistration::Choice c = choice();
    // Nothing happens without a group or when the template check fails.
    if (!c.groupId || !RegisterCommon::checkTemplate(GroupRegistration::Template))
        return;
    QString error;
    RegisterCommon::showDocument(
        GroupRegistration::application(Database::main(), c, QDate::currentDate(), &error),
        QStringLiteral("Заявление на регистрацию группы не сформировано."), error);
}

void TfmRegist_GIBDD::done(int result)
{
    // done() runs on every way of closing, so the reused instance never carries choices into its
    // next use.
    clearChoices();
    QDialog::done(result);
}

TfmRegist_GIBDD *fmRegistGibdd(QWidget *from)
{
    // Parented to the main window, so the dialog survives the closing of the screen that opened
    // it.
    if (!g_dialog)
        g_dialog = new TfmRegist_GIBDD(mainOf(from));
    return g_dialog;
}

void openRegistGibdd(QWidget *from, int groupId)
{
    TfmRegist_GIBDD *d = fmRegistGibdd(from);
    d->prepare(groupId);
    d->setEnabled(true);
    d->exec();
}
