/*
 * A dialog for choosing a group and a trainee, ticking the documents attached and handed back,
 * picking paper formats, and printing the application, the examination sheet or both. Settings
 * travel through LicenceSettings: apply() fills the controls, current() reads them back, showEvent
 * loads them from config.ini and saveSettings writes them. Clicking any box or radio button,
 * clicking into one of the five fields, or typing in one enables the save button. apply() and a
 * successful save disable it again and grey the five fields. Choosing a group refills the trainee
 * list with no trainee chosen, and studentChosen hides the details and buttons until one is
 * picked.
 */
#include "police/forms/TfmGIBDD_poluchenie_VU.h"

#include "ui_TfmGIBDD_poluchenie_VU.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "documents/DirectPrint.h"
#include "exam/forms/ExamLists.h"
#include "police/licence/LicenceApplication.h"

#include <QMouseEvent>
#include <QPrinterInfo>
#include <QShowEvent>
#include <QStyle>

#include <tuple>

namespace {

// Dynamic property that records whether a field still shows stored text; isGrey reads the
// property, not the palette.
const char *const GreyProperty = "greyText";

// Index i here matches index i of LicenceSettings::attached in both current() and apply().
std::array<QCheckBox *, 5> attachedBoxes(Ui::TfmGIBDD_poluchenie_VU *ui)
{
    return { ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5 };
}

// Index i here matches index i of LicenceSettings::handedBack in both current() and apply().
std::array<QCheckBox *, 5> handedBackBoxes(Ui::TfmGIBDD_poluchenie_VU *ui)
{
    return { ui->CheckBox8, ui->CheckBox9, ui->CheckBox10, ui->CheckBox11, ui->CheckBox12 };
}

// An exclusive pair can only be cleared with its exclusivity off for a moment.
void clearRadio(QRadioButton *button)
{
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

} // namespace

// m_printers holds the function itself, so the printer list is read only when a document is
// printed directly.
TfmGIBDD_poluchenie_VU::TfmGIBDD_poluchenie_VU(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmGIBDD_poluchenie_VU>())
    , m_printers(&QPrinterInfo::availablePrinterNames)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->btSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    QFont bold = ui->lbFrom->font();
    bold.setBold(true);
    ui->lbFrom->setFont(bold);
    // m_edits must be filled before apply() runs, because apply() greys each of these fields;
    // eventFilter reacts only to these five.
    m_edits = { ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5 };
    for (QLineEdit *e : m_edits) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, &TfmGIBDD_poluchenie_VU::edited);
    }
    // Every check box counts, including the print toggles; clicked, unlike toggled, is not emitted
    // by setChecked, so apply() never enables saving.
    const auto boxes = findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes)
        connect(box, &QCheckBox::clicked, this, &TfmGIBDD_poluchenie_VU::edited);
    // A changed format is a setting too.
    for (QRadioButton *r : { ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4 })
        connect(r, &QRadioButton::clicked, this, &TfmGIBDD_poluchenie_VU::edited);
    // toggled is also emitted by a programmatic setChecked that changes the state, so apply()
    // reaches formatToggled this way as well.
    connect(ui->CheckBox15, &QCheckBox::toggled, this,
        [this](bool on) { formatToggled(ui->RadioButton1, ui->RadioButton2, on); });
    connect(ui->CheckBox13, &QCheckBox::toggled, this,
        [this](bool on) { formatToggled(ui->RadioButton3, ui->RadioButton4, on); });
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &TfmGIBDD_poluchenie_VU::groupChosen);
    connect(ui->cbStudent, &QComboBox::currentIndexChanged, this, &TfmGIBDD_poluchenie_VU::studentChosen);
    connect(ui->btSave, &QToolButton::clicked, this, &TfmGIBDD_poluchenie_VU::saveSettings);
    connect(ui->btPrint, &QPushButton::clicked, this, &TfmGIBDD_poluchenie_VU::print);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    // The defaults are shown until the first non-spontaneous show loads the file; cbStudent is
    // still empty, so studentChosen hides the details.
    apply(LicenceSettings::defaults());
    studentChosen();
}

TfmGIBDD_poluchenie_VU::~TfmGIBDD_poluchenie_VU() = default;

void TfmGIBDD_poluchenie_VU::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring the window, so unsaved
    // edits survive it; a show from code reloads everything.
    if (event->spontaneous())
        return;
    apply(LicenceSettings::load(DataFolder::configIni()));
    ExamLists::fillGroups(ui->cbGroup);
    // Called directly so the trainee list is rebuilt for whatever group the refilled list now
    // shows.
    groupChosen();
}

bool TfmGIBDD_poluchenie_VU::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && std::find(m_edits.begin(), m_edits.end(), edit) != m_edits.end()) {
        const bool click = event->type() == QEvent::MouseButtonPress;
        // Tabbing into a grey field is the keyboard's click.
        const bool tabbed = event->type() == QEvent::FocusIn
            && (static_cast<QFocusEvent *>(event)->reason() == Qt::TabFocusReason
                || static_cast<QFocusEvent *>(event)->reason() == Qt::BacktabFocusReason);
        // Disabled fields are left alone; the first click or Tab into a grey field wipes the
        // stored text so the user starts typing on an empty field.
        if ((click || tabbed) && edit->isEnabled()) {
            if (isGrey(edit)) {
                edit->clear();
                setGrey(edit, false);
            }
            // Only a click counts as an edit; tabbing in clears the field but leaves the save
            // button as it was until something is typed.
            if (click)
                edited();
        }
    }
    // The event always goes on, so the click still places the cursor.
    return QDialog::eventFilter(watched, event);
}

void TfmGIBDD_poluchenie_VU::edited()
{
    ui->btSave->setEnabled(true);
}

bool TfmGIBDD_poluchenie_VU::isGrey(const QLineEdit *edit) const
{
    return edit->property(GreyProperty).toBool();
}

void TfmGIBDD_poluchenie_VU::setGrey(QLineEdit *edit, bool grey)
{
    edit->setProperty(GreyProperty, grey);
    QPalette p = edit->palette();
    // Black comes from the dialog's own palette, so a field that was grey gets the dialog's normal
    // text colour back.
    p.setColor(QPalette::Text, grey ? QColor(Qt::gray) : palette().color(QPalette::Text));
    edit->setPalette(p);
}

// Ticking a print choice enables its pair and selects A4; unticking clears both, and current()
// then reads that format as A4 because the A5 button is unchecked.
void TfmGIBDD_poluchenie_VU::formatToggled(QRadioButton *a4, QRadioButton *a5, bool on)
{
    a4->setEnabled(on);
    a5->setEnabled(on);
    if (on) {
        a4->setChecked(true);
    } else {
        clearRadio(a4);
        clearRadio(a5);
    }
}

LicenceSettings TfmGIBDD_poluchenie_VU::current() const
{
    LicenceSettings s;
    const auto attached = attachedBoxes(ui.get());
    const auto handed = handedBackBoxes(ui.get());
    for (size_t i = 0; i < 5; ++i) {
        s.attached[i] = attached[i]->isChecked();
        s.handedBack[i] = handed[i]->isChecked();
    }
    s.attachedOwn = ui->CheckBox6->isChecked();
    s.handedBackOwn = ui->CheckBox7->isChecked();
    s.printSheet = ui->CheckBox13->isChecked();
    s.printDirect = ui->CheckBox14->isChecked();
    s.printApplication = ui->CheckBox15->isChecked();
    // A5 only when the second button is checked; any other state, including both cleared, reads as
    // A4.
    s.applicationPaper
        = ui->RadioButton2->isChecked() ? LicenceSettings::Paper::A5 : LicenceSettings::Paper::A4;
    s.sheetPaper = ui->RadioButton4->isChecked() ? LicenceSettings::Paper::A5 : LicenceSettings::Paper::A4;
    s.attachedOwnText = ui->Edit1->text();
    s.handedBackOwnText = ui->Edit2->text();
    s.reason = ui->Edit3->text();
    s.unit = ui->Edit4->text();
    s.conclusion = ui->Edit5->text();
    return s;
}

void TfmGIBDD_poluchenie_VU::apply(const LicenceSettings &s)
{
    const auto attached = attachedBoxes(ui.get());
    const auto handed = handedBackBoxes(ui.get());
    for (size_t i = 0; i < 5; ++i) {
        attached[i]->setChecked(s.attached[i]);
        handed[i]->setChecked(s.handedBack[i]);
    }
    ui->CheckBox6->setChecked(s.attachedOwn);
    ui->CheckBox7->setChecked(s.handedBackOwn);
    ui->CheckBox14->setChecked(s.printDirect);
    // The toggles run even when the state stays, so the pairs are set afresh.
    for (auto [box, on, a4, a5, a5chosen] :
        { std::tuple { ui->CheckBox15, s.printApplication, ui->RadioButton1, ui->RadioButton2,
              s.applicationPaper == LicenceSettings::Paper::A5 },
            std::tuple { ui->CheckBox13, s.printSheet, ui->RadioButton3, ui->RadioButton4,
                s.sheetPaper == LicenceSettings::Paper::A5 } }) {
        box->setChecked(on);
        formatToggled(a4, a5, on);
        // formatToggled has just chosen A4, so a stored A5 is restored here; the exclusive pair
        // then unchecks the A4 button.
        if (on && a5chosen)
            a5->setChecked(true);
    }
    ui->Edit1->setText(s.attachedOwnText);
    ui->Edit2->setText(s.handedBackOwnText);
    ui->Edit3->setText(s.reason);
    ui->Edit4->setText(s.unit);
    ui->Edit5->setText(s.conclusion);
    // Grey marks the texts as stored values that the first click will replace.
    for (QLineEdit *e : m_edits)
        setGrey(e, true);
    // The controls now match the settings just applied, so there is nothing to save.
    ui->btSave->setEnabled(false);
}

qint64 TfmGIBDD_poluchenie_VU::currentStudentId() const
{
    // Index -1 (empty list or nothing picked) gives 0; otherwise the key stored as item data.
    return ui->cbStudent->currentIndex() < 0 ? 0 : ui->cbStudent->currentData().toLongLong();
}

void TfmGIBDD_poluchenie_VU::groupChosen()
{
    // 0 means no group, and then no query is made and the trainee list ends up empty.
    const qint64 group = ui->cbGroup->currentIndex() < 0 ? 0 : ui->cbGroup->currentData().toLongLong();
    QList<LicenceApplication::Trainee> list;
    if (group) {
        QString error;
        const auto read = LicenceApplication::trainees(Database::main(), group, &error);
        if (!read)
            prompter().failure(QStringLiteral("Список обучающихся группы не прочитан."), error);
        // On a failed read the message is shown and the list stays empty.
        list = read.value_or(list);
    }
    {
        // Blocking keeps clear() and each addItem from calling studentChosen; it runs once below,
        // with index -1 so no trainee is preselected.
        const QSignalBlocker block(ui->cbStudent);
        ui->cbStudent->clear();
        for (const auto &t : std::as_const(list))
            ui->cbStudent->addItem(t.name, t.id);
        ui->cbStudent->setCurrentIndex(-1);
    }
    studentChosen();
}

void TfmGIBDD_poluchenie_VU::studentChosen()
{
    const bool chosen = currentStudentId() != 0;
    ui->wDetails->setVisible(chosen);
    ui->btSave->setVisible(chosen);
    ui->btPrint->setVisible(chosen);
    ui->btPrint->setEnabled(chosen);
    // The trainee's name appears in the bold label set up in the constructor.
    ui->lbFrom->setText(chosen ? ui->cbStudent->currentText() : QString());
    // The window grows with the fields and shrinks back to the two lists.
    if (isVisible())
        adjustSize();
}

void TfmGIBDD_poluchenie_VU::saveSettings()
{
    QString error;
    // On failure the fields keep their colour and the save button stays enabled, so the save can
    // be tried again.
    if (!current().save(DataFolder::configIni(), &error)) {
        prompter().failure(QStringLiteral("Настройки не сохранены."), error);
        return;
    }
    for (QLineEdit *e : m_edits)
        setGrey(e, true);
    ui->btSave->setEnabled(false);
}

void TfmGIBDD_poluchenie_VU::print()
{
    const qint64 id = currentStudentId();
    // With no trainee there is nothing to print, and nothing is shown.
    if (!id)
        return;
    const LicenceSettings s = current();
    // At least one of the two documents must be ticked.
    if (!s.printApplication && !s.printSheet) {
        prompter().message(QStringLiteral("Отметьте, что печатать: заявление или экзаменационный лист."),
            QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return;
    }
    QString error;
    const auto applicant = LicenceApplication::load(Database::main(), id, &error);
    if (!applicant) {
        prompter().failure(QStringLiteral("Сведения об обучающемся не прочитаны."), error);
        return;
    }
    // s is captured by reference; it lives until print() returns, after both calls.
    auto output = [this, &s](DocumentFill doc) {
        if (s.printDirect)
            DirectPrint::print(std::move(doc), m_printers());
        else
            doc.show();
    };
    // The application gets every setting, the sheet only its paper size; the application is output
    // first.
    if (s.printApplication)
        output(LicenceApplication::application(*applicant, s));
    if (s.printSheet)
        output(LicenceApplication::examinationSheet(*applicant, s.sheetPaper));
}
