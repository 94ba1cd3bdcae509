#include "stats/PlanningCalculator.h"

#include <QList>

namespace PlanningCalculator {

const QString NotAWholeNumber = QStringLiteral("В поля вводятся только целые числа.");
const QString ZeroOrEmpty = QStringLiteral("Для расчета заполните все поля числами больше нуля.");
const QString NoWorkingTime = QStringLiteral("Выберите время работы одного ТС.");

namespace {

// Fields hold at most six digits, so every product below stays far inside
// 64 bits.
constexpr int MaxDigits = 9;

struct Inputs
{
    QList<qint64> values;
    QString problem;
};

Inputs parse(std::initializer_list<QString> fields)
{
    Inputs in;
    bool zero = false;
    for (const QString &f : fields) {
        const QString t = f.trimmed();
        if (t.isEmpty()) {
            zero = true;
            in.values << 0;
            continue;
        }
        if (t.size() > MaxDigits) {
            in.problem = NotAWholeNumber;
            return in;
        }
        for (const QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                in.problem = NotAWholeNumber;
                return in;
            }
        const qint64 v = t.toLongLong();
        zero = zero || v == 0;
        in.values << v;
    }
    if (zero)
        in.problem = ZeroOrEmpty;
    return in;
}

// The working time in tenths of an hour; 0 when it is none of the list's.
qint64 tenths(const QString &hours)
{
    const QString t = hours.trimmed();
    if (t == QLatin1String("7.2") || t == QLatin1String("7,2"))
        return 72;
    if (t == QLatin1String("14.4") || t == QLatin1String("14,4"))
        return 144;
    return 0;
}

Result failed(const QString &why) { return {false, 0, why}; }
Result value(qint64 v) { return {true, v, QString()}; }

// One vehicle's year: t x 24.5 days x 12 months = tenths x 294 / 10 hours.
constexpr qint64 YearPerTenth = 294;

} // namespace

QStringList workingTimes() { return {QStringLiteral("7.2"), QStringLiteral("14.4")}; }

Result rooms(const QString &p1, const QString &g1, const QString &f1)
{
    const Inputs in = parse({p1, g1, f1});
    if (!in.problem.isEmpty())
        return failed(in.problem);
    // P x G / (3/4 x F) = 4 P G / (3 F)
    return value(4 * in.values[0] * in.values[1] / (3 * in.values[2]));
}

Result groups(const QString &r2, const QString &p2, const QString &f2)
{
    const Inputs in = parse({r2, p2, f2});
    if (!in.problem.isEmpty())
        return failed(in.problem);
    // 3/4 x F x R / P = 3 F R / (4 P)
    return value(3 * in.values[2] * in.values[0] / (4 * in.values[1]));
}

Result vehicles(const QString &t1, const QString &k1, const QString &hours)
{
    const Inputs in = parse({t1, k1});
    if (!in.problem.isEmpty())
        return failed(in.problem);
    const qint64 t = tenths(hours);
    if (!t)
        return failed(NoWorkingTime);
    // T K / (t/10 x 294) = 10 T K / (t x 294)
    return value(10 * in.values[0] * in.values[1] / (t * YearPerTenth) + 1);
}

Result trainees(const QString &n2, const QString &t2, const QString &hours)
{
    const Inputs in = parse({n2, t2});
    if (!in.problem.isEmpty())
        return failed(in.problem);
    const qint64 t = tenths(hours);
    if (!t)
        return failed(NoWorkingTime);
    // One vehicle stands in reserve, as the vehicle count adds one.
    return value(t * YearPerTenth * (in.values[0] - 1) / (10 * in.values[1]));
}

} // namespace PlanningCalculator
