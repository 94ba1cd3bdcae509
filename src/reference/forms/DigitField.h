#pragma once

class QLineEdit;
class QString;

// Limits a line edit to the digits and the longest length the column's code
// may have; the exact lengths are checked when saving.
void makeDigitField(QLineEdit *edit, const QString &column);
