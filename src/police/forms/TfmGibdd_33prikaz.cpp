/*
 * Four tabs, each making one paper for the traffic police from typed texts, a group and a few
 * choices. The texts live in line edits named after Order33Settings::fields(); they are loaded
 * from config.ini on each show from code, and any of the four save buttons writes all of them and
 * disables all four buttons. Three group lists on tabs two to four mirror one another, and a
 * choice in any of them refreshes one shared trainee model, the trainee count and the programme
 * lists. Each print button disables itself while it works, refuses with a warning when a needed
 * choice is missing, and shows the document or the reason it failed.
 */
#include "police/forms/TfmGibdd_33prikaz.h"

#include "ui_TfmGibdd_33prikaz.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "documents/TextForms.h"
#include "documents/forms/TfmShablonOpen.h"
#include "police/order33/Order33Documents.h"
#include "police/order33/Order33Settings.h"
#include "ui/FormLook.h"

#include <QIntValidator>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>

namespace {

// A button stays disabled while its document is made.
class Busy
{
public:
    // The button stays disabled from construction to destruction, so it comes back on every return
    // path, including the early refusals in the print methods.
    explicit Busy(QPushButton *button)
        : m_button(button)
    {
        m_button->setEnabled(false);
    }
    ~Busy() { m_button->setEnabled(true); }
    // Copying is deleted so that only one destructor re-enables the button.
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    QPushButton *m_button;
};

// An empty optional means the document could not be made; the maker's error text is shown under a
// fixed caption.
void showDocument(std::optional<DocumentFill> doc, const QString &error)
{
    if (!doc) {
        prompter().failure(QStringLiteral("Документ не сформирован."), error);
        return;
    }
    doc->show();
}

} // namespace

TfmGibdd_33prikaz::TfmGibdd_33prikaz(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmGibdd_33prikaz>())
{
    ui->setupUi(this);
    // One model feeds both views, so setting its string list in groupChanged updates both tabs at
    // once.
    m_trainees = new QStringListModel(this);
    ui->lvTrainees3->setModel(m_trainees);
    ui->lvTrainees4->setModel(m_trainees);
    // The lists are for display only; an edit in one view would change the model under both.
    for (QAbstractItemView *v : { static_cast<QAbstractItemView *>(ui->lvTrainees3),
             static_cast<QAbstractItemView *>(ui->lvTrainees4) })
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Each settings field must have a line edit whose object name is its key; Q_ASSERT checks this
    // only in debug builds. m_fields keeps the order of fields().
    for (const Order33Settings::Field &f : Order33Settings::fields()) {
        auto *edit = findChild<QLineEdit *>(f.key);
        Q_ASSERT(edit);
        // The hint becomes the placeholder, which field() compares against when printing.
        edit->setPlaceholderText(f.hint);
        edit->installEventFilter(this);
        m_fields << edit;
        // Leaving a field trims it.
        connect(edit, &QLineEdit::editingFinished, this, [edit] {
            // setText here does not emit textEdited, so trimming alone never enables a save
            // button.
            if (edit->text() != edit->text().trimmed())
                edit->setText(edit->text().trimmed());
        });
    }
    FormLook::greyHints(this);

    // Typing in a tab's field enables that tab's save button.
    const QList<std::pair<QList<QLineEdit *>, QPushButton *>> saving = {
        { { ui->Edit7, ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6 }, ui->btSave1 },
        { { ui->Edit8, ui->Edit9, ui->edCount }, ui->btSave2 },
        { { ui->Edit12 }, ui->btSave3 },
        { { ui->Edit11 }, ui->btSave4 },
    };
    // Each tab's save button is enabled only by that tab's edits, yet saveSettings writes every
    // field and disables all four.
    for (const auto &[edits, button] : saving)
        for (QLineEdit *e : edits)
            connect(e, &QLineEdit::textEdited, button, [b = button] { b->setEnabled(true); });
    for (QPushButton *b : { ui->btSave1, ui->btSave2, ui->btSave3, ui->btSave4 })
        connect(b, &QPushButton::clicked, this, &TfmGibdd_33prikaz::saveSettings);
    for (QPushButton *b : { ui->btTemplate1, ui->btTemplate2, ui->btTemplate3, ui->btTemplate4 })
        connect(b, &QPushButton::clicked, this, &TfmGibdd_33prikaz::editTemplates);
    connect(ui->btPrint1, &QPushButton::clicked, this, &TfmGibdd_33prikaz::printEvaluation);
    connect(ui->btPrint2, &QPushButton::clicked, this, &TfmGibdd_33prikaz::printExams);
    connect(ui->btPrint3, &QPushButton::clicked, this, &TfmGibdd_33prikaz::printTrainees);
    connect(ui->btPrint4, &QPushButton::clicked, this, &TfmGibdd_33prikaz::printCandidates);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);

    // The count accepts 0 to 9999.
    ui->edCount->setValidator(new QIntValidator(0, 9999, ui->edCount));
    ui->cbRequest->addItems(Order33::requests());
    // Index -1 with a placeholder leaves the request unchosen; examsRefusal then receives -1.
    ui->cbRequest->setCurrentIndex(-1);
    ui->cbRequest->setPlaceholderText(QStringLiteral("выберите, о чём просить"));
    for (QComboBox *box : { ui->cbTransmission2, ui->cbTransmission4 }) {
        box->addItems(Order33::transmissions());
        box->setCurrentIndex(-1);
        box->setPlaceholderText(QStringLiteral("выберите вид трансмиссии"));
    }
    // The programme lists get no placeholder, so the first programme shows until a group's
    // category sets one.
    for (QComboBox *box : { ui->cbProgramme2, ui->cbProgramme3, ui->cbProgramme4 })
        box->addItems(Order33::programmes());

    m_groupBoxes = { ui->cbGroup2, ui->cbGroup3, ui->cbGroup4 };
    for (QComboBox *box : std::as_const(m_groupBoxes))
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { groupChosen(box); });
    ui->tabs->setUsesScrollButtons(true);
    setSaveEnabled(false);
}

TfmGibdd_33prikaz::~TfmGibdd_33prikaz() = default;

void TfmGibdd_33prikaz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // m_today, when valid, replaces today so results can be checked against a fixed date.
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    ui->deDate2->setDate(today);
    ui->deDate4->setDate(today);
    // Reloading discards unsaved texts; setText does not emit textEdited, and the buttons are
    // disabled again below.
    loadSettings();
    loadGroups();
    setSaveEnabled(false);
}

bool TfmGibdd_33prikaz::eventFilter(QObject *watched, QEvent *event)
{
    // A click into a field with text takes the whole text, so that typing
    // replaces it; a click in the field being edited places the cursor.
    if (event->type() == QEvent::MouseButtonPress) {
        // Returning true swallows the press, so QLineEdit neither moves the cursor nor drops the
        // selection; an empty or focused field gets the press as usual.
        if (auto *edit = qobject_cast<QLineEdit *>(watched);
            edit && !edit->hasFocus() && !edit->text().isEmpty()) {
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmGibdd_33prikaz::loadSettings()
{
    // ensureFile is called before load; a key missing from the stored map gives an empty text.
    Order33Settings::ensureFile(DataFolder::configIni());
    const QMap<QString, QString> stored = Order33Settings::load(DataFolder::configIni());
    for (QLineEdit *edit : std::as_const(m_fields))
        edit->setText(stored.value(edit->objectName()));
}

bool TfmGibdd_33prikaz::saveSettings()
{
    QMap<QString, QString> texts;
    for (const QLineEdit *edit : std::as_const(m_fields))
        texts.insert(edit->objectName(), edit->text());
    QString error;
    // The error text is filled but not shown; the message uses fixed wording. On failure the
    // buttons stay enabled.
    if (!Order33Settings::save(DataFolder::configIni(), texts, &error)) {
        prompter().message(
            Order33Settings::SaveFailedText, Order33Settings::SaveFailedCaption, Prompter::Icon::Critical);
        return false;
    }
    setSaveEnabled(false);
    return true;
}

void TfmGibdd_33prikaz::setSaveEnabled(bool enabled)
{
    for (QPushButton *b : { ui->btSave1, ui->btSave2, ui->btSave3, ui->btSave4 })
        b->setEnabled(enabled);
}

void TfmGibdd_33prikaz::loadGroups()
{
    // The current group id (0 when none) is remembered before the lists are refilled.
    const int before = currentGroup();
    QString error;
    const auto groups = Order33::currentGroups(Database::main(), &error);
    if (!groups)
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    // Signals are blocked so neither clearing nor filling calls groupChosen; groupChanged runs
    // once at the end.
    for (QComboBox *box : std::as_const(m_groupBoxes)) {
        const QSignalBlocker block(box);
        box->clear();
        for (const Order33::Group &g : groups.value_or(QList<Order33::Group>()))
            box->addItem(g.number, g.id);
    }
    const int at = ui->cbGroup2->findData(before);
    // The same group is chosen again if it still exists, otherwise the first, or -1 for an empty
    // list. Example: if group 12 sat at index 3 and is still listed, all three lists go to its new
    // index; if it is gone, they go to 0.
    const int index = at >= 0 ? at : (ui->cbGroup2->count() > 0 ? 0 : -1);
    for (QComboBox *box : std::as_const(m_groupBoxes)) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
    }
    groupChanged();
}

int TfmGibdd_33prikaz::currentGroup() const
{
    // No group, or invalid item data, gives 0; the print checks rely on 0 meaning none.
    return ui->cbGroup2->currentData().toInt();
}

void TfmGibdd_33prikaz::chooseGroup(int groupId)
{
    // Only cbGroup2 is set; its signal reaches groupChosen, which moves the other two. An unknown
    // id gives -1 and clears all three.
    ui->cbGroup2->setCurrentIndex(ui->cbGroup2->findData(groupId));
}

void TfmGibdd_33prikaz::groupChosen(QComboBox *from)
{
    for (QComboBox *box : std::as_const(m_groupBoxes)) {
        if (box == from)
            continue;
        const QSignalBlocker block(box);
        // The three lists hold the same groups in the same order, so copying the index copies the
        // group; blocking stops each copy from calling back here.
        box->setCurrentIndex(from->currentIndex());
    }
    groupChanged();
}

void TfmGibdd_33prikaz::groupChanged()
{
    const int id = currentGroup();
    QStringList lines;
    QString count;
    if (id > 0) {
        QString error;
        const auto group = Order33::group(Database::main(), id, &error);
        const auto people = Order33::trainees(Database::main(), id, &error);
        if (!group || !people)
            prompter().failure(QStringLiteral("Обучающиеся группы не прочитаны."), error);
        if (group) {
            // The programme for the group's category is selected in all three programme lists.
            const QString programme = Order33::programmeFor(group->categoryId);
            for (QComboBox *box : { ui->cbProgramme2, ui->cbProgramme3, ui->cbProgramme4 })
                box->setCurrentText(programme);
        }
        if (people) {
            count = QString::number(people->size());
            for (const Order33::Trainee &t : *people)
                lines << TextForms::fullName(t.family, t.name, t.otchestvo) + QStringLiteral(", ")
                        + TextForms::shortDate(t.birthday);
        }
    }
    // No group or a failed read leaves the count and the list empty.
    ui->edCount->setText(count);
    m_trainees->setStringList(lines);
}

QString TfmGibdd_33prikaz::field(const QLineEdit *edit) const
{
    return Order33Settings::valueOf(edit->text(), edit->placeholderText());
}

// Empty text means nothing is refused, so checks chain with || and only the first refusal's
// message is shown.
bool TfmGibdd_33prikaz::refuse(const QString &text)
{
    if (text.isEmpty())
        return false;
    prompter().message(text, Order33::RefusalCaption, Prompter::Icon::Warning);
    return true;
}

void TfmGibdd_33prikaz::editTemplates()
{
    // The template dialog lives on the stack and is destroyed once exec() returns.
    TfmShablonOpen dialog(this);
    dialog.showPolice();
    dialog.exec();
}

void TfmGibdd_33prikaz::printEvaluation()
{
    const Busy busy(ui->btPrint1);
    // The evaluation needs no group, so nothing is refused; Edit7 goes first, then Edit1 to Edit6.
    const Order33::Evaluation input { field(ui->Edit7), field(ui->Edit1), field(ui->Edit2), field(ui->Edit3),
        field(ui->Edit4), field(ui->Edit5), field(ui->Edit6) };
    QString error;
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    showDocument(Order33::evaluation(Database::main(), input, today, &error), error);
}

void TfmGibdd_33prikaz::printExams()
{
    const Busy busy(ui->btPrint2);
    // The group is checked first; examsRefusal then gets the request and transmission indices, -1
    // when unchosen.
    if (refuse(currentGroup() > 0 ? QString() : Order33::NoGroupText)
        || refuse(Order33::examsRefusal(ui->cbRequest->currentIndex(), ui->cbTransmission2->currentIndex())))
        return;
    Order33::ExamsApplication input;
    input.policeUnit = field(ui->Edit8);
    // The request is passed as its index, the transmission and programme as their shown texts.
    input.request = ui->cbRequest->currentIndex();
    input.transmission = ui->cbTransmission2->currentText();
    input.programme = ui->cbProgramme2->currentText();
    input.examinees = ui->edCount->text();
    input.date = ui->deDate2->date();
    input.place = field(ui->Edit9);
    // The email comes from Edit6 on the first tab, so its value is shared by both papers.
    input.email = field(ui->Edit6);
    QString error;
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    showDocument(Order33::examsApplication(Database::main(), currentGroup(), input, today, &error), error);
}

void TfmGibdd_33prikaz::printTrainees()
{
    const Busy busy(ui->btPrint3);
    if (refuse(currentGroup() > 0 ? QString() : Order33::NoGroupText))
        return;
    const Order33::TraineesParticulars input { field(ui->Edit12), ui->cbProgramme3->currentText() };
    QString error;
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    // The trainees' paper also takes Database::address() besides the main database.
    showDocument(Order33::traineesParticulars(
                     Database::main(), Database::address(), currentGroup(), input, today, &error),
        error);
}

void TfmGibdd_33prikaz::printCandidates()
{
    const Busy busy(ui->btPrint4);
    if (refuse(currentGroup() > 0 ? QString() : Order33::NoGroupText)
        || refuse(Order33::candidatesRefusal(ui->cbTransmission4->currentIndex())))
        return;
    Order33::CandidatesParticulars input;
    input.policeUnit = field(ui->Edit11);
    input.transmission = ui->cbTransmission4->currentText();
    input.programme = ui->cbProgramme4->currentText();
    input.date = ui->deDate4->date();
    // The three kind boxes are passed in order as flags.
    input.kinds = { ui->chKind1->isChecked(), ui->chKind2->isChecked(), ui->chKind3->isChecked() };
    QString error;
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    showDocument(
        Order33::candidatesParticulars(Database::main(), currentGroup(), input, today, &error), error);
}
