#include "students/StudentDraft.h"

#include "payments/PaymentSchedule.h"
#include "reference/SchoolDetails.h"

#include <utility>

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

using M = StudentDraft::Messages;
const QString M::BirthdayInFuture = QStringLiteral("Дата рождения не может быть позже сегодняшнего дня!");
const QString M::BirthdayTooOld = QStringLiteral("Дата рождения не может быть раньше, чем 100 лет назад!");
const QString M::DocDateBeforeBirth =
    QStringLiteral("Дата выдачи документа, удостоверяющего личность, не может быть раньше даты рождения!");
const QString M::DocDateInFuture =
    QStringLiteral("Дата выдачи документа, удостоверяющего личность, не может быть позже сегодняшнего дня!");
const QString M::MedDateBeforeBirth =
    QStringLiteral("Дата выдачи медицинской справки не может быть раньше даты рождения!");
const QString M::MedDateInFuture =
    QStringLiteral("Дата выдачи медицинской справки не может быть позже сегодняшнего дня!");
const QString M::LicenceDateBeforeBirth =
    QStringLiteral("Дата выдачи ранее полученного водительского удостоверения не может быть раньше даты рождения!");
const QString M::LicenceDateInFuture = QStringLiteral(
    "Дата выдачи ранее полученного водительского удостоверения не может быть позже сегодняшнего дня!");
const QString M::StagBeforeBirth =
    QStringLiteral("Дата начала водительского стажа не может быть раньше даты рождения!");
const QString M::StagInFuture =
    QStringLiteral("Дата начала водительского стажа не может быть позже сегодняшнего дня!");
const QString M::SotPhoneIncomplete = QStringLiteral("Мобильный телефон введен не полностью!");
const QString M::WorkPhoneIncomplete = QStringLiteral("Рабочий (домашний) телефон введен не полностью!");

const QString M::NoRepresentativeFamily = QStringLiteral("Не введена фамилия законного представителя!");
const QString M::NoRepresentativeName = QStringLiteral("Не введено имя законного представителя!");
const QString M::NoRepresentativeAdress = QStringLiteral("Не введен адрес законного представителя!");
const QString M::RepresentativeTelMobIncomplete =
    QStringLiteral("Мобильный телефон законного представителя введен не полностью!");
const QString M::RepresentativeTelRabIncomplete =
    QStringLiteral("Рабочий (домашний) телефон законного представителя введен не полностью!");
const QString M::NoRepresentativeDocType = QStringLiteral("Не выбран тип документа законного представителя!");
const QString M::NoRepresentativeSeries = QStringLiteral("Не введена серия документа законного представителя!");
const QString M::NoRepresentativeNumber = QStringLiteral("Не введен номер документа законного представителя!");
const QString M::NoRepresentativeKem = QStringLiteral("Не указано, кем выдан документ законного представителя!");
const QString M::NoRepresentativeKogda =
    QStringLiteral("Не указана дата выдачи документа законного представителя!");
const QString M::RepresentativeKogdaInFuture =
    QStringLiteral("Дата выдачи документа законного представителя не может быть позже сегодняшнего дня!");

const QString M::NoLicenceSeries = QStringLiteral("Не введена серия ранее полученного водительского удостоверения!");
const QString M::NoLicenceNumber = QStringLiteral("Не введен номер ранее полученного водительского удостоверения!");
const QString M::NoLicenceDate =
    QStringLiteral("Не указана дата выдачи ранее полученного водительского удостоверения!");
const QString M::NoLicenceKem =
    QStringLiteral("Не указано, кем выдано ранее полученное водительское удостоверение!");

namespace {

bool blank(const QString &s) { return s.trimmed().isEmpty(); }

// The school screen's rule: no digit is an empty phone, all ten a phone.
bool halfTyped(const QString &phone) { return !SchoolDetails::phoneForStorage(phone).has_value(); }

// A date that cannot be for something issued to a person born on birthday;
// an unknown date or birthday is not judged here.
void checkIssued(QStringList &m, const QDate &d, const QDate &birthday, const QDate &today,
                 const QString &beforeBirth, const QString &inFuture)
{
    if (!d.isValid())
        return;
    if (birthday.isValid() && d < birthday)
        m << beforeBirth;
    if (d > today)
        m << inFuture;
}

} // namespace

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
    const QDate &birthday = fields.birthday;
    if (birthday.isValid() && birthday > today)
        m << M::BirthdayInFuture;
    if (birthday.isValid() && birthday < today.addYears(-100))
        m << M::BirthdayTooOld;
    checkIssued(m, fields.docDate, birthday, today, M::DocDateBeforeBirth, M::DocDateInFuture);
    checkIssued(m, fields.medDate, birthday, today, M::MedDateBeforeBirth, M::MedDateInFuture);
    if (fields.changeCategory)
        m << licenceProblems(oldLicence, birthday, today);
    if (halfTyped(fields.sotPhone))
        m << M::SotPhoneIncomplete;
    if (halfTyped(fields.workPhone))
        m << M::WorkPhoneIncomplete;
    if (fields.minor && Roditel_Bool)
        m << representativeProblems(roditel, today);
    // Both reasons give the same text; the user needs to read it once.
    if ((!editMode() && !Oplata_Bool) || Oplata_Bool_obnova)
        m << Messages::NoPaymentDate;
    if (fields.minor && !Roditel_Bool)
        m << Messages::NoRepresentative;
    return m;
}

QStringList StudentDraft::representativeProblems(const Representative &r, const QDate &today)
{
    QStringList m;
    if (halfTyped(r.telMob))
        m << M::RepresentativeTelMobIncomplete;
    if (halfTyped(r.telRab))
        m << M::RepresentativeTelRabIncomplete;
    // No birth date is kept for the representative: only the future is impossible.
    checkIssued(m, r.kogda, QDate(), today, QString(), M::RepresentativeKogdaInFuture);
    return m;
}

QString StudentDraft::representativeRefusal(const Representative &r, const QDate &today)
{
    const std::pair<const QString &, const QString &> required[] = {
        {r.family, M::NoRepresentativeFamily}, {r.name, M::NoRepresentativeName},
        {r.adress, M::NoRepresentativeAdress}, {r.docType, M::NoRepresentativeDocType},
        {r.series, M::NoRepresentativeSeries}, {r.number, M::NoRepresentativeNumber},
        {r.kem, M::NoRepresentativeKem}};
    for (const auto &[value, message] : required)
        if (blank(value))
            return message;
    if (!r.kogda.isValid())
        return M::NoRepresentativeKogda;
    const QStringList problems = representativeProblems(r, today);
    return problems.isEmpty() ? QString() : problems.first();
}

QStringList StudentDraft::licenceProblems(const PreviousLicence &l, const QDate &birthday, const QDate &today)
{
    QStringList m;
    checkIssued(m, l.date, birthday, today, M::LicenceDateBeforeBirth, M::LicenceDateInFuture);
    checkIssued(m, l.stag, birthday, today, M::StagBeforeBirth, M::StagInFuture);
    return m;
}

QString StudentDraft::licenceRefusal(const PreviousLicence &l, const QDate &birthday, const QDate &today)
{
    if (blank(l.series))
        return M::NoLicenceSeries;
    if (blank(l.number))
        return M::NoLicenceNumber;
    if (!l.date.isValid())
        return M::NoLicenceDate;
    if (blank(l.kem))
        return M::NoLicenceKem;
    const QStringList problems = licenceProblems(l, birthday, today);
    return problems.isEmpty() ? QString() : problems.first();
}

void StudentDraft::reset(const QDate &today)
{
    search_student_id = 0;
    saved_student_id = 0;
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
    saved_student_id = 0;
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
