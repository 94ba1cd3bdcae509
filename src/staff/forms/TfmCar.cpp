/*
 * Adds or edits one vehicle record. startAdd and startUpdate set the mode through m_editKey, where
 * 0 means add mode, and set the save button's caption. save() collects the fields through
 * vehicle(), checks them with Vehicles::validate and writes them with Vehicles::add, or with
 * Vehicles::update, which also gets the record as it was loaded. A successful save and every close
 * both return the form to empty add mode, so update mode never outlives one edit. The category
 * picker is created on first use and then reused.
 */
#include "staff/forms/TfmCar.h"

#include "ui_TfmCar.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "students/forms/TfmSelect_category.h"
#include "ui/FormLook.h"

const QString TfmCar::AddCaption = QStringLiteral("Добавить данные о транспортном средстве");
const QString TfmCar::UpdateCaption = QStringLiteral("Обновить данные о транспортном средстве");

TfmCar::TfmCar(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmCar>())
{
    ui->setupUi(this);
    FormLook::boldGroupTitles(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->cbKpp->addItems(Vehicles::transmissions());
    // The year of manufacture ranges from 1970 up to today; a future date cannot be picked.
    ui->deYear->setDateRange(QDate(1970, 1, 1), QDate::currentDate());
    // A policy runs a year at most, and may be bought ahead.
    ui->deOsago->setDateRange(QDate(1970, 1, 1), QDate::currentDate().addYears(2));

    connect(ui->btCategory, &QPushButton::clicked, this, &TfmCar::chooseCategory);
    connect(ui->btSave, &QPushButton::clicked, this, &TfmCar::save);
    // The form is closed before the signal is emitted, so the receiver finds it closed and already
    // reset by done().
    connect(ui->btSummary, &QPushButton::clicked, this, [this] {
        close();
        emit summaryRequested();
    });
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
    // A new form starts in add mode, with the add caption and cleared fields.
    startAdd();
}

TfmCar::~TfmCar() = default;

void TfmCar::clearFields()
{
    ui->edNumber->clear();
    ui->edModel->clear();
    ui->edCategory->clear();
    // Index -1 leaves no gearbox selected; vehicle() turns this into an empty kpp string.
    ui->cbKpp->setCurrentIndex(-1);
    ui->deYear->setDate(QDate::currentDate());
    ui->deOsago->setDate(QDate::currentDate());
}

void TfmCar::startAdd()
{
    // The loaded copy is cleared as well, so it can never be passed to an update that was not
    // loaded in this session.
    m_editKey = 0;
    m_loaded = {};
    ui->btSave->setText(AddCaption);
    clearFields();
}

bool TfmCar::startUpdate(qint64 id)
{
    QString error;
    const auto v = Vehicles::load(Database::main(), id, &error);
    // There are two failures here. No value means the read failed, and the error text explains
    // why. A value whose id is 0 means no row was found. In both cases the form's mode and fields
    // stay unchanged.
    if (!v || v->id == 0) {
        prompter().failure(v
                ? QStringLiteral("Запись не найдена: возможно, её удалили на другом рабочем месте.")
                : QStringLiteral("Не удалось прочитать запись из базы данных; она не открыта."),
            error);
        return false;
    }
    m_editKey = id;
    // The stored copy is later passed to Vehicles::update next to the edited values.
    m_loaded = *v;
    ui->btSave->setText(UpdateCaption);
    // The fields are cleared first, so a date that is invalid in the record shows today's date
    // rather than the previous entry's date.
    clearFields();
    showVehicle(*v);
    return true;
}

void TfmCar::showVehicle(const Vehicles::Vehicle &v)
{
    ui->edNumber->setText(v.number);
    ui->edModel->setText(v.model);
    ui->edCategory->setText(v.categories);
    // Anything but the manual gearbox reads as automatic, as it always has.
    ui->cbKpp->setCurrentIndex(v.kpp == Vehicles::transmissions().at(0) ? 0 : 1);
    if (v.year.isValid())
        ui->deYear->setDate(v.year);
    if (v.osago.isValid())
        ui->deOsago->setDate(v.osago);
}

Vehicles::Vehicle TfmCar::vehicle() const
{
    Vehicles::Vehicle v;
    // The id is 0 in add mode and the edited record's key in update mode.
    v.id = m_editKey;
    v.number = ui->edNumber->text();
    v.model = ui->edModel->text();
    v.categories = ui->edCategory->text();
    v.kpp = ui->cbKpp->currentIndex() < 0 ? QString() : ui->cbKpp->currentText();
    v.year = ui->deYear->date();
    v.osago = ui->deOsago->date();
    return v;
}

void TfmCar::chooseCategory()
{
    // The picker is parented to this form, so Qt deletes it together with the form.
    if (!m_picker)
        m_picker = new TfmSelect_category(Database::main(), this);
    // The category field changes only when choose() returns true; on cancel the typed text stays.
    if (m_picker->choose(ui->edCategory->text()))
        ui->edCategory->setText(m_picker->Selected_category_tc);
}

bool TfmCar::save()
{
    const Vehicles::Vehicle v = vehicle();
    const QString refusal = Vehicles::validate(v);
    if (!refusal.isEmpty()) {
        prompter().message(refusal, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return false;
    }
    QString error;
    // The mode is captured before writing, because startAdd below resets m_editKey while the close
    // decision still needs the old mode.
    const bool updating = isUpdating();
    const bool ok = updating ? Vehicles::update(Database::main(), v, &m_loaded, &error)
                             : Vehicles::add(Database::main(), v, &error) > 0;
    if (!ok) {
        prompter().failure(updating ? QStringLiteral("Не удалось сохранить данные: запись осталась прежней.")
                                    : QStringLiteral("Не удалось сохранить данные: запись не добавлена."),
            error);
        return false;
    }
    // The form is reset before saved is emitted, so listeners find it in add mode. Only update
    // mode then closes it; add mode stays open for the next vehicle.
    startAdd();
    emit saved();
    if (updating)
        close();
    return true;
}

void TfmCar::done(int result)
{
    // Update mode lasts until the next save or close; "Закрыть" empties the form.
    startAdd();
    QDialog::done(result);
}
