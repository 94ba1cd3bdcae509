/*
 * Checks from the outside what Startup::setUpApplication leaves on the application: window
 * captions, Qt texts and locale formats in Russian, dates typed into date fields, how
 * WidgetPrompter lays out a question, and where its file dialog opens. Modal boxes are answered
 * through GuiTestKit::whenModal, whose callback is registered before the call that opens the box,
 * since that call blocks until the box closes. main gives the run a fresh temporary HOME, which
 * the photo test relies on.
 */
#include "GuiTestKit.h"

#include "app/Startup.h"
#include "payments/forms/TfmDateForm.h"
#include "training/forms/CheckedDateEdit.h"
#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

// What the program's start sets on the application, seen from the outside:
// Russian texts and formats, typed dates, captions left as the program gives them.
class TestAppSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsAreTheProgramsOwn();
    void qtTextsAndFormatsAreRussian();
    void typedDateIsTaken_data();
    void typedDateIsTaken();
    void typedDateTicksTheOptionalDate();
    void questionAskedInTheCaptionShowsInTheBody_data();
    void questionAskedInTheCaptionShowsInTheBody();
    void photoDialogStartsInPictures();
};

// Runs before every other slot, so each of them sees what the set-up installs.
void TestAppSetup::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("tarvelin-test"));
    Startup::setUpApplication(*qApp);
}

void TestAppSetup::captionsAreTheProgramsOwn()
{
    QVERIFY(QGuiApplication::applicationDisplayName() != QStringLiteral("ТАРВЕЛИН"));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Удалить группу?"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The platform window must carry the title exactly as set, with no application name added to
    // it.
    QCOMPARE(dialog.windowHandle()->title(), QStringLiteral("Удалить группу?"));
}

void TestAppSetup::qtTextsAndFormatsAreRussian()
{
    // Installed by the set-up already; a second translator loads as well.
    QVERIFY(Startup::installQtTranslations());
    // Qt's own texts, a file dialog string and a standard button, come back translated, which
    // needs the Qt translations to be loaded.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Открыть"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));

    // The default locale is Russian: a genitive month and a weekday name, a no-break space between
    // thousands, a comma before decimals, and weeks that start on Monday.
    QCOMPARE(QLocale().language(), QLocale::Russian);
    QCOMPARE(QLocale().toString(QDate(2025, 5, 7), QStringLiteral("d MMMM yyyy, dddd")),
             QStringLiteral("7 мая 2025, среда"));
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1\u00A0234,5"));
    QCalendarWidget calendar;
    QCOMPARE(calendar.firstDayOfWeek(), Qt::Monday);
}

void TestAppSetup::typedDateIsTaken_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clickYear"); // the cursor left in the year first
    QTest::addColumn<QDate>("expected");
    // Each spelling runs twice: once with focus given by Tab, and once after a click that leaves
    // the cursor in the year section.
    for (const bool click : {false, true}) {
        const char *how = click ? "after a click on the year" : "after Tab";
        QTest::addRow("digits only, %s", how) << QStringLiteral("01022000") << click << QDate(2000, 2, 1);
        QTest::addRow("with points, %s", how) << QStringLiteral("01.02.2000") << click << QDate(2000, 2, 1);
        QTest::addRow("short day and month, %s", how) << QStringLiteral("1.2.2000") << click << QDate(2000, 2, 1);
        QTest::addRow("with commas, %s", how) << QStringLiteral("31,12,1999") << click << QDate(1999, 12, 31);
    }
}

void TestAppSetup::typedDateIsTaken()
{
    QFETCH(QString, typed);
    QFETCH(bool, clickYear);
    QFETCH(QDate, expected);
    TfmDateForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *edit = GuiTestKit::child<QDateEdit>(&form, "deDate1");
    QVERIFY(edit);
    edit->setEnabled(true);
    // Start from a date unlike every expected one, so typing that changes nothing fails the check
    // below.
    edit->setDate(QDate(2024, 6, 15));
    QVERIFY(edit->date() != expected);
    if (clickYear) {
        auto *text = edit->findChild<QLineEdit *>();
        QVERIFY(text);
        // A click four pixels from the right edge lands in the year, the last section; the typing
        // must still fill day, month and year in that order.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 4, text->height() / 2));
    } else {
        edit->setFocus(Qt::TabFocusReason);
    }
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->date(), expected);
    // The arrows still change the section the typing ended in.
    QTest::keyClick(edit, Qt::Key_Up);
    // Typing ended in the year, so Up adds a year: 2000-02-01 becomes 2001-02-01.
    QCOMPARE(edit->date(), expected.addYears(1));
}

void TestAppSetup::typedDateTicksTheOptionalDate()
{
    CheckedDateEdit field;
    field.setBlank(QDate(2024, 6, 15));
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.dateEdit()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field.dateEdit()->hasFocus());
    QTest::keyClicks(field.dateEdit(), QStringLiteral("01.02.2000"));
    // Typing a whole date into the inner edit must tick the field, so date() gives the typed day
    // rather than an empty optional.
    QVERIFY(field.isChecked());
    QCOMPARE(field.date(), std::optional<QDate>(QDate(2000, 2, 1)));
}

void TestAppSetup::questionAskedInTheCaptionShowsInTheBody_data()
{
    // An empty text shows the caption as the body, a short text goes under the caption on a new
    // line, and a text that already asks the question is shown alone. The caption stays the window
    // title in every row.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("body");
    QTest::newRow("caption only") << QString() << QStringLiteral("Удалить группу?") << QStringLiteral("Удалить группу?");
    QTest::newRow("short text") << QStringLiteral("12-B") << QStringLiteral("Удалить группу?")
                                << QStringLiteral("Удалить группу?\n12-B");
    QTest::newRow("question in the text")
        << QStringLiteral("Удалить обучающегося Иванов Иван Иванович?") << QStringLiteral("Внимание!")
        << QStringLiteral("Удалить обучающегося Иванов Иван Иванович?");
}

void TestAppSetup::questionAskedInTheCaptionShowsInTheBody()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, body);
    QString shownText, shownTitle;
    GuiTestKit::whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowHandle() ? box->windowHandle()->title() : box->windowTitle();
        // Answering No makes question return false, which is checked below.
        box->button(QMessageBox::No)->click();
    });
    WidgetPrompter prompter;
    QVERIFY(!prompter.question(text, caption));
    QCOMPARE(shownText, body);
    QCOMPARE(shownTitle, caption);
}

void TestAppSetup::photoDialogStartsInPictures()
{
    // The arguments of the enrolment form's photo button, in a home without a Pictures folder.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // HOME points at main's temporary folder, so the Pictures path lies inside it and does not
    // exist yet.
    QVERIFY(pictures.startsWith(qEnvironmentVariable("HOME")));
    QVERIFY(!QFileInfo::exists(pictures));
    QString folder, typedName;
    GuiTestKit::whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        folder = dialog->directory().absolutePath();
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            typedName = name->text();
        dialog->reject();
    });
    WidgetPrompter prompter;
    QVERIFY(prompter.openFileName(QStringLiteral("Выбор фотографии обучающегося"), pictures,
                                  QStringLiteral("Изображения (*.png *.jpg *.jpeg *.bmp *.gif);;Все файлы (*)"))
                .isEmpty());
    // The dialog must still open in the missing folder itself, with no file name typed.
    QCOMPARE(folder, QDir(pictures).absolutePath());
    QCOMPARE(typedName, QString());
}

int main(int argc, char **argv)
{
    // A home of its own, so the Pictures folder is known to be missing.
    QTemporaryDir home;
    // HOME is set before QApplication is built, so standard locations are resolved under the
    // temporary folder. XDG_CONFIG_HOME is cleared so that configuration follows HOME as well.
    // home outlives qExec because it is destroyed only when main returns.
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    QApplication app(argc, argv);
    TestAppSetup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_setup.moc"
