#include "students/forms/TfmOld_vod_udostover.h"

#include "ui_TfmOld_vod_udostover.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "students/StudentStore.h"
#include "students/forms/TfmSelect_category.h"
#include "ui/FormLook.h"

TfmOld_vod_udostover::TfmOld_vod_udostover(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmOld_vod_udostover>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->btCateg, &QPushButton::clicked, this, [this] {
        if (categoryPicker()->choose())
            ui->edCateg->setText(categoryPicker()->Selected_category_tc);
    });
    connect(ui->btOk, &QPushButton::clicked, this, [this] {
        const QString refusal = StudentDraft::licenceRefusal(licence(), m_birthday, QDate::currentDate());
        if (refusal.isEmpty())
            accept();
        else
            prompter().message(refusal, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    });
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    clearFields();
    FormLook::fitToContents(this, 460);
}

TfmOld_vod_udostover::~TfmOld_vod_udostover() = default;

TfmSelect_category *TfmOld_vod_udostover::categoryPicker()
{
    if (!m_picker)
        m_picker = new TfmSelect_category(Database::main(), this);
    return m_picker;
}

void TfmOld_vod_udostover::setLicence(const PreviousLicence &l)
{
    ui->edSeries->setText(l.series);
    ui->edNumber->setText(l.number);
    ui->deDate->setDate(l.date.isValid() ? l.date : QDate::currentDate());
    ui->edKem->setText(l.kem);
    ui->deStag->setDate(l.stag.isValid() ? l.stag : QDate::currentDate());
    ui->edCateg->setText(l.categ);
    ui->edOtmetki->setText(l.otmetki);
}

PreviousLicence TfmOld_vod_udostover::licence() const
{
    PreviousLicence l;
    l.series = ui->edSeries->text().trimmed();
    l.number = ui->edNumber->text().trimmed();
    l.date = ui->deDate->date();
    l.kem = ui->edKem->text().trimmed();
    l.stag = ui->deStag->date();
    l.categ = ui->edCateg->text();
    l.otmetki = ui->edOtmetki->text().trimmed();
    return l;
}

void TfmOld_vod_udostover::clearFields(const QDate &today)
{
    PreviousLicence empty;
    empty.date = today;
    empty.stag = today;
    setLicence(empty);
}

bool TfmOld_vod_udostover::Add_data(const QSqlDatabase &db, int key)
{
    PreviousLicence l;
    QString error;
    if (!StudentStore(db).loadLicence(key, &l, &error)) {
        prompter().failure(QStringLiteral("Не удалось прочитать сведения о водительском удостоверении из базы данных."), error);
        return false;
    }
    setLicence(l);
    return true;
}

bool TfmOld_vod_udostover::edit(StudentDraft &draft)
{
    m_birthday = draft.fields.birthday;
    if (draft.prichina_zameny_new)
        clearFields();
    else
        setLicence(draft.oldLicence);
    if (exec() != QDialog::Accepted)
        return false;
    draft.oldLicence = licence();
    draft.prichina_zameny_new = false;
    return true;
}
