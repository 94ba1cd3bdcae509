/*
 * Runs the dialog that prints a trainee's driver certificate. Choosing a group loads its trainees
 * and protocol numbers; choosing a trainee loads the blank and shows its fields. The protocol can
 * be edited and saved for that trainee. Printing, the PDF and the back all load a layout file
 * chosen through the print settings, and the front is filled from the trainee's stored data.
 * m_groupId, m_studentId and m_blank hold the current choice, and every step that loads a list
 * resets what depends on it.
 */
#include "certificate/forms/TfmSvidetel.h"
#include "ui_TfmSvidetel.h"

#include "certificate/CertificateFiles.h"
#include "certificate/CertificateFill.h"
#include "certificate/CertificateSettings.h"
#include "certificate/forms/CertificatePreview.h"
#include "certificate/forms/TfmLayoutDesigner.h"
#include "certificate/forms/TfmPrintSetting.h"
#include "certificate/forms/TfmShablonSvidet.h"
#include "common/Prompter.h"
#include "db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QShowEvent>
#include <QLineEdit>
#include <QMenuBar>

namespace {
const QString Attention = QStringLiteral("Внимание!");
}

TfmSvidetel::TfmSvidetel(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmSvidetel>())
{
    // The menu bar is built by hand and placed in the dialog's layout, so the form must have a
    // top-level layout or the call at the end of this block fails.
    ui->setupUi(this);
    m_menu = new QMenuBar(this);
    QMenu *setup = m_menu->addMenu(QStringLiteral("Настройка"));
    QAction *choose = setup->addAction(QStringLiteral("Выбор/редактирование шаблона свидетельства"));
    choose->setObjectName(QStringLiteral("actChooseLayout"));
    QAction *back = setup->addAction(QStringLiteral("Редактирование шаблона оборота (отметка ГИБДД)"));
    back->setObjectName(QStringLiteral("actEditBack"));
    QAction *settings = setup->addAction(QStringLiteral("Настройки печати"));
    settings->setObjectName(QStringLiteral("actPrintSettings"));
    layout()->setMenuBar(m_menu);

    connect(choose, &QAction::triggered, this, [this] { chooseLayout(); });
    connect(back, &QAction::triggered, this, [this] { editBackLayout(); });
    connect(settings, &QAction::triggered, this, [this] { printSettings(); });
    // activated fires only on a user's choice, so the setCurrentIndex(-1) calls made while
    // reloading never start a trainee load for an empty selection.
    connect(ui->cbGroup, &QComboBox::activated, this, [this] { groupChosen(); });
    // Graduates of a group already archived may still need their certificate.
    connect(ui->cbArchive, &QCheckBox::toggled, this, [this] { loadGroups(); });
    connect(ui->cbStudent, &QComboBox::activated, this, [this] { studentChosen(); });
    connect(ui->cbProtocol, &QComboBox::activated, this, [this] { protocolChosen(); });
    connect(ui->cbProtocol, &QComboBox::editTextChanged, this, [this] { protocolEdited(); });
    // Trimming here changes the text, which fires editTextChanged again, so the save button
    // follows the trimmed value.
    connect(ui->cbProtocol->lineEdit(), &QLineEdit::editingFinished, this,
        [this] { ui->cbProtocol->setEditText(ui->cbProtocol->currentText().trimmed()); });
    connect(ui->btSaveProtocol, &QPushButton::clicked, this, [this] { saveProtocol(); });
    connect(ui->tbNumberHelp, &QToolButton::clicked, this,
        [] { prompter().message(QStringLiteral("Номер свидетельства напечатан не будет! ")); });
    connect(ui->btPrint, &QPushButton::clicked, this, [this] { printCertificate(); });
    connect(ui->btPrintBack, &QPushButton::clicked, this, [this] { printBack(); });
    // The file is opened only when savePdf returned a path, because an empty path means it has
    // already reported the failure.
    connect(ui->btPdf, &QPushButton::clicked, this, [this] {
        const QString path = savePdf();
        if (!path.isEmpty())
            prompter().openExternally(path);
    });
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(560);
}

TfmSvidetel::~TfmSvidetel() = default;

void TfmSvidetel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised dialog is
    // restored, so the dates and lists are reset only when the program itself shows the dialog.
    if (event->spontaneous())
        return;
    ui->deIssue->setDate(QDate::currentDate());
    ui->deProtocol->setDate(QDate::currentDate());
    showLayoutName();
    loadGroups();
}

void TfmSvidetel::done(int result)
{
    // The protocol text is cleared so that the next opening does not start with a number typed for
    // a trainee from before.
    ui->cbProtocol->setEditText(QString());
    QDialog::done(result);
}

void TfmSvidetel::showLayoutName()
{
    const CertificateSettings &s = CertificateSettings::current();
    ui->lbLayout->setText(s.layoutName.isEmpty() ? QStringLiteral("Шаблон по умолчанию не выбран! ")
                                                 : QStringLiteral("Шаблон свидетельства: ") + s.layoutName);
    // The help button sits beside the number field only while the settings say the number is not
    // printed.
    ui->tbNumberHelp->setVisible(!s.printNumber);
}

// Hides every blank and protocol widget and disables printing. With onlyGroup true the trainee
// combo is hidden as well, which is the state after the groups are reloaded; with false it stays
// visible so a trainee can be picked. Printing is re-enabled only by studentChosen.
void TfmSvidetel::showOnlyGroup(bool onlyGroup)
{
    for (QWidget *w : std::initializer_list<QWidget *> { ui->lbIssue, ui->deIssue, ui->lbSeries, ui->leSeries,
             ui->leNumber, ui->tbNumberHelp, ui->lbGrade, ui->leGrade, ui->lbProtocol, ui->cbProtocol,
             ui->btSaveProtocol, ui->lbProtocolDate, ui->deProtocol })
        w->setVisible(false);
    ui->lbStudent->setVisible(!onlyGroup);
    ui->cbStudent->setVisible(!onlyGroup);
    ui->btPrint->setEnabled(false);
    ui->btPdf->setEnabled(false);
}

void TfmSvidetel::loadGroups()
{
    QString error;
    const auto groups = CertificateStore::groups(Database::main(), ui->cbArchive->isChecked(), &error);
    ui->cbGroup->clear();
    // Both ids are cleared before the list is refilled, so no trainee of the old list can still be
    // printed after a reload or a failure.
    m_groupId = 0;
    m_studentId = 0;
    if (!groups) {
        prompter().failure(QStringLiteral("Список групп не загружен."), error);
    } else {
        for (const auto &g : *groups)
            ui->cbGroup->addItem(g.text, g.id);
    }
    ui->cbGroup->setCurrentIndex(-1);
    showOnlyGroup(true);
}

bool TfmSvidetel::chooseGroup(int groupId)
{
    const int i = ui->cbGroup->findData(groupId);
    if (i < 0)
        return false;
    ui->cbGroup->setCurrentIndex(i);
    // Called directly because setCurrentIndex does not emit activated.
    groupChosen();
    return true;
}

void TfmSvidetel::groupChosen()
{
    m_groupId = ui->cbGroup->currentData().toInt();
    m_studentId = 0;
    // The blank of the previous trainee is dropped, so protocolEdited cannot enable saving for a
    // trainee who is no longer chosen.
    m_blank = {};
    showOnlyGroup(false);
    QString error;
    const auto list = CertificateStore::trainees(Database::main(), m_groupId, &error);
    // Protocol numbers are read only when the trainees loaded, so error holds the message of
    // whichever query failed first.
    const auto protocols = list ? CertificateStore::protocolNumbers(Database::main(), m_groupId, &error) : std::nullopt;
    ui->cbStudent->clear();
    ui->cbProtocol->clear();
    if (!list || !protocols) {
        prompter().failure(QStringLiteral("Список обучающихся группы не загружен."), error);
        return;
    }
    for (const auto &t : *list)
        ui->cbStudent->addItem(t.text, t.id);
    ui->cbStudent->setCurrentIndex(-1);
    ui->cbProtocol->addItems(*protocols);
    ui->cbProtocol->setCurrentIndex(-1);
}

bool TfmSvidetel::chooseStudent(int studentId)
{
    const int i = ui->cbStudent->findData(studentId);
    if (i < 0)
        return false;
    ui->cbStudent->setCurrentIndex(i);
    studentChosen();
    return true;
}

void TfmSvidetel::studentChosen()
{
    m_studentId = ui->cbStudent->currentData().toInt();
    QString error;
    const auto blank = CertificateStore::blankOf(Database::main(), m_studentId, &error);
    if (!blank) {
        prompter().failure(QStringLiteral("Данные свидетельства обучающегося не загружены."), error);
        // The trainee id stays set, but the blank's widgets are hidden and printing is disabled,
        // so nothing from a blank that failed to load is shown or printed.
        showOnlyGroup(false);
        return;
    }
    m_blank = *blank;
    for (QWidget *w : std::initializer_list<QWidget *> { ui->lbIssue, ui->deIssue, ui->lbSeries, ui->leSeries,
             ui->leNumber, ui->lbGrade, ui->leGrade })
        w->setVisible(true);
    ui->tbNumberHelp->setVisible(!CertificateSettings::current().printNumber);
    ui->leSeries->setText(m_blank.series);
    // A number of 0 or less means none is assigned yet, so the field stays empty instead of
    // showing a padded zero.
    ui->leNumber->setText(m_blank.number > 0 ? CertificateFill::paddedNumber(m_blank.number) : QString());
    ui->leGrade->setText(m_blank.grade);
    ui->deIssue->setDate(m_blank.issued.isValid() ? m_blank.issued : QDate::currentDate());
    for (QWidget *w : std::initializer_list<QWidget *> { ui->lbProtocol, ui->cbProtocol, ui->btSaveProtocol })
        w->setVisible(m_blank.holds());
    // setEditText fires editTextChanged, and so protocolEdited, which may enable the save button
    // for a number that is already stored.
    ui->cbProtocol->setEditText(m_blank.protocolNumber);
    const bool dated = m_blank.holds() && !m_blank.protocolNumber.isEmpty();
    ui->lbProtocolDate->setVisible(dated);
    ui->deProtocol->setVisible(dated);
    ui->deProtocol->setDate(m_blank.protocolDate.isValid() ? m_blank.protocolDate : QDate::currentDate());
    // Must come after setEditText so the button is disabled for the stored number that was just
    // shown.
    ui->btSaveProtocol->setEnabled(false);
    // All three fields are needed on the blank; for example, series set, grade set but number 0
    // leaves Print and PDF disabled.
    const bool ready = !m_blank.series.isEmpty() && m_blank.number > 0 && !m_blank.grade.isEmpty();
    ui->btPrint->setEnabled(ready);
    ui->btPdf->setEnabled(ready);
}

void TfmSvidetel::protocolChosen()
{
    QString error;
    const auto date = CertificateStore::protocolDate(Database::main(), ui->cbProtocol->currentText(), &error);
    if (!date) {
        prompter().failure(QStringLiteral("Дата протокола не загружена."), error);
        return;
    }
    // An invalid date means the protocol has no stored date, so the editor keeps the date it
    // showed before.
    if (date->isValid())
        ui->deProtocol->setDate(*date);
    ui->lbProtocolDate->setVisible(true);
    ui->deProtocol->setVisible(true);
}

void TfmSvidetel::protocolEdited()
{
    const bool any = !ui->cbProtocol->currentText().trimmed().isEmpty();
    // Saving and the date are offered only when the text is not blank after trimming and the blank
    // holds a protocol.
    ui->btSaveProtocol->setEnabled(any && m_blank.holds());
    ui->lbProtocolDate->setVisible(any && m_blank.holds());
    ui->deProtocol->setVisible(any && m_blank.holds());
}

bool TfmSvidetel::saveProtocol()
{
    const QString number = ui->cbProtocol->currentText().trimmed();
    if (number.isEmpty()) {
        // Whitespace alone is cleared instead of being saved.
        ui->cbProtocol->setEditText(QString());
        return false;
    }
    if (!m_blank.holds())
        return false;
    QString error;
    if (!CertificateStore::saveProtocol(Database::main(), m_studentId, number, ui->deProtocol->date(), &error)) {
        prompter().failure(QStringLiteral("Номер и дата протокола не сохранены. Данные свидетельства не изменены."),
            error);
        return false;
    }
    m_blank.protocolNumber = number;
    m_blank.protocolDate = ui->deProtocol->date();
    // A new number is added to the list so that it can be chosen for the next trainee of the group
    // without reloading.
    if (ui->cbProtocol->findText(number) < 0)
        ui->cbProtocol->addItem(number);
    ui->cbProtocol->setEditText(number);
    ui->btSaveProtocol->setEnabled(false);
    return true;
}

// Checks the default front layout, loads it and the trainee's stored data, and outputs the layout
// and the values to print. It returns false after telling the user why, and in that case leaves
// layout and values untouched.
bool TfmSvidetel::fill(CertificateLayout *layout, LayoutRenderer::Values *values)
{
    const CertificateSettings &s = CertificateSettings::current();
    const QString path = CertificateFiles::frontPath(s.layoutName);
    if (s.layoutName.isEmpty() || !QFileInfo(path).isFile()) {
        prompter().message(
            QStringLiteral("Файл шаблона не найден! Проверьте выбранный файл шаблона по умолчанию!"), Attention,
            Prompter::Icon::Warning);
        return false;
    }
    QString error;
    const auto front = CertificateLayout::load(path, &error);
    if (!front) {
        prompter().message(error, Attention, Prompter::Icon::Warning);
        return false;
    }
    // An entry not saved is not what the certificate prints: back to the stored one.
    if (ui->btSaveProtocol->isEnabled()) {
        ui->cbProtocol->setEditText(m_blank.protocolNumber);
        // Reverting the text re-enables the button through protocolEdited, so it is disabled again
        // afterwards.
        ui->btSaveProtocol->setEnabled(false);
    }
    CertificateFill::Data fill;
    if (!CertificateFill::load(Database::main(), m_studentId, &fill, &error)) {
        prompter().failure(QStringLiteral("Свидетельство не заполнено: данные обучающегося не прочитаны."), error);
        return false;
    }
    // The issue date is taken from the dialog, not from the database, so a date changed here
    // prints without being stored.
    fill.issueDate = ui->deIssue->date();
    *layout = *front;
    *values = CertificateFill::preprint(fill, s, *front);
    return true;
}

bool TfmSvidetel::printCertificate()
{
    // A value of 0 or less means no trainee is chosen.
    if (m_studentId <= 0)
        return false;
    CertificateLayout front;
    LayoutRenderer::Values values;
    if (!fill(&front, &values))
        return false;
    CertificatePreview::show(this, front, values, CertificateSettings::current(),
        QStringLiteral("Свидетельство — ") + ui->cbStudent->currentText());
    return true;
}

bool TfmSvidetel::printBack()
{
    const CertificateSettings &s = CertificateSettings::current();
    // There are two back layouts, one per sheet orientation, and the print settings choose which
    // one is used.
    const QString path = CertificateFiles::backPath(s.backLandscape);
    // Said before the preview, not as an empty page after it.
    if (!QFileInfo(path).isFile()) {
        prompter().message(QStringLiteral("Файл шаблона оборота «%1» не найден в папке «Свидетельство/оборот»! "
                                          "Восстановите шаблоны или проверьте ориентацию листа в настройках печати.")
                               .arg(QFileInfo(path).fileName()),
            Attention, Prompter::Icon::Warning);
        return false;
    }
    QString error;
    const auto back = CertificateLayout::load(path, &error);
    if (!back) {
        prompter().message(error, Attention, Prompter::Icon::Warning);
        return false;
    }
    // Empty values make every back object print its own text from the layout.
    CertificatePreview::show(this, *back, {}, s, QStringLiteral("Оборот свидетельства"));
    return true;
}

QString TfmSvidetel::savePdf()
{
    if (m_studentId <= 0)
        return QString();
    CertificateLayout front;
    LayoutRenderer::Values values;
    if (!fill(&front, &values))
        return QString();
    // The path is built from the displayed trainee and group names.
    const QString path = CertificateFiles::archivePdfPath(ui->cbStudent->currentText(), ui->cbGroup->currentText());
    QString error;
    // The folder is created first because the save fails when the directory does not exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The archive copy is laid out as on the blank, without the printer's adjustment.
    if (!LayoutRenderer::writePdf(path, front, values, LayoutRenderer::Adjustment {}, &error)) {
        prompter().failure(QStringLiteral("PDF свидетельства не сохранён."), error);
        return QString();
    }
    return path;
}

void TfmSvidetel::chooseLayout()
{
    TfmShablonSvidet dialog(this);
    dialog.exec();
    // The label is refreshed after the dialog closes whatever its result, since the default layout
    // may have changed there.
    showLayoutName();
}

void TfmSvidetel::editBackLayout()
{
    prompter().message(QStringLiteral(
        "Обратите внимание - для оборота свидетельства существует ДВА шаблона - отдельнодля книжной, отдельно для "
        "альбомной ориентации листа! Задать ориентацию редактируемого шаблона оборота свидетельства можно в "
        "настройках печати. "));
    TfmLayoutDesigner designer(this);
    // The designer opens only when the file loaded; otherwise it is not shown at all.
    if (designer.openFile(CertificateFiles::backPath(CertificateSettings::current().backLandscape)))
        designer.exec();
}

void TfmSvidetel::printSettings()
{
    TfmPrintSetting dialog(this);
    // Only an accepted dialog can have changed the layout name or whether the number is printed.
    if (dialog.exec() == QDialog::Accepted) {
        showLayoutName();
        if (m_studentId > 0)
            ui->tbNumberHelp->setVisible(!CertificateSettings::current().printNumber);
    }
}
