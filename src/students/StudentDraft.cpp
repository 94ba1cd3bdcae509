#include "students/StudentDraft.h"

#include "payments/PaymentSchedule.h"

const QString StudentDraft::AddCaption = QStringLiteral("Добавить обучающегося");
const QString StudentDraft::UpdateCaption = QStringLiteral("Обновить");
const QString StudentDraft::DueDateCaption = QStringLiteral("Срок оплаты");
const QString StudentDraft::SplitUndefined = QStringLiteral("Даты платежей не определены!!!");
const QString StudentDraft::SplitDefined = QStringLiteral("Даты определены");
const QString StudentDraft::ClearPhoto = QStringLiteral("clear.png");
const QString StudentDraft::TakenPhoto = QStringLiteral("temp.png");

const QString StudentDraft::Messages::NoFamily = QStringLiteral("Не введена фамилия!");
const QString StudentDraft::Messages::NoName = QStringLiteral("Не введено имя!");
const QString StudentDraft::Messages::NoOtchestvo = QStringLiteral("Не введено отчество!");
const QString StudentDraft::Messages::IssuedToday = QStringLiteral("Паспорт точно выдан сегодня???");
const QString StudentDraft::Messages::NoPaymentDate = QStringLiteral("Не выбрана дата оплаты!!!");
const QString StudentDraft::Messages::NoRepresentative =
    QStringLiteral("Введите Сведения о законном представителе несовершеннолетнего!");
const QString StudentDraft::Messages::NoPrice = QStringLiteral("Введите стоимость обучения!");
const QString StudentDraft::Messages::PhotoCopyFailed =
    QStringLiteral("Не удалось скопировать файл фотографии курсанта!");

QString StudentDraft::Messages::photoDeleteFailed(int code)
{
    return QStringLiteral("Ошибка! Вот ее код: ") + QString::number(code);
}

StudentDraft::Disclosure StudentDraft::disclosure() const
{
    const auto filled = [](const QString &s) { return !s.trimmed().isEmpty(); };
    Disclosure d;
    d.groupPanel = gruppa_id_number > 0;
    d.documentPanel = d.groupPanel && filled(fields.family) && filled(fields.name) && filled(fields.otchestvo);
    d.addressPanel = d.documentPanel && filled(fields.docSeries) && filled(fields.docNumber)
                     && filled(fields.docOrg);
    // A stored settlement without its kind (older rows) stands as it is;
    // asking for a kind would rewrite it on the next save.
    const bool settlement = filled(fields.ss_nasel_punkt) || (editMode() && filled(fields.naselPunktName));
    d.lastPanels = d.addressPanel && settlement && filled(fields.street) && filled(fields.dom);
    return d;
}

QStringList StudentDraft::validate(const QDate &today) const
{
    QStringList m;
    if (fields.family.trimmed().isEmpty())
        m << Messages::NoFamily;
    if (fields.name.trimmed().isEmpty())
        m << Messages::NoName;
    if (fields.otchestvo.trimmed().isEmpty())
        m << Messages::NoOtchestvo;
    if (fields.docDate == today)
        m << Messages::IssuedToday;
    // Both reasons give the same text; the user needs to read it once.
    if ((!editMode() && !Oplata_Bool) || Oplata_Bool_obnova)
        m << Messages::NoPaymentDate;
    if (fields.minor && !Roditel_Bool)
        m << Messages::NoRepresentative;
    return m;
}

void StudentDraft::reset(const QDate &today)
{
    search_student_id = 0;
    storedNulls.clear();
    storedPlanEnd = QDateTime();
    storedPlanParts = 0;
    gruppa_id_number = 0;
    gruppaNumber.clear();
    Oplata_Bool = false;
    Oplata_Bool_obnova = false;
    Roditel_Bool = false;
    roditel_id = 0;
    roditel = Representative();
    oldLicence = PreviousLicence();
    prichina_zameny_new = true;
    student_photo.clear();
    fields.minor = false;
    clearFields();
    fields.birthday = today.addMonths(-216);
    fields.docDate = fields.birthday.addMonths(168);
}

void StudentDraft::clearFields()
{
    photo_name = ClearPhoto;
    photoSource.clear();
    photoFromCamera = false;
    StudentFields &f = fields;
    for (QString *s : {&f.family, &f.name, &f.otchestvo, &f.price, &f.email, &f.docSeries, &f.docNumber,
                       &f.docOrg, &f.liveRegion, &f.medNumber, &f.medOrg, &f.ss_nasel_punkt, &f.street,
                       &f.dom, &f.raion, &f.korpus, &f.kvartira, &f.birthPlace, &f.job, &f.snils,
                       &f.sotPhone, &f.workPhone})
        s->clear();
    f.changeCategory = false;
    f.education = StudentFields().education;
    f.trenager = QStringLiteral("0");
    // The price is emptied, so dates chosen for the old one no longer hold.
    Oplata_Bool = false;
    Oplata_Bool_obnova = false;
}

void StudentDraft::clearForNext()
{
    clearFields();
    oplata_id_number = 0;
    search_student_id = 0;
    storedNulls.clear();
    storedPlanEnd = QDateTime();
    storedPlanParts = 0;
    student_photo.clear();
    // The representative and the licence were the previous trainee's.
    fields.minor = false;
    Roditel_Bool = false;
    roditel_id = 0;
    roditel = Representative();
    oldLicence = PreviousLicence();
    prichina_zameny_new = true;
}

void StudentDraft::birthdayChanged(const QDate &birthday)
{
    fields.birthday = birthday;
    if (!editMode())
        fields.docDate = birthday.addMonths(168);
}

void StudentDraft::acceptSchedule(const QList<QDate> &dates, const QList<int> &sums)
{
    const TuitionPlan chosen = TuitionPlan::chosen(price(), parts(), dates, sums);
    Date_range = chosen.dates;
    Sum_range = chosen.sums;
    Oplata_Bool = true;
    Oplata_Bool_obnova = false;
}

int StudentDraft::parts() const { return PaymentSchedule::partsOf(fields.split, fields.parts); }

QString StudentDraft::dueDateButtonCaption() const
{
    if (Oplata_Bool_obnova || fields.split)
        return DueDateCaption;
    if (Oplata_Bool && Date_range[0].isValid())
        return Date_range[0].date().toString(QStringLiteral("dd.MM.yyyy"));
    // A stored plan stands until dates are chosen again.
    if (!Oplata_Bool && editMode() && storedPlanEnd.isValid() && storedPlanParts == 1)
        return storedPlanEnd.date().toString(QStringLiteral("dd.MM.yyyy"));
    return DueDateCaption;
}

QString StudentDraft::splitButtonCaption() const
{
    if (Oplata_Bool_obnova || !fields.split)
        return SplitUndefined;
    if (Oplata_Bool || (editMode() && storedPlanEnd.isValid() && storedPlanParts == parts()))
        return SplitDefined;
    return SplitUndefined;
}

void StudentDraft::setNewPhoto(const QString &sourcePath, bool fromCamera)
{
    photo_name = TakenPhoto;
    photoSource = sourcePath;
    photoFromCamera = fromCamera;
}

QString StudentDraft::livePunkt() const
{
    QString s;
    if (!fields.ss_nasel_punkt.isEmpty())
        s = fields.ss_nasel_punkt + QLatin1Char(' ');
    return s + fields.naselPunktName;
}

TuitionPlan StudentDraft::plan() const { return {price(), parts(), Date_range, Sum_range}; }

QString StudentDraft::storedPhone(const QString &shown)
{
    for (const QChar c : shown)
        if (c.isDigit())
            return shown;
    return QString();
}
