#include "students/forms/TfmPriem.h"

#include "ui_TfmPriem.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "documents/TextForms.h"
#include "students/documents/EnrolmentDocuments.h"
#include "payments/forms/TfmDateForm.h"
#include "db/RegionSearch.h"
#include "students/StudentPhoto.h"
#include "students/StudentStore.h"
#include "students/TraineeAge.h"
#include "students/forms/TfmInputBox.h"
#include "students/forms/TfmOld_vod_udostover.h"
#include "students/forms/TfmRoditel.h"
#include "students/forms/TfmSelect_category.h"
#include "training/GroupRegister.h"
#include "training/forms/TfmNewGruppa.h"
#include "training/forms/TrainingScreens.h"
#include "ui/FormLook.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFormLayout>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpressionValidator>
#include <QStandardPaths>

namespace {

void setSearchOn(RegionLineEdit *edit)
{
    edit->setSearch([](const QString &typed) { return RegionSearch::find(Database::address(), typed); });
}

void setDigits(QLineEdit *edit, const QString &pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

// Shows text in a combo box: a list entry is selected, other text is typed
// into an editable box or added to a fixed one, so a stored value never
// silently turns into another.
void showText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchExactly);
    if (i >= 0) {
        box->setCurrentIndex(i);
    } else if (box->isEditable()) {
        box->setCurrentIndex(-1);
        box->setEditText(text);
    } else if (text.isEmpty()) {
        box->setCurrentIndex(-1);
    } else {
        box->addItem(text);
        box->setCurrentIndex(box->count() - 1);
    }
    if (box->isEditable())
        box->lineEdit()->setCursorPosition(0); // a long name shows from its start
}

void widenDropDown(QComboBox *box)
{
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
    box->view()->setMinimumWidth(widest + 40);
}

} // namespace

TfmPriem::TfmPriem(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmPriem>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setLocale(QLocale(QLocale::Russian, QLocale::Russia));

    // Panels keep their place while closed, so the form does not jump about
    // as it opens step by step.
    for (QWidget *w : {static_cast<QWidget *>(ui->gbAnketa), static_cast<QWidget *>(ui->gbDocument),
                       static_cast<QWidget *>(ui->gbAddress), static_cast<QWidget *>(ui->gbMedical),
                       static_cast<QWidget *>(ui->gbExtra), static_cast<QWidget *>(ui->wPhoto),
                       static_cast<QWidget *>(ui->chMinor), static_cast<QWidget *>(ui->btRoditel)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    FormLook::boldGroupTitles(this);
    FormLook::greyHints(this);
    // The third column has the longest labels.
    ui->layBody->setStretch(0, 9);
    ui->layBody->setStretch(1, 10);
    ui->layBody->setStretch(2, 12);
    // The long hint of the empty group list must not widen the whole form.
    ui->cbGruppa->setMinimumWidth(ui->cbGruppa->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
    // Enter moves between fields here; it must never press a button.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The papers print the trainee the last save wrote, so they wait for a save.
    const std::pair<QPushButton *, EnrolmentDocuments::Paper> papers[] = {
        {ui->btPrintZayav, EnrolmentDocuments::Paper::Application},
        {ui->btPrintKvit, EnrolmentDocuments::Paper::Receipt},
        {ui->btPrintDogovor, EnrolmentDocuments::Paper::Contract},
        {ui->btPrintSchet, EnrolmentDocuments::Paper::Invoice}};
    for (const auto &[button, paper] : papers)
        connect(button, &QPushButton::clicked, this, [this, paper] { printPaper(paper); });
    setPrintEnabled(false);
    QFont strong = ui->Button3->font();
    strong.setBold(true);
    ui->Button3->setFont(strong);
    ui->Button3->setMinimumWidth(ui->Button3->fontMetrics().horizontalAdvance(StudentDraft::AddCaption) + 32);

    setDigits(ui->edPrice, QStringLiteral("[0-9]{0,7}"));
    setDigits(ui->edParts, QStringLiteral("[2-4]?"));
    setDigits(ui->edTrenager, QStringLiteral("[0-9]{0,2}"));
    for (RegionLineEdit *r : {ui->edBirthReg, ui->edLiveRegion, ui->edMedReg})
        setSearchOn(r);
    // Most offices choose a picture file; the camera button appears once a
    // capture program is set up.
    ui->btPhotoCamera->setVisible(!StudentPhoto::captureCommand().isEmpty());

    // Any change: the draft follows the form and the next panels open or close.
    const auto changed = [this] {
        if (m_updating)
            return;
        collect();
        updateDisclosure();
        ui->btClear->setEnabled(true);
    };
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textChanged, this, changed);
    for (QComboBox *c : findChildren<QComboBox *>())
        if (c != ui->cbGruppa)
            connect(c, &QComboBox::currentTextChanged, this, changed);
    for (QDateEdit *d : findChildren<QDateEdit *>()) {
        if (d == ui->deBirthday)
            continue;
        connect(d, &QDateEdit::dateChanged, this, changed);
    }
    connect(ui->deBirthday, &QDateEdit::dateChanged, this, [this, changed](const QDate &date) {
        if (m_updating)
            return;
        m_draft.birthdayChanged(date);
        m_updating = true;
        ui->deDocDate->setDate(m_draft.fields.docDate);
        m_updating = false;
        changed();
    });
    connect(ui->deBirthday, &QDateEdit::editingFinished, this, &TfmPriem::birthdayLeft);

    connect(ui->cbGruppa, &QComboBox::activated, this, &TfmPriem::groupChosen);
    connect(ui->btGroupEditor, &QToolButton::clicked, this, &TfmPriem::openGroupEditor);
    connect(ui->chMinor, &QCheckBox::toggled, this, &TfmPriem::minorToggled);
    connect(ui->btRoditel, &QToolButton::clicked, this, &TfmPriem::openRoditel);
    connect(ui->photoFrame, &PhotoFrame::clicked, this, &TfmPriem::takePhoto);
    connect(ui->btPhotoCamera, &QPushButton::clicked, this, &TfmPriem::capturePhoto);
    connect(ui->btPhotoFile, &QPushButton::clicked, this, &TfmPriem::choosePhotoFile);
    connect(ui->cbPoluchenie, &QComboBox::activated, this, &TfmPriem::poluchenieChosen);
    connect(ui->btMedCat, &QPushButton::clicked, this, [this] {
        if (categoryPicker()->choose(ui->edMedCat->text()))
            ui->edMedCat->setText(categoryPicker()->Selected_category_tc);
    });
    connect(ui->edDocKod, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    connect(ui->edPrice, &QLineEdit::textEdited, this, [this](const QString &price) {
        m_draft.fields.price = price;
        m_draft.scheduleInputChanged();
        if (m_dateForm && m_dateForm->isVisible())
            m_dateForm->setPrice(price.toInt());
        updatePaymentButtons();
    });
    connect(ui->chSplit, &QCheckBox::clicked, this, [this](bool on) {
        ui->edParts->setText(on ? QStringLiteral("2") : QStringLiteral("1"));
        collect();
        m_draft.scheduleInputChanged();
        updatePaymentButtons();
    });
    connect(ui->edParts, &QLineEdit::textEdited, this, [this] {
        collect();
        m_draft.scheduleInputChanged();
        updatePaymentButtons();
    });
    connect(ui->btDueDate, &QPushButton::clicked, this, &TfmPriem::openSchedule);
    connect(ui->btSplitDates, &QPushButton::clicked, this, &TfmPriem::openSchedule);

    using L = ReferenceLists::List;
    connect(ui->btAddNationality, &QToolButton::clicked, this, [this] { addReference(L::Grajdanstvo); });
    connect(ui->btAddDocType, &QToolButton::clicked, this, [this] { addReference(L::DocType); });
    connect(ui->btAddDocOrg, &QToolButton::clicked, this, [this] { addReference(L::OrganPassport); });
    connect(ui->btAddRaion, &QToolButton::clicked, this, [this] { addReference(L::Raion); });
    connect(ui->btAddPunktName, &QToolButton::clicked, this, [this] { addReference(L::NasPunktNazv); });
    connect(ui->btAddStreet, &QToolButton::clicked, this, [this] { addReference(L::Street); });
    connect(ui->btAddMedOrg, &QToolButton::clicked, this, [this] { addReference(L::Medicine); });

    connect(ui->Button3, &QPushButton::clicked, this, &TfmPriem::saveStudent);
    connect(ui->btClear, &QPushButton::clicked, this, &TfmPriem::clearForm);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

TfmPriem::~TfmPriem() = default;

TfmDateForm *TfmPriem::dateForm()
{
    if (!m_dateForm) {
        m_dateForm = new TfmDateForm(this);
        connect(m_dateForm, &TfmDateForm::scheduleAccepted, this,
                [this](const QList<QDate> &dates, const QList<int> &sums) {
                    m_draft.acceptSchedule(dates, sums);
                    updatePaymentButtons();
                });
    }
    return m_dateForm;
}

TfmRoditel *TfmPriem::roditelForm()
{
    if (!m_roditel) {
        m_roditel = new TfmRoditel(this);
        connect(m_roditel, &TfmRoditel::referenceAdded, this, &TfmPriem::referenceAddedElsewhere);
    }
    return m_roditel;
}

TfmOld_vod_udostover *TfmPriem::licenceForm()
{
    if (!m_licence)
        m_licence = new TfmOld_vod_udostover(this);
    return m_licence;
}

TfmSelect_category *TfmPriem::categoryPicker()
{
    if (!m_picker)
        m_picker = new TfmSelect_category(Database::main(), this);
    return m_picker;
}

void TfmPriem::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        // Every opening starts a new trainee; an edit is loaded afterwards.
        setWindowTitle(AddCaption);
        m_draft.reset(QDate::currentDate());
        m_birthTime = QTime::currentTime();
        m_saved = false;
        fillGroups();
        fillLists();
        setFrozen(false);
        setPrintEnabled(false);
        ui->Button3->setText(m_draft.saveCaption());
        showDraft();
        ui->btClear->setEnabled(false);
        ui->cbGruppa->setFocus();
    }
    QDialog::showEvent(event);
}

void TfmPriem::closeEvent(QCloseEvent *event)
{
    if (m_dateForm)
        m_dateForm->close();
    if (m_draft.editMode())
        emit editClosed(m_draft.search_student_id);
    m_draft.roditel_id = 0;
    m_draft.roditel = Representative();
    m_draft.Roditel_Bool = false;
    m_updating = true;
    ui->chMinor->setChecked(false);
    ui->btRoditel->setVisible(false);
    m_updating = false;
    setFrozen(false);
    if (QWidget *main = parentWidget())
        main->window()->showMaximized();
    QDialog::closeEvent(event);
}

void TfmPriem::changeEvent(QEvent *event)
{
    // A group created meanwhile (in the group editor) must be listed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && !m_saved)
        fillGroups();
    // The open payment dates belong to this form: a click on the form must
    // not bury them (not every window manager keeps a dialog above its owner).
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_dateForm && m_dateForm->isVisible())
        m_dateForm->raise();
    QDialog::changeEvent(event);
}

void TfmPriem::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the form with everything typed, and Enter would
    // press a button: neither belongs to this form.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfmPriem::fillGroups()
{
    const bool was = m_updating;
    m_updating = true;
    ui->cbGruppa->clear();
    QString error;
    for (const GroupRegister::Group &g : GroupRegister::all(Database::main(), &error))
        if (!g.archived || g.id == m_draft.gruppa_id_number)
            ui->cbGruppa->addItem(g.number, g.id);
    ui->cbGruppa->setCurrentIndex(ui->cbGruppa->findData(m_draft.gruppa_id_number));
    widenDropDown(ui->cbGruppa);
    m_updating = was;
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Не удалось прочитать список групп из базы данных."), error);
}

void TfmPriem::fillLists()
{
    const bool was = m_updating;
    m_updating = true;
    const QSqlDatabase address = Database::address();
    using L = ReferenceLists::List;
    for (L list : {L::Grajdanstvo, L::DocType, L::OrganPassport, L::NasPunktNazv, L::Raion, L::Street, L::Medicine}) {
        QComboBox *box = comboOf(list);
        const QString current = box->currentText();
        box->clear();
        box->addItems(ReferenceLists::values(address, list));
        showText(box, current);
        widenDropDown(box);
    }
    ui->cbNaselPunkt->clear();
    for (const ReferenceLists::SettlementKind &k : ReferenceLists::settlementKinds(address))
        ui->cbNaselPunkt->addItem(k.name, k.abbreviation);
    ui->cbNaselPunkt->setCurrentIndex(ui->cbNaselPunkt->findData(m_draft.fields.ss_nasel_punkt));
    widenDropDown(ui->cbNaselPunkt);
    m_updating = was;
}

QComboBox *TfmPriem::comboOf(ReferenceLists::List list) const
{
    using L = ReferenceLists::List;
    switch (list) {
    case L::Grajdanstvo: return ui->cbNationality;
    case L::DocType: return ui->cbDocType;
    case L::OrganPassport: return ui->cbDocOrg;
    case L::NasPunktNazv: return ui->cbPunktName;
    case L::Raion: return ui->cbRaion;
    case L::Street: return ui->cbStreet;
    case L::Medicine: return ui->cbMedOrg;
    }
    return nullptr;
}

QList<TfmPriem::Field> TfmPriem::fields() const
{
    using F = StudentFields;
    using W = Way;
    return {
        {ui->edFamily, &F::family, W::Trimmed},
        {ui->edName, &F::name, W::Trimmed},
        {ui->edOtchestvo, &F::otchestvo, W::Trimmed},
        {ui->cbSex, &F::male, W::NotSecondEntry},
        {ui->deBirthday, &F::birthday, W::AsTyped},
        {ui->edBirthReg, &F::birthReg, W::Trimmed},
        {ui->edBirthPlace, &F::birthPlace, W::Trimmed},
        {ui->cbNationality, &F::nationality, W::FirstEntryWhenEmpty},

        {ui->cbDocType, &F::docType, W::FirstEntryWhenEmpty},
        {ui->edDocSeries, &F::docSeries, W::Trimmed},
        {ui->edDocNumber, &F::docNumber, W::Trimmed},
        {ui->cbDocOrg, &F::docOrg, W::Trimmed},
        {ui->edDocKod, &F::docKod, W::Trimmed},
        {ui->deDocDate, &F::docDate, W::AsTyped},

        {ui->edLiveRegion, &F::liveRegion, W::Trimmed},
        {ui->cbNaselPunkt, &F::ss_nasel_punkt, W::Abbreviation},
        {ui->cbPunktName, &F::naselPunktName, W::Trimmed},
        {ui->cbRaion, &F::raion, W::Trimmed},
        {ui->cbStreet, &F::street, W::Trimmed},
        {ui->edDom, &F::dom, W::Trimmed},
        {ui->edKorpus, &F::korpus, W::Trimmed},
        {ui->edKvartira, &F::kvartira, W::Trimmed},

        {ui->cbMedOrg, &F::medOrg, W::Trimmed},
        {ui->edMedNumber, &F::medNumber, W::Trimmed},
        {ui->edMedReg, &F::medReg, W::Trimmed},
        {ui->deMedDate, &F::medDate, W::TodayWhenEmpty},
        {ui->edMedCat, &F::medCat, W::AsTyped},
        {ui->cbPoluchenie, &F::changeCategory, W::SecondEntry},

        {ui->edPrice, &F::price, W::AsTyped},
        {ui->chSplit, &F::split, W::Checked},
        {ui->edParts, &F::parts, W::AsTyped},
        {ui->edPurpose, &F::paymentPurpose, W::HintWhenEmpty},
        {ui->cbTransmission, &F::automatic, W::SecondEntry},
        {ui->edTrenager, &F::trenager, W::AsTyped},
        {ui->edSotPhone, &F::sotPhone, W::Phone},
        {ui->edWorkPhone, &F::workPhone, W::Phone},
        {ui->edEmail, &F::email, W::Trimmed},
        {ui->edSnils, &F::snils, W::Digits},
        {ui->cbEducation, &F::education, W::AsTyped},
        {ui->edJob, &F::job, W::Trimmed},
        {ui->edAbout, &F::about, W::Trimmed},
        {ui->chMinor, &F::minor, W::Checked},
    };
}

void TfmPriem::collect()
{
    StudentFields &f = m_draft.fields;
    if (ui->cbGruppa->currentIndex() >= 0) {
        m_draft.gruppa_id_number = ui->cbGruppa->currentData().toInt();
        m_draft.gruppaNumber = ui->cbGruppa->currentText();
    }
    for (const Field &field : fields()) {
        auto *edit = qobject_cast<QLineEdit *>(field.widget);
        auto *box = qobject_cast<QComboBox *>(field.widget);
        if (const auto text = std::get_if<QString StudentFields::*>(&field.value)) {
            QString v = edit ? edit->text() : box->currentText();
            switch (field.way) {
            case Way::Trimmed: v = v.trimmed(); break;
            case Way::Phone: v = StudentDraft::storedPhone(edit->displayText()); break;
            case Way::Digits: v.remove(QRegularExpression(QStringLiteral("[^0-9]"))); break;
            case Way::Abbreviation: v = box->currentIndex() >= 0 ? box->currentData().toString() : QString(); break;
            case Way::HintWhenEmpty:
                v = v.trimmed().isEmpty() ? edit->placeholderText() : v.trimmed();
                break;
            default: break;
            }
            f.*(*text) = v;
        } else if (const auto date = std::get_if<QDate StudentFields::*>(&field.value)) {
            f.*(*date) = static_cast<QDateEdit *>(field.widget)->date();
        } else if (const auto flag = std::get_if<bool StudentFields::*>(&field.value)) {
            if (field.way == Way::Checked)
                f.*(*flag) = static_cast<QCheckBox *>(field.widget)->isChecked();
            else if (field.way == Way::SecondEntry)
                f.*(*flag) = box->currentIndex() == 1;
            else
                f.*(*flag) = box->currentIndex() != 1;
        }
    }
}

void TfmPriem::showDraft()
{
    const bool was = m_updating;
    m_updating = true;
    const StudentFields &f = m_draft.fields;
    int g = ui->cbGruppa->findData(m_draft.gruppa_id_number);
    if (g < 0 && m_draft.gruppa_id_number > 0) {
        ui->cbGruppa->addItem(m_draft.gruppaNumber, m_draft.gruppa_id_number);
        g = ui->cbGruppa->count() - 1;
    }
    ui->cbGruppa->setCurrentIndex(g);

    for (const Field &field : fields()) {
        auto *edit = qobject_cast<QLineEdit *>(field.widget);
        auto *box = qobject_cast<QComboBox *>(field.widget);
        if (const auto text = std::get_if<QString StudentFields::*>(&field.value)) {
            const QString &v = f.*(*text);
            if (edit)
                edit->setText(v);
            else if (field.way == Way::Abbreviation)
                box->setCurrentIndex(box->findData(v));
            else if (field.way == Way::FirstEntryWhenEmpty && v.isEmpty())
                box->setCurrentIndex(box->count() ? 0 : -1);
            else
                showText(box, v);
        } else if (const auto date = std::get_if<QDate StudentFields::*>(&field.value)) {
            const QDate &d = f.*(*date);
            static_cast<QDateEdit *>(field.widget)
                ->setDate(field.way == Way::TodayWhenEmpty && !d.isValid() ? QDate::currentDate() : d);
        } else if (const auto flag = std::get_if<bool StudentFields::*>(&field.value)) {
            const bool on = f.*(*flag);
            if (field.way == Way::Checked)
                static_cast<QCheckBox *>(field.widget)->setChecked(on);
            else if (field.way == Way::SecondEntry)
                box->setCurrentIndex(on ? 1 : 0);
            else
                box->setCurrentIndex(on ? 0 : 1);
        }
    }
    ui->btRoditel->setVisible(f.minor);
    for (RegionLineEdit *r : {ui->edBirthReg, ui->edLiveRegion, ui->edMedReg})
        r->closeList();
    // Long texts show from their start, not from where setText left the cursor.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
    showStoredPhoto();
    m_updating = was;
    collect();
    updateDisclosure();
    updatePaymentButtons();
}

void TfmPriem::updateDisclosure()
{
    const StudentDraft::Disclosure d = m_draft.disclosure();
    ui->wPhoto->setVisible(d.groupPanel);
    ui->chMinor->setVisible(d.groupPanel);
    ui->btRoditel->setVisible(d.groupPanel && ui->chMinor->isChecked());
    ui->gbAnketa->setVisible(d.groupPanel);
    ui->gbDocument->setVisible(d.documentPanel);
    ui->gbAddress->setVisible(d.addressPanel);
    ui->gbMedical->setVisible(d.lastPanels);
    ui->gbExtra->setVisible(d.lastPanels);
    ui->Button3->setEnabled(d.lastPanels && !m_saved);
}

void TfmPriem::updatePaymentButtons()
{
    const bool split = ui->chSplit->isChecked();
    ui->btDueDate->setVisible(!split);
    ui->layExtra->setRowVisible(ui->layParts, split);
    ui->btSplitDates->setVisible(split);
    ui->btDueDate->setText(m_draft.dueDateButtonCaption());
    ui->btSplitDates->setText(m_draft.splitButtonCaption());
}

void TfmPriem::setFrozen(bool frozen)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->gbAnketa), static_cast<QWidget *>(ui->gbDocument),
                       static_cast<QWidget *>(ui->gbAddress), static_cast<QWidget *>(ui->gbMedical),
                       static_cast<QWidget *>(ui->gbExtra), static_cast<QWidget *>(ui->wPhoto),
                       static_cast<QWidget *>(ui->chMinor), static_cast<QWidget *>(ui->btRoditel),
                       static_cast<QWidget *>(ui->cbGruppa), static_cast<QWidget *>(ui->btGroupEditor)})
        w->setEnabled(!frozen);
    FormLook::greyHints(this, frozen);
    ui->Button3->setEnabled(!frozen && m_draft.disclosure().lastPanels);
}

void TfmPriem::groupChosen(int index)
{
    if (index < 0)
        return;
    const int id = ui->cbGruppa->itemData(index).toInt();
    // A new trainee in another group starts from a clean form; picking the
    // same group again keeps what was typed.
    if (!m_draft.editMode() && id != m_draft.gruppa_id_number)
        m_draft.clearFields();
    m_draft.gruppa_id_number = id;
    m_draft.gruppaNumber = ui->cbGruppa->itemText(index);
    showDraft();
    ui->edFamily->setFocus();
}

void TfmPriem::birthdayLeft()
{
    if (ui->chMinor->isChecked())
        return;
    // As the office has always counted: the date of birth at the time of day
    // the form proposed it, so a trainee on the 18th birthday may still be 17.
    const int years =
        TraineeAge::years(QDateTime(ui->deBirthday->date(), m_birthTime), QDateTime::currentDateTime());
    if (years >= TraineeAge::Adult)
        return;
    if (prompter().question(TraineeAge::questionText(), TraineeAge::questionCaption(years)))
        ui->chMinor->setChecked(true);
}

void TfmPriem::minorToggled(bool on)
{
    if (m_updating)
        return;
    ui->btRoditel->setVisible(on);
    collect();
    if (on && !m_draft.editMode())
        openRoditel();
}

void TfmPriem::openRoditel()
{
    if (roditelForm()->edit(m_draft))
        return;
    // Cancelled before any representative was confirmed: no minor's papers.
    if (!m_draft.Roditel_Bool) {
        ui->chMinor->setChecked(false);
        collect();
    }
}

void TfmPriem::poluchenieChosen(int index)
{
    collect();
    if (index != 1)
        return;
    if (!licenceForm()->edit(m_draft) && m_draft.prichina_zameny_new) {
        // Nothing was entered: there is no previous licence to store.
        ui->cbPoluchenie->setCurrentIndex(0);
        collect();
    }
}

void TfmPriem::openSchedule()
{
    collect();
    if (m_draft.fields.price.trimmed().isEmpty()) {
        prompter().message(StudentDraft::Messages::NoPrice, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return;
    }
    m_draft.Oplata_Bool = false;
    updatePaymentButtons();
    TfmDateForm *form = dateForm();
    form->start(m_draft.price(), m_draft.parts());
    form->show();
    form->raise();
    form->activateWindow();
}

void TfmPriem::addReference(ReferenceLists::List list)
{
    const QString value =
        TfmInputBox::ask(this, ReferenceLists::addLabel(list, ui->cbDocType->currentText()), ReferenceLists::addHint(list));
    if (value.isEmpty())
        return;
    QString error;
    if (!ReferenceLists::add(Database::address(), list, value, &error)) {
        prompter().failure(QStringLiteral("Значение не добавлено в справочник."), error);
        return;
    }
    referenceAddedElsewhere(list, value);
}

void TfmPriem::referenceAddedElsewhere(ReferenceLists::List list, const QString &value)
{
    QComboBox *box = comboOf(list);
    if (box->findText(value, Qt::MatchExactly) < 0)
        box->addItem(value);
    box->setCurrentIndex(box->findText(value, Qt::MatchExactly));
    widenDropDown(box);
    collect();
    updateDisclosure();
}

void TfmPriem::takePhoto()
{
    if (!StudentPhoto::captureCommand().isEmpty())
        capturePhoto();
    else
        choosePhotoFile();
}

void TfmPriem::capturePhoto()
{
    const QString command = StudentPhoto::captureCommand();
    if (command.isEmpty()) {
        prompter().message(QStringLiteral("Программа съемки не указана: добавьте в файл config.ini раздел "
                                          "[fmPriem] с ключом photo_command."),
                           QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return;
    }
    const QString folder = StudentPhoto::captureFolder();
    QDir().mkpath(folder);
    const QString picture = StudentPhoto::capturedFile();
    QFile::remove(picture); // an old picture must not pass for the new one
    QProcess process;
    process.setWorkingDirectory(folder);
    process.startCommand(command);
    if (!process.waitForStarted(10000)) {
        prompter().message(QStringLiteral("Не удалось запустить программу съемки:\n") + command,
                           QStringLiteral("Ошибка!"), Prompter::Icon::Critical);
        return;
    }
    // Wait for the capture program while the form still repaints.
    setEnabled(false);
    QEventLoop loop;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    setEnabled(true);
    if (QFile::exists(picture) && ui->photoFrame->setPicture(picture))
        m_draft.setNewPhoto(picture, true);
}

void TfmPriem::choosePhotoFile()
{
    const QString path = prompter().openFileName(
        QStringLiteral("Выбор фотографии обучающегося"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Изображения (*.png *.jpg *.jpeg *.bmp *.gif);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    if (!ui->photoFrame->setPicture(path)) {
        prompter().message(QStringLiteral("Файл не является изображением:\n") + path, QStringLiteral("Внимание!"),
                           Prompter::Icon::Warning);
        showStoredPhoto();
        return;
    }
    m_draft.setNewPhoto(path, false);
}

void TfmPriem::showStoredPhoto()
{
    if (m_draft.photo_name == StudentDraft::TakenPhoto && ui->photoFrame->setPicture(m_draft.photoSource))
        return;
    if (!m_draft.student_photo.isEmpty()
        && ui->photoFrame->setPicture(StudentPhoto::filePath(m_draft.gruppaNumber, m_draft.student_photo)))
        return;
    ui->photoFrame->clearPicture();
}

void TfmPriem::openGroupEditor()
{
    TfmNewGruppa *editor = fmNewGruppa(this);
    connect(editor, &TfmNewGruppa::groupsChanged, this, &TfmPriem::fillGroups, Qt::UniqueConnection);
    // The editor may belong to a disabled main window.
    editor->setEnabled(true);
    if (isModal()) {
        // Beside a modal form a non-modal editor would get no input.
        openNewGruppa(this);
        fillGroups();
        return;
    }
    editor->show();
    editor->raise();
    editor->activateWindow();
}

bool TfmPriem::loadStudent(int studentId)
{
    QStringList abbreviations;
    for (const ReferenceLists::SettlementKind &k : ReferenceLists::settlementKinds(Database::address()))
        abbreviations << k.abbreviation;
    QString error;
    if (!StudentStore(Database::main()).load(m_draft, studentId, abbreviations, &error)) {
        prompter().failure(QStringLiteral("Не удалось прочитать данные обучающегося из базы данных. Ничего не изменено."), error);
        return false;
    }
    m_saved = false;
    fillGroups();
    setFrozen(false);
    setPrintEnabled(false);
    ui->Button3->setText(m_draft.saveCaption());
    showDraft();
    ui->btClear->setEnabled(true);
    // Several trainees may be corrected in turn: the caption says whose data these are.
    setWindowTitle(TextForms::fullName(m_draft.fields.family, m_draft.fields.name, m_draft.fields.otchestvo));
    return true;
}

bool TfmPriem::saveStudent()
{
    collect();
    if (!StudentStore(Database::main()).submit(m_draft))
        return false;
    m_saved = true;
    setFrozen(true);
    setPrintEnabled(true);
    ui->Button3->setEnabled(false);
    ui->btClear->setEnabled(true);
    showStoredPhoto();
    emit studentSaved(m_draft.saved_student_id);
    return true;
}

void TfmPriem::clearForm()
{
    m_draft.clearForNext();
    m_saved = false;
    setFrozen(false);
    setPrintEnabled(false);
    ui->Button3->setText(m_draft.saveCaption());
    showDraft();
    ui->btClear->setEnabled(false);
    ui->edFamily->setFocus();
}

void TfmPriem::setPrintEnabled(bool enabled)
{
    for (QPushButton *b : {ui->btPrintZayav, ui->btPrintKvit, ui->btPrintDogovor, ui->btPrintSchet})
        b->setEnabled(enabled);
}

QString TfmPriem::printPaper(EnrolmentDocuments::Paper paper)
{
    if (m_draft.saved_student_id <= 0)
        return {};
    return EnrolmentDocuments::print(paper, Database::main(), m_draft.saved_student_id,
                                     m_draft.fields.paymentPurpose, m_draft.fields.minor);
}
