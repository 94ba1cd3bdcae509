#pragma once

#include "payments/PaymentFigures.h"

#include <QColor>
#include <QList>

// The one rule by which the payment grids colour a row: the row under the
// cursor, an expelled trainee or an archived group, a trainee with an
// overdue instalment, and white for the rest. The user picks the three
// colours from the palette; a stored choice is a position in it.
//
//     PaymentRowColours colours;
//     QColor c = colours.trainee(row.figures, row.expelled, row == current);
struct PaymentRowColours
{
    static const QList<QColor> &palette();
    static constexpr int DefaultSelect = 7;   // gray
    static constexpr int DefaultDebtor = 9;   // red
    static constexpr int DefaultDeleted = 11; // yellow

    QColor select = palette().at(DefaultSelect);
    QColor debtor = palette().at(DefaultDebtor);
    QColor deleted = palette().at(DefaultDeleted);

    // The cursor wins over an expulsion, which wins over a debt.
    QColor trainee(const PaymentFigures &figures, bool expelled, bool current) const;
    // An archived group stays marked even under the cursor.
    QColor group(bool archived, bool current) const;
};
