#include "reference/forms/TfmSchool.h"

#include "ui_TfmSchool.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "reference/SchoolDetails.h"
#include "reference/SchoolSummary.h"
#include "reference/forms/DigitField.h"
#include "reference/forms/ReferenceScreens.h"


TfmSchool::TfmSchool(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmSchool>())
{
    ui->setupUi(this);

    ui->edName->setPlaceholderText(SchoolDetails::HintName);
    ui->edLegalForm->setPlaceholderText(SchoolDetails::HintLegalForm);
    ui->edLegalAddress->setPlaceholderText(SchoolDetails::HintAddress);
    ui->edFactAddress->setPlaceholderText(SchoolDetails::HintAddress);
    ui->edRukFDat->setPlaceholderText(SchoolDetails::HintHeadGenitive);
    ui->edRukDoc->setPlaceholderText(SchoolDetails::HintHeadDocument);
    ui->edEmail->setPlaceholderText(SchoolDetails::HintEmail);
    ui->edWww->setPlaceholderText(SchoolDetails::HintSite);
    // The longer hints do not fit their fields.
    for (QLineEdit *e : {ui->edLegalAddress, ui->edFactAddress, ui->edRukFDat, ui->edRukDoc})
        e->setToolTip(e->placeholderText());

    for (const Field &f : fields()) {
        makeDigitField(f.edit, QLatin1String(f.column));
        connect(f.edit, &QLineEdit::textChanged, this, &TfmSchool::edited);
    }
    for (QLineEdit *phone : {ui->edPhone1, ui->edPhone2, ui->edFax})
        phone->setInputMask(QStringLiteral("(999) 999-99-99;_"));
    connect(ui->cbSex, &QComboBox::currentIndexChanged, this, &TfmSchool::edited);

    connect(ui->btUpdate, &QPushButton::clicked, this, &TfmSchool::updateDetails);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btLicense, &QPushButton::clicked, this, [this] { openLicense(this); });
    connect(ui->btBank, &QPushButton::clicked, this, [this] { openBankDetails(this); });
    connect(ui->btPrint, &QPushButton::clicked, this, [] { SchoolSummary::print(Database::main()); });
}

TfmSchool::~TfmSchool() = default;

QList<TfmSchool::Field> TfmSchool::fields() const
{
    return {
        {ui->edName, "school_name"},
        {ui->edLegalForm, "school_legal_form"},
        {ui->edShortName, "school_short_name"},
        {ui->edNasPunkt, "school_nas_punkt"},
        {ui->edLegalAddress, "school_legal_address"},
        {ui->edFactAddress, "school_fact_adress"},
        {ui->edRukF, "school_ruk_f"},
        {ui->edRukN, "school_ruk_n"},
        {ui->edRukO, "school_ruk_o"},
        {ui->edRukFDat, "school_ruk_f_dat"},
        {ui->edRukDolj, "school_ruk_dolj"},
        {ui->edRukDoc, "school_ruk_doc"},
        {ui->edInn, "school_inn"},
        {ui->edKpp, "school_kpp"},
        {ui->edOgrn, "school_ogrn"},
        {ui->edOkpo, "school_okpo"},
        {ui->edOkved, "school_okved"},
        {ui->edOktmo, "school_ruk_oktmo"},
        {ui->edPhone1, "school_phone_1"},
        {ui->edPhone2, "school_phone_2"},
        {ui->edFax, "school_fax"},
        {ui->edEmail, "school_email"},
        {ui->edWww, "school_www"},
    };
}

void TfmSchool::showEvent(QShowEvent *event)
{
    loadFromDatabase();
    QDialog::showEvent(event);
}

void TfmSchool::loadFromDatabase()
{
    QString error;
    const QVariantMap row = SchoolDetails::load(Database::main(), &error);
    m_loading = true;
    for (const Field &f : fields()) {
        f.edit->setText(row.value(QLatin1String(f.column)).toString());
        f.edit->setCursorPosition(0); // long addresses show their beginning
    }
    // A missing row reads as a male head, the column's default.
    const QVariant sex = row.value(QStringLiteral("school_ruk_sex"));
    ui->cbSex->setCurrentIndex(sex.isNull() || sex.toBool() ? 0 : 1);
    m_loading = false;
    ui->btClose->setText(QStringLiteral("Отмена"));
    ui->btUpdate->setEnabled(false);
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Не удалось прочитать сведения об автошколе из базы данных."), error);
}

void TfmSchool::edited()
{
    if (!m_loading)
        ui->btUpdate->setEnabled(true);
}

bool TfmSchool::updateDetails()
{
    QVariantMap values;
    for (const Field &f : fields())
        values.insert(QLatin1String(f.column), f.edit->text());
    values.insert(QStringLiteral("school_ruk_sex"), ui->cbSex->currentIndex() == 0);

    const QString refusal = SchoolDetails::validateSchool(values);
    if (!refusal.isEmpty()) {
        prompter().message(refusal, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return false;
    }
    QString error;
    if (!SchoolDetails::saveSchool(Database::main(), values, &error)) {
        prompter().failure(QStringLiteral("Сведения об автошколе не сохранены. Данные в базе остались прежними."), error);
        return false;
    }
    // Show what was stored (trimmed, phones in full form) without marking it edited.
    loadFromDatabase();
    ui->btClose->setText(QStringLiteral("Закрыть"));
    emit schoolChanged();
    return true;
}
