#pragma once

#include <QObject>
#include <QPointer>

class QDateTimeEdit;

// Lets every date field of the program take a date typed as office users
// type it, "01022000" or "01.02.2000", wherever the cursor stood: the first
// digit typed after entering or clicking the field starts at the day, and a
// separator right after a completed section is not taken as a second one.
// A complete day-month-year is set as a whole, so 31 is not cut to the
// length of the month shown before. After an arrow or another editing key
// the sections are edited as Qt does.
// Installed once on the application (install()).
class DateTyping : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Installs one filter on the application; calling it again does nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QDateTimeEdit> m_entered; // entered or clicked, nothing typed yet
    QPointer<QDateTimeEdit> m_edit;    // the field being typed into
    int m_sectionBeforeDigit = -1;  // -1 when the last key was not a digit
    QString m_typed;                // the keys typed since the entry began
};
