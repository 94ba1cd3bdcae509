#include "payments/forms/TfmEdit_oplata.h"
#include "ui_TfmEdit_oplata.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "db/RowVersion.h"
#include "payments/PaymentBook.h"
#include "payments/PaymentDocuments.h"
#include "payments/PaymentSelection.h"

#include <QEvent>
#include <QMenu>

using PaymentDocuments::Kind;

const QString TfmEdit_oplata::EditCaption = QStringLiteral("Редактирование данных об оплате");
const QString TfmEdit_oplata::AddCaption = QStringLiteral("Внесение сведений об оплате");
const QString TfmEdit_oplata::FirstCaption = QStringLiteral("Печать/Внесение сведений об оплате");

namespace {
const QString ChooseKindText = QStringLiteral("Выберите вид документа!");
const QString DefaultPurpose = QStringLiteral("Оплата за обучение в автошколе");
} // namespace

TfmEdit_oplata::TfmEdit_oplata(PaymentSelection &selection, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEdit_oplata>()), m_sel(selection)
{
    ui->setupUi(this);
    setWindowTitle(FirstCaption);
    // What is typed stays as typed: a filter that dropped the comma of
    // "1500,50" stored a hundred times the amount. The save refuses it.
    ui->editSum->setMaxLength(32);
    // Enter in a field does not save the record half-checked.
    ui->btnSave->setAutoDefault(false);
    ui->btnCancel->setAutoDefault(false);
    ui->comboKind->addItems(PaymentDocuments::kindTexts());
    ui->comboKind->setCurrentIndex(-1);
    ui->comboStatus->addItems({QStringLiteral("Оплачено"), QStringLiteral("Не оплачено")});
    ui->comboStatus->setCurrentIndex(-1);
    ui->editPurpose->setPlainText(DefaultPurpose);
    ui->editPurpose->installEventFilter(this);
    setPurposeGray(true);
    ui->dateEdit->setDate(QDate::currentDate());

    auto *menu = new QMenu(ui->btnPrint);
    const QList<std::pair<QString, Kind>> items = {
        {QStringLiteral("Шаблон квитанции"), Kind::Kvitancia},
        {QStringLiteral("Шаблон Платежное поручение"), Kind::Platejka},
        {QStringLiteral("Шаблон приходно-кассового ордера"), Kind::PrihodnoKassoviy}};
    for (const auto &[text, kind] : items)
        menu->addAction(text, this, [kind = kind] { PaymentDocuments::editTemplate(kind); });
    ui->btnPrint->setMenu(menu);

    connect(ui->comboKind, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    connect(ui->btnUp, &QToolButton::clicked, this, [this] { stepAmount(100); });
    connect(ui->btnDown, &QToolButton::clicked, this, [this] { stepAmount(-100); });
    connect(ui->editPurpose, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            ui->btnSavePurpose->setEnabled(true);
    });
    connect(ui->btnSavePurpose, &QToolButton::clicked, this, [this] { savePurpose(); });
    connect(ui->btnPrint, &QToolButton::clicked, this, [this] { printDocument(); });
    connect(ui->btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    kindChanged();
}

TfmEdit_oplata::~TfmEdit_oplata() = default;

bool TfmEdit_oplata::isEditing() const { return windowTitle() == EditCaption; }

void TfmEdit_oplata::loadRecord(const QDate &date, const QString &amount, const QString &number, bool paid,
                                const QString &kind)
{
    ui->dateEdit->setDate(date.isValid() ? date : QDate::currentDate());
    ui->editSum->setText(amount);
    ui->editNumber->setText(number);
    ui->comboStatus->setCurrentIndex(paid ? 0 : 1);
    ui->comboKind->setCurrentIndex(PaymentDocuments::kindTexts().indexOf(kind));
}

void TfmEdit_oplata::prepareAdding(const QDate &date) { ui->dateEdit->setDate(date); }

void TfmEdit_oplata::showEvent(QShowEvent *event)
{
    ui->editFio->setText(m_sel.fullName);
    ui->editGroup->setText(m_sel.groupNumber);
    kindChanged();
    QDialog::showEvent(event);
}

void TfmEdit_oplata::kindChanged()
{
    const Kind kind = PaymentDocuments::kindOf(ui->comboKind->currentText());
    const bool chosen = ui->comboKind->currentIndex() >= 0 && kind != Kind::None;
    ui->btnPrint->setText(chosen ? QStringLiteral("Распечатать \n") + PaymentDocuments::kindText(kind)
                                 : QStringLiteral("Распечатать "));
    ui->btnPrint->setEnabled(chosen);
    m_loading = true;
    // Each record shows the purpose of its own kind; one without a kind the
    // general one, never the text left from the record before.
    ui->editPurpose->setPlainText(chosen ? PaymentBook::NasnacheniePlateja(Database::main(),
                                                                           PaymentDocuments::spravkaType(kind))
                                         : DefaultPurpose);
    m_loading = false;
    ui->btnSavePurpose->setEnabled(false);
}

void TfmEdit_oplata::stepAmount(int delta)
{
    // An empty or unreadable field counts as 0; the arrows never go below it.
    const qint64 now = ui->editSum->text().trimmed().toLongLong();
    const qint64 next = std::clamp<qint64>(now + delta, 0, 99999999);
    ui->editSum->setText(QString::number(next));
    ui->editSum->setFocus();
    ui->editSum->selectAll();
}

void TfmEdit_oplata::savePurpose()
{
    const Kind kind = PaymentDocuments::kindOf(ui->comboKind->currentText());
    if (ui->comboKind->currentIndex() < 0 || kind == Kind::None) {
        prompter().message(ChooseKindText, PaymentDocuments::AttentionCaption, Prompter::Icon::Warning);
        return;
    }
    QString error;
    if (!PaymentBook::SaveNasnacheniePlateja(Database::main(), PaymentDocuments::spravkaType(kind),
                                             ui->editPurpose->toPlainText(), &error)) {
        prompter().failure(QStringLiteral("Назначение платежа не сохранено. Данные в базе остались прежними."), error, PaymentDocuments::AttentionCaption);
        return;
    }
    ui->btnSavePurpose->setEnabled(false);
}

void TfmEdit_oplata::printDocument()
{
    const Kind kind = PaymentDocuments::kindOf(ui->comboKind->currentText());
    if (ui->comboKind->currentIndex() < 0 || kind == Kind::None) {
        prompter().message(ChooseKindText, PaymentDocuments::AttentionCaption, Prompter::Icon::Warning);
        return;
    }
    ui->btnPrint->setEnabled(false);
    emit printing(true);
    // The document carries the day it is printed, not the date in the picker.
    PaymentDocuments::print(Database::main(), kind, m_sel.studentId, ui->editSum->text(), QDate::currentDate());
    ui->btnPrint->setEnabled(true);
    emit printing(false);
}

bool TfmEdit_oplata::save()
{
    const PaymentDocuments::AmountCheck amount = PaymentDocuments::checkAmount(ui->editSum->text());
    if (!amount.value) {
        prompter().message(amount.message, PaymentDocuments::AttentionCaption, Prompter::Icon::Warning);
        ui->editSum->setFocus();
        return false;
    }
    PaymentBook::RecordInput in;
    in.date = ui->dateEdit->date();
    in.amount = *amount.value;
    in.kind = ui->comboKind->currentIndex() >= 0 ? ui->comboKind->currentText() : QString();
    in.number = ui->editNumber->text();
    in.paid = ui->comboStatus->currentText() == QStringLiteral("Оплачено");
    in.seenVersion = m_sel.recordVersion;
    QString error;
    int id = 0;
    const bool editing = isEditing();
    if (!RowVersion::save(Database::main(), [&](QString *why) {
            id = editing ? (PaymentBook::updateRecord(Database::main(), m_sel.recordId, in, why) ? m_sel.recordId : 0)
                         : PaymentBook::addRecord(Database::main(), m_sel.planId, in, why);
            return id != 0;
        }, &error))
        id = 0;
    if (id == 0 && RowVersion::isRefusal(error)) {
        // The dialog stays open with what was typed.
        prompter().message(error, PaymentDocuments::AttentionCaption, Prompter::Icon::Warning);
        return false;
    }
    if (id == 0) {
        prompter().failure(QStringLiteral("Запись об оплате не сохранена. Данные в базе остались прежними."), error, PaymentDocuments::AttentionCaption);
        return false;
    }
    m_sel.recordId = id;
    emit saved(id);
    accept();
    return true;
}

void TfmEdit_oplata::hideEvent(QHideEvent *event)
{
    setWindowTitle(AddCaption);
    ui->editSum->clear();
    ui->editNumber->clear();
    ui->comboKind->setCurrentIndex(-1);
    ui->dateEdit->setDate(QDate::currentDate());
    kindChanged();
    QDialog::hideEvent(event);
}

void TfmEdit_oplata::setPurposeGray(bool gray)
{
    QPalette p = ui->editPurpose->palette();
    p.setColor(QPalette::Text, gray ? QColor(Qt::gray) : QColor(Qt::black));
    ui->editPurpose->setPalette(p);
}

bool TfmEdit_oplata::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->editPurpose) {
        if (event->type() == QEvent::FocusIn)
            setPurposeGray(false);
        else if (event->type() == QEvent::FocusOut)
            setPurposeGray(true);
    }
    return QDialog::eventFilter(watched, event);
}
