#include "GuiTestKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace GuiTestKit {

namespace {

// The running test function and data row, to tell a watcher left over from
// an earlier test.
QByteArray currentTest()
{
    const QByteArray tag(QTest::currentDataTag());
    return QByteArray(QTest::currentTestFunction()) + (tag.isEmpty() ? QByteArray() : '/' + tag);
}

} // namespace

void fail(const QString &message, const std::source_location &where)
{
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

void whenModal(std::function<void(QWidget *)> act, int timeoutMs, const std::source_location &where)
{
    struct Watch
    {
        QPointer<QWidget> before; // active when registered: not the one awaited
        QPointer<QWidget> dialog; // the one acted on
        bool acted = false;
        QByteArray test;
        QElapsedTimer clock;
    };
    auto watch = std::make_shared<Watch>();
    watch->before = QApplication::activeModalWidget();
    watch->test = currentTest();
    watch->clock.start();

    auto *timer = new QTimer;
    timer->setInterval(10);
    const auto finish = [timer] {
        timer->stop();
        timer->deleteLater();
    };
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (watch->acted) { // the dialog must close
            if (!watch->dialog || !watch->dialog->isVisible()) {
                finish();
            } else if (watch->clock.elapsed() > timeoutMs) {
                finish();
                fail(QStringLiteral("the modal dialog is still open %1 ms after it was handled")
                         .arg(timeoutMs),
                    where);
                watch->dialog->close();
            }
            return;
        }
        if (currentTest() != watch->test) {
            finish();
            fail(QStringLiteral("no modal dialog appeared in %1").arg(QString::fromLatin1(watch->test)),
                where);
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == watch->before) {
            if (watch->clock.elapsed() > timeoutMs) {
                finish();
                fail(QStringLiteral("no modal dialog appeared within %1 ms").arg(timeoutMs), where);
            }
            return;
        }
        // Stopped while act runs: act may open nested dialogs with their own loops.
        timer->stop();
        watch->dialog = modal;
        watch->acted = true;
        act(modal);
        if (!watch->dialog || !watch->dialog->isVisible()) {
            finish();
        } else if (QTest::currentTestFailed()) {
            // A failed check in act returned before closing it.
            finish();
            watch->dialog->close();
        } else {
            watch->clock.restart();
            timer->start();
        }
    });
    timer->start();
}

} // namespace GuiTestKit
