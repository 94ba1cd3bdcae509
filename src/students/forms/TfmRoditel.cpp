/*
 * Collects a trainee's representative: names, contacts, identity document kind, series, number,
 * issuing organ and issue date. edit() is the entry point: it shows the draft's stored
 * representative when Roditel_Bool is set, otherwise blank fields, runs the dialog modally and, on
 * acceptance, copies the fields back into the draft. Both lists are refilled from the address
 * database each time the fields are set. Adding a reference value stores it, selects it in its
 * list and emits referenceAdded.
 */
#include "students/forms/TfmRoditel.h"

#include "ui_TfmRoditel.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "students/forms/TfmInputBox.h"
#include "ui/FormLook.h"

#include <QLocale>

TfmRoditel::TfmRoditel(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmRoditel>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->deKogda->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    FormLook::boldGroupTitles(this);
    FormLook::greyHints(this);
    FormLook::fitToContents(this, 540);
    connect(ui->btAddDocType, &QToolButton::clicked, this,
            [this] { addReference(ReferenceLists::List::DocType); });
    connect(ui->btAddKem, &QToolButton::clicked, this,
            [this] { addReference(ReferenceLists::List::OrganPassport); });
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        // The representative is checked against today's date. An empty refusal accepts the dialog;
        // any other text is shown as a warning and the dialog stays open.
        const QString refusal = StudentDraft::representativeRefusal(representative(), QDate::currentDate());
        if (refusal.isEmpty())
            accept();
        else
            prompter().message(refusal, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmRoditel::~TfmRoditel() = default;

void TfmRoditel::fillLists()
{
    const QSqlDatabase address = Database::address();
    ui->cbDocType->clear();
    ui->cbDocType->addItems(ReferenceLists::values(address, ReferenceLists::List::DocType));
    ui->cbKem->clear();
    ui->cbKem->addItems(ReferenceLists::values(address, ReferenceLists::List::OrganPassport));
}

void TfmRoditel::clearFields(const QDate &today)
{
    fillLists();
    for (QLineEdit *e : {ui->edFamily, ui->edName, ui->edOtchestvo, ui->edAdress, ui->edTelMob, ui->edTelRab,
                         ui->edEmail, ui->edSeries, ui->edNumber})
        e->clear();
    // Selects the first entry, or nothing (-1) when the list came back empty.
    ui->cbDocType->setCurrentIndex(ui->cbDocType->count() ? 0 : -1);
    ui->cbKem->setCurrentIndex(ui->cbKem->count() ? 0 : -1);
    // 432 months is 36 years, so the proposed issue date lies 36 years before today.
    ui->deKogda->setDate(today.addMonths(-432));
}

void TfmRoditel::setRepresentative(const Representative &r)
{
    // Lists are refilled first so the stored values are matched against the current entries.
    fillLists();
    ui->edFamily->setText(r.family);
    ui->edName->setText(r.name);
    ui->edOtchestvo->setText(r.otchestvo);
    ui->edAdress->setText(r.adress);
    ui->edTelMob->setText(r.telMob);
    ui->edTelRab->setText(r.telRab);
    ui->edEmail->setText(r.email);
    // A stored kind that is not (or no longer) in the list still shows.
    if (ui->cbDocType->findText(r.docType) < 0 && !r.docType.isEmpty())
        ui->cbDocType->addItem(r.docType);
    // An empty stored kind gives findText -1, leaving nothing selected.
    ui->cbDocType->setCurrentIndex(ui->cbDocType->findText(r.docType));
    ui->edSeries->setText(r.series);
    ui->edNumber->setText(r.number);
    ui->cbKem->setCurrentText(r.kem);
    // An invalid stored date keeps whatever date the field already shows.
    if (r.kogda.isValid())
        ui->deKogda->setDate(r.kogda);
}

Representative TfmRoditel::representative() const
{
    Representative r;
    r.family = ui->edFamily->text().trimmed();
    r.name = ui->edName->text().trimmed();
    r.otchestvo = ui->edOtchestvo->text().trimmed();
    r.adress = ui->edAdress->text().trimmed();
    // displayText is the masked text; storedPhone turns it into the form the draft stores.
    r.telMob = StudentDraft::storedPhone(ui->edTelMob->displayText());
    r.telRab = StudentDraft::storedPhone(ui->edTelRab->displayText());
    r.email = ui->edEmail->text().trimmed();
    r.docType = ui->cbDocType->currentText();
    r.series = ui->edSeries->text().trimmed();
    r.number = ui->edNumber->text().trimmed();
    r.kem = ui->cbKem->currentText().trimmed();
    r.kogda = ui->deKogda->date();
    return r;
}

bool TfmRoditel::edit(StudentDraft &draft)
{
    if (draft.Roditel_Bool)
        setRepresentative(draft.roditel);
    else
        clearFields();
    // A rejected dialog leaves the draft untouched and reports false.
    if (exec() != QDialog::Accepted)
        return false;
    draft.roditel = representative();
    // Setting the flag makes the next edit() reopen with these values instead of blank fields.
    draft.Roditel_Bool = true;
    return true;
}

void TfmRoditel::addReference(ReferenceLists::List list)
{
    // The prompt for either list is built with the currently chosen document kind.
    const QString value = TfmInputBox::ask(this, ReferenceLists::addLabel(list, ui->cbDocType->currentText()),
                                           ReferenceLists::addHint(list));
    // A blank or cancelled input adds nothing.
    if (value.isEmpty())
        return;
    QString error;
    if (!ReferenceLists::add(Database::address(), list, value, &error)) {
        prompter().failure(QStringLiteral("Значение не добавлено в справочник."), error);
        return;
    }
    QComboBox *box = list == ReferenceLists::List::DocType ? ui->cbDocType : ui->cbKem;
    // Skips adding the value when the list already holds it, so it appears only once.
    if (box->findText(value) < 0)
        box->addItem(value);
    box->setCurrentIndex(box->findText(value));
    // Listeners learn of the new value after it is stored and selected here.
    emit referenceAdded(list, value);
}
