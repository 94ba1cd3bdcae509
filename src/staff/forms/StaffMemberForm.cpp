/*
 * Dialog for adding or editing one teacher or instructor, built on widgets handed in through
 * setWidgets, which must run before use because it also fills the lists and enters add mode.
 * startAdd clears the fields for a new entry; startUpdate loads a row with Staff::load, keeps it
 * in m_loaded and shows it through showMember. save collects the fields with member(), checks them
 * with Staff::validate and passes them to Staff::add, or to Staff::update together with m_loaded.
 * The licence-number and vehicle widgets are optional and skipped when null.
 */
#include "staff/forms/StaffMemberForm.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "staff/Vehicle.h"
#include "students/forms/TfmSelect_category.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

StaffMemberForm::StaffMemberForm(Staff::Kind kind, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
{
}

StaffMemberForm::~StaffMemberForm() = default;

QString StaffMemberForm::addCaption() const
{
    return m_kind == Staff::Kind::Teacher ? QStringLiteral("Добавить данные о преподавателе")
                                          : QStringLiteral("Добавить данные автоинструктора");
}

QString StaffMemberForm::updateCaption() const
{
    return m_kind == Staff::Kind::Teacher ? QStringLiteral("Обновить данные о преподавателе")
                                          : QStringLiteral("Обновить данные автоинструктора");
}

void StaffMemberForm::setWidgets(const Widgets &widgets)
{
    m_w = widgets;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    for (QDateEdit *d : { m_w.birth, m_w.eduDate, m_w.trainDate, m_w.tcDate }) {
        // The upper bound is the day setWidgets ran, so a form left open past midnight still stops
        // at that day.
        d->setDateRange(QDate(1910, 1, 1), QDate::currentDate());
        d->setDate(QDate::currentDate());
    }
    m_w.sex->clear();
    m_w.sex->addItems({ QStringLiteral("Муж."), QStringLiteral("Жен.") });
    m_w.education->clear();
    m_w.education->addItems(Staff::educations());
    m_w.training->clear();
    m_w.training->addItems({ QStringLiteral("Да"), QStringLiteral("Нет") });
    // Typed over the mask like the school's phones: empty or all ten digits.
    m_w.mobile->setInputMask(QStringLiteral("(999) 999-99-99;_"));
    // Read-only, so categories arrive only through the picker in chooseCategories.
    m_w.categories->setReadOnly(true);

    connect(m_w.training, &QComboBox::currentIndexChanged, this, &StaffMemberForm::trainingChanged);
    connect(m_w.licence, &QCheckBox::toggled, this, &StaffMemberForm::licenceChanged);
    connect(m_w.chooseCategories, &QPushButton::clicked, this, &StaffMemberForm::chooseCategories);
    connect(m_w.save, &QPushButton::clicked, this, &StaffMemberForm::save);
    // The form closes first and only then emits summaryRequested.
    connect(m_w.summary, &QPushButton::clicked, this, [this] {
        close();
        emit summaryRequested();
    });
    startAdd();
}

void StaffMemberForm::clearFields()
{
    for (QLineEdit *e : { m_w.family, m_w.name, m_w.otchestvo, m_w.eduOrg, m_w.eduQualif, m_w.trainOrg,
             m_w.trainNumber, m_w.categories, m_w.mobile })
        e->clear();
    if (m_w.vodUd)
        m_w.vodUd->clear();
    // An education kept from an earlier entry (not in the list) goes again.
    while (m_w.education->count() > Staff::educations().size())
        m_w.education->removeItem(m_w.education->count() - 1);
    // Index -1 leaves no education chosen, so a new entry starts without one.
    m_w.education->setCurrentIndex(-1);
    m_w.sex->setCurrentIndex(0);
    m_w.training->setCurrentIndex(0);
    m_w.licence->setChecked(true);
    // Today in the birth date is refused on saving, so it cannot slip through unset.
    for (QDateEdit *d : { m_w.birth, m_w.eduDate, m_w.trainDate, m_w.tcDate })
        d->setDate(QDate::currentDate());
    // Called directly because setting a combo or checkbox to the value it already holds emits no
    // change signal, and the shown fields would otherwise stay as they were.
    trainingChanged();
    licenceChanged();
}

void StaffMemberForm::startAdd()
{
    // 0 marks a new entry; a nonzero key is the row startUpdate opened.
    m_editKey = 0;
    m_w.save->setText(addCaption());
    clearFields();
    fillVehicles(0);
}

bool StaffMemberForm::startUpdate(qint64 id)
{
    QString error;
    const auto m = Staff::load(Database::main(), m_kind, id, &error);
    // nullopt means the read failed, a member with no name means the row is gone; either way the
    // form keeps its current mode and fields.
    if (!m || m->fullName().isEmpty()) {
        prompter().failure(m
                ? QStringLiteral("Запись не найдена: возможно, её удалили на другом рабочем месте.")
                : QStringLiteral("Не удалось прочитать запись из базы данных; она не открыта."),
            error);
        return false;
    }
    m_editKey = id;
    m_loaded = *m;
    m_w.save->setText(updateCaption());
    // clearFields runs first, so an education kept from an earlier entry is dropped before
    // showMember adds this member's own if it is off the list.
    clearFields();
    showMember(*m);
    return true;
}

void StaffMemberForm::fillVehicles(qint64 selected)
{
    if (!m_w.car)
        return;
    m_w.car->clear();
    // The "-" entry carries key 0, so an instructor without a vehicle selects it, and it is the
    // only entry left when the vehicle read fails.
    m_w.car->addItem(QStringLiteral("-"), qint64(0));
    QString error;
    if (const auto vehicles = Vehicles::all(Database::main(), &error))
        for (const Vehicles::Vehicle &v : *vehicles)
            m_w.car->addItem(v.displayText(), v.id);
    // A vehicle deleted since it was attached shows as none.
    const int at = m_w.car->findData(selected);
    m_w.car->setCurrentIndex(at < 0 ? 0 : at);
}

void StaffMemberForm::showMember(const Staff::Member &m)
{
    m_w.family->setText(m.family);
    m_w.name->setText(m.name);
    m_w.otchestvo->setText(m.otchestvo);
    // An unset stored date keeps the today that clearFields put there.
    if (m.birthDate.isValid())
        m_w.birth->setDate(m.birthDate);
    m_w.sex->setCurrentIndex(m.male ? 0 : 1);
    // A text outside the list is kept as an entry of its own.
    int edu = m_w.education->findText(m.education);
    if (edu < 0 && !m.education.isEmpty()) {
        m_w.education->addItem(m.education);
        edu = m_w.education->count() - 1;
    }
    m_w.education->setCurrentIndex(edu);
    m_w.eduOrg->setText(m.eduOrg);
    m_w.eduQualif->setText(m.eduQualif);
    if (m.eduDate.isValid())
        m_w.eduDate->setDate(m.eduDate);
    m_w.training->setCurrentIndex(m.training ? 0 : 1);
    m_w.trainOrg->setText(m.trainOrg);
    m_w.trainNumber->setText(m.trainNumber);
    // With further training "Нет" this field, and with no licence the experience date below, show
    // today rather than the stored date.
    m_w.trainDate->setDate(m.training && m.trainDate.isValid() ? m.trainDate : QDate::currentDate());
    m_w.licence->setChecked(m.hasLicence);
    m_w.categories->setText(m.categories);
    m_w.tcDate->setDate(m.hasLicence && m.tcDate.isValid() ? m.tcDate : QDate::currentDate());
    if (m_w.vodUd)
        m_w.vodUd->setText(m.vodUd);
    m_w.mobile->setText(m.mobile);
    fillVehicles(m.carId);
    trainingChanged();
    licenceChanged();
    // Long names read from their beginning.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

Staff::Member StaffMemberForm::member() const
{
    Staff::Member m;
    m.family = m_w.family->text();
    m.name = m_w.name->text();
    m.otchestvo = m_w.otchestvo->text();
    m.birthDate = m_w.birth->date();
    m.male = m_w.sex->currentIndex() == 0;
    // With no current item the text is empty, so an unchosen education is saved as empty text.
    m.education = m_w.education->currentText();
    m.eduOrg = m_w.eduOrg->text();
    m.eduQualif = m_w.eduQualif->text();
    m.eduDate = m_w.eduDate->date();
    m.training = m_w.training->currentIndex() == 0;
    m.trainOrg = m_w.trainOrg->text();
    m.trainNumber = m_w.trainNumber->text();
    m.trainDate = m_w.trainDate->date();
    m.hasLicence = m_w.licence->isChecked();
    m.categories = m_w.categories->text();
    m.tcDate = m_w.tcDate->date();
    m.mobile = m_w.mobile->text();
    if (m_w.vodUd)
        m.vodUd = m_w.vodUd->text();
    if (m_w.car)
        m.carId = m_w.car->currentData().toLongLong();
    return m;
}

void StaffMemberForm::trainingChanged()
{
    // Only "Нет" hides the fields; no selection (-1) keeps them shown.
    const bool shown = m_w.training->currentIndex() != 1;
    for (QWidget *x : m_w.trainingFields)
        x->setVisible(shown);
}

void StaffMemberForm::licenceChanged()
{
    for (QWidget *x : m_w.licenceFields)
        x->setVisible(m_w.licence->isChecked());
}

void StaffMemberForm::chooseCategories()
{
    // Created once, parented to the form and reused; choose is handed the field's current text.
    if (!m_picker)
        m_picker = new TfmSelect_category(Database::main(), this);
    if (m_picker->choose(m_w.categories->text()))
        m_w.categories->setText(m_picker->Selected_category_tc);
}

bool StaffMemberForm::save()
{
    const Staff::Member m = member();
    // Checked here against today's date so a refusal shows as a warning instead of a failure.
    const QString refusal = Staff::validate(m, QDate::currentDate());
    if (!refusal.isEmpty()) {
        prompter().message(refusal, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return false;
    }
    QString error;
    // m_loaded lets update refuse the save when the row changed on another seat after startUpdate
    // read it.
    const bool ok = isUpdating() ? Staff::update(Database::main(), m_kind, m_editKey, m, &m_loaded, &error)
                                 : Staff::add(Database::main(), m_kind, m, &error) > 0;
    if (!ok) {
        prompter().failure(isUpdating()
                ? QStringLiteral("Не удалось сохранить данные: запись осталась прежней.")
                : QStringLiteral("Не удалось сохранить данные: запись не добавлена."),
            error);
        return false;
    }
    // Taken before startAdd resets the key: after adding, the form stays open and empty for the
    // next entry; after updating it closes.
    const bool wasUpdating = isUpdating();
    startAdd();
    // saved is emitted once the form is already back in add mode.
    emit saved();
    if (wasUpdating)
        close();
    return true;
}

// Only non-spontaneous shows refill the vehicle list, not a show sent by the window system such as
// restoring a minimised window; the chosen vehicle stays chosen when it is still listed.
void StaffMemberForm::showEvent(QShowEvent *event)
{
    // Vehicles may have been added or removed since the form was last open.
    if (m_w.car && !event->spontaneous())
        fillVehicles(m_w.car->currentData().toLongLong());
    QDialog::showEvent(event);
}

void StaffMemberForm::done(int result)
{
    // Update mode lasts until the next save or close (Esc included).
    if (isUpdating())
        startAdd();
    QDialog::done(result);
}
