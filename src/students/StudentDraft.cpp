#include "students/StudentDraft.h"

#include "common/Prompter.h"
#include "payments/PaymentSchedule.h"
#include "students/StudentPhoto.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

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

namespace {

using Columns = QList<QPair<const char *, QVariant>>;

QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }
QVariant nullInt() { return QVariant(QMetaType(QMetaType::Int)); }
QVariant nullDate() { return QVariant(QMetaType(QMetaType::QDate)); }
QVariant nullDateTime() { return QVariant(QMetaType(QMetaType::QDateTime)); }

QVariant dateValue(const QDate &d) { return d.isValid() ? QVariant(d) : nullDate(); }
// A text column that is written even when empty holds '' rather than NULL.
QVariant textValue(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
QVariant intOrNull(const QString &digits)
{
    bool ok = false;
    const int v = digits.trimmed().toInt(&ok);
    return ok ? QVariant(v) : nullInt();
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Runs the statements of one save; a step can be made to fail for the test
// of the rollback.
class Writer
{
public:
    Writer(QSqlDatabase &db, const QString &failingStep, QString *error)
        : m_db(db), m_failing(failingStep), m_error(error)
    {
    }

    bool exec(const char *step, const QString &sql, const QVariantList &values)
    {
        if (m_failing == QLatin1String(step))
            return fail(m_error, QStringLiteral("Сбой записи (%1)").arg(QLatin1String(step)));
        QSqlQuery q(m_db);
        if (!q.prepare(sql))
            return fail(m_error, q.lastError().text());
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            return fail(m_error, q.lastError().text());
        m_lastId = q.lastInsertId().toInt();
        return true;
    }

    // INSERT of the given columns; the new key, 0 on failure. Column and
    // table names are the program's constants.
    int insert(const char *step, const char *table, const Columns &columns)
    {
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const auto &[name, value] : columns) {
            names << QLatin1String(name);
            marks << QStringLiteral("?");
            values << value;
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(QLatin1String(table), names.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", ")));
        if (!exec(step, sql, values))
            return 0;
        if (m_lastId <= 0) {
            fail(m_error, QStringLiteral("Не удалось получить ключ новой строки таблицы %1")
                              .arg(QLatin1String(table)));
            return 0;
        }
        return m_lastId;
    }

    bool update(const char *step, const char *table, const Columns &columns, const char *key, int id)
    {
        QStringList sets;
        QVariantList values;
        for (const auto &[name, value] : columns) {
            sets << QLatin1String(name) + QStringLiteral(" = ?");
            values << value;
        }
        values << id;
        return exec(step,
                    QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                        .arg(QLatin1String(table), sets.join(QStringLiteral(", ")), QLatin1String(key)),
                    values);
    }

private:
    QSqlDatabase &m_db;
    const QString &m_failing;
    QString *m_error;
    int m_lastId = 0;
};

Columns representativeColumns(const Representative &r)
{
    return {{"roditel_family", r.family},
            {"roditel_name", r.name},
            {"roditel_otchestvo", r.otchestvo},
            {"roditel_adress", r.adress},
            {"roditel_type_passport", r.docType},
            {"roditel_passport_series", r.series},
            {"roditel_passport_number", r.number},
            {"roditel_passport_kem", r.kem},
            {"roditel_passport_kogda", dateValue(r.kogda)},
            {"roditel_tel_mob", r.telMob},
            {"roditel_tel_rab", r.telRab},
            {"roditel_email", r.email}};
}

Columns licenceColumns(const PreviousLicence &l)
{
    return {{"prichina_zameny_type", QStringLiteral("Изменение категории")},
            {"prichina_zameny_series", l.series},
            {"prichina_zameny_number", l.number},
            {"prichina_zameny_date", dateValue(l.date)},
            {"prichina_zameny_kem", l.kem},
            {"prichina_zameny_stag", dateValue(l.stag)},
            {"prichina_zameny_categ", l.categ},
            {"prichina_zameny_otmetki", l.otmetki}};
}

// Every plan column, those beyond the parts empty, so nothing of a longer
// earlier schedule survives a rewrite.
Columns planColumns(int price, int parts, const std::array<QDateTime, 4> &dates,
                    const std::array<int, 4> &sums)
{
    static const char *const dateCols[] = {"oplata_1", "oplata_2", "oplata_3", "oplata_4"};
    static const char *const sumCols[] = {"oplata_1_sum", "oplata_2_sum", "oplata_3_sum", "oplata_4_sum"};
    Columns c{{"oplata_money_total", price}, {"oplata_num", parts}};
    for (int i = 0; i < 4; ++i) {
        const bool used = parts > 1 && i < parts;
        c.append({dateCols[i], used ? QVariant(dates[i]) : nullDateTime()});
        c.append({sumCols[i], used ? QVariant(sums[i]) : nullInt()});
    }
    const QDateTime end = dates[qBound(1, parts, 4) - 1];
    c.append({"oplata_end_date", end.isValid() ? QVariant(end) : nullDateTime()});
    return c;
}

struct StoredRow
{
    bool found = false;
    int gruppaId = 0;
    QString gruppaNumber;
    int prichinaId = 1;
    int oplataId = 0;
    int roditelId = 0;
    QString photo;
};

StoredRow readStored(const QSqlDatabase &db, int studentId, QString *error)
{
    StoredRow r;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT s.gruppa_id, g.gruppa_number, s.prichina_zameny_id, s.oplata_id,"
                             " s.roditel_id, s.student_photo FROM student s"
                             " LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id WHERE s.student_id = ?"));
    q.addBindValue(studentId);
    if (!q.exec()) {
        fail(error, q.lastError().text());
        return r;
    }
    if (!q.next()) {
        fail(error, QStringLiteral("Обучающийся с кодом %1 не найден в базе данных.").arg(studentId));
        return r;
    }
    r.found = true;
    r.gruppaId = q.value(0).toInt();
    r.gruppaNumber = q.value(1).toString();
    r.prichinaId = q.value(2).isNull() ? 1 : q.value(2).toInt();
    r.oplataId = q.value(3).toInt();
    r.roditelId = q.value(4).toInt();
    r.photo = q.value(5).toString();
    return r;
}

} // namespace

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
    m_storedNulls.clear();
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
    m_storedNulls.clear();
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
    for (int i = 0; i < 4; ++i) {
        Date_range[i] = i < dates.size() ? PaymentSchedule::dueAt(dates[i]) : QDateTime();
        Sum_range[i] = i < sums.size() ? sums[i] : 0;
    }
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

bool StudentDraft::submit(QSqlDatabase db, const QDate &today)
{
    const QStringList refusals = validate(today);
    for (const QString &text : refusals)
        prompter().message(text, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    if (!refusals.isEmpty())
        return false;
    QString error;
    if (!save(db, &error)) {
        prompter().message(QStringLiteral("Обучающийся не сохранен, в базе данных ничего не изменено.\n")
                               + error,
                           QStringLiteral("Ошибка!"), Prompter::Icon::Critical);
        return false;
    }
    return true;
}

bool StudentDraft::save(QSqlDatabase db, QString *error)
{
    if (gruppa_id_number <= 0)
        return fail(error, QStringLiteral("Выберите группу из списка или создайте новую"));
    if (!fields.birthday.isValid())
        return fail(error, QStringLiteral("Не указана дата рождения."));

    StoredRow stored;
    if (editMode()) {
        stored = readStored(db, search_student_id, error);
        if (!stored.found)
            return false;
    }

    // The picture is copied before anything is written, under a name no
    // other file has; the old one goes only once the trainee is saved.
    QString photoName = editMode() ? stored.photo : QString();
    QString source;
    if (photo_name == TakenPhoto && !photoSource.isEmpty())
        source = photoSource;
    else if (editMode() && !stored.photo.isEmpty() && stored.gruppaId != gruppa_id_number)
        source = StudentPhoto::filePath(stored.gruppaNumber, stored.photo); // follows the trainee
    QString copied;
    if (!source.isEmpty() && QFile::exists(source)) {
        QString why;
        copied = StudentPhoto::copyIn(source, gruppaNumber,
                                      StudentPhoto::baseName(fields.family, fields.name, fields.otchestvo), &why);
        if (copied.isEmpty())
            prompter().message(Messages::PhotoCopyFailed, QStringLiteral("Ошибка!"), Prompter::Icon::Warning);
        else
            photoName = copied;
    } else if (photo_name == TakenPhoto && !photoSource.isEmpty()) {
        prompter().message(Messages::PhotoCopyFailed, QStringLiteral("Ошибка!"), Prompter::Icon::Warning);
    }

    const int keepRoditel = roditel_id;
    const int keepOldVod = old_vod_id;
    const int keepOplata = oplata_id_number;
    const int keepSaved = saved_student_id;
    if (!db.transaction())
        return fail(error, db.lastError().text());
    bool ok = editMode() ? saveEdit(db, photoName, stored.prichinaId, stored.oplataId, stored.roditelId, error)
                         : saveNew(db, photoName, error);
    if (ok && !db.commit()) {
        fail(error, db.lastError().text());
        ok = false;
    }
    if (!ok) {
        db.rollback();
        roditel_id = keepRoditel;
        old_vod_id = keepOldVod;
        oplata_id_number = keepOplata;
        saved_student_id = keepSaved;
        if (!copied.isEmpty())
            StudentPhoto::remove(StudentPhoto::filePath(gruppaNumber, copied));
        return false;
    }

    if (!copied.isEmpty()) {
        if (editMode() && !stored.photo.isEmpty()) {
            const QString old = StudentPhoto::filePath(stored.gruppaNumber, stored.photo);
            if (old != StudentPhoto::filePath(gruppaNumber, copied))
                StudentPhoto::remove(old);
        }
        if (photo_name == TakenPhoto && photoFromCamera) {
            if (const int code = StudentPhoto::remove(photoSource))
                prompter().message(Messages::photoDeleteFailed(code), QStringLiteral("Ошибка!"),
                                   Prompter::Icon::Critical);
        }
    }
    photo_name = ClearPhoto;
    photoSource.clear();
    photoFromCamera = false;
    student_photo = photoName;
    if (!editMode())
        roditel_id = 0;
    return true;
}

bool StudentDraft::saveNew(QSqlDatabase &db, const QString &photoName, QString *error)
{
    Writer w(db, m_failingStep, error);
    const StudentFields &f = fields;

    int newRoditel = 0;
    if (f.minor) {
        newRoditel = w.insert("roditel", "roditel", representativeColumns(roditel));
        if (!newRoditel)
            return false;
        roditel_id = newRoditel;
    }

    int prichinaId = 1;
    if (f.changeCategory) {
        prichinaId = w.insert("prichina_zameny", "prichina_zameny", licenceColumns(oldLicence));
        if (!prichinaId)
            return false;
        old_vod_id = prichinaId;
    }

    const int n = parts();
    Columns plan = planColumns(price(), n, Date_range, Sum_range);
    const int oplataId = w.insert("oplata", "oplata", plan);
    if (!oplataId)
        return false;
    oplata_id_number = oplataId;
    if (!w.exec("oplata_fact", QStringLiteral("INSERT INTO oplata_fact (oplata_id) VALUES (?)"), {oplataId}))
        return false;

    Columns c{{"gruppa_id", gruppa_id_number},
              {"student_family", f.family},
              {"student_name", f.name},
              {"student_otchestvo", f.otchestvo}};
    const auto optional = [&c](const char *column, const QString &value) {
        if (!value.isEmpty())
            c.append({column, value});
    };
    optional("student_photo", photoName);
    c.append({"student_birthday", dateValue(f.birthday)});
    c.append({"student_sex", f.male ? 1 : 0});
    c.append({"student_nationality", textValue(f.nationality)});
    c.append({"student_birth_place", textValue(f.birthPlace)});
    c.append({"student_birth_reg", textValue(f.birthReg)});
    optional("student_live_region", f.liveRegion);
    optional("student_live_raion", f.raion);
    optional("student_live_punkt", livePunkt());
    optional("student_live_street", f.street);
    optional("student_live_dom", f.dom);
    optional("student_live_korpus", f.korpus);
    optional("student_live_kvartira", f.kvartira);
    optional("student_doc_type", f.docType);
    optional("student_doc_series", f.docSeries);
    optional("student_doc_number", f.docNumber);
    optional("student_doc_org", f.docOrg);
    optional("student_doc_kod", f.docKod);
    c.append({"student_doc_date", dateValue(f.docDate)});
    optional("student_med_org", f.medOrg);
    optional("student_med_number", f.medNumber);
    optional("student_med_reg", f.medReg);
    optional("student_med_cat", f.medCat);
    c.append({"student_med_date", dateValue(f.medDate)});
    c.append({"prichina_zameny_id", prichinaId});
    c.append({"student_med_akpp", f.automatic ? 1 : 0});
    c.append({"oplata_id", oplataId});
    optional("student_sot_phone", f.sotPhone);
    optional("student_work_phone", f.workPhone);
    optional("student_email", f.email);
    c.append({"student_education", textValue(f.education)});
    optional("student_job", f.job);
    optional("student_snils", f.snils);
    optional("student_about", f.about);
    if (!f.trenager.trimmed().isEmpty())
        c.append({"student_trenager", intOrNull(f.trenager)});
    c.append({"diploma_id", 1});
    if (f.minor)
        c.append({"roditel_id", newRoditel});
    const int id = w.insert("student", "student", c);
    if (id)
        saved_student_id = id;
    return id != 0;
}

bool StudentDraft::saveEdit(QSqlDatabase &db, const QString &photoName, int prichinaId, int oplataId,
                            int roditelKey, QString *error)
{
    Writer w(db, m_failingStep, error);
    const StudentFields &f = fields;

    int newPrichina = 1;
    if (f.changeCategory) {
        if (prichinaId <= 1) {
            newPrichina = w.insert("prichina_zameny", "prichina_zameny", licenceColumns(oldLicence));
            if (!newPrichina)
                return false;
        } else {
            if (!w.update("prichina_zameny", "prichina_zameny", licenceColumns(oldLicence),
                          "prichina_zameny_id", prichinaId))
                return false;
            newPrichina = prichinaId;
        }
        old_vod_id = newPrichina;
    }

    int newPlan = 0;
    if (Oplata_Bool) {
        const Columns plan = planColumns(price(), parts(), Date_range, Sum_range);
        if (oplataId > 0) {
            if (!w.update("oplata", "oplata", plan, "oplata_id", oplataId))
                return false;
            oplata_id_number = oplataId;
        } else {
            // A trainee stored without a plan (an old import) gets one now.
            newPlan = w.insert("oplata", "oplata", plan);
            if (!newPlan
                || !w.exec("oplata_fact", QStringLiteral("INSERT INTO oplata_fact (oplata_id) VALUES (?)"),
                           {newPlan}))
                return false;
            oplata_id_number = newPlan;
        }
    }

    int newRoditel = 0;
    if (f.minor) {
        if (roditelKey > 0) {
            if (!w.update("roditel", "roditel", representativeColumns(roditel), "roditel_id", roditelKey))
                return false;
            roditel_id = roditelKey;
        } else {
            newRoditel = w.insert("roditel", "roditel", representativeColumns(roditel));
            if (!newRoditel)
                return false;
            roditel_id = newRoditel;
        }
    }

    // The columns and their order are those the trainee row has always been
    // corrected with; empty fields are written as empty texts.
    Columns c{{"student_family", textValue(f.family)},
                    {"student_name", textValue(f.name)},
                    {"student_otchestvo", textValue(f.otchestvo)},
                    {"gruppa_id", gruppa_id_number},
                    {"student_birthday", dateValue(f.birthday)},
                    {"student_sex", f.male ? 1 : 0},
                    {"student_nationality", textValue(f.nationality)},
                    {"student_birth_place", textValue(f.birthPlace)},
                    {"student_birth_reg", textValue(f.birthReg)},
                    {"student_live_region", textValue(f.liveRegion)},
                    {"student_live_raion", textValue(f.raion)},
                    {"student_live_punkt", textValue(livePunkt())},
                    {"student_live_street", textValue(f.street)},
                    {"student_live_dom", textValue(f.dom)},
                    {"student_live_korpus", textValue(f.korpus)},
                    {"student_live_kvartira", textValue(f.kvartira)},
                    {"student_doc_type", textValue(f.docType)},
                    {"student_doc_series", textValue(f.docSeries)},
                    {"student_doc_number", textValue(f.docNumber)},
                    {"student_doc_kod", textValue(f.docKod)},
                    {"student_doc_org", textValue(f.docOrg)},
                    {"student_doc_date", dateValue(f.docDate)},
                    {"student_med_org", textValue(f.medOrg)},
                    {"student_med_number", textValue(f.medNumber)},
                    {"student_med_date", dateValue(f.medDate)},
                    {"student_med_reg", textValue(f.medReg)},
                    {"student_med_cat", textValue(f.medCat)},
                    {"prichina_zameny_id", newPrichina},
                    {"student_med_akpp", f.automatic ? 1 : 0},
                    {"student_sot_phone", textValue(f.sotPhone)},
                    {"student_work_phone", textValue(f.workPhone)},
                    {"student_email", textValue(f.email)},
                    {"student_education", textValue(f.education)},
                    {"student_job", textValue(f.job)},
                    {"student_snils", textValue(f.snils)},
                    {"student_photo", textValue(photoName)},
                    {"student_about", textValue(f.about)},
                    {"student_trenager", intOrNull(f.trenager)}};
    for (auto &[column, value] : c)
        if (value.typeId() == QMetaType::QString && value.toString().isEmpty()
            && m_storedNulls.contains(QLatin1String(column)))
            value = nullText();
    if (!w.update("student", "student", c, "student_id", search_student_id))
        return false;
    if (newPlan && !w.update("student", "student", {{"oplata_id", newPlan}}, "student_id", search_student_id))
        return false;
    if (newRoditel
        && !w.update("student", "student", {{"roditel_id", newRoditel}}, "student_id", search_student_id))
        return false;
    saved_student_id = search_student_id;
    return true;
}

bool StudentDraft::load(const QSqlDatabase &db, int studentId, const QStringList &settlementAbbreviations,
                        QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT s.*, g.gruppa_number FROM student s"
                             " LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id WHERE s.student_id = ?"));
    q.addBindValue(studentId);
    if (!q.exec())
        return fail(error, q.lastError().text());
    if (!q.next())
        return fail(error, QStringLiteral("Обучающийся с кодом %1 не найден в базе данных.").arg(studentId));
    const auto text = [&q](const char *column) { return q.value(QLatin1String(column)).toString(); };
    const auto date = [&q](const char *column) { return q.value(QLatin1String(column)).toDate(); };
    const auto key = [&q](const char *column) { return q.value(QLatin1String(column)).toInt(); };

    StudentFields f;
    f.family = text("student_family");
    f.name = text("student_name");
    f.otchestvo = text("student_otchestvo");
    f.male = q.value(QStringLiteral("student_sex")).toBool();
    f.birthday = date("student_birthday");
    f.nationality = text("student_nationality");
    f.birthPlace = text("student_birth_place");
    f.birthReg = text("student_birth_reg");
    f.liveRegion = text("student_live_region");
    f.raion = text("student_live_raion");
    const QString punkt = text("student_live_punkt");
    const QString first = punkt.section(QLatin1Char(' '), 0, 0);
    if (punkt.contains(QLatin1Char(' ')) && settlementAbbreviations.contains(first)) {
        f.ss_nasel_punkt = first;
        f.naselPunktName = punkt.mid(first.size() + 1);
    } else {
        f.naselPunktName = punkt;
    }
    f.street = text("student_live_street");
    f.dom = text("student_live_dom");
    f.korpus = text("student_live_korpus");
    f.kvartira = text("student_live_kvartira");
    f.docType = text("student_doc_type");
    f.docSeries = text("student_doc_series");
    f.docNumber = text("student_doc_number");
    f.docOrg = text("student_doc_org");
    f.docDate = date("student_doc_date");
    f.docKod = text("student_doc_kod");
    f.medOrg = text("student_med_org");
    f.medNumber = text("student_med_number");
    f.medDate = date("student_med_date");
    f.medReg = text("student_med_reg");
    f.medCat = text("student_med_cat");
    f.automatic = q.value(QStringLiteral("student_med_akpp")).toBool();
    f.sotPhone = text("student_sot_phone");
    f.workPhone = text("student_work_phone");
    f.email = text("student_email");
    const QString education = text("student_education");
    if (!education.isEmpty())
        f.education = education;
    f.job = text("student_job");
    f.snils = text("student_snils");
    f.about = text("student_about");
    const QVariant trenager = q.value(QStringLiteral("student_trenager"));
    f.trenager = trenager.isNull() ? QString() : QString::number(trenager.toInt());
    f.paymentPurpose = fields.paymentPurpose;

    const int gruppaId = key("gruppa_id");
    const QString number = text("gruppa_number");
    const int prichinaId = q.value(QStringLiteral("prichina_zameny_id")).isNull() ? 1 : key("prichina_zameny_id");
    const int oplataId = key("oplata_id");
    const int roditelKey = key("roditel_id");
    const QString photo = text("student_photo");

    PreviousLicence licence;
    // A licence row that has gone missing loads as no previous licence.
    if (prichinaId > 1 && loadLicence(db, prichinaId, &licence))
        f.changeCategory = true;

    QDateTime planEnd;
    int planParts = 0;
    if (oplataId > 0) {
        QSqlQuery p(db);
        p.prepare(QStringLiteral("SELECT oplata_money_total, oplata_num, oplata_end_date FROM oplata WHERE oplata_id = ?"));
        p.addBindValue(oplataId);
        if (!p.exec())
            return fail(error, p.lastError().text());
        if (p.next()) {
            f.price = p.value(0).isNull() ? QString() : QString::number(p.value(0).toInt());
            const int n = p.value(1).toInt();
            f.split = n > 1;
            f.parts = QString::number(n > 1 ? n : 1);
            planEnd = p.value(2).toDateTime();
            planParts = n > 1 ? n : 1;
        }
    }

    Representative rep;
    bool hasRepresentative = false;
    if (roditelKey > 0) {
        QSqlQuery r(db);
        r.prepare(QStringLiteral("SELECT * FROM roditel WHERE roditel_id = ?"));
        r.addBindValue(roditelKey);
        if (!r.exec())
            return fail(error, r.lastError().text());
        if (r.next()) {
            hasRepresentative = true;
            const auto rt = [&r](const char *column) { return r.value(QLatin1String(column)).toString(); };
            rep.family = rt("roditel_family");
            rep.name = rt("roditel_name");
            rep.otchestvo = rt("roditel_otchestvo");
            rep.docType = rt("roditel_type_passport");
            rep.series = rt("roditel_passport_series");
            rep.number = rt("roditel_passport_number");
            rep.kem = rt("roditel_passport_kem");
            rep.kogda = r.value(QStringLiteral("roditel_passport_kogda")).toDate();
            rep.adress = rt("roditel_adress");
            rep.telMob = rt("roditel_tel_mob");
            rep.telRab = rt("roditel_tel_rab");
            rep.email = rt("roditel_email");
        }
    }
    f.minor = hasRepresentative;

    fields = f;
    oldLicence = licence;
    prichina_zameny_new = !f.changeCategory;
    old_vod_id = f.changeCategory ? prichinaId : 0;
    roditel = rep;
    Roditel_Bool = hasRepresentative;
    roditel_id = hasRepresentative ? roditelKey : 0;
    oplata_id_number = oplataId;
    Oplata_Bool = false;
    Oplata_Bool_obnova = false;
    Date_range = {};
    Sum_range = {};
    storedPlanEnd = planEnd;
    storedPlanParts = planParts;
    gruppa_id_number = gruppaId;
    gruppaNumber = number;
    student_photo = photo;
    photo_name = ClearPhoto;
    photoSource.clear();
    photoFromCamera = false;
    search_student_id = studentId;
    m_storedNulls.clear();
    const QSqlRecord stored = q.record();
    for (int i = 0; i < stored.count(); ++i)
        if (q.value(i).isNull())
            m_storedNulls << stored.fieldName(i);
    return true;
}

bool StudentDraft::loadLicence(const QSqlDatabase &db, int key, PreviousLicence *licence, QString *error)
{
    QSqlQuery l(db);
    l.prepare(QStringLiteral("SELECT * FROM prichina_zameny WHERE prichina_zameny_id = ?"));
    l.addBindValue(key);
    if (!l.exec())
        return fail(error, l.lastError().text());
    if (!l.next())
        return fail(error, QStringLiteral("Сведения о водительском удостоверении (код %1) не найдены.").arg(key));
    licence->series = l.value(QStringLiteral("prichina_zameny_series")).toString();
    licence->number = l.value(QStringLiteral("prichina_zameny_number")).toString();
    licence->date = l.value(QStringLiteral("prichina_zameny_date")).toDate();
    licence->kem = l.value(QStringLiteral("prichina_zameny_kem")).toString();
    licence->stag = l.value(QStringLiteral("prichina_zameny_stag")).toDate();
    licence->categ = l.value(QStringLiteral("prichina_zameny_categ")).toString();
    licence->otmetki = l.value(QStringLiteral("prichina_zameny_otmetki")).toString();
    return true;
}

QString StudentDraft::storedPhone(const QString &shown)
{
    for (const QChar c : shown)
        if (c.isDigit())
            return shown;
    return QString();
}
