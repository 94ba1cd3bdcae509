#pragma once

#include <QString>
#include <QStringList>

// The two planning formulas of the calculator: theory classrooms against the
// teaching load and training vehicles against the driving load. Everything
// is computed in whole numbers: the shares 0.75 and 24.5 and the working
// times 7.2 and 14.4 are rationals, and a load that fills its rooms or
// vehicles exactly must give that number, not one less as floating point
// can (162 h x 196 trainees on 7.2 h vehicles is exactly 15 vehicles' year).
namespace PlanningCalculator {

// The outcome of one formula: a value, or why there is none.
struct Result
{
    bool ok = false;
    qint64 value = 0;
    QString problem; // empty when ok
};

// The working times offered for one vehicle, as the list shows them.
QStringList workingTimes(); // "7.2", "14.4"

// "Число необходимых помещений = ": trunc(P1 x G1 / (0.75 x F1)).
Result rooms(const QString &p1, const QString &g1, const QString &f1);
// "Общее число групп = ": trunc(0.75 x F2 x R2 / P2).
Result groups(const QString &r2, const QString &p2, const QString &f2);
// "Количество автотранспортных средств = ": trunc(T1 x K1 / (t1 x 24.5 x 12)) + 1.
Result vehicles(const QString &t1, const QString &k1, const QString &hours);
// "Количество обучающихся в год = ": trunc(t2 x 24.5 x 12 x (N2 - 1) / T2).
Result trainees(const QString &n2, const QString &t2, const QString &hours);

// The texts shown when a formula cannot be computed.
extern const QString NotAWholeNumber; // text or a fraction typed
extern const QString ZeroOrEmpty;
extern const QString NoWorkingTime;

} // namespace PlanningCalculator
