/*
 * Fills an empty school database with a demo register drawn from one seeded random stream.
 * Generator::run checks the register is empty, reads the categories that have a curriculum and
 * prepares one insert per table. It then overwrites the school and licence rows and plans all
 * groups in memory. Only after that does it write the staff, followed by each group with its
 * trainees, payment plans and payments. DemoGenerator::generate runs this and then the timetable,
 * driving, certificate and exam generators in one transaction inside the dialect's bulk-load mode.
 */
#include "demo/DemoGenerator.h"

#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "demo/DemoCertificates.h"
#include "demo/DemoNames.h"
#include "demo/DemoDriving.h"
#include "demo/DemoExam.h"
#include "demo/DemoTimetable.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

using namespace DemoNames;

namespace {

// std::mt19937 is the same everywhere; the standard distributions are not,
// so ranges are reduced here.
class Rng
{
public:
    // The seed comes from the options, so the same seed with the same options, day and database
    // content repeats the data.
    explicit Rng(quint32 seed)
        : m_engine(seed)
    {
    }
    // Multiplies a 32-bit draw by n and keeps the high half, giving 0 to n-1. For example, a draw
    // of 2^31 with n = 10 gives 5. For n <= 1 it returns 0 without advancing the engine, so a
    // one-element list consumes no draw.
    int below(int n) { return n <= 1 ? 0 : int((quint64(m_engine()) * quint64(n)) >> 32); }
    // Both ends are included: between(1, 40) gives 1 to 40. If hi < lo the result is lo.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Compares a raw draw with p scaled to 2^32, so p <= 0 is never true and p >= 1 always is.
    bool chance(double p) { return double(m_engine()) < p * 4294967296.0; }
    // A value in [0, 1), since the largest draw is 2^32 - 1.
    double unit() { return double(m_engine()) / 4294967296.0; }
    // The list must not be empty, because below(0) yields index 0.
    template <typename List> const auto &pick(const List &list) { return list.at(below(int(list.size()))); }
    // Each character is an independent digit, so leading zeros occur.
    QString digits(int n)
    {
        QString s;
        s.reserve(n);
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + below(10));
        return s;
    }
    // Both ends can be returned; an equal or reversed range gives lo.
    QDate dateBetween(const QDate &lo, const QDate &hi)
    {
        if (hi <= lo)
            return lo;
        return lo.addDays(below(int(lo.daysTo(hi)) + 1));
    }
    // Returns i with probability weights[i] / total. With { 25, 55, 20 }, r from 0 to 24 gives 0,
    // 25 to 79 gives 1 and 80 to 99 gives 2.
    int weighted(const QList<int> &weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int r = below(total);
        for (int i = 0; i < weights.size(); ++i) {
            if (r < weights[i])
                return i;
            r -= weights[i];
        }
        return int(weights.size()) - 1;
    }

private:
    // Every value in the demo is drawn from this single stream in call order. Adding, removing or
    // reordering one draw shifts every value generated after it.
    std::mt19937 m_engine;
};

// Expects s[i] to be an ASCII digit.
int digitAt(const QString &s, int i)
{
    return s.at(i).unicode() - u'0';
}

// Appends a tenth digit: the weighted sum modulo 11, then modulo 10. For "123456789" the sum is
// 279, 279 % 11 = 4, giving "1234567894".
QString withInnCheck(const QString &nine)
{
    static const int w[] = { 2, 4, 10, 3, 5, 9, 4, 6, 8 };
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digitAt(nine, i) * w[i];
    return nine + QString::number(sum % 11 % 10);
}

// Appends the twelve-digit number modulo 11, then modulo 10; twelve digits fit easily in a qint64.
QString withOgrnCheck(const QString &twelve)
{
    return twelve + QString::number(twelve.toLongLong() % 11 % 10);
}

// Weights 1 to 7 first. If the remainder is 10, the sum is redone with weights 3 to 9, and a
// second 10 becomes 0.
QString withOkpoCheck(const QString &seven)
{
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += digitAt(seven, i) * (i + 1);
    int check = sum % 11;
    if (check == 10) {
        sum = 0;
        for (int i = 0; i < 7; ++i)
            sum += digitAt(seven, i) * (i + 3);
        check = sum % 11 % 10;
    }
    return seven + QString::number(check);
}

// The control key (ninth digit) of a bank account, computed over the
// three BIK digits that precede it.
QString withAccountKey(QString account, const QString &bikPart)
{
    // Weights repeat 7, 1, 3 along the three BIK digits followed by the account digits.
    static const int w[] = { 7, 1, 3 };
    // The key position is zeroed first so that it does not count toward its own sum.
    account[8] = QLatin1Char('0');
    const QString all = bikPart + account;
    int sum = 0;
    for (int i = 0; i < all.size(); ++i)
        sum += digitAt(all, i) * w[i % 3] % 10;
    // The key sits at index 3 + 8 = 11 of all, where the weight is 3. Multiplying by 7 undoes that
    // weight, since 3 × 7 = 21 ≡ 1 (mod 10), so the full weighted sum then ends in 0.
    account[8] = QChar(u'0' + (10 - sum % 10) % 10 * 7 % 10);
    return account;
}

QString snils(Rng &rng)
{
    // Zero-padded to nine digits, so 2000000 becomes "002000000".
    const QString nine = QString::number(rng.between(2000000, 199999999)).rightJustified(9, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digitAt(nine, i) * (9 - i);
    // Weights run from 9 down to 1. A sum under 100 is used as is; otherwise it is taken modulo
    // 101. A result of exactly 100 becomes 0, always printed as two digits.
    int check = sum < 100 ? sum : sum % 101;
    if (check == 100)
        check = 0;
    return nine + QString::number(check).rightJustified(2, QLatin1Char('0'));
}

// Ten digits written as the phone fields of the program show them.
QString maskedPhone(const QString &ten)
{
    // Assumes ten digits. For example, "9161234567" becomes "(916) 123-45-67".
    return QStringLiteral("(%1) %2-%3-%4").arg(ten.left(3), ten.mid(3, 3), ten.mid(6, 2), ten.mid(8, 2));
}

QString mobile(Rng &rng)
{
    static const int codes[] = { 900, 901, 903, 904, 905, 906, 908, 909, 910, 915, 916, 920, 921, 925, 926,
        930, 950, 951, 952, 953, 960, 961, 962, 964, 965, 977, 980, 985, 999 };
    // A random code from the list followed by seven random digits makes the ten digits maskedPhone
    // expects.
    const QString code = QString::number(codes[rng.below(int(std::size(codes)))]);
    return maskedPhone(code + rng.digits(7));
}

QString landline(Rng &rng, const Region &region)
{
    // The regional phone code, then one exchange digit from 2 to 7, then five random digits.
    const QString exchange = region.phoneCode + QString::number(rng.between(2, 7));
    return maskedPhone(exchange + rng.digits(5));
}

const QString &plateLetters()
{
    // Twelve letters; plate() draws with below(12), so the count here and there must agree.
    static const QString letters = QStringLiteral("АВЕКМНОРСТУХ");
    return letters;
}

// One of four local-part forms with equal chance, for example the surname followed by the
// two-digit birth year, then a domain from emailDomains().
QString email(Rng &rng, const QString &name, const QString &surname, int birthYear)
{
    QString local;
    switch (rng.below(4)) {
    case 0:
        local = latin(name) + QLatin1Char('.') + latin(surname);
        break;
    case 1:
        local = latin(surname) + QString::number(birthYear % 100).rightJustified(2, QLatin1Char('0'));
        break;
    case 2:
        local = latin(name.left(1)) + QLatin1Char('_') + latin(surname) + QString::number(rng.between(1, 99));
        break;
    default:
        local = latin(name) + QString::number(birthYear);
        break;
    }
    return local + QLatin1Char('@') + rng.pick(emailDomains());
}

// Category codes in the order of the category list, so sets print alike everywhere.
QString codeList(const QSet<QString> &codes)
{
    // Codes outside this list are dropped from the output.
    static const QStringList order
        = { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
              QStringLiteral("BE"), QStringLiteral("CE"), QStringLiteral("DE"), QStringLiteral("Tm"),
              QStringLiteral("Tb"), QStringLiteral("M"), QStringLiteral("A1"), QStringLiteral("B1"),
              QStringLiteral("C1"), QStringLiteral("D1"), QStringLiteral("C1E"), QStringLiteral("D1E") };
    // Each code ends in "; ", so {"C", "B"} gives "B; C; ". An empty set gives an empty string.
    QString out;
    for (const QString &c : order)
        if (codes.contains(c))
            out += c + QStringLiteral("; ");
    return out;
}

// The inverse of codeList: "B; C; " gives {"B", "C"}; blank parts and surrounding spaces are
// dropped.
QSet<QString> codeSet(const QString &list)
{
    QSet<QString> out;
    for (const QString &part : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            out.insert(part.trimmed());
    return out;
}

// What the school teaches in a category and who comes to learn it.
struct Profile
{
    // Matched exactly against the code read from the category name.
    const char *code;
    int weight; // share of groups
    int days; // length of a weekday course
    int price; // roubles, current year
    int minAge; // youngest adult enrolled
    bool minors; // trained from 16
    // When set, every trainee of the category holds a previous licence, and groups of it are sized
    // as small.
    bool needsLicence;
    // Chance that a trainee of the category is male.
    double male;
    const char *previous; // categories of a previous licence
};

// Linear search; a code not in the table gets the other profile.
const Profile &profileOf(const QString &code)
{
    // Weights are relative: B at 300 against a total of 383 makes most groups B.
    static const Profile profiles[] = {
        { "A", 20, 70, 24000, 18, true, false, 0.85, "B; " },
        { "B", 300, 95, 38000, 18, true, false, 0.55, "A; " },
        { "C", 20, 120, 48000, 18, false, false, 0.95, "B; " },
        { "D", 8, 140, 55000, 21, false, false, 0.95, "B; C; " },
        { "BE", 3, 35, 25000, 19, false, true, 0.85, "B; " },
        { "CE", 3, 45, 32000, 20, false, true, 0.97, "B; C; " },
        { "DE", 1, 45, 32000, 22, false, true, 0.97, "B; D; " },
        { "M", 8, 45, 16000, 18, true, false, 0.75, "B; " },
        { "A1", 8, 60, 20000, 18, true, false, 0.85, "B; " },
        { "B1", 2, 60, 28000, 18, true, false, 0.7, "A; " },
        { "C1", 4, 110, 44000, 18, false, false, 0.95, "B; " },
        { "D1", 4, 120, 50000, 21, false, false, 0.95, "B; C; " },
        { "C1E", 1, 40, 28000, 20, false, true, 0.97, "B; C1; " },
        { "D1E", 1, 40, 30000, 22, false, true, 0.97, "B; D1; " },
    };
    static const Profile other = { "", 1, 60, 30000, 18, false, false, 0.8, "B; " };
    for (const Profile &p : profiles)
        if (code == QLatin1String(p.code))
            return p;
    return other;
}

struct Category
{
    // The key of the category_tc row.
    int id = 0;
    QString code; // what the trainee learns
    QString from; // retraining: the category held before
    int weight = 1;
    int days = 60;
    int price = 30000;
    int minAge = 18;
    bool minors = false;
    bool needsLicence = false;
    double male = 0.8;
    // Codes of the licence a trainee already holds, in codeList form.
    QString previous;
    // Written to gruppa_vid: training, or retraining when from is set.
    QString vid;
};

struct Vehicle
{
    // Models with a manual gearbox; automaticModels are those offered with an automatic one.
    QStringList models;
    QStringList automaticModels;
    // Decides the plate form in plate().
    bool motorcycle = false;
};

Vehicle vehicleFor(const QString &code)
{
    // Builds a QStringList from UTF-8 literals.
    auto list = [](std::initializer_list<const char *> items) {
        QStringList out;
        for (const char *s : items)
            out << QString::fromUtf8(s);
        return out;
    };
    if (code == QLatin1String("A"))
        return { list({ "Honda CB400", "Yamaha XJ6", "Suzuki GSR400" }), {}, true };
    if (code == QLatin1String("A1"))
        return { list({ "Yamaha YBR125", "Honda CB125F" }), {}, true };
    // M has no manual models, so writeStaff always gives its instructors an automatic vehicle.
    if (code == QLatin1String("M"))
        return { {}, list({ "Honda Dio", "Yamaha Jog" }), true };
    if (code == QLatin1String("B1"))
        return { list({ "Stels ATV 300B" }), {}, true };
    if (code == QLatin1String("C"))
        return { list({ "КАМАЗ-43253", "ГАЗ-3309", "МАЗ-4370" }), {}, false };
    if (code == QLatin1String("C1"))
        return { list({ "ГАЗ-3309", "ГАЗон NEXT" }), {}, false };
    if (code == QLatin1String("D"))
        return { list({ "ПАЗ-320402", "ЛиАЗ-5256" }), {}, false };
    if (code == QLatin1String("D1"))
        return { list({ "ГАЗель NEXT", "ПАЗ-3204" }), {}, false };
    if (code == QLatin1String("BE"))
        return { list({ "LADA Largus с прицепом МЗСА 817711" }), {}, false };
    if (code == QLatin1String("CE"))
        return { list({ "КАМАЗ-65115 с прицепом СЗАП-8357" }), {}, false };
    if (code == QLatin1String("DE"))
        return { list({ "ЛиАЗ-5256 с прицепом" }), {}, false };
    if (code == QLatin1String("C1E"))
        return { list({ "ГАЗон NEXT с прицепом" }), {}, false };
    if (code == QLatin1String("D1E"))
        return { list({ "ГАЗель NEXT с прицепом" }), {}, false };
    // Every other code, including B, gets the car list.
    return { list({ "LADA Granta", "LADA Vesta", "Renault Logan", "Kia Rio", "Hyundai Solaris",
                 "Volkswagen Polo", "Skoda Rapid" }),
        list({ "Kia Rio", "Hyundai Solaris", "Volkswagen Polo" }), false };
}

struct Person
{
    QString family, name, patronymic;
    bool male = true;
};

struct Address
{
    QString region, raion, punkt, street, dom, korpus, kvartira;

    // Joins the non-empty parts with ", " and always ends with the house part, for example "…, ул.
    // Ленина, д. 5, кв. 12". An empty dom still yields "д. ".
    QString text() const
    {
        QStringList parts;
        for (const QString &p : { region, raion, punkt })
            if (!p.isEmpty())
                parts << p;
        if (!street.isEmpty())
            parts << QStringLiteral("ул. ") + street;
        QString house = QStringLiteral("д. ") + dom;
        if (!korpus.isEmpty())
            house += QStringLiteral(", корп. ") + korpus;
        if (!kvartira.isEmpty())
            house += QStringLiteral(", кв. ") + kvartira;
        parts << house;
        return parts.join(QStringLiteral(", "));
    }
};

struct Passport
{
    QString series, number, org, code;
    QDate date;
};

// Filled by planGroups, except id, which writeGroups sets once the gruppa row exists.
struct GroupPlan
{
    int category = 0; // index into the categories
    QDate start, end;
    bool archived = false;
    // Index into groupTypes, daySets and periodSets alike.
    int type = 0;
    int days = 0; // weekday bits, Monday first
    // Index of the lesson times within periodSets().at(type).
    int hours = 0;
    int size = 0;
    // Enrolment limit, with 0 meaning none.
    int max = 0;
    int price = 0;
    // The gruppa key after writing; trainee rows are linked by it.
    qint64 id = 0;
    QString number;
};

const QStringList &groupTypes()
{
    static const QStringList types
        = { QStringLiteral("Дневная"), QStringLiteral("Вечерняя"), QStringLiteral("Группа выходного дня") };
    return types;
}

// Weekday sets per group type; bit 0 is Monday.
const QList<QList<int>> &daySets()
{
    // 0x1f is Monday to Friday, 0x15 Monday, Wednesday and Friday, 0x0a Tuesday and Thursday, 0x0f
    // Monday to Thursday, 0x60 Saturday and Sunday, and 0x20 Saturday. No set is zero, which the
    // date loops in planGroups rely on.
    static const QList<QList<int>> sets = { { 0x1f, 0x15, 0x0a }, { 0x15, 0x0a, 0x0f }, { 0x60, 0x20 } };
    return sets;
}

struct Periods
{
    QTime s1, e1, s2, e2;
};

const QList<QList<Periods>> &periodSets()
{
    // Two alternative pairs of 90-minute lessons per group type, in the order of groupTypes.
    static const QList<QList<Periods>> sets = {
        { { QTime(10, 0), QTime(11, 30), QTime(11, 45), QTime(13, 15) },
            { QTime(14, 0), QTime(15, 30), QTime(15, 40), QTime(17, 10) } },
        { { QTime(18, 0), QTime(19, 30), QTime(19, 40), QTime(21, 10) },
            { QTime(18, 30), QTime(20, 0), QTime(20, 10), QTime(21, 40) } },
        { { QTime(10, 0), QTime(11, 30), QTime(11, 40), QTime(13, 10) },
            { QTime(12, 0), QTime(13, 30), QTime(13, 40), QTime(15, 10) } },
    };
    return sets;
}

bool onDay(int days, const QDate &d)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so Saturday (6) tests bit 5, 0x20.
    return days & (1 << (d.dayOfWeek() - 1));
}

QVariant orNull(const QString &s)
{
    // Empty text is bound as NULL rather than an empty string.
    return s.isEmpty() ? QVariant() : QVariant(s);
}
QVariant orNull(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Time-only values live on day zero of the original file format.
QDateTime timeOfDay(const QTime &t)
{
    return QDateTime(QDate(1899, 12, 30), t);
}

// Due dates carry the time of day the payment schedule gives them.
QDateTime dueDate(const QDate &d)
{
    // Every due date carries the same fixed time.
    return QDateTime(d, QTime(23, 2, 45));
}

// A bulk statement named after its columns: run() gives the values in
// column order, and each goes to the placeholder of its column.
class Statement
{
public:
    explicit Statement(QSqlDatabase &db)
        : m_db(db)
    {
    }
    // Builds, for example, "INSERT INTO hours (hours_01_start, …) VALUES (:hours_01_start, …)".
    // Placeholders are named after the columns, so a column name must be usable as a placeholder.
    bool insert(const QString &table, const QStringList &columns, QString *error)
    {
        QStringList holders;
        for (const QString &c : columns)
            holders << QLatin1Char(':') + c;
        return prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), holders.join(QStringLiteral(", "))),
            columns, error);
    }
    // The key's value comes last in run().
    bool update(const QString &table, const QStringList &columns, const QString &key, QString *error)
    {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = :") + c;
        // For the licence this gives "UPDATE license SET license_reg_number = :license_reg_number,
        // … WHERE license_id = :license_id".
        return prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3")
                           .arg(table, sets.join(QStringLiteral(", ")), key),
            columns + QStringList { key }, error);
    }
    // Values are bound by position to the names given to insert() or update(). A count mismatch,
    // or a call before any statement is prepared, fails without touching the database.
    bool run(std::initializer_list<QVariant> values, QString *error)
    {
        if (!m_query || qsizetype(values.size()) != m_names.size()) {
            *error = QStringLiteral("Число значений не совпадает с числом столбцов");
            return false;
        }
        int i = 0;
        for (const QVariant &v : values)
            m_query->bind(m_names.at(i++), v);
        return m_query->exec(error);
    }
    // Both return 0 before anything has been prepared.
    qint64 lastId() const { return m_query ? m_query->lastInsertId() : 0; }
    int affected() const { return m_query ? m_query->rowsAffected() : 0; }

private:
    // Preparing again replaces the earlier statement and its names.
    bool prepare(const QString &sql, const QStringList &names, QString *error)
    {
        m_query.emplace(m_db, sql);
        m_names = names;
        if (m_query->error().isEmpty())
            return true;
        *error = m_query->error();
        return false;
    }

    QSqlDatabase m_db;
    // Optional so that a Statement can exist before its table and columns are known. Each emplace
    // prepares a fresh query.
    std::optional<Sql::Query> m_query;
    QStringList m_names;
};

// Holds one prepared Statement per table, prepared in prepareAll and then reused for every row.
// The random stream, the chosen region and the running counters are shared by all write steps, so
// the steps must run in the order run() gives them.
class Generator
{
public:
    Generator(QSqlDatabase &db, const DemoGenerator::Options &o)
        : m_db(db)
        , m_options(o)
        , m_rng(o.seed)
        , m_today(o.today.isValid() ? o.today : QDate::currentDate())
        , m_insertTeacher(db)
        , m_insertInstructor(db)
        , m_insertCar(db)
        , m_setCar(db)
        , m_insertDays(db)
        , m_insertHours(db)
        , m_insertGroup(db)
        , m_insertParent(db)
        , m_insertLicence(db)
        , m_insertPlan(db)
        , m_insertPayment(db)
        , m_insertStudent(db)
    {
    }

    bool run(QString *error);

private:
    bool loadCategories(QString *error);
    bool prepareAll(QString *error);
    bool writeSchool(QString *error);
    bool writeStaff(QString *error);
    void planGroups();
    bool writeGroups(QString *error);
    bool writeTrainee(const GroupPlan &group, QString *error);
    bool writePayments(const GroupPlan &group, qint64 planId, const QDate &enrolled, bool leftEarly,
        const QList<std::pair<QDate, int>> &instalments, QString *error);

    Person person(bool male);
    QDate birthday(const QDate &at, int minYears, int maxYears);
    Passport passport(const QDate &birth, const QDate &notAfter);
    Address address();
    QString plate(bool motorcycle);
    QDate graduation(const QDate &birth, int years);

    // A reference, so the database object must outlive the Generator.
    QSqlDatabase &m_db;
    DemoGenerator::Options m_options;
    Rng m_rng;
    // All ages, dates and group phases are measured from this day.
    QDate m_today;
    // Drawn once in run(); addresses, passports, phones, plates and school details all come from
    // this one region.
    Region m_region;
    QList<Category> m_categories;
    // Sorted by start date after planning; writeStaff reads it to choose instructor categories.
    QList<GroupPlan> m_groups;
    // Plates already issued, so each car gets a distinct one.
    QSet<QString> m_plates;
    // Running receipt number, started at a random 1 to 40 and incremented for each receipt.
    int m_receiptNo = 0;
    // Running cash-order number, kept the same way as m_receiptNo.
    int m_cashOrderNo = 0;

    Statement m_insertTeacher, m_insertInstructor, m_insertCar, m_setCar, m_insertDays, m_insertHours,
        m_insertGroup, m_insertParent, m_insertLicence, m_insertPlan, m_insertPayment, m_insertStudent;
};

// Fails before writing anything on negative counts, on trainees without groups, or on a database
// that already has groups or trainees.
bool Generator::run(QString *error)
{
    if (m_options.teachers < 0 || m_options.instructors < 0 || m_options.groups < 0
        || m_options.trainees < 0) {
        *error = QStringLiteral("Количество записей не может быть отрицательным");
        return false;
    }
    if (m_options.trainees > 0 && m_options.groups == 0) {
        *error = QStringLiteral("Обучающихся некуда зачислить: не задано ни одной группы");
        return false;
    }
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM student) + (SELECT COUNT(*) FROM gruppa)"))
            || !q.next()) {
            *error = q.lastError().text();
            return false;
        }
        if (q.value(0).toLongLong() > 0) {
            *error = QStringLiteral("В базе данных уже есть группы или обучающиеся");
            return false;
        }
    }
    // The region is picked before any other draw, so it depends on the seed alone.
    m_region = m_rng.pick(homeRegions());
    m_receiptNo = m_rng.between(1, 40);
    m_cashOrderNo = m_rng.between(1, 40);
    if (!loadCategories(error) || !prepareAll(error) || !writeSchool(error))
        return false;
    // Planning comes before the staff, because instructors' categories follow how many groups each
    // category has.
    planGroups();
    return writeStaff(error) && writeGroups(error);
}

// Reads only categories that have an edu_plan. The code in «» is taken from each name, and the
// category's profile is attached to it.
bool Generator::loadCategories(QString *error)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // Only programmes with a curriculum can be taught.
    if (!q.exec(QStringLiteral(
            "SELECT c.category_tc_id, c.category_tc_name FROM category_tc c "
            "WHERE EXISTS (SELECT 1 FROM edu_plan p WHERE p.category_tc_id = c.category_tc_id) "
            "ORDER BY c.category_tc_id"))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        const QString name = q.value(1).toString();
        // The last «…» pair holds the code; the opening quote is searched backwards from the
        // closing one. Names without such a pair are skipped.
        const qsizetype close = name.lastIndexOf(QChar(0x00BB));
        const qsizetype open = name.lastIndexOf(QChar(0x00AB), close);
        if (open < 0 || close < 0)
            continue;
        Category c;
        c.id = q.value(0).toInt();
        c.code = name.mid(open + 1, close - open - 1);
        const qsizetype firstOpen = name.indexOf(QChar(0x00AB));
        // A name with two quoted codes is a retraining. For example, text with «B» then «C» gives
        // from = "B" and code = "C".
        if (firstOpen != open)
            c.from = name.mid(firstOpen + 1, name.indexOf(QChar(0x00BB), firstOpen) - firstOpen - 1);
        const Profile &p = profileOf(c.code);
        c.weight = p.weight;
        c.days = p.days;
        c.price = p.price;
        c.minAge = p.minAge;
        c.minors = p.minors;
        c.needsLicence = p.needsLicence;
        c.male = p.male;
        c.previous = QString::fromUtf8(p.previous);
        c.vid = QStringLiteral("подготовка");
        if (!c.from.isEmpty()) {
            // Retraining: shorter and cheaper, for holders of the other category.
            c.weight = 1;
            // Retraining is shorter and cheaper: the C profile's 120 days and 48000 become 72 days
            // and 33600.
            c.days = c.days * 3 / 5;
            c.price = c.price * 7 / 10;
            c.minAge = std::max(c.minAge, 19);
            c.minors = false;
            c.needsLicence = true;
            // codeList puts the codes in its fixed order, so from = "C" gives "B; C; ".
            c.previous = codeList({ QStringLiteral("B"), c.from });
            c.vid = QStringLiteral("переподготовка");
        }
        m_categories << c;
    }
    // No categories is an error only when groups are requested.
    if (m_categories.isEmpty() && m_options.groups > 0) {
        *error = QStringLiteral("В базе данных нет учебных планов: группы не по чему обучать");
        return false;
    }
    return true;
}

bool Generator::prepareAll(QString *error)
{
    // The column order of each statement is the order of the values in its run() call. A new
    // column needs a value at the same position there.
    return m_insertTeacher.insert(QStringLiteral("prepod"),
               { QStringLiteral("prepod_family"), QStringLiteral("prepod_name"),
                   QStringLiteral("prepod_otchestvo"), QStringLiteral("prepod_birth_date"),
                   QStringLiteral("prepod_sex"), QStringLiteral("prepod_education"),
                   QStringLiteral("prepod_edu_org"), QStringLiteral("prepod_edu_qualif"),
                   QStringLiteral("prepod_edu_date"), QStringLiteral("prepod_training"),
                   QStringLiteral("prepod_train_org"), QStringLiteral("prepod_train_number"),
                   QStringLiteral("prepod_train_date"), QStringLiteral("prepod_category_tc"),
                   QStringLiteral("prepod_tc_date"), QStringLiteral("prepod_mobile") },
               error)
        && m_insertInstructor.insert(QStringLiteral("Instruktor"),
            { QStringLiteral("Instruktor_family"), QStringLiteral("Instruktor_name"),
                QStringLiteral("Instruktor_otchestvo"), QStringLiteral("Instruktor_birth_date"),
                QStringLiteral("Instruktor_sex"), QStringLiteral("Instruktor_education"),
                QStringLiteral("Instruktor_edu_org"), QStringLiteral("Instruktor_edu_date"),
                QStringLiteral("Instruktor_edu_qualif"), QStringLiteral("Instruktor_training"),
                QStringLiteral("Instruktor_train_org"), QStringLiteral("Instruktor_train_date"),
                QStringLiteral("Instruktor_train_number"), QStringLiteral("Instruktor_category_tc"),
                QStringLiteral("Instruktor_tc_date"), QStringLiteral("Instruktor_mobile"),
                QStringLiteral("Instruktor_vod_ud"), QStringLiteral("car_id") },
            error)
        && m_insertCar.insert(QStringLiteral("car"),
            { QStringLiteral("car_number"), QStringLiteral("car_model"), QStringLiteral("car_kpp"),
                QStringLiteral("car_year"), QStringLiteral("category_tc"), QStringLiteral("car_osago") },
            error)
        && m_setCar.update(QStringLiteral("Instruktor"), { QStringLiteral("car_id") },
            QStringLiteral("Instruktor_id"), error)
        && m_insertDays.insert(QStringLiteral("days"),
            { QStringLiteral("days_pon"), QStringLiteral("days_vtor"), QStringLiteral("days_sreda"),
                QStringLiteral("days_chet"), QStringLiteral("days_fri"), QStringLiteral("days_subbota"),
                QStringLiteral("days_voskr") },
            error)
        && m_insertHours.insert(QStringLiteral("hours"),
            { QStringLiteral("hours_01_start"), QStringLiteral("hours_01_end"),
                QStringLiteral("hours_02_start"), QStringLiteral("hours_02_end") },
            error)
        && m_insertGroup.insert(QStringLiteral("gruppa"),
            { QStringLiteral("gruppa_number"), QStringLiteral("category_tc_id"),
                QStringLiteral("gruppa_start_date"), QStringLiteral("gruppa_end_date"),
                QStringLiteral("days_id"), QStringLiteral("hours_id"), QStringLiteral("gruppa_vid"),
                QStringLiteral("gruppa_type"), QStringLiteral("gruppa_max"),
                QStringLiteral("gruppa_arhive") },
            error)
        && m_insertParent.insert(QStringLiteral("roditel"),
            { QStringLiteral("roditel_family"), QStringLiteral("roditel_name"),
                QStringLiteral("roditel_otchestvo"), QStringLiteral("roditel_type_passport"),
                QStringLiteral("roditel_passport_series"), QStringLiteral("roditel_passport_number"),
                QStringLiteral("roditel_passport_kem"), QStringLiteral("roditel_passport_kogda"),
                QStringLiteral("roditel_adress"), QStringLiteral("roditel_tel_mob"),
                QStringLiteral("roditel_tel_rab"), QStringLiteral("roditel_email") },
            error)
        && m_insertLicence.insert(QStringLiteral("prichina_zameny"),
            { QStringLiteral("prichina_zameny_type"), QStringLiteral("prichina_zameny_series"),
                QStringLiteral("prichina_zameny_number"), QStringLiteral("prichina_zameny_kem"),
                QStringLiteral("prichina_zameny_date"), QStringLiteral("prichina_zameny_stag"),
                QStringLiteral("prichina_zameny_categ"), QStringLiteral("prichina_zameny_otmetki") },
            error)
        && m_insertPlan.insert(QStringLiteral("oplata"),
            { QStringLiteral("oplata_money_total"), QStringLiteral("oplata_num"), QStringLiteral("oplata_1"),
                QStringLiteral("oplata_1_sum"), QStringLiteral("oplata_2"), QStringLiteral("oplata_2_sum"),
                QStringLiteral("oplata_3"), QStringLiteral("oplata_3_sum"), QStringLiteral("oplata_4"),
                QStringLiteral("oplata_4_sum"), QStringLiteral("oplata_end_date") },
            error)
        && m_insertPayment.insert(QStringLiteral("oplata_fact"),
            { QStringLiteral("oplata_id"), QStringLiteral("oplata_fact_D"), QStringLiteral("oplata_fact_S"),
                QStringLiteral("oplata_fact_VD"), QStringLiteral("oplata_fact_ND"),
                QStringLiteral("oplata_check") },
            error)
        && m_insertStudent.insert(QStringLiteral("student"),
            { QStringLiteral("gruppa_id"), QStringLiteral("student_family"), QStringLiteral("student_name"),
                QStringLiteral("student_otchestvo"), QStringLiteral("student_birthday"),
                QStringLiteral("student_sex"), QStringLiteral("student_nationality"),
                QStringLiteral("student_birth_place"), QStringLiteral("student_birth_reg"),
                QStringLiteral("student_live_region"), QStringLiteral("student_live_raion"),
                QStringLiteral("student_live_punkt"), QStringLiteral("student_live_street"),
                QStringLiteral("student_live_dom"), QStringLiteral("student_live_korpus"),
                QStringLiteral("student_live_kvartira"), QStringLiteral("student_doc_type"),
                QStringLiteral("student_doc_series"), QStringLiteral("student_doc_number"),
                QStringLiteral("student_doc_org"), QStringLiteral("student_doc_date"),
                QStringLiteral("student_doc_kod"), QStringLiteral("student_med_org"),
                QStringLiteral("student_med_number"), QStringLiteral("student_med_date"),
                QStringLiteral("student_med_reg"), QStringLiteral("student_med_cat"),
                QStringLiteral("student_med_akpp"), QStringLiteral("prichina_zameny_id"),
                QStringLiteral("diploma_id"), QStringLiteral("oplata_id"), QStringLiteral("roditel_id"),
                QStringLiteral("gibdd_id"), QStringLiteral("student_sot_phone"),
                QStringLiteral("student_work_phone"), QStringLiteral("student_email"),
                QStringLiteral("student_education"), QStringLiteral("student_job"),
                QStringLiteral("student_snils"), QStringLiteral("student_about"),
                QStringLiteral("student_trenager"), QStringLiteral("student_deleted"),
                QStringLiteral("student_del_why") },
            error);
}

bool Generator::writeSchool(QString *error)
{
    // The school's name, legal form and head are each picked from fixed lists.
    const SchoolName &name = m_rng.pick(schoolNames());
    const LegalForm &form = m_rng.pick(legalForms());
    const SchoolHead &head = m_rng.pick(schoolHeads());
    const QString quoted = QStringLiteral("Автошкола «%1»").arg(name.name);
    const QString site = QStringLiteral("avtoshkola-") + name.latin + QStringLiteral(".ru");
    const QString postcode = m_region.postcode + m_rng.digits(3);
    const QString legalAddress = QStringLiteral("Россия, %1, %2, %3, ул. %4, д. %5")
                                     .arg(postcode, m_region.name, m_region.city, m_rng.pick(streets()))
                                     .arg(m_rng.between(1, 90));
    QString factAddress = legalAddress;
    if (m_rng.chance(0.5)) {
        const QString factPostcode = m_region.postcode + m_rng.digits(3);
        factAddress = QStringLiteral("Россия, %1, %2, %3, ул. %4, д. %5, оф. %6")
                          .arg(factPostcode, m_region.name, m_region.city, m_rng.pick(streets()))
                          .arg(m_rng.between(1, 120))
                          .arg(m_rng.between(1, 40));
    }
    // The regional tax-office digits and five random ones, then the check digit.
    const QString inn = withInnCheck(m_region.taxOffice + m_rng.digits(5));
    const QString year = QString::number(m_rng.between(5, 16)).rightJustified(2, QLatin1Char('0'));
    // "1", a two-digit year from 05 to 16, the region code and seven random digits, then the check
    // digit.
    const QString ogrn
        = withOgrnCheck(QStringLiteral("1") + year + QString::number(m_region.code) + m_rng.digits(7));
    const QString okpo = withOkpoCheck(QString::number(m_rng.between(1000000, 9999999)));
    // "04", the two-digit okato, two random digits, then three more digits from 100 to 999.
    QString bik = QStringLiteral("04") + QString::number(m_region.okato).rightJustified(2, QLatin1Char('0'))
        + m_rng.digits(2);
    bik += QString::number(m_rng.between(100, 999));
    // The correspondent account ends in the BIK's last three digits; its key is computed over "0"
    // and the BIK's fifth and sixth digits.
    const QString korr
        = withAccountKey(QStringLiteral("301018100") + QStringLiteral("00000000") + bik.right(3),
            QStringLiteral("0") + bik.mid(4, 2));
    // The settlement account is keyed over the BIK's last three digits.
    const QString account
        = withAccountKey(form.accountPrefix + QStringLiteral("0") + m_rng.digits(11), bik.right(3));
    const QString phone = landline(m_rng, m_region);

    Statement school(m_db);
    // Overwrites existing details rather than inserting them. The last value, 1, is the school_id
    // key, and the 1 before it is license_id.
    if (!school.update(QStringLiteral("SCHOOL"),
            { QStringLiteral("school_name"), QStringLiteral("school_legal_form"),
                QStringLiteral("school_short_name"), QStringLiteral("school_legal_address"),
                QStringLiteral("school_fact_adress"), QStringLiteral("school_nas_punkt"),
                QStringLiteral("school_ruk_f"), QStringLiteral("school_ruk_n"),
                QStringLiteral("school_ruk_o"), QStringLiteral("school_ruk_f_dat"),
                QStringLiteral("school_ruk_sex"), QStringLiteral("school_ruk_dolj"),
                QStringLiteral("school_ruk_doc"), QStringLiteral("school_ruk_oktmo"),
                QStringLiteral("school_inn"), QStringLiteral("school_kpp"), QStringLiteral("school_ogrn"),
                QStringLiteral("school_okpo"), QStringLiteral("school_okved"),
                QStringLiteral("school_ras_schet"), QStringLiteral("school_bank_name"),
                QStringLiteral("school_bank_bik"), QStringLiteral("school_poluchatel"),
                QStringLiteral("school_korr_schet"), QStringLiteral("school_kbk"),
                QStringLiteral("school_lic_schet"), QStringLiteral("school_budget"),
                QStringLiteral("school_phone_1"), QStringLiteral("school_phone_2"),
                QStringLiteral("school_fax"), QStringLiteral("school_www"), QStringLiteral("school_email"),
                QStringLiteral("license_id") },
            QStringLiteral("school_id"), error)
        || !school.run(
            { quoted, form.full, form.abbreviation + QStringLiteral(" «") + quoted, legalAddress, factAddress,
                m_region.city, head.family, head.name, head.patronymic, head.genitive, head.male ? 1 : 0,
                QStringLiteral("Директор"), QStringLiteral("Устав"), m_region.oktmo, inn,
                m_region.taxOffice + QStringLiteral("01001"), ogrn, okpo, QStringLiteral("85.42.1"), account,
                m_region.bank, bik, form.abbreviation + QStringLiteral(" «") + quoted, korr, QString(),
                QString(), 0, phone, mobile(m_rng), phone, QStringLiteral("www.") + site,
                QStringLiteral("info@") + site, 1, 1 },
            error))
        return false;
    // An UPDATE that matches no row still succeeds, so a missing school row is caught here.
    if (school.affected() != 1) {
        *error = QStringLiteral("В базе данных нет строки сведений об автошколе");
        return false;
    }

    // Issued between 12 and 2 years before today.
    const QDate issued = m_rng.dateBetween(m_today.addYears(-12), m_today.addYears(-2));
    Statement license(m_db);
    // As with the school, the licence row with key 1 must already exist.
    if (!license.update(QStringLiteral("license"),
            { QStringLiteral("license_reg_number"), QStringLiteral("license_series"),
                QStringLiteral("license_number"), QStringLiteral("license_date_giving"),
                QStringLiteral("license_life"), QStringLiteral("license_agency") },
            QStringLiteral("license_id"), error)
        || !license.run({ QStringLiteral("Л035-01%1-%2/00%3")
                                .arg(m_rng.digits(3))
                                .arg(m_region.code)
                                .arg(m_rng.digits(6)),
                            QStringLiteral("%1Л01").arg(m_region.code), m_rng.digits(7), issued,
                            QStringLiteral("бессрочно"), m_region.licenseAgency, 1 },
            error))
        return false;
    if (license.affected() != 1) {
        *error = QStringLiteral("В базе данных нет строки сведений о лицензии");
        return false;
    }
    return true;
}

// A woman gets the feminine form of the surname. The patronymic comes from a separately drawn
// father's name.
Person Generator::person(bool male)
{
    Person p;
    p.male = male;
    const QString family = m_rng.pick(surnames());
    p.family = male ? family : feminineSurname(family);
    p.name = male ? m_rng.pick(maleNames()).name : m_rng.pick(femaleNames());
    const MaleName &father = m_rng.pick(maleNames());
    p.patronymic = male ? father.patronymicMale : father.patronymicFemale;
    return p;
}

// A birthday that makes the person between minYears and maxYears old on the given day.
QDate Generator::birthday(const QDate &at, int minYears, int maxYears)
{
    // Both ends are possible: at 2025-06-15 with ages 27 to 64, the dates run from 1960-06-16 (64,
    // turning 65 the next day) to 1998-06-15 (just 27).
    return m_rng.dateBetween(at.addYears(-maxYears - 1).addDays(1), at.addYears(-minYears));
}

// The passport in use: the one issued at 14, replaced at 20 and at 45.
Passport Generator::passport(const QDate &birth, const QDate &notAfter)
{
    // First issued at 14 plus 5 to 60 days, then replaced at 20 and at 45 if that replacement
    // falls before notAfter.
    QDate issued = birth.addYears(14).addDays(m_rng.between(5, 60));
    for (int age : { 20, 45 }) {
        const QDate next = birth.addYears(age).addDays(m_rng.between(5, 60));
        if (next < notAfter)
            issued = next;
    }
    // Someone younger than 14 at notAfter gets a passport dated the day before it.
    if (issued >= notAfter)
        issued = notAfter.addDays(-1);
    Passport p;
    p.date = issued;
    // The series is the two-digit okato followed by the issue year's last two digits.
    p.series = QString::number(m_region.okato).rightJustified(2, QLatin1Char('0'))
        + QString::number(issued.year() % 100).rightJustified(2, QLatin1Char('0'));
    p.number = m_rng.digits(6);
    // The issuing office's wording depends on the issue date, with thresholds at 2005-01-01 and
    // 2018-06-01.
    if (issued >= QDate(2018, 6, 1))
        p.org = QStringLiteral("УМВД России по ") + m_region.genitive;
    else if (issued >= QDate(2005, 1, 1))
        p.org = QStringLiteral("Отделом УФМС России по %1 в г. %2")
                    .arg(m_region.genitive, m_region.cityPrepositional);
    else
        p.org = QStringLiteral("ОВД %1 района г. %2")
                    .arg(m_rng.pick(m_region.cityDistricts), m_region.cityGenitive);
    // The region code, a digit from 0 to 2, then "-0" and two random digits.
    p.code = QStringLiteral("%1%2-0%3").arg(m_region.code).arg(m_rng.below(3)).arg(m_rng.digits(2));
    return p;
}

Address Generator::address()
{
    Address a;
    a.region = m_region.name;
    // The regional city has a 65% chance; otherwise a settlement is drawn, and it counts as a
    // village unless its name starts with "г.".
    const bool city = m_rng.chance(0.65);
    bool village = false;
    if (city) {
        a.punkt = m_region.city;
    } else {
        const Settlement &s = m_rng.pick(m_region.settlements);
        a.punkt = s.punkt;
        a.raion = s.raion;
        village = !s.punkt.startsWith(QStringLiteral("г."));
    }
    a.street = village ? m_rng.pick(villageStreets()) : m_rng.pick(streets());
    // Villages get houses 1 to 60 and no letter or block. A flat is added with 20% chance in a
    // village and 85% in a town.
    a.dom = QString::number(village ? m_rng.between(1, 60) : m_rng.between(1, 140));
    if (!village && m_rng.chance(0.06))
        a.dom += m_rng.pick(QStringList { QStringLiteral("А"), QStringLiteral("Б") });
    if (!village && m_rng.chance(0.1))
        a.korpus = QString::number(m_rng.between(1, 3));
    if (village ? m_rng.chance(0.2) : m_rng.chance(0.85))
        a.kvartira = QString::number(village ? m_rng.between(1, 16) : m_rng.between(1, 280));
    return a;
}

QDate Generator::graduation(const QDate &birth, int years)
{
    const int month = m_rng.between(6, 7);
    // June or July, day 1 to 30, in the year birth + years.
    return QDate(birth.year() + years, month, m_rng.between(1, 30));
}

QString Generator::plate(bool motorcycle)
{
    const QString &letters = plateLetters();
    // Redraws until the plate is unused; the region code is appended, so uniqueness holds within
    // this run's region.
    for (;;) {
        // Cars: letter, three digits, two letters; motorcycles: four digits, two letters.
        QString p;
        if (!motorcycle)
            p += letters.at(m_rng.below(12));
        p += motorcycle ? QString::number(m_rng.between(1000, 9999))
                        : QString::number(m_rng.between(1, 999)).rightJustified(3, QLatin1Char('0'));
        p += letters.at(m_rng.below(12));
        p += letters.at(m_rng.below(12));
        p += QString::number(m_region.code);
        if (!m_plates.contains(p)) {
            m_plates.insert(p);
            return p;
        }
    }
}

// Writes teachers, then instructors with one new car each. The car row comes first so that its key
// can be set on the instructor.
bool Generator::writeStaff(QString *error)
{
    const QString teacherProgramme = QStringLiteral(
        "Педагогические основы деятельности преподавателя по подготовке водителей автотранспортных средств");
    const QString instructorProgramme
        = QStringLiteral("Педагогические основы деятельности мастера производственного обучения вождению "
                         "транспортных средств");

    for (int i = 0; i < m_options.teachers; ++i) {
        // The subjects want a traffic engineer, a psychologist, a medic and a mechanic.
        const int speciality = i % 4;
        // Speciality cycles by index, so six teachers get 0, 1, 2, 3, 0, 1. Engineers and
        // mechanics are male with 80% chance, the others with 30%.
        const Person p = person(speciality == 0 || speciality == 3 ? m_rng.chance(0.8) : m_rng.chance(0.3));
        const QDate birth = birthday(m_today, 27, 64);
        QString education = QStringLiteral("Высшее профессиональное");
        QString org = m_region.technicalUniversity;
        QString qualification;
        QSet<QString> categories = { QStringLiteral("B") };
        int studyYears = 22;
        switch (speciality) {
        case 0:
            qualification = QStringLiteral("Инженер по организации и управлению на транспорте");
            categories.insert(QStringLiteral("C"));
            break;
        case 1:
            org = m_region.university;
            qualification = QStringLiteral("Психолог");
            break;
        case 2:
            education = QStringLiteral("Среднее профессиональное");
            org = m_region.medicalCollege;
            qualification = QStringLiteral("Фельдшер");
            studyYears = 20;
            break;
        default:
            qualification = QStringLiteral("Инженер-механик");
            categories.unite({ QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D") });
            break;
        }
        // Engineers and mechanics always hold a licence; the psychologist and the medic have a 70%
        // chance.
        const bool drives = speciality != 1 && speciality != 2 ? true : m_rng.chance(0.7);
        // Licensed between 18 and the earlier of 30 or three years ago; when that bound comes
        // first, dateBetween returns birth + 18.
        const QDate since = drives
            ? m_rng.dateBetween(birth.addYears(18), std::min(birth.addYears(30), m_today.addYears(-3)))
            : QDate();
        const QDate graduated = graduation(birth, studyYears);
        if (!m_insertTeacher.run(
                { p.family, p.name, p.patronymic, birth, p.male ? 1 : 0, education, org, qualification,
                    graduated, 1, m_rng.pick(trainingCentres()), teacherProgramme,
                    m_today.addDays(-m_rng.between(30, 1000)),
                    drives ? QVariant(codeList(categories)) : QVariant(), orNull(since), mobile(m_rng) },
                error))
            return false;
    }

    // Most instructors teach B; every third one takes another category the
    // groups train, the commonest first.
    QHash<QString, int> demand;
    // Archived groups weigh 1 and current or upcoming ones 3; B is left out because it is the
    // default.
    for (const GroupPlan &g : m_groups)
        if (m_categories.at(g.category).code != QLatin1String("B"))
            demand[m_categories.at(g.category).code] += g.archived ? 1 : 3;
    QStringList otherCodes = demand.keys();
    // Highest demand first, with ties by code, so the order does not depend on QHash's iteration
    // order.
    std::sort(otherCodes.begin(), otherCodes.end(), [&demand](const QString &a, const QString &b) {
        return demand.value(a) != demand.value(b) ? demand.value(a) > demand.value(b) : a < b;
    });
    int nextOther = 0;
    for (int i = 0; i < m_options.instructors; ++i) {
        QString code = QStringLiteral("B");
        // Instructors 2, 5, 8 and so on take the other codes in turn, wrapping round the list; the
        // rest teach B.
        if (i % 3 == 2 && !otherCodes.isEmpty())
            code = otherCodes.at(nextOther++ % otherCodes.size());
        const Vehicle vehicle = vehicleFor(code);
        // Automatic when the vehicle has no manual models, as for M, or with 30% chance when
        // automatic models exist.
        const bool automatic
            = vehicle.models.isEmpty() || (!vehicle.automaticModels.isEmpty() && m_rng.chance(0.3));
        const QString model = automatic ? m_rng.pick(vehicle.automaticModels) : m_rng.pick(vehicle.models);
        // A model year from the later of 2010 or twelve years ago, up to last year.
        const int year = m_rng.between(std::max(2010, m_today.year() - 12), m_today.year() - 1);
        if (!m_insertCar.run(
                { plate(vehicle.motorcycle), model,
                    automatic ? QStringLiteral("автоматическая") : QStringLiteral("механическая"),
                    QDate(year, 1, 1), code + QStringLiteral("; "), m_today.addDays(m_rng.between(20, 360)) },
                error))
            return false;
        const qint64 carId = m_insertCar.lastId();

        const Person p = person(m_rng.chance(0.9));
        const QDate birth = birthday(m_today, 25, 62);
        const bool higher = m_rng.chance(0.3);
        // The code plus B, and for a trailer code the base too: "CE" gives {CE, B, C}.
        QSet<QString> categories = codeSet(code + QStringLiteral("; B"));
        if (code.endsWith(QLatin1Char('E')))
            categories.insert(code.chopped(1));
        if (code == QLatin1String("B") && m_rng.chance(0.3))
            categories.insert(QStringLiteral("C"));
        // First licence between 18 and the earlier of 24 or five years ago.
        const QDate since
            = m_rng.dateBetween(birth.addYears(18), std::min(birth.addYears(24), m_today.addYears(-5)));
        const QDate graduated = graduation(birth, higher ? 22 : 20);
        // car_id is bound NULL here; m_setCar fills it right after with the car written above.
        if (!m_insertInstructor.run(
                { p.family, p.name, p.patronymic, birth, p.male ? 1 : 0,
                    higher ? QStringLiteral("Высшее профессиональное")
                           : QStringLiteral("Среднее профессиональное"),
                    higher ? m_region.technicalUniversity : m_region.autoCollege, graduated,
                    higher ? QStringLiteral("Инженер-механик") : QStringLiteral("Техник"), 1,
                    m_rng.pick(trainingCentres()), m_today.addDays(-m_rng.between(30, 1000)),
                    instructorProgramme, codeList(categories), since, mobile(m_rng),
                    QStringLiteral("%1 %2 %3")
                        .arg(m_region.code)
                        .arg(QString::number(std::max(since.year(), m_today.year() - 9) % 100)
                                 .rightJustified(2, QLatin1Char('0')))
                        .arg(m_rng.digits(6)),
                    QVariant() },
                error))
            return false;
        // Takes the car key, then the key of the instructor just inserted.
        if (!m_setCar.run({ carId, m_insertInstructor.lastId() }, error))
            return false;
    }
    return true;
}

// Splits the requested groups into archived, current and upcoming ones, and draws each group's
// category, type, days, times and dates. It then sorts them by start, numbers and prices them, and
// shares the trainees out by random weights.
void Generator::planGroups()
{
    const int total = m_options.groups;
    if (total == 0)
        return;
    // A bigger register reaches further back; what runs now and what starts
    // next month follow from how many groups the school starts a year.
    const int years = std::clamp(int(std::ceil(total / 250.0)), 1, 20);
    const double perYear = double(total) / years;
    // Fewer than three groups have no upcoming group. With 2 groups, one is current and one
    // archived.
    const int upcoming = total >= 3 ? std::max(1, int(std::lround(perYear * 30 / 365))) : 0;
    const int current = std::min(total - upcoming, std::max(1, int(std::lround(perYear * 100 / 365))));
    const int archived = total - upcoming - current;
    const int historyDays = years * 365;

    QList<int> weights;
    for (const Category &c : m_categories)
        weights << c.weight;

    for (int i = 0; i < total; ++i) {
        GroupPlan g;
        g.category = m_rng.weighted(weights);
        const Category &c = m_categories.at(g.category);
        g.type = m_rng.weighted({ 25, 55, 20 });
        g.days = m_rng.pick(daySets().at(g.type));
        g.hours = m_rng.below(int(periodSets().at(g.type).size()));
        // The category's days, times 1.4 for weekend groups, times 0.9 to 1.1. For B on weekends
        // that is 133 days before the jitter.
        const int length = int(c.days * (g.type == 2 ? 1.4 : 1.0) * (0.9 + 0.2 * m_rng.unit()));
        QDate start;
        if (i < archived) {
            g.archived = true;
            // Starts at least length + 7 days ago. The later shift to a lesson day is at most 6
            // days, so an archived group ends before today.
            start = m_today.addDays(-length - 7 - m_rng.below(historyDays));
        } else if (i < archived + current) {
            // Started 1 to length - 8 days ago; a very short course falls back to 1 day.
            start = m_today.addDays(-m_rng.between(1, length - 8));
        } else {
            // Upcoming groups start 3 to 30 days ahead.
            start = m_today.addDays(m_rng.between(3, 30));
        }
        // The start moves forward and the end moves back to lesson days; both loops end because no
        // day set is empty.
        while (!onDay(g.days, start))
            start = start.addDays(1);
        QDate end = start.addDays(length);
        while (!onDay(g.days, end))
            end = end.addDays(-1);
        g.start = start;
        g.end = end;
        m_groups << g;
    }
    // Stable, so groups with equal starts keep their drawn order and the output stays
    // reproducible.
    std::stable_sort(m_groups.begin(), m_groups.end(),
        [](const GroupPlan &a, const GroupPlan &b) { return a.start < b.start; });

    // Numbers count the groups of a category within the year they start.
    QHash<QString, int> counters;
    for (GroupPlan &g : m_groups) {
        const QString &code = m_categories.at(g.category).code;
        // Counts per category and start year, so the third B group of 2024 is "3-B-2024".
        const int n = ++counters[code + QString::number(g.start.year())];
        g.number = QStringLiteral("%1-%2-%3").arg(n).arg(code).arg(g.start.year());
        const double age = std::max(0, m_today.year() - g.start.year());
        // Price drops 6% per year since the start year, down to 45%, with ±5% jitter. It is then
        // rounded to 500 with a floor of 500. B at 38000 two years back with no jitter gives
        // 33440, rounded to 33500.
        const double factor = std::max(0.45, 1.0 - 0.06 * age) * (0.95 + 0.1 * m_rng.unit());
        g.price = std::max(500, int(std::lround(m_categories.at(g.category).price * factor / 500.0)) * 500);
    }

    // Share the trainees out; groups still enrolling are smaller.
    QList<int> groupWeights;
    qint64 weightSum = 0;
    for (const GroupPlan &g : m_groups) {
        // groups still enrolling and groups of holders of a licence are smaller
        const bool small = g.start > m_today || m_categories.at(g.category).needsLicence;
        const int w = small ? m_rng.between(25, 60) : m_rng.between(70, 130);
        groupWeights << w;
        weightSum += w;
    }
    int assigned = 0;
    for (int i = 0; i < m_groups.size(); ++i) {
        // Each group first gets its floor share. With 10 trainees and weights 100 and 50 that is 6
        // and 3, and the loop below hands out the remaining one.
        m_groups[i].size = int(qint64(m_options.trainees) * groupWeights[i] / weightSum);
        assigned += m_groups[i].size;
    }
    // The remainder goes one trainee each, round-robin from a random group; the loop is reached
    // only with groups present.
    for (int i = m_rng.below(int(m_groups.size())); assigned < m_options.trainees;
         i = (i + 1) % int(m_groups.size())) {
        ++m_groups[i].size;
        ++assigned;
    }
    // A limit only where the group fits under it.
    for (GroupPlan &g : m_groups) {
        // 40% of groups stay without a limit. The rest take the first limit they fit under that
        // also passes a 60% draw, so some end with no limit.
        if (m_rng.chance(0.4))
            continue;
        for (int limit : { 25, 30, 35, 40 })
            if (g.size <= limit && m_rng.chance(0.6)) {
                g.max = limit;
                break;
            }
    }
}

// Each group gets its own days and hours rows before the gruppa row that refers to them, then its
// trainees.
bool Generator::writeGroups(QString *error)
{
    for (GroupPlan &g : m_groups) {
        const Category &c = m_categories.at(g.category);
        // Bits 0 to 6 of days become the Monday to Sunday flags.
        if (!m_insertDays.run(
                { g.days & 1 ? 1 : 0, g.days & 2 ? 1 : 0, g.days & 4 ? 1 : 0, g.days & 8 ? 1 : 0,
                    g.days & 16 ? 1 : 0, g.days & 32 ? 1 : 0, g.days & 64 ? 1 : 0 },
                error))
            return false;
        const qint64 daysId = m_insertDays.lastId();
        const Periods &p = periodSets().at(g.type).at(g.hours);
        if (!m_insertHours.run({ timeOfDay(p.s1), timeOfDay(p.e1), timeOfDay(p.s2), timeOfDay(p.e2) }, error))
            return false;
        const qint64 hoursId = m_insertHours.lastId();
        if (!m_insertGroup.run({ g.number, c.id, g.start, g.end, daysId, hoursId, c.vid,
                                   groupTypes().at(g.type), g.max, g.archived ? 1 : 0 },
                error))
            return false;
        // writeTrainee reads g.id, so it must be set before the trainees are written.
        g.id = m_insertGroup.lastId();
        for (int i = 0; i < g.size; ++i)
            if (!writeTrainee(g, error))
                return false;
    }
    return true;
}

// Writes one trainee with a parent when a minor, a previous licence when held, a payment plan with
// its payments, and finally the student row that refers to all of them.
bool Generator::writeTrainee(const GroupPlan &g, QString *error)
{
    const Category &c = m_categories.at(g.category);
    QDate enrolled = g.start.addDays(-m_rng.between(3, 25));
    if (enrolled > m_today) // a group still enrolling: everybody in it signed up already
        enrolled = m_today.addDays(-m_rng.below(15));
    // Minors appear only in categories that allow them, with 6% chance.
    const bool minor = c.minors && m_rng.chance(0.06);
    const bool male = m_rng.chance(c.male);

    // A minor's patronymic comes from the father who may sign for him.
    const MaleName &father = m_rng.pick(maleNames());
    const QString family = m_rng.pick(surnames());
    Person p;
    p.male = male;
    p.family = male ? family : feminineSurname(family);
    p.name = male ? m_rng.pick(maleNames()).name : m_rng.pick(femaleNames());
    p.patronymic = male ? father.patronymicMale : father.patronymicFemale;

    QDate birth;
    if (minor) {
        // Between 16 years + 30 days and 18 years - 30 days old on the start day.
        birth = m_rng.dateBetween(g.start.addYears(-18).addDays(30), g.start.addYears(-16).addDays(-30));
    } else {
        // Age brackets 18–24, 25–35, 36–50 and 51–65 with weights 45, 30, 20 and 5. The lower
        // bound is raised to the category's minimum, so D's first bracket is 21–24.
        const int bracket = m_rng.weighted({ 45, 30, 20, 5 });
        static const int lo[] = { 0, 25, 36, 51 };
        static const int hi[] = { 24, 35, 50, 65 };
        const int minYears = std::max(c.minAge, lo[bracket]);
        const int maxYears = std::max(minYears, hi[bracket]);
        birth = birthday(g.start.addDays(-30), minYears, maxYears);
    }
    // Whole 365-day years up to the start, used for the licence and student checks below.
    const int age = int(birth.daysTo(g.start) / 365);

    QString birthRegion = m_region.name;
    QString birthPlace = m_region.city;
    // 20% are born in another region. Otherwise 30% are born in a settlement of the home region,
    // and the rest in its city.
    if (m_rng.chance(0.2)) {
        const BirthPlace &b = m_rng.pick(otherBirthPlaces());
        birthRegion = b.region;
        birthPlace = b.place;
    } else if (m_rng.chance(0.3)) {
        birthPlace = m_rng.pick(m_region.settlements).punkt;
    }
    const Address home = address();
    const Passport doc = passport(birth, enrolled);

    // Categories of the medical certificate: the one trained and those already held.
    QSet<QString> held;
    // Never for minors, always for categories that need a licence, and otherwise a 3% chance from
    // age 20.
    const bool hasLicence = !minor && (c.needsLicence || (age >= 20 && m_rng.chance(0.03)));
    if (hasLicence)
        held = codeSet(c.previous);
    QSet<QString> medical = held;
    medical.insert(c.code);
    // 10% of adults have one extra category on the medical certificate: C for B trainees, B for
    // everyone else.
    if (!minor && m_rng.chance(0.1))
        medical.insert(c.code == QLatin1String("B") ? QStringLiteral("C") : QStringLiteral("B"));
    const bool automatic
        = c.code == QLatin1String("M") || (c.code == QLatin1String("B") && m_rng.chance(0.15));

    QVariant parentId;
    if (minor) {
        const bool mother = m_rng.chance(0.65);
        const QDate parentBirth = birthday(enrolled, 36, 50);
        const Passport parentDoc = passport(parentBirth, enrolled);
        // A father signing uses the same name that gave the minor's patronymic. The parent's own
        // patronymic comes from another drawn name, and the parent shares the trainee's address.
        const QString parentName = mother ? m_rng.pick(femaleNames()) : father.name;
        const MaleName &grandfather = m_rng.pick(maleNames());
        if (!m_insertParent.run(
                { mother ? feminineSurname(family) : family, parentName,
                    mother ? grandfather.patronymicFemale : grandfather.patronymicMale,
                    QStringLiteral("Паспорт гражданина Российской Федерации"), parentDoc.series,
                    parentDoc.number, parentDoc.org, parentDoc.date, home.text(), mobile(m_rng),
                    m_rng.chance(0.3) ? QVariant(landline(m_rng, m_region)) : QVariant(),
                    m_rng.chance(0.5) ? QVariant(email(
                        m_rng, parentName, mother ? feminineSurname(family) : family, parentBirth.year()))
                                      : QVariant() },
                error))
            return false;
        parentId = m_insertParent.lastId();
    }

    qint64 licenceId = 1;
    if (hasLicence) {
        // Experience counts from the first licence; the card itself is renewed every ten years.
        const QDate first = m_rng.dateBetween(birth.addYears(18).addDays(20), enrolled.addDays(-120));
        QDate card = first;
        while (card.addYears(10) < enrolled.addDays(-30))
            card = card.addYears(10);
        if (!m_insertLicence.run(
                { QStringLiteral("Изменение категории"),
                    QStringLiteral("%1%2").arg(m_region.code).arg(card.year() % 100, 2, 10, QLatin1Char('0')),
                    m_rng.digits(6),
                    QStringLiteral("ГИБДД %1%2")
                        .arg(m_region.code)
                        .arg(m_rng.between(1, 9), 2, 10, QLatin1Char('0')),
                    card, first, codeList(held), QVariant() },
                error))
            return false;
        licenceId = m_insertLicence.lastId();
    }

    // Payment plan: one to four instalments that add up to the price.
    int price = g.price;
    // 8% get 1000 to 3000 off, but never below 500.
    if (m_rng.chance(0.08))
        price = std::max(500, price - m_rng.between(2, 6) * 500);
    // One to four instalments with weights 40, 30, 20 and 10.
    const int parts = 1 + m_rng.weighted({ 40, 30, 20, 10 });
    QList<std::pair<QDate, int>> instalments;
    if (parts == 1) {
        // A single payment is due between enrolment and two weeks after the start.
        instalments.append({ m_rng.dateBetween(enrolled, g.start.addDays(14)), price });
    } else {
        const QDate first = enrolled.addDays(m_rng.below(4));
        // The last due date is the later of parts × 14 days after the first or two weeks before
        // the end. Three parts over 90 days give dues on days 0, 45 and 90.
        const QDate last = std::max(first.addDays(parts * 14), g.end.addDays(-14));
        const int step = int(first.daysTo(last)) / (parts - 1);
        // Even split as the schedule dialog makes it; some pay a larger advance.
        int firstSum = int(std::nearbyint(double(price) / parts));
        int other = firstSum;
        if (m_rng.chance(0.3)) {
            firstSum = int(std::lround(price * 0.4 / 100.0)) * 100;
            other = int(std::nearbyint(double(price - firstSum) / (parts - 1)));
        }
        int rest = price;
        for (int k = 0; k < parts; ++k) {
            const int sum = k == parts - 1 ? rest : (k == 0 ? firstSum : other);
            instalments.append({ first.addDays(step * k), sum });
            rest -= sum;
        }
    }
    // A single instalment lives in the end date alone.
    QList<QVariant> schedule(8);
    // Slot k takes the k-th due date and sum, and unused slots stay NULL.
    if (parts > 1)
        for (int k = 0; k < parts; ++k) {
            schedule[2 * k] = dueDate(instalments[k].first);
            schedule[2 * k + 1] = instalments[k].second;
        }
    if (!m_insertPlan.run({ price, parts, schedule[0], schedule[1], schedule[2], schedule[3], schedule[4],
                              schedule[5], schedule[6], schedule[7], dueDate(instalments.last().first) },
            error))
        return false;
    const qint64 planId = m_insertPlan.lastId();
    // Every plan starts with an empty payment row.
    if (!m_insertPayment.run({ planId, QVariant(), QVariant(), QVariant(), QVariant(), 0 }, error))
        return false;

    // Some leave of their own accord; graduates of archived groups are struck off the register.
    const bool leftEarly = m_rng.chance(0.02);
    // Everyone in an archived group is struck off as a graduate unless they left early.
    const bool deleted = leftEarly || g.archived;
    const QString why = leftEarly
        ? QStringLiteral("По собственному желанию")
        : (g.archived ? QStringLiteral("В связи с окончанием обучения") : QString());
    // Payments are written before the student row, with the plan key alone.
    if (!writePayments(g, planId, enrolled, leftEarly, instalments, error))
        return false;

    QString education = QStringLiteral("Среднее общее");
    QVariant job;
    if (minor) {
        job = m_rng.chance(0.7) ? QStringLiteral("МБОУ «Средняя общеобразовательная школа № %1», учащийся")
                                      .arg(m_rng.between(1, 50))
                                : m_region.autoCollege + QStringLiteral(", студент");
    } else {
        // Adults have education weighted 40, 35 and 25. Under 23, 40% are students; otherwise 88%
        // have a job.
        const int e = m_rng.weighted({ 40, 35, 25 });
        education = e == 0 ? QStringLiteral("Среднее общее")
                           : (e == 1 ? QStringLiteral("Среднее профессиональное") : QStringLiteral("Высшее"));
        if (age < 23 && m_rng.chance(0.4))
            job = m_rng.pick(
                      QStringList { m_region.university, m_region.technicalUniversity, m_region.autoCollege })
                + QStringLiteral(", студент");
        else if (m_rng.chance(0.88))
            job = m_rng.pick(employers()) + QStringLiteral(", ") + m_rng.pick(positions());
    }
    QVariant about;
    if (m_rng.chance(0.04))
        about = m_rng.pick(QStringList { QStringLiteral("Направлен работодателем"),
            QStringLiteral("По рекомендации выпускника автошколы"),
            QStringLiteral("Нужна справка об обучении для работодателя") });

    // diploma_id 1 and a NULL gibdd_id. B trainees have a 30% chance of 2, 4, 6 or 8 simulator
    // hours.
    return m_insertStudent.run(
        { g.id, p.family, p.name, p.patronymic, birth, p.male ? 1 : 0, QStringLiteral("Российская Федерация"),
            birthPlace, birthRegion, home.region, orNull(home.raion), home.punkt, home.street, home.dom,
            orNull(home.korpus), orNull(home.kvartira),
            QStringLiteral("Паспорт гражданина Российской Федерации"), doc.series, doc.number, doc.org,
            doc.date, doc.code, m_rng.pick(medicalOrganisations()), m_rng.digits(6),
            enrolled.addDays(-m_rng.between(3, 90)), m_region.name, codeList(medical), automatic ? 1 : 0,
            licenceId, 1, planId, parentId, QVariant(), mobile(m_rng),
            m_rng.chance(0.15) ? QVariant(mobile(m_rng)) : QVariant(),
            m_rng.chance(0.6) ? QVariant(email(m_rng, p.name, p.family, birth.year())) : QVariant(),
            education, job, snils(m_rng), about,
            c.code == QLatin1String("B") && m_rng.chance(0.3) ? 2 * m_rng.between(1, 4) : 0, deleted ? 1 : 0,
            orNull(why) },
        error);
}

// Writes the payments made by today, in instalment order, stopping at the first instalment not
// paid.
bool Generator::writePayments(const GroupPlan &g, qint64 planId, const QDate &enrolled, bool leftEarly,
    const QList<std::pair<QDate, int>> &instalments, QString *error)
{
    // Instalments are paid in order. Graduates mostly paid in full and a few
    // still owe; those who left stopped paying; current trainees pay what is
    // due, some fall behind, some pay ahead.
    QDate stop = m_today;
    // Someone who left stops within the first half of the course, and never later than today.
    if (leftEarly)
        stop = std::min(m_today, g.start.addDays(m_rng.below(std::max(1, int(g.start.daysTo(g.end)) / 2))));
    const int count = int(instalments.size());
    int willPay = count;
    const bool debtor = m_rng.chance(g.archived ? 0.04 : 0.12);
    // A debtor pays 0 to count - 1 instalments in full.
    if (debtor)
        willPay = m_rng.below(count); // at least the last instalment stays open
    for (int k = 0; k < count; ++k) {
        const QDate due = instalments[k].first;
        // Paid 0 to 12 days before the due date, but not before enrolment.
        QDate paid = std::max(enrolled, due.addDays(-m_rng.between(0, 12)));
        const bool early = due > m_today;
        // An instalment due after today is paid early with only 20% chance, is dated no later than
        // today, and ends the loop.
        if (early) {
            if (!m_rng.chance(0.2))
                break;
            paid = std::min(paid, m_today);
        }
        if (paid > stop)
            break;
        QList<std::pair<QDate, int>> pieces;
        const int sum = instalments[k].second;
        if (k >= willPay) {
            // a debtor may have paid part of the instalment he is stuck on
            if (m_rng.chance(0.5) && sum >= 200)
                pieces.append({ paid, sum / 200 * 100 });
        } else if (sum >= 2000 && !early && m_rng.chance(0.1)) {
            const int firstPart = sum / 200 * 100;
            pieces.append({ std::max(enrolled, paid.addDays(-m_rng.between(5, 20))), firstPart });
            pieces.append({ paid, sum - firstPart });
        } else {
            pieces.append({ paid, sum });
        }
        for (const auto &[date, amount] : pieces) {
            // Receipts (45), cash orders (35) and payment orders (20). Only the first two use the
            // running counters; payment orders get a random number.
            const int kind = m_rng.weighted({ 45, 35, 20 });
            const QString type = kind == 0 ? QStringLiteral("Квитанция")
                                           : (kind == 1 ? QStringLiteral("Приходно-кассовый ордер")
                                                        : QStringLiteral("Платежное поручение"));
            const QString number = QString::number(
                kind == 0 ? ++m_receiptNo : (kind == 1 ? ++m_cashOrderNo : m_rng.between(1, 999999)));
            // Fresh documents may still wait for the bank's confirmation.
            const bool confirmed = date.daysTo(m_today) > 3 || m_rng.chance(0.6);
            if (!m_insertPayment.run({ planId, date, amount, type, number, confirmed ? 1 : 0 }, error))
                return false;
        }
        if (k >= willPay || early) // nobody pays more than one instalment ahead
            break;
    }
    return true;
}

} // namespace

// A benchmark-sized register; the other Options fields keep their defaults.
DemoGenerator::Options DemoGenerator::large()
{
    Options o;
    o.groups = 5000;
    o.trainees = 100000;
    o.teachers = 40;
    o.instructors = 120;
    return o;
}

// Runs the demo Generator and then the timetable, driving, certificate and exam generators, in
// that order, in one transaction. Exam grades the certificates written before it. The first
// failure skips the rest.
bool DemoGenerator::generate(QSqlDatabase &db, const Options &options, QString *error)
{
    QString err;
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("База данных не открыта");
        return false;
    }
    // Bulk-load mode starts before the transaction and ends after it, on both success and failure,
    // with the value beginBulkLoad returned.
    const QVariant bulk = SqlDialect::beginBulkLoad(db);
    bool ok = false;
    {
        Sql::Transaction tx(db);
        ok = tx.begun(&err);
        if (ok) {
            {
                Generator generator(db, options);
                ok = generator.run(&err) && DemoTimetable::generate(db, &err)
                    && DemoDriving::generate(db, options.today, &err)
                    && DemoCertificates::generate(db, options.today, &err)
                    && DemoExam::generate(db, options.today, &err);
            } // the prepared statements go before the commit
            // Commits only when every generator succeeded.
            ok = ok && tx.commit(&err);
        }
    }
    SqlDialect::endBulkLoad(db, bulk);
    // The message is copied out only when the caller passed a place for it.
    if (!ok && error)
        *error = err;
    return ok;
}
