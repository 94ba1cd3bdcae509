#include "GuiTestKit.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using GuiTestKit::child;
using GuiTestKit::whenModal;

// Cases where the kit must fail the test. They run in a child process (the
// same program with KitCases set), whose report the real test reads.
class KitCases : public QObject
{
    Q_OBJECT
private slots:
    void missingChild()
    {
        QWidget form;
        QVERIFY(!child<QLabel>(&form, "lbMissing"));
    }
    void childOfAnotherType()
    {
        QWidget form;
        (new QLabel(&form))->setObjectName(QStringLiteral("btOk"));
        QVERIFY(!child<QPushButton>(&form, "btOk"));
    }
    void presentChild()
    {
        QWidget form;
        auto *label = new QLabel(&form);
        label->setObjectName(QStringLiteral("lbHere"));
        QCOMPARE(child<QLabel>(&form, QStringLiteral("lbHere")), label);
    }
    void noDialogAppears()
    {
        whenModal([](QWidget *) {}, 100);
        QTest::qWait(1000);
    }
    void dialogLeftOpen()
    {
        QDialog dialog;
        whenModal([](QWidget *) {}, 100);
        QElapsedTimer clock;
        clock.start();
        dialog.exec(); // returns only because the kit closes it
        QVERIFY(clock.elapsed() < 3000);
    }
    void failedCheckInAct()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Дни"));
        whenModal([](QWidget *d) { QCOMPARE(d->windowTitle(), QStringLiteral("Часы")); });
        QElapsedTimer clock;
        clock.start();
        dialog.exec();
        qInfo("closed after %lld ms", qlonglong(clock.elapsed()));
    }
    void dialogHandled()
    {
        QDialog dialog;
        QString seen;
        whenModal([&seen](QWidget *d) {
            seen = d->windowTitle();
            static_cast<QDialog *>(d)->accept();
        });
        dialog.setWindowTitle(QStringLiteral("Часы"));
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(seen, QStringLiteral("Часы"));
    }
    void watcherLeftBehind()
    {
        whenModal([](QWidget *d) { d->setObjectName(QStringLiteral("touched")); });
    }
    void nextTestIsNotTouched()
    {
        QDialog dialog;
        whenModal([](QWidget *d) { static_cast<QDialog *>(d)->reject(); });
        dialog.exec();
        QVERIFY(dialog.objectName() != QLatin1String("touched"));
    }
};

class TestGuiTestKit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void outcome_data();
    void outcome();

private:
    QString m_report;
};

void TestGuiTestKit::initTestCase()
{
    QProcess cases;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KitCases"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    cases.setProcessEnvironment(env);
    cases.setProcessChannelMode(QProcess::MergedChannels);
    cases.start(QCoreApplication::applicationFilePath(), { QStringLiteral("-o"), QStringLiteral("-,txt") });
    // A kit that waits forever would never finish.
    QVERIFY2(cases.waitForFinished(60000), "the cases hang");
    m_report = QString::fromUtf8(cases.readAll());
}

void TestGuiTestKit::outcome_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("failure"); // empty: passes
    QTest::newRow("missing child") << "missingChild"
                                   << "no widget lbMissing of the expected type";
    QTest::newRow("child of another type") << "childOfAnotherType"
                                           << "no widget btOk of the expected type";
    QTest::newRow("present child") << "presentChild"
                                   << "";
    QTest::newRow("no dialog") << "noDialogAppears"
                               << "no modal dialog appeared within 100 ms";
    QTest::newRow("left open") << "dialogLeftOpen"
                               << "the modal dialog is still open 100 ms after it was handled";
    QTest::newRow("failed check in act") << "failedCheckInAct"
                                         << "Compared values are not the same";
    QTest::newRow("handled") << "dialogHandled"
                             << "";
    QTest::newRow("left behind") << "watcherLeftBehind"
                                 << "";
    QTest::newRow("next test") << "nextTestIsNotTouched"
                               << "no modal dialog appeared in watcherLeftBehind";
}

void TestGuiTestKit::outcome()
{
    QFETCH(QString, function);
    QFETCH(QString, failure);
    const QString head = QStringLiteral("KitCases::") + function + QStringLiteral("()");
    if (failure.isEmpty()) {
        QVERIFY2(m_report.contains(QStringLiteral("PASS   : ") + head), qPrintable(m_report));
        return;
    }
    // The failure names the line of the test that called the kit.
    const QRegularExpression fail(QStringLiteral("FAIL!  : ") + QRegularExpression::escape(head)
        + QStringLiteral(" ") + QRegularExpression::escape(failure)
        + QStringLiteral("[^\\n]*\\n(?:[^\\n]*\\n)*?\\s+Loc: \\[[^\\]]*tst_gui_test_kit\\.cpp\\(\\d+\\)\\]"));
    QVERIFY2(fail.match(m_report).hasMatch(), qPrintable(m_report));
    QVERIFY2(!m_report.contains(QStringLiteral("PASS   : ") + head), qPrintable(m_report));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KitCases")) {
        KitCases cases;
        return QTest::qExec(&cases, argc, argv);
    }
    TestGuiTestKit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_test_kit.moc"
