#include "staff/StaffMember.h"

#include "db/Sql.h"
#include "documents/TextForms.h"
#include "reference/SchoolDetails.h"

namespace Staff {

namespace M = Messages;

const QString M::NoName = QStringLiteral("Не заполнены поля ФИО!");
const QString M::BirthInFuture = QStringLiteral("Дата рождения не может быть позже сегодняшнего дня!");
const QString M::BirthTooOld = QStringLiteral("Дата рождения не может быть раньше, чем 100 лет назад!");
const QString M::TooYoung = QStringLiteral("Дата рождения не может быть позже, чем 18 лет назад!");
const QString M::EduBeforeBirth
    = QStringLiteral("Дата окончания образовательного учреждения не может быть раньше даты рождения!");
const QString M::EduInFuture
    = QStringLiteral("Дата окончания образовательного учреждения не может быть позже сегодняшнего дня!");
const QString M::TrainBeforeBirth = QStringLiteral(
    "Дата окончания обучения по программе повышения квалификации не может быть раньше даты рождения!");
const QString M::TrainInFuture = QStringLiteral(
    "Дата окончания обучения по программе повышения квалификации не может быть позже сегодняшнего дня!");
const QString M::TcBeforeBirth
    = QStringLiteral("Дата начала водительского стажа не может быть раньше даты рождения!");
const QString M::TcInFuture
    = QStringLiteral("Дата начала водительского стажа не может быть позже сегодняшнего дня!");
const QString M::PhoneIncomplete = QStringLiteral("Мобильный телефон введен не полностью!");
const QString M::Vanished
    = QStringLiteral("Запись не найдена: возможно, её удалили на другом рабочем месте. Данные не сохранены.");
const QString M::ChangedElsewhere = QStringLiteral(
    "Пока форма была открыта, эти данные изменили на другом рабочем месте. Ваши изменения не "
    "сохранены: откройте запись снова.");

QString table(Kind kind)
{
    return kind == Kind::Teacher ? QStringLiteral("prepod") : QStringLiteral("Instruktor");
}

QString keyColumn(Kind kind)
{
    return column(kind, QStringLiteral("id"));
}

QString column(Kind kind, const QString &field)
{
    return (kind == Kind::Teacher ? QStringLiteral("prepod_") : QStringLiteral("Instruktor_")) + field;
}

const QStringList &educations()
{
    static const QStringList list { QStringLiteral("Среднее общее"),
        QStringLiteral("Среднее профессиональное"), QStringLiteral("Высшее профессиональное"),
        QStringLiteral("Профессиональное обучение") };
    return list;
}

QString Member::fullName() const
{
    return QStringList { family, name, otchestvo }.join(QLatin1Char(' ')).simplified();
}

QString validate(const Member &m, const QDate &today)
{
    if (m.family.trimmed().isEmpty() || m.name.trimmed().isEmpty() || m.otchestvo.trimmed().isEmpty())
        return M::NoName;
    if (m.birthDate.isValid()) {
        if (m.birthDate > today)
            return M::BirthInFuture;
        if (m.birthDate < today.addYears(-100))
            return M::BirthTooOld;
        // Also what an untouched picker (today) would give.
        if (m.birthDate > today.addYears(-18))
            return M::TooYoung;
    }
    // A date before the birth or after today is a slip of the picker.
    auto wrong = [&](const QDate &d, const QString &before, const QString &future) -> QString {
        if (!d.isValid())
            return QString();
        if (m.birthDate.isValid() && d < m.birthDate)
            return before;
        return d > today ? future : QString();
    };
    QString refusal = wrong(m.eduDate, M::EduBeforeBirth, M::EduInFuture);
    if (refusal.isEmpty() && m.training)
        refusal = wrong(m.trainDate, M::TrainBeforeBirth, M::TrainInFuture);
    if (refusal.isEmpty() && m.hasLicence)
        refusal = wrong(m.tcDate, M::TcBeforeBirth, M::TcInFuture);
    if (refusal.isEmpty() && !SchoolDetails::phoneForStorage(m.mobile))
        refusal = M::PhoneIncomplete;
    return refusal;
}

namespace {

QVariant textOrNull(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Column → value of what a save writes. Adding leaves the columns of hidden
// fields empty; updating leaves the further-training ones as stored.
Sql::Params values(Kind kind, const Member &m, bool adding)
{
    auto c = [kind](const char *field) { return column(kind, QLatin1String(field)); };
    Sql::Params v;
    v[c("family")] = m.family.trimmed();
    v[c("name")] = m.name.trimmed();
    v[c("otchestvo")] = m.otchestvo.trimmed();
    v[c("birth_date")] = Sql::date(m.birthDate);
    v[c("sex")] = m.male ? 1 : 0;
    v[c("education")] = textOrNull(m.education);
    v[c("edu_org")] = textOrNull(m.eduOrg);
    v[c("edu_qualif")] = textOrNull(m.eduQualif);
    v[c("edu_date")] = Sql::date(m.eduDate);
    v[c("training")] = m.training ? 1 : 0;
    if (m.training) {
        v[c("train_org")] = textOrNull(m.trainOrg);
        v[c("train_number")] = textOrNull(m.trainNumber);
        v[c("train_date")] = Sql::date(m.trainDate);
    }
    if (m.hasLicence || !adding) {
        // The picker's "B; C; " is kept as it is, trailing blank included.
        v[c("category_tc")]
            = m.hasLicence && !m.categories.trimmed().isEmpty() ? QVariant(m.categories) : QVariant();
        v[c("tc_date")] = m.hasLicence ? Sql::date(m.tcDate) : QVariant();
        if (kind == Kind::Instructor)
            v[c("vod_ud")] = m.hasLicence ? textOrNull(m.vodUd) : QVariant();
    }
    const QString phone = SchoolDetails::phoneForStorage(m.mobile).value_or(QString());
    v[c("mobile")] = textOrNull(phone);
    if (kind == Kind::Instructor && (m.carId > 0 || !adding))
        v[QStringLiteral("car_id")] = m.carId > 0 ? QVariant(m.carId) : QVariant();
    return v;
}

// Column names are bound as :p0, :p1 … so that the mixed-case instructor
// names need no quoting.
Sql::Params positional(const Sql::Params &v, QStringList *columns, QStringList *marks)
{
    Sql::Params out;
    int i = 0;
    for (auto it = v.cbegin(); it != v.cend(); ++it, ++i) {
        const QString p = QStringLiteral("p%1").arg(i);
        columns->append(it.key());
        marks->append(QLatin1Char(':') + p);
        out[p] = it.value();
    }
    return out;
}

bool refuse(QString *message, const QString &text)
{
    if (message)
        *message = text;
    return false;
}

} // namespace

std::optional<Member> load(const QSqlDatabase &db, Kind kind, qint64 id, QString *error)
{
    const auto row
        = Sql::row(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(table(kind), keyColumn(kind)),
            { { QStringLiteral("id"), id } }, error);
    if (!row)
        return std::nullopt;
    auto t = [&](const char *field) { return Sql::text(*row, column(kind, QLatin1String(field)).toLower()); };
    auto d = [&](const char *field) {
        return Sql::toDate(row->value(column(kind, QLatin1String(field)).toLower()));
    };
    auto b = [&](const char *field, bool fallback) {
        const QVariant v = row->value(column(kind, QLatin1String(field)).toLower());
        return v.isNull() ? fallback : v.toBool();
    };
    Member m;
    if (row->isEmpty())
        return m;
    m.family = t("family");
    m.name = t("name");
    m.otchestvo = t("otchestvo");
    m.birthDate = d("birth_date");
    m.male = b("sex", true);
    m.education = t("education");
    m.eduOrg = t("edu_org");
    m.eduQualif = t("edu_qualif");
    m.eduDate = d("edu_date");
    m.training = b("training", false);
    m.trainOrg = t("train_org");
    m.trainNumber = t("train_number");
    m.trainDate = d("train_date");
    m.categories = row->value(column(kind, QStringLiteral("category_tc")).toLower()).toString();
    m.hasLicence = !m.categories.trimmed().isEmpty();
    m.tcDate = d("tc_date");
    m.mobile = t("mobile");
    if (kind == Kind::Instructor) {
        m.vodUd = t("vod_ud");
        m.carId = row->value(QStringLiteral("car_id")).toLongLong();
    }
    return m;
}

qint64 add(const QSqlDatabase &db, Kind kind, const Member &m, QString *message)
{
    const QString refusal = validate(m, QDate::currentDate());
    if (!refusal.isEmpty()) {
        refuse(message, refusal);
        return 0;
    }
    QStringList columns, marks;
    const Sql::Params params = positional(values(kind, m, true), &columns, &marks);
    Sql::Transaction tx(db);
    if (!tx.begun(message))
        return 0;
    const qint64 id = Sql::insert(db,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table(kind), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        params, message);
    return id > 0 && tx.commit(message) ? id : 0;
}

bool update(
    const QSqlDatabase &db, Kind kind, qint64 id, const Member &m, const Member *loaded, QString *message)
{
    const QString refusal = validate(m, QDate::currentDate());
    if (!refusal.isEmpty())
        return refuse(message, refusal);
    QStringList columns, marks;
    Sql::Params params = positional(values(kind, m, false), &columns, &marks);
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i)
        sets << columns[i] + QStringLiteral(" = ") + marks[i];
    params[QStringLiteral("id")] = id;

    Sql::Transaction tx(db);
    if (!tx.begun(message))
        return false;
    // Read again inside the write lock: another seat may have saved meanwhile.
    const auto now = load(db, kind, id, message);
    if (!now)
        return false;
    if (now->fullName().isEmpty())
        return refuse(message, M::Vanished);
    if (loaded && !(*now == *loaded))
        return refuse(message, M::ChangedElsewhere);
    if (!Sql::exec(db,
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id")
                .arg(table(kind), sets.join(QStringLiteral(", ")), keyColumn(kind)),
            params, message))
        return false;
    return tx.commit(message);
}

QStringList usage(const QSqlDatabase &db, Kind kind, qint64 id, QString *error)
{
    QStringList out;
    auto count = [&](const QString &sql, const Sql::Params &p, const QString &what) {
        const auto n = Sql::value(db, sql, p, error);
        if (n && n->toInt() > 0)
            out << QStringLiteral("%1: %2").arg(what).arg(n->toInt());
    };
    const Sql::Params key { { QStringLiteral("id"), id } };
    if (kind == Kind::Teacher) {
        // The timetable keeps the teacher's name as text, not the key.
        const auto m = load(db, kind, id, error);
        if (m && !m->fullName().isEmpty())
            count(QStringLiteral(
                      "SELECT COUNT(*) FROM raspisanie WHERE prepod_fio = :short OR prepod_fio = :full"),
                { { QStringLiteral("short"), TextForms::headShortName(m->family, m->name, m->otchestvo) },
                    { QStringLiteral("full"), m->fullName() } },
                QStringLiteral("занятия в расписании"));
        count(QStringLiteral("SELECT COUNT(*) FROM gibdd WHERE prepod_id = :id"), key,
            QStringLiteral("сведения об обучающихся для ГИБДД"));
    } else {
        count(QStringLiteral("SELECT COUNT(*) FROM grafik WHERE Instruktor_id = :id"), key,
            QStringLiteral("недели графика учебного вождения"));
        count(QStringLiteral("SELECT COUNT(*) FROM gibdd WHERE Instruktor_id = :id"), key,
            QStringLiteral("сведения об обучающихся для ГИБДД"));
    }
    return out;
}

QString deleteQuestion(const QString &subject, const QStringList &usage)
{
    if (usage.isEmpty())
        return subject;
    return QStringLiteral("%1\n\nЭти данные ещё используются:\n— %2\n\nЭти записи останутся на месте.")
        .arg(subject, usage.join(QStringLiteral("\n— ")));
}

QString deleteCaption(Kind kind)
{
    return kind == Kind::Teacher ? QStringLiteral("Удалить данные о преподавателе?")
                                 : QStringLiteral("Удалить данные об инструкторе?");
}

bool remove(const QSqlDatabase &db, Kind kind, qint64 id, QString *error)
{
    Sql::Transaction tx(db);
    return tx.begun(error)
        && Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = :id").arg(table(kind), keyColumn(kind)),
            { { QStringLiteral("id"), id } }, error)
        && tx.commit(error);
}

QString experienceYear(const QDate &tcDate, const QDate &today)
{
    if (!tcDate.isValid() || tcDate <= today.addYears(-100))
        return QString();
    return QString::number(tcDate.year());
}

} // namespace Staff
