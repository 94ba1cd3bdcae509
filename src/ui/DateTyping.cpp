/*
 * Application-wide event filter that sets a date field as a whole from a typed day, month and
 * year. Focus-in or a click on a field marks it as entered. The first digit typed afterwards jumps
 * to the day section and starts collecting keys into m_typed. Digits and separators are collected
 * until another key ends the entry, and each digit retries the whole date. m_sectionBeforeDigit
 * remembers where the last digit was typed, so a separator typed after Qt moved on by itself is
 * swallowed.
 */
#include "ui/DateTyping.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Resolves the watched object to its date field; a click or focus may land on the field's inner
// line edit.
QDateTimeEdit *dateEditOf(QObject *o)
{
    if (auto *edit = qobject_cast<QDateTimeEdit *>(o))
        return edit;
    // A click lands on the text area, a child of the field.
    if (qobject_cast<QLineEdit *>(o))
        return qobject_cast<QDateTimeEdit *>(o->parent());
    return nullptr;
}

bool isSeparator(QChar c)
{
    return c == u'.' || c == u',' || c == u'/' || c == u'-' || c == u' ';
}

// "01022000", "1.2.2000", "01,02,2000"; invalid or incomplete gives no date.
QDate typedDate(const QString &typed)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d{2})(\\d{2})|(\\d{1,2})[.,/\\- ](\\d{1,2})[.,/\\- ])(\\d{4})$"));
    const QRegularExpressionMatch m = pattern.match(typed);
    if (!m.hasMatch())
        return {};
    // Example: "1.2.2000" fills groups 3, 4 and 5, giving QDate(2000, 2, 1); "01022000" fills
    // groups 1, 2 and 5, giving the same date.
    const bool separated = m.capturedLength(3) > 0;
    return QDate(m.captured(5).toInt(), m.captured(separated ? 4 : 2).toInt(), m.captured(separated ? 3 : 1).toInt());
}

// Typed dates are applied only to fields whose first three sections are day, month and year, in
// that order.
bool dayFirst(const QDateTimeEdit *edit)
{
    return edit->sectionCount() >= 3 && edit->sectionAt(0) == QDateTimeEdit::DaySection
           && edit->sectionAt(1) == QDateTimeEdit::MonthSection && edit->sectionAt(2) == QDateTimeEdit::YearSection;
}

} // namespace

void DateTyping::install()
{
    // The existing filter is found as a direct child of the application, so a second call installs
    // nothing.
    if (!qApp || qApp->findChild<DateTyping *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new DateTyping(qApp));
}

bool DateTyping::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::MouseButtonPress)
        return false;
    QDateTimeEdit *edit = dateEditOf(watched);
    if (!edit || edit->isReadOnly())
        return false;
    if (type != QEvent::KeyPress) {
        m_entered = edit;
        m_edit = nullptr;
        return false;
    }
    // Focus and clicks may come from the inner line edit, but keys are acted on only when the
    // field itself is the target.
    if (watched != edit)
        return false;
    const QString text = static_cast<QKeyEvent *>(event)->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    if (c.isDigit() && m_entered == edit) {
        m_entered = nullptr;
        m_edit = edit;
        m_typed.clear();
        edit->setCurrentSectionIndex(0);
        edit->setSelectedSection(edit->sectionAt(0));
    }
    if (m_edit != edit || (!c.isDigit() && !isSeparator(c))) {
        m_entered = nullptr;
        m_edit = nullptr;
        return false;
    }
    m_typed += c;
    if (isSeparator(c)) {
        // The digit before it moved on to the next section by itself.
        const bool advanced = m_sectionBeforeDigit >= 0 && edit->currentSectionIndex() != m_sectionBeforeDigit;
        m_sectionBeforeDigit = -1;
        return advanced;
    }
    const QDate date = dayFirst(edit) ? typedDate(m_typed) : QDate();
    // Dates that are incomplete or outside the field's range are not set; the key goes on to Qt's
    // own section editing.
    if (date.isValid() && date >= edit->minimumDate() && date <= edit->maximumDate()) {
        edit->setDate(date);
        edit->setCurrentSection(QDateTimeEdit::YearSection);
        m_sectionBeforeDigit = -1;
        return true;
    }
    // Other filters of the field (a tick box beside it) still see the key.
    m_sectionBeforeDigit = edit->currentSectionIndex();
    return false;
}
