#pragma once

#include <QComboBox>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <source_location>

// Helpers shared by the offscreen screen tests.
namespace GuiTestKit {

// How long whenModal waits for the dialog to appear, and for it to close
// once act has run, before it fails the test.
inline constexpr int ModalTimeoutMs = 5000;

// Records a failure of the running test at where (QFAIL cannot be used
// outside a void function).
void fail(const QString &message, const std::source_location &where);

// The named child of parent. A missing one fails the test and gives null:
// a helper cannot return from the test function, so check the result
// (QVERIFY) when the test goes on to use it.
template <typename T>
T *child(
    QWidget *parent, const char *name, const std::source_location &where = std::source_location::current())
{
    T *w = parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!w)
        fail(QStringLiteral("no widget %1 of the expected type").arg(QLatin1String(name)), where);
    return w;
}

template <typename T>
T *child(
    QWidget *parent, const QString &name, const std::source_location &where = std::source_location::current())
{
    return child<T>(parent, qPrintable(name), where);
}

// Picks an entry as a user does: the list emits activated as well.
inline void choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Runs act on the next modal dialog once it is shown (its exec blocks), a
// dialog other than the one active now. Fails the test when none appears
// within timeoutMs, or when the dialog is still open timeoutMs after act
// (then it is closed, so exec returns instead of hanging the test).
void whenModal(std::function<void(QWidget *)> act, int timeoutMs = ModalTimeoutMs,
    const std::source_location &where = std::source_location::current());

// QTest::keyClicks takes Latin-1 only; Cyrillic letters go in as key events
// carrying their text, as a Russian keyboard sends them.
inline void keys(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Types text key by key as text-only events (no key codes).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace GuiTestKit
