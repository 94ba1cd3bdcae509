#include "students/StudentStore.h"

#include "common/Prompter.h"
#include "db/RowVersion.h"
#include "db/Sql.h"
#include "payments/TuitionPlan.h"
#include "students/StudentPhoto.h"

#include <QFile>
#include <QVariant>

namespace {

QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }
QVariant nullInt() { return QVariant(QMetaType(QMetaType::Int)); }

// A text column that is written even when empty holds '' rather than NULL.
QVariant textValue(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
// A column that a new trainee leaves without a value unless the form filled it.
QVariant optionalText(const QString &s) { return s.isEmpty() ? nullText() : QVariant(s); }
QVariant intOrNull(const QString &digits)
{
    bool ok = false;
    const int v = digits.trimmed().toInt(&ok);
    return ok ? QVariant(v) : nullInt();
}

// INSERT and UPDATE over the program's own table and column names; each
// value is bound under its column's name.
QString insertInto(const QString &table, const Sql::Params &row)
{
    const QStringList columns = row.keys();
    QStringList marks;
    for (const QString &c : columns)
        marks << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

bool update(const QSqlDatabase &db, const QString &table, Sql::Params row, const QString &key, int id,
            QString *error)
{
    QStringList sets;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    row.insert(QStringLiteral("row_key"), id);
    return Sql::exec(db,
                     QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :row_key")
                         .arg(table, sets.join(QStringLiteral(", ")), key),
                     row, error);
}


Sql::Params representativeRow(const Representative &r)
{
    return {{QStringLiteral("roditel_family"), r.family},
            {QStringLiteral("roditel_name"), r.name},
            {QStringLiteral("roditel_otchestvo"), r.otchestvo},
            {QStringLiteral("roditel_adress"), r.adress},
            {QStringLiteral("roditel_type_passport"), r.docType},
            {QStringLiteral("roditel_passport_series"), r.series},
            {QStringLiteral("roditel_passport_number"), r.number},
            {QStringLiteral("roditel_passport_kem"), r.kem},
            {QStringLiteral("roditel_passport_kogda"), Sql::date(r.kogda)},
            {QStringLiteral("roditel_tel_mob"), r.telMob},
            {QStringLiteral("roditel_tel_rab"), r.telRab},
            {QStringLiteral("roditel_email"), r.email}};
}

Sql::Params licenceRow(const PreviousLicence &l)
{
    return {{QStringLiteral("prichina_zameny_type"), QStringLiteral("Изменение категории")},
            {QStringLiteral("prichina_zameny_series"), l.series},
            {QStringLiteral("prichina_zameny_number"), l.number},
            {QStringLiteral("prichina_zameny_date"), Sql::date(l.date)},
            {QStringLiteral("prichina_zameny_kem"), l.kem},
            {QStringLiteral("prichina_zameny_stag"), Sql::date(l.stag)},
            {QStringLiteral("prichina_zameny_categ"), l.categ},
            {QStringLiteral("prichina_zameny_otmetki"), l.otmetki}};
}

// What a save needs of the stored row before it writes.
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
    const auto row = Sql::row(db,
                              QStringLiteral("SELECT s.gruppa_id, g.gruppa_number, s.prichina_zameny_id, s.oplata_id,"
                                             " s.roditel_id, s.student_photo FROM student s"
                                             " LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
                                             " WHERE s.student_id = :id"),
                              {{QStringLiteral("id"), studentId}}, error);
    if (!row)
        return r;
    if (row->isEmpty()) {
        // Loaded for correction, so another workstation deleted it since.
        if (error)
            *error = RowVersion::changedText();
        return r;
    }
    const QVariantMap &s = *row;
    r.found = true;
    r.gruppaId = s.value(QStringLiteral("gruppa_id")).toInt();
    r.gruppaNumber = s.value(QStringLiteral("gruppa_number")).toString();
    const QVariant prichina = s.value(QStringLiteral("prichina_zameny_id"));
    r.prichinaId = prichina.isNull() ? 1 : prichina.toInt();
    r.oplataId = s.value(QStringLiteral("oplata_id")).toInt();
    r.roditelId = s.value(QStringLiteral("roditel_id")).toInt();
    r.photo = s.value(QStringLiteral("student_photo")).toString();
    return r;
}

} // namespace

bool StudentStore::submit(StudentDraft &draft, const QDate &today) const
{
    const QStringList refusals = draft.validate(today);
    for (const QString &text : refusals)
        prompter().message(text, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    if (!refusals.isEmpty())
        return false;
    QString error;
    if (!save(draft, &error)) {
        if (RowVersion::isRefusal(error)) {
            prompter().message(error, QStringLiteral("Внимание!"), Prompter::Icon::Warning);
            return false;
        }
        prompter().message(QStringLiteral("Обучающийся не сохранен, в базе данных ничего не изменено.\n")
                               + error,
                           QStringLiteral("Ошибка!"), Prompter::Icon::Critical);
        return false;
    }
    return true;
}

bool StudentStore::save(StudentDraft &draft, QString *error) const
{
    using M = StudentDraft::Messages;
    if (draft.gruppa_id_number <= 0) {
        if (error)
            *error = QStringLiteral("Выберите группу из списка или создайте новую");
        return false;
    }
    if (!draft.fields.birthday.isValid()) {
        if (error)
            *error = QStringLiteral("Не указана дата рождения.");
        return false;
    }
    const bool edit = draft.editMode();

    StoredRow stored;
    if (edit) {
        stored = readStored(m_db, draft.search_student_id, error);
        if (!stored.found)
            return false;
    }

    // The picture is copied before anything is written, under a name no
    // other file has; the old one goes only once the trainee is saved.
    QString photoName = edit ? stored.photo : QString();
    const bool taken = draft.photo_name == StudentDraft::TakenPhoto && !draft.photoSource.isEmpty();
    QString source;
    if (taken)
        source = draft.photoSource;
    else if (edit && !stored.photo.isEmpty() && stored.gruppaId != draft.gruppa_id_number)
        source = StudentPhoto::filePath(stored.gruppaNumber, stored.photo); // follows the trainee
    QString copied;
    if (!source.isEmpty() && QFile::exists(source)) {
        QString why;
        copied = StudentPhoto::copyIn(
            source, draft.gruppaNumber,
            StudentPhoto::baseName(draft.fields.family, draft.fields.name, draft.fields.otchestvo), &why);
        if (copied.isEmpty())
            prompter().message(M::PhotoCopyFailed, QStringLiteral("Ошибка!"), Prompter::Icon::Warning);
        else
            photoName = copied;
    } else if (taken) {
        prompter().message(M::PhotoCopyFailed, QStringLiteral("Ошибка!"), Prompter::Icon::Warning);
    }

    const int keepRoditel = draft.roditel_id;
    const int keepOldVod = draft.old_vod_id;
    const int keepOplata = draft.oplata_id_number;
    const int keepSaved = draft.saved_student_id;
    const bool ok = RowVersion::save(m_db, [&](QString *why) {
        // A second try starts from the keys the draft came with.
        draft.roditel_id = keepRoditel;
        draft.old_vod_id = keepOldVod;
        draft.oplata_id_number = keepOplata;
        draft.saved_student_id = keepSaved;
        return edit ? saveEdit(draft, photoName, stored.prichinaId, stored.oplataId, stored.roditelId, why)
                    : saveNew(draft, photoName, why);
    }, error);
    if (!ok) {
        draft.roditel_id = keepRoditel;
        draft.old_vod_id = keepOldVod;
        draft.oplata_id_number = keepOplata;
        draft.saved_student_id = keepSaved;
        if (!copied.isEmpty())
            StudentPhoto::remove(StudentPhoto::filePath(draft.gruppaNumber, copied));
        return false;
    }

    if (!copied.isEmpty()) {
        if (edit && !stored.photo.isEmpty()) {
            const QString old = StudentPhoto::filePath(stored.gruppaNumber, stored.photo);
            if (old != StudentPhoto::filePath(draft.gruppaNumber, copied))
                StudentPhoto::remove(old);
        }
        if (draft.photo_name == StudentDraft::TakenPhoto && draft.photoFromCamera) {
            if (const int code = StudentPhoto::remove(draft.photoSource))
                prompter().message(M::photoDeleteFailed(code), QStringLiteral("Ошибка!"), Prompter::Icon::Critical);
        }
    }
    if (edit) {
        // A further save from the same form is checked against what it wrote.
        ++draft.seenVersion;
        if (draft.Oplata_Bool)
            draft.seenPlanVersion = stored.oplataId > 0 ? draft.seenPlanVersion + 1 : 0;
    }
    draft.photo_name = StudentDraft::ClearPhoto;
    draft.photoSource.clear();
    draft.photoFromCamera = false;
    draft.student_photo = photoName;
    if (!edit)
        draft.roditel_id = 0;
    return true;
}

bool StudentStore::insertNew(StudentDraft &draft, QString *error) const
{
    if (!m_prepared)
        m_prepared = std::make_shared<Prepared>();
    return saveNew(draft, QString(), error);
}

int StudentStore::insertRow(const QString &table, const Sql::Params &row, QString *error) const
{
    if (!m_prepared)
        return int(Sql::insert(m_db, insertInto(table, row), row, error));
    // Preparing the long student insert costs more than running it. The
    // rows of one table always carry the same columns here, so the table
    // names the statement.
    std::shared_ptr<Sql::Query> &q = (*m_prepared)[table];
    if (!q)
        q = std::make_shared<Sql::Query>(m_db, insertInto(table, row));
    if (!q->bind(row).exec(error))
        return 0;
    const qint64 key = q->lastInsertId();
    if (key <= 0 && error)
        *error = QStringLiteral("Не удалось получить ключ новой строки.");
    return int(qMax<qint64>(key, 0));
}

bool StudentStore::saveNew(StudentDraft &draft, const QString &photoName, QString *error) const
{
    const StudentFields &f = draft.fields;

    int newRoditel = 0;
    if (f.minor) {
        newRoditel = insertRow(QStringLiteral("roditel"), representativeRow(draft.roditel), error);
        if (!newRoditel)
            return false;
        draft.roditel_id = newRoditel;
    }

    int prichinaId = 1;
    if (f.changeCategory) {
        prichinaId = insertRow(QStringLiteral("prichina_zameny"), licenceRow(draft.oldLicence), error);
        if (!prichinaId)
            return false;
        draft.old_vod_id = prichinaId;
    }

    const int oplataId = TuitionPlan::insert(m_db, draft.plan(), error);
    if (!oplataId)
        return false;
    draft.oplata_id_number = oplataId;

    // What the form left empty stays without a value, except the few texts
    // the row has always been given.
    const Sql::Params row{
        {QStringLiteral("gruppa_id"), draft.gruppa_id_number},
        {QStringLiteral("student_family"), f.family},
        {QStringLiteral("student_name"), f.name},
        {QStringLiteral("student_otchestvo"), f.otchestvo},
        {QStringLiteral("student_photo"), optionalText(photoName)},
        {QStringLiteral("student_birthday"), Sql::date(f.birthday)},
        {QStringLiteral("student_sex"), f.male ? 1 : 0},
        {QStringLiteral("student_nationality"), textValue(f.nationality)},
        {QStringLiteral("student_birth_place"), textValue(f.birthPlace)},
        {QStringLiteral("student_birth_reg"), textValue(f.birthReg)},
        {QStringLiteral("student_live_region"), optionalText(f.liveRegion)},
        {QStringLiteral("student_live_raion"), optionalText(f.raion)},
        {QStringLiteral("student_live_punkt"), optionalText(draft.livePunkt())},
        {QStringLiteral("student_live_street"), optionalText(f.street)},
        {QStringLiteral("student_live_dom"), optionalText(f.dom)},
        {QStringLiteral("student_live_korpus"), optionalText(f.korpus)},
        {QStringLiteral("student_live_kvartira"), optionalText(f.kvartira)},
        {QStringLiteral("student_doc_type"), optionalText(f.docType)},
        {QStringLiteral("student_doc_series"), optionalText(f.docSeries)},
        {QStringLiteral("student_doc_number"), optionalText(f.docNumber)},
        {QStringLiteral("student_doc_org"), optionalText(f.docOrg)},
        {QStringLiteral("student_doc_kod"), optionalText(f.docKod)},
        {QStringLiteral("student_doc_date"), Sql::date(f.docDate)},
        {QStringLiteral("student_med_org"), optionalText(f.medOrg)},
        {QStringLiteral("student_med_number"), optionalText(f.medNumber)},
        {QStringLiteral("student_med_reg"), optionalText(f.medReg)},
        {QStringLiteral("student_med_cat"), optionalText(f.medCat)},
        {QStringLiteral("student_med_date"), Sql::date(f.medDate)},
        {QStringLiteral("prichina_zameny_id"), prichinaId},
        {QStringLiteral("student_med_akpp"), f.automatic ? 1 : 0},
        {QStringLiteral("oplata_id"), oplataId},
        {QStringLiteral("student_sot_phone"), optionalText(f.sotPhone)},
        {QStringLiteral("student_work_phone"), optionalText(f.workPhone)},
        {QStringLiteral("student_email"), optionalText(f.email)},
        {QStringLiteral("student_education"), textValue(f.education)},
        {QStringLiteral("student_job"), optionalText(f.job)},
        {QStringLiteral("student_snils"), optionalText(f.snils)},
        {QStringLiteral("student_about"), optionalText(f.about)},
        {QStringLiteral("student_trenager"), intOrNull(f.trenager)},
        {QStringLiteral("diploma_id"), 1},
        {QStringLiteral("roditel_id"), f.minor ? QVariant(newRoditel) : nullInt()}};
    const int id = insertRow(QStringLiteral("student"), row, error);
    if (id)
        draft.saved_student_id = id;
    return id != 0;
}

bool StudentStore::saveEdit(StudentDraft &draft, const QString &photoName, int prichinaId, int oplataId,
                            int roditelKey, QString *error) const
{
    const StudentFields &f = draft.fields;

    int newPrichina = 1;
    if (f.changeCategory) {
        if (prichinaId <= 1) {
            newPrichina = insertRow(QStringLiteral("prichina_zameny"), licenceRow(draft.oldLicence), error);
            if (!newPrichina)
                return false;
        } else {
            if (!update(m_db, QStringLiteral("prichina_zameny"), licenceRow(draft.oldLicence),
                        QStringLiteral("prichina_zameny_id"), prichinaId, error))
                return false;
            newPrichina = prichinaId;
        }
        draft.old_vod_id = newPrichina;
    }

    int newPlan = 0;
    if (draft.Oplata_Bool) {
        if (oplataId > 0) {
            if (!TuitionPlan::update(m_db, oplataId, draft.seenPlanVersion, draft.plan(), error))
                return false;
            draft.oplata_id_number = oplataId;
        } else {
            // A trainee stored without a plan (an old import) gets one now.
            newPlan = TuitionPlan::insert(m_db, draft.plan(), error);
            if (!newPlan)
                return false;
            draft.oplata_id_number = newPlan;
        }
    }

    int newRoditel = 0;
    if (f.minor) {
        if (roditelKey > 0) {
            if (!update(m_db, QStringLiteral("roditel"), representativeRow(draft.roditel),
                        QStringLiteral("roditel_id"), roditelKey, error))
                return false;
            draft.roditel_id = roditelKey;
        } else {
            newRoditel = insertRow(QStringLiteral("roditel"), representativeRow(draft.roditel), error);
            if (!newRoditel)
                return false;
            draft.roditel_id = newRoditel;
        }
    }

    // A correction writes every column the form shows; empty fields become
    // empty texts.
    Sql::Params row{{QStringLiteral("student_family"), textValue(f.family)},
                    {QStringLiteral("student_name"), textValue(f.name)},
                    {QStringLiteral("student_otchestvo"), textValue(f.otchestvo)},
                    {QStringLiteral("gruppa_id"), draft.gruppa_id_number},
                    {QStringLiteral("student_birthday"), Sql::date(f.birthday)},
                    {QStringLiteral("student_sex"), f.male ? 1 : 0},
                    {QStringLiteral("student_nationality"), textValue(f.nationality)},
                    {QStringLiteral("student_birth_place"), textValue(f.birthPlace)},
                    {QStringLiteral("student_birth_reg"), textValue(f.birthReg)},
                    {QStringLiteral("student_live_region"), textValue(f.liveRegion)},
                    {QStringLiteral("student_live_raion"), textValue(f.raion)},
                    {QStringLiteral("student_live_punkt"), textValue(draft.livePunkt())},
                    {QStringLiteral("student_live_street"), textValue(f.street)},
                    {QStringLiteral("student_live_dom"), textValue(f.dom)},
                    {QStringLiteral("student_live_korpus"), textValue(f.korpus)},
                    {QStringLiteral("student_live_kvartira"), textValue(f.kvartira)},
                    {QStringLiteral("student_doc_type"), textValue(f.docType)},
                    {QStringLiteral("student_doc_series"), textValue(f.docSeries)},
                    {QStringLiteral("student_doc_number"), textValue(f.docNumber)},
                    {QStringLiteral("student_doc_kod"), textValue(f.docKod)},
                    {QStringLiteral("student_doc_org"), textValue(f.docOrg)},
                    {QStringLiteral("student_doc_date"), Sql::date(f.docDate)},
                    {QStringLiteral("student_med_org"), textValue(f.medOrg)},
                    {QStringLiteral("student_med_number"), textValue(f.medNumber)},
                    {QStringLiteral("student_med_date"), Sql::date(f.medDate)},
                    {QStringLiteral("student_med_reg"), textValue(f.medReg)},
                    {QStringLiteral("student_med_cat"), textValue(f.medCat)},
                    {QStringLiteral("prichina_zameny_id"), newPrichina},
                    {QStringLiteral("student_med_akpp"), f.automatic ? 1 : 0},
                    {QStringLiteral("student_sot_phone"), textValue(f.sotPhone)},
                    {QStringLiteral("student_work_phone"), textValue(f.workPhone)},
                    {QStringLiteral("student_email"), textValue(f.email)},
                    {QStringLiteral("student_education"), textValue(f.education)},
                    {QStringLiteral("student_job"), textValue(f.job)},
                    {QStringLiteral("student_snils"), textValue(f.snils)},
                    {QStringLiteral("student_photo"), textValue(photoName)},
                    {QStringLiteral("student_about"), textValue(f.about)},
                    {QStringLiteral("student_trenager"), intOrNull(f.trenager)}};
    // A column that held no value and is still empty keeps no value.
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.value().typeId() == QMetaType::QString && it.value().toString().isEmpty()
            && draft.storedNulls.contains(it.key()))
            it.value() = nullText();
    const QString student = QStringLiteral("student");
    const QString key = QStringLiteral("student_id");
    if (!RowVersion::update(m_db, student, row, key, draft.search_student_id, draft.seenVersion, error))
        return false;
    if (newPlan && !update(m_db, student, {{QStringLiteral("oplata_id"), newPlan}}, key, draft.search_student_id, error))
        return false;
    if (newRoditel
        && !update(m_db, student, {{QStringLiteral("roditel_id"), newRoditel}}, key, draft.search_student_id, error))
        return false;
    draft.saved_student_id = draft.search_student_id;
    return true;
}

bool StudentStore::load(StudentDraft &draft, int studentId, const QStringList &settlementAbbreviations,
                        QString *error) const
{
    const auto found = Sql::row(m_db,
                                QStringLiteral("SELECT s.*, g.gruppa_number FROM student s"
                                               " LEFT JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
                                               " WHERE s.student_id = :id"),
                                {{QStringLiteral("id"), studentId}}, error);
    if (!found)
        return false;
    if (found->isEmpty()) {
        if (error)
            *error = QStringLiteral("Обучающийся с кодом %1 не найден в базе данных.").arg(studentId);
        return false;
    }
    const QVariantMap &s = *found;
    const auto text = [&s](const char *column) { return s.value(QLatin1String(column)).toString(); };
    const auto date = [&s](const char *column) { return Sql::toDate(s.value(QLatin1String(column))); };
    const auto key = [&s](const char *column) { return s.value(QLatin1String(column)).toInt(); };

    StudentFields f;
    f.family = text("student_family");
    f.name = text("student_name");
    f.otchestvo = text("student_otchestvo");
    f.male = s.value(QStringLiteral("student_sex")).toBool();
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
    f.automatic = s.value(QStringLiteral("student_med_akpp")).toBool();
    f.sotPhone = text("student_sot_phone");
    f.workPhone = text("student_work_phone");
    f.email = text("student_email");
    const QString education = text("student_education");
    if (!education.isEmpty())
        f.education = education;
    f.job = text("student_job");
    f.snils = text("student_snils");
    f.about = text("student_about");
    const QVariant trenager = s.value(QStringLiteral("student_trenager"));
    f.trenager = trenager.isNull() ? QString() : QString::number(trenager.toInt());
    f.paymentPurpose = draft.fields.paymentPurpose;

    const int prichinaId = s.value(QStringLiteral("prichina_zameny_id")).isNull() ? 1 : key("prichina_zameny_id");
    const int oplataId = key("oplata_id");
    const int roditelKey = key("roditel_id");

    PreviousLicence licence;
    // A licence row that has gone missing loads as no previous licence.
    if (prichinaId > 1 && loadLicence(prichinaId, &licence))
        f.changeCategory = true;

    QDateTime planEnd;
    int planParts = 0;
    int planVersion = 0;
    if (oplataId > 0) {
        const auto plan = Sql::row(m_db,
                                   QStringLiteral("SELECT oplata_money_total, oplata_num, oplata_end_date,"
                                                  " row_version FROM oplata WHERE oplata_id = :id"),
                                   {{QStringLiteral("id"), oplataId}}, error);
        if (!plan)
            return false;
        if (!plan->isEmpty()) {
            const QVariant total = plan->value(QStringLiteral("oplata_money_total"));
            f.price = total.isNull() ? QString() : QString::number(total.toInt());
            const int n = plan->value(QStringLiteral("oplata_num")).toInt();
            f.split = n > 1;
            f.parts = QString::number(n > 1 ? n : 1);
            planEnd = plan->value(QStringLiteral("oplata_end_date")).toDateTime();
            planParts = n > 1 ? n : 1;
            planVersion = plan->value(QStringLiteral("row_version")).toInt();
        }
    }

    Representative rep;
    bool hasRepresentative = false;
    if (roditelKey > 0) {
        const auto stored = Sql::row(m_db, QStringLiteral("SELECT * FROM roditel WHERE roditel_id = :id"),
                                     {{QStringLiteral("id"), roditelKey}}, error);
        if (!stored)
            return false;
        if (!stored->isEmpty()) {
            hasRepresentative = true;
            const QVariantMap &r = *stored;
            const auto rt = [&r](const char *column) { return r.value(QLatin1String(column)).toString(); };
            rep.family = rt("roditel_family");
            rep.name = rt("roditel_name");
            rep.otchestvo = rt("roditel_otchestvo");
            rep.docType = rt("roditel_type_passport");
            rep.series = rt("roditel_passport_series");
            rep.number = rt("roditel_passport_number");
            rep.kem = rt("roditel_passport_kem");
            rep.kogda = Sql::toDate(r.value(QStringLiteral("roditel_passport_kogda")));
            rep.adress = rt("roditel_adress");
            rep.telMob = rt("roditel_tel_mob");
            rep.telRab = rt("roditel_tel_rab");
            rep.email = rt("roditel_email");
        }
    }
    f.minor = hasRepresentative;

    draft.fields = f;
    draft.oldLicence = licence;
    draft.prichina_zameny_new = !f.changeCategory;
    draft.old_vod_id = f.changeCategory ? prichinaId : 0;
    draft.roditel = rep;
    draft.Roditel_Bool = hasRepresentative;
    draft.roditel_id = hasRepresentative ? roditelKey : 0;
    draft.oplata_id_number = oplataId;
    draft.Oplata_Bool = false;
    draft.Oplata_Bool_obnova = false;
    draft.Date_range = {};
    draft.Sum_range = {};
    draft.storedPlanEnd = planEnd;
    draft.storedPlanParts = planParts;
    draft.gruppa_id_number = key("gruppa_id");
    draft.gruppaNumber = text("gruppa_number");
    draft.student_photo = text("student_photo");
    draft.photo_name = StudentDraft::ClearPhoto;
    draft.photoSource.clear();
    draft.photoFromCamera = false;
    draft.search_student_id = studentId;
    draft.seenVersion = key("row_version");
    draft.seenPlanVersion = planVersion;
    // Papers follow a save of this trainee, never an earlier one.
    draft.saved_student_id = 0;
    draft.storedNulls.clear();
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        if (it.value().isNull())
            draft.storedNulls << it.key();
    return true;
}

bool StudentStore::loadLicence(int key, PreviousLicence *licence, QString *error) const
{
    const auto found = Sql::row(m_db, QStringLiteral("SELECT * FROM prichina_zameny WHERE prichina_zameny_id = :id"),
                                {{QStringLiteral("id"), key}}, error);
    if (!found)
        return false;
    if (found->isEmpty()) {
        if (error)
            *error = QStringLiteral("Сведения о водительском удостоверении (код %1) не найдены.").arg(key);
        return false;
    }
    const QVariantMap &l = *found;
    licence->series = l.value(QStringLiteral("prichina_zameny_series")).toString();
    licence->number = l.value(QStringLiteral("prichina_zameny_number")).toString();
    licence->date = Sql::toDate(l.value(QStringLiteral("prichina_zameny_date")));
    licence->kem = l.value(QStringLiteral("prichina_zameny_kem")).toString();
    licence->stag = Sql::toDate(l.value(QStringLiteral("prichina_zameny_stag")));
    licence->categ = l.value(QStringLiteral("prichina_zameny_categ")).toString();
    licence->otmetki = l.value(QStringLiteral("prichina_zameny_otmetki")).toString();
    return true;
}
