/*
 * GUI tests for the certificate screens: the print form TfmSvidetel, the layout designer, the
 * print settings dialog, the layout chooser, and the path from the main window. Before each test,
 * init makes a new MainDbFixture, copies the shipped templates into the data folder and resets the
 * session settings, so no test sees another test's files or choices. The fixture's prompter takes
 * the place of message boxes. It records messages and questions and hands out queued answers and
 * file names. With whenModal, a test can inspect and close the next modal window. Most tests call
 * addGroup first, which adds one group with three trainees whose blanks differ.
 */
#include "GuiTestKit.h"
#include "MainDbFixture.h"

#include "app/AppStyle.h"
#include "app/ButtonPanel.h"
#include "app/NavigatorView.h"
#include "app/TfmMain.h"
#include "certificate/CertificateFiles.h"
#include "certificate/CertificateSettings.h"
#include "certificate/forms/LayoutDesignerItems.h"
#include "certificate/forms/TfmLayoutDesigner.h"
#include "certificate/forms/TfmPrintSetting.h"
#include "certificate/forms/TfmShablonSvidet.h"
#include "certificate/forms/TfmSvidetel.h"
#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/DataFolder.h"
#include "demo/DemoGenerator.h"
#include "navigation/NavigatorState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

using namespace GuiTestKit;

namespace {

// The shipped front layout. The tests reach its file through CertificateFiles::frontPath.
const QString FrontName = QStringLiteral("Стандартный");

// Text of a PDF as poppler reads it; empty without pdftotext.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestCertificateScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppStyle::apply(*qApp); }
    void init();
    // Dropping the fixture after each test gives the next one a fresh database and data folder.
    void cleanup() { m_db.reset(); }

    void opensWithOnlyTheGroupChoice();
    void choosingATraineeShowsHisBlank_data();
    void choosingATraineeShowsHisBlank();
    void printShowsThePreviewAndThePdfHoldsTheTexts();
    void frontLayoutProblemsReported_data();
    void frontLayoutProblemsReported();
    void missingBackLayoutReportedBeforePrinting();
    void protocolSavedAndUnsavedEntryDiscarded();
    void designerRoundTripAndUndo();
    void designerAsksBeforeReplacingTheDefault();
    void designerRefusesADamagedFile();
    void printSettingsApplyOrStore();
    void layoutChoice();
    void reachableFromTheMainWindow();
    void screenshotsOnTheDemoSchool();

private:
    // Student ids: holder has an issued blank with a grade and a protocol, plain has no blank, and
    // ungraded has a blank with no grade.
    struct Ids
    {
        int group = 0, holder = 0, plain = 0, ungraded = 0;
    };
    Ids addGroup();
    std::unique_ptr<MainDbFixture> m_db;
};

// The order matters. The fixture comes first, then the templates are copied into
// DataFolder::root(), where CertificateFiles finds them, and then the session settings are reset
// so one test's choices do not leak into the next.
void TestCertificateScreens::init()
{
    m_db = std::make_unique<MainDbFixture>();
    QVERIFY(m_db->isValid());
    QVERIFY(DataFolder::copyDelivered(QStringLiteral(":/templates"), DataFolder::root()) > 0);
    CertificateSettings::resetCurrent();
}

TestCertificateScreens::Ids TestCertificateScreens::addGroup()
{
    Ids ids;
    auto &f = *m_db;
    // The school's legal form, name and town go into the printed texts. The print test looks for
    // the school name.
    f.exec("UPDATE school SET school_legal_form = 'АНО ДПО', school_name = 'Автошкола «Старт»', "
           "school_nas_punkt = 'г. Вологда' WHERE school_id = 1");
    ids.group = int(f.insert("INSERT INTO gruppa (gruppa_number, category_tc_id, gruppa_start_date, gruppa_end_date) "
                             "VALUES ('15-B', 2, ?, ?)",
        { QDate(2024, 2, 5), QDate(2024, 5, 30) }));
    // The holder's blank. Its number 123 is shown padded to eight digits, as
    // choosingATraineeShowsHisBlank expects.
    const qint64 issued = f.insert("INSERT INTO diploma (diploma_series, diploma_number, diploma_type, diploma_date, "
                                   "diploma_ocenka, diploma_num_protokol, diploma_date_protokol) "
                                   "VALUES ('ВА24', 123, 'Выдан', ?, 'Хорошо', '4-ИА', ?)",
        { QDate(2024, 6, 7), QDate(2024, 6, 3) });
    // A second blank with no grade, protocol number or protocol date.
    const qint64 noGrade = f.insert("INSERT INTO diploma (diploma_series, diploma_number, diploma_type) "
                                    "VALUES ('ВА24', 124, 'Выдан')");
    ids.holder = int(f.insert("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo, "
                              "student_med_akpp, diploma_id) VALUES (?, 'Орлова', 'Анна', 'Игоревна', 1, ?)",
        { ids.group, issued }));
    ids.plain = int(f.insert("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo) "
                             "VALUES (?, 'Белов', 'Пётр', 'Ильич')",
        { ids.group }));
    // This trainee has no patronymic, so the student list shows only two words for him.
    ids.ungraded = int(f.insert("INSERT INTO student (gruppa_id, student_family, student_name, diploma_id) "
                                "VALUES (?, 'Жуков', 'Олег', ?)",
        { ids.group, noGrade }));
    return ids;
}

// Before a group is chosen, only the group choice is offered: the student and blank fields are
// hidden, printing is disabled, and the issue date defaults to today.
void TestCertificateScreens::opensWithOnlyTheGroupChoice()
{
    const Ids ids = addGroup();
    // An archived group that must not appear in the list.
    m_db->exec("INSERT INTO gruppa (gruppa_number, gruppa_arhive) VALUES ('старая', 1)");
    TfmSvidetel screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto *groups = child<QComboBox>(&screen, "cbGroup");
    QCOMPARE(groups->count(), 1); // the archived group is not offered
    QCOMPARE(groups->itemText(0), QStringLiteral("15-B"));
    QVERIFY(!child<QComboBox>(&screen, "cbStudent")->isVisible());
    QVERIFY(!child<QLineEdit>(&screen, "leSeries")->isVisible());
    QVERIFY(!child<QPushButton>(&screen, "btPrint")->isEnabled());
    QCOMPARE(child<QDateEdit>(&screen, "deIssue")->date(), QDate::currentDate());

    choose(groups, QStringLiteral("15-B"));
    auto *students = child<QComboBox>(&screen, "cbStudent");
    QVERIFY(students->isVisible());
    // All three trainees are listed in surname order, so the one without a blank comes first.
    // Choosing a group raises no message box.
    QCOMPARE(students->count(), 3);
    QCOMPARE(m_db->prompter.boxes.size(), 0);
    QCOMPARE(students->itemText(0), QStringLiteral("Белов Пётр Ильич"));
    // The protocol list is filled with protocol numbers already stored.
    QCOMPARE(child<QComboBox>(&screen, "cbProtocol")->itemText(0), QStringLiteral("4-ИА"));
    QVERIFY(!child<QPushButton>(&screen, "btPrint")->isEnabled());
    Q_UNUSED(ids);
}

// Printing needs both a blank and a grade. The protocol number appears for any blank, but its date
// only appears for a graded one.
void TestCertificateScreens::choosingATraineeShowsHisBlank_data()
{
    QTest::addColumn<QString>("trainee");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("protocolShown");
    QTest::addColumn<bool>("dateShown");
    QTest::addColumn<bool>("printable");
    QTest::newRow("issued blank") << "Орлова Анна Игоревна" << "ВА24" << "00000123" << true << true << true;
    QTest::newRow("no blank") << "Белов Пётр Ильич" << "" << "" << false << false << false;
    QTest::newRow("no grade yet") << "Жуков Олег" << "ВА24" << "00000124" << true << false << false;
}

void TestCertificateScreens::choosingATraineeShowsHisBlank()
{
    QFETCH(QString, trainee);
    addGroup();
    TfmSvidetel screen;
    screen.show();
    choose(child<QComboBox>(&screen, "cbGroup"), QStringLiteral("15-B"));
    choose(child<QComboBox>(&screen, "cbStudent"), trainee);
    QTEST(child<QLineEdit>(&screen, "leSeries")->text(), "series");
    QTEST(child<QLineEdit>(&screen, "leNumber")->text(), "number");
    QTEST(child<QComboBox>(&screen, "cbProtocol")->isVisible(), "protocolShown");
    QTEST(child<QDateEdit>(&screen, "deProtocol")->isVisible(), "dateShown");
    QTEST(child<QPushButton>(&screen, "btPrint")->isEnabled(), "printable");
    // The grade field is shown in every row.
    QVERIFY(child<QLineEdit>(&screen, "leGrade")->isVisible());
}

// Clicking Print must open the print preview with no message. savePdf then writes a file into
// DataFolder::tempDir() whose name contains the trainee's full name.
void TestCertificateScreens::printShowsThePreviewAndThePdfHoldsTheTexts()
{
    const Ids ids = addGroup();
    TfmSvidetel screen;
    screen.show();
    QVERIFY(screen.chooseGroup(ids.group));
    QVERIFY(screen.chooseStudent(ids.holder));
    // The issue day and its month name, written as a word, are expected among the PDF texts below.
    child<QDateEdit>(&screen, "deIssue")->setDate(QDate(2024, 6, 10));
    QString seen;
    whenModal([&](QWidget *w) {
        seen = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    QTest::mouseClick(child<QPushButton>(&screen, "btPrint"), Qt::LeftButton);
    QCOMPARE(seen, QStringLiteral("QPrintPreviewDialog"));
    QVERIFY(m_db->prompter.boxes.isEmpty());

    const QString pdf = screen.savePdf();
    QVERIFY(QFileInfo(pdf).isFile());
    QCOMPARE(QFileInfo(pdf).absolutePath(), QFileInfo(DataFolder::tempDir()).absoluteFilePath());
    QVERIFY(pdf.contains(QStringLiteral("Орлова Анна Игоревна")));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString text = pdfText(pdf);
    for (const QString &expected : { QStringLiteral("Орлова Анна Игоревна"), QStringLiteral("ВА24"),
             QStringLiteral("Автошкола «Старт»"), QStringLiteral("10"), QStringLiteral("июня"),
             QStringLiteral("54"), QStringLiteral("188"), QStringLiteral("Хорошо") })
        QVERIFY2(text.contains(expected), qPrintable(expected));
    // The manual-transmission hours do not appear for an automatic trainee.
    QVERIFY(!text.contains(QStringLiteral(" 56 ")));
}

// Four ways the default front layout can be unusable. An empty content means no file is written.
// The message fragment is matched against the first recorded message.
void TestCertificateScreens::frontLayoutProblemsReported_data()
{
    QTest::addColumn<QString>("layoutName");
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("message");
    const QString missing = QStringLiteral("Файл шаблона не найден! Проверьте выбранный файл шаблона по умолчанию!");
    QTest::newRow("no default chosen") << QString() << QByteArray() << missing;
    QTest::newRow("file gone") << QStringLiteral("Удалённый") << QByteArray() << missing;
    QTest::newRow("damaged file") << QStringLiteral("Испорченный") << QByteArray("{\"format\": 1")
                                  << QStringLiteral("«Испорченный.json»");
    QTest::newRow("someone else's report") << QStringLiteral("Чужой") << QByteArray("{\"report\": {}}")
                                           << QStringLiteral("«Чужой.json» не может быть открыт как шаблон");
}

// The session's layoutName points at the case. Printing and saving the PDF both fail, two messages
// are recorded, and only the first is checked.
void TestCertificateScreens::frontLayoutProblemsReported()
{
    QFETCH(QString, layoutName);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const Ids ids = addGroup();
    if (!content.isEmpty())
        m_db->folder.writeFile(QStringLiteral("data/Свидетельство/") + layoutName + QStringLiteral(".json"), content);
    CertificateSettings::current().layoutName = layoutName;
    TfmSvidetel screen;
    screen.show();
    QVERIFY(screen.chooseGroup(ids.group));
    QVERIFY(screen.chooseStudent(ids.holder));
    QVERIFY(!screen.printCertificate());
    QVERIFY(screen.savePdf().isEmpty());
    QCOMPARE(m_db->prompter.messages().size(), 2);
    QVERIFY2(m_db->prompter.messages().first().contains(message), qPrintable(m_db->prompter.messages().first()));
}

// No group is needed, because the back of the certificate does not depend on a trainee.
void TestCertificateScreens::missingBackLayoutReportedBeforePrinting()
{
    TfmSvidetel screen;
    screen.show();
    CertificateSettings::current().backLandscape = true;
    // This removal succeeding also shows that init copied the landscape back file.
    QVERIFY(QFile::remove(CertificateFiles::backPath(true)));
    // The missing file is reported by name, and no preview opens.
    QVERIFY(!screen.printBack());
    QCOMPARE(m_db->prompter.messages().size(), 1);
    QVERIFY(m_db->prompter.messages().first().contains(QStringLiteral("«оборот_альбомная.json» не найден")));

    // The portrait back is there and goes to the preview.
    CertificateSettings::current().backLandscape = false;
    QString seen;
    whenModal([&](QWidget *w) {
        seen = w->windowTitle();
        w->close();
    });
    QVERIFY(screen.printBack());
    QCOMPARE(seen, QStringLiteral("Оборот свидетельства"));
}

// The protocol number can be saved from its combo box, and text typed without saving is dropped.
void TestCertificateScreens::protocolSavedAndUnsavedEntryDiscarded()
{
    const Ids ids = addGroup();
    TfmSvidetel screen;
    screen.show();
    QVERIFY(screen.chooseGroup(ids.group));
    QVERIFY(screen.chooseStudent(ids.holder));
    auto *protocol = child<QComboBox>(&screen, "cbProtocol");
    auto *save = child<QPushButton>(&screen, "btSaveProtocol");
    // Save stays disabled until the typed number differs from the stored one.
    QVERIFY(!save->isEnabled());
    // Choosing a listed number shows the date stored with it.
    child<QDateEdit>(&screen, "deProtocol")->setDate(QDate(2020, 1, 1));
    choose(protocol, QStringLiteral("4-ИА"));
    QCOMPARE(child<QDateEdit>(&screen, "deProtocol")->date(), QDate(2024, 6, 3));
    // Surrounding spaces are trimmed before saving, and the apostrophe must reach the database
    // unchanged.
    protocol->setEditText(QStringLiteral("  7'ИА  "));
    QVERIFY(save->isEnabled());
    child<QDateEdit>(&screen, "deProtocol")->setDate(QDate(2024, 6, 4));
    QTest::mouseClick(save, Qt::LeftButton);
    // After a save, the button is disabled again, and the new number appears in the list.
    QVERIFY(!save->isEnabled());
    QCOMPARE(m_db->value("SELECT diploma_num_protokol FROM diploma d JOIN student s ON s.diploma_id = d.diploma_id "
                         "WHERE s.student_id = ?",
                 { ids.holder })
                 .toString(),
        QStringLiteral("7'ИА"));
    QVERIFY(protocol->findText(QStringLiteral("7'ИА")) >= 0);

    // Typed but not saved: printing uses the stored number and the field shows it again.
    protocol->setEditText(QStringLiteral("999"));
    whenModal([](QWidget *w) { w->close(); });
    QVERIFY(screen.printCertificate());
    QCOMPARE(protocol->currentText(), QStringLiteral("7'ИА"));
    QVERIFY(!save->isEnabled());
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM diploma WHERE diploma_num_protokol = '999'").toInt(), 0);

}

// Works on a copy of the shipped layout, so the delivered file stays as it was for this test's
// final check and for the other tests.
void TestCertificateScreens::designerRoundTripAndUndo()
{
    const QString copy = CertificateFiles::frontPath(QStringLiteral("Школьный"));
    QVERIFY(QFile::copy(CertificateFiles::frontPath(FrontName), copy));
    TfmLayoutDesigner designer;
    designer.resize(1200, 740);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    QVERIFY(designer.openFile(copy));
    const CertificateLayout original = designer.layoutData();
    const int index = original.indexOf(QStringLiteral("Memo4"));
    QVERIFY(index >= 0);

    // Drag the series object with the mouse; the drop snaps to half millimetres.
    RulerView *view = designer.view();
    designer.selectObject(index);
    const LayoutObject &before = original.objects.at(index);
    // Scene coordinates are millimetres on the whole sheet, so an object's centre is found by
    // adding the top and left margins to the centre of its rect.
    const QPointF sheetPos(original.margins.left() + before.rect.center().x(),
        original.margins.top() + before.rect.center().y());
    const QPoint from = view->mapFromScene(sheetPos);
    const QPoint to = view->mapFromScene(sheetPos + QPointF(7.3, 4.1));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    // The move event is built by hand so that its buttons hold the left button and the view
    // handles it as a drag between the press and the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    const QRectF moved = designer.layoutData().objects.at(index).rect;
    QVERIFY2(moved.topLeft() != before.rect.topLeft(), "the drag did not move the object");
    // The drop is on a half-millimetre grid if x*2 is whole. For example, 12 + 7.3 = 19.3 snaps to
    // 19.5, and 19.5 * 2 = 39. That is also why the moves are checked only to within 0.5 mm of 7.3
    // and 4.1.
    QCOMPARE(std::fmod(moved.x() * 2, 1.0), 0.0);
    QCOMPARE(std::fmod(moved.y() * 2, 1.0), 0.0);
    QVERIFY(qAbs(moved.x() - before.rect.x() - 7.3) <= 0.5);
    QVERIFY(qAbs(moved.y() - before.rect.y() - 4.1) <= 0.5);
    // The press, move and release together make a single undo command.
    QCOMPARE(designer.undoStack()->count(), 1);

    // Rename through the field.
    auto *name = child<QLineEdit>(&designer, "leName");
    name->setText(QStringLiteral("Серия"));
    // setText does not emit editingFinished, so the test emits it to commit the name as leaving
    // the field would.
    emit name->editingFinished();
    QCOMPARE(designer.layoutData().objects.at(index).name, QStringLiteral("Серия"));
    // A name another object has is refused.
    name->setText(QStringLiteral("Memo5"));
    emit name->editingFinished();
    QCOMPARE(designer.layoutData().objects.at(index).name, QStringLiteral("Серия"));
    QVERIFY(m_db->prompter.messages().last().contains(QStringLiteral("«Memo5» уже есть")));

    // One undo takes back the rename only; a second the move.
    designer.undoStack()->undo();
    QCOMPARE(designer.layoutData().objects.at(index).name, QStringLiteral("Memo4"));
    QCOMPARE(designer.layoutData().objects.at(index).rect, moved);
    designer.undoStack()->undo();
    QVERIFY(designer.layoutData() == original);
    designer.undoStack()->redo();
    QCOMPARE(designer.layoutData().objects.at(index).rect, moved);

    // Save under another name and read it back.
    const QString other = CertificateFiles::folder() + QStringLiteral("/Школьный 2");
    // The prompter supplies the save path without an extension. The designer adds .json, marks the
    // undo stack clean, and the new name appears among the front layouts.
    m_db->prompter.files.enqueue(other);
    QVERIFY(designer.saveAs());
    QCOMPARE(designer.filePath(), other + QStringLiteral(".json"));
    QVERIFY(designer.undoStack()->isClean());
    const auto back = CertificateLayout::load(other + QStringLiteral(".json"));
    QVERIFY(back);
    QVERIFY(*back == designer.layoutData());
    QCOMPARE(back->objects.at(index).rect, moved);
    QVERIFY(CertificateFiles::frontNames().contains(QStringLiteral("Школьный 2")));
    // The file it came from is as it was.
    QVERIFY(*CertificateLayout::load(copy) == original);
}

// The shipped bytes are read first, so the file can be compared after declining to replace it.
void TestCertificateScreens::designerAsksBeforeReplacingTheDefault()
{
    const QString path = CertificateFiles::frontPath(FrontName);
    const QByteArray delivered = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TfmLayoutDesigner designer;
    QVERIFY(designer.openFile(path));
    designer.selectObject(0);
    designer.addObject();
    // No: the changes go under another name, the default stays.
    m_db->prompter.answers.enqueue(false);
    m_db->prompter.files.enqueue(CertificateFiles::folder() + QStringLiteral("/Мой.json"));
    QVERIFY(designer.save());
    QCOMPARE(m_db->prompter.questions().size(), 1);
    QVERIFY(m_db->prompter.questions().first().contains(QStringLiteral("Шаблон «Стандартный»")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), delivered);
    f.close();
    QVERIFY(QFileInfo::exists(CertificateFiles::frontPath(QStringLiteral("Мой"))));

    // Yes replaces it.
    QVERIFY(designer.openFile(path));
    designer.addObject();
    m_db->prompter.answers.enqueue(true);
    QVERIFY(designer.save());
    QCOMPARE(CertificateLayout::load(path)->objects.size(), designer.layoutData().objects.size());
}

// A file that fails to parse is reported by name. The layout and file path already open in the
// designer are kept.
void TestCertificateScreens::designerRefusesADamagedFile()
{
    const QString bad = m_db->folder.writeFile(QStringLiteral("data/Свидетельство/Сломанный.json"), "{]");
    TfmLayoutDesigner designer;
    QVERIFY(designer.openFile(CertificateFiles::frontPath(FrontName)));
    const CertificateLayout kept = designer.layoutData();
    QVERIFY(!designer.openFile(bad));
    QCOMPARE(m_db->prompter.messages().size(), 1);
    QVERIFY(m_db->prompter.messages().first().contains(QStringLiteral("«Сломанный.json»")));
    QVERIFY(designer.layoutData() == kept);
    QCOMPARE(designer.filePath(), CertificateFiles::frontPath(FrontName));
}

// Within each block the dialog is destroyed at the closing brace, so the next checks see only what
// OK or Save left behind.
void TestCertificateScreens::printSettingsApplyOrStore()
{
    {
        TfmPrintSetting dialog;
        // The spin box for the name line only appears when the name is printed on two lines.
        QVERIFY(!child<QSpinBox>(&dialog, "sbNameLine")->isVisibleTo(&dialog));
        child<QRadioButton>(&dialog, "rbTwoLines")->setChecked(true);
        QVERIFY(child<QSpinBox>(&dialog, "sbNameLine")->isVisibleTo(&dialog));
        auto *school = child<QSpinBox>(&dialog, "sbSchoolLine");
        school->setValue(3); // below what the split can work with
        // Values below CertificateSettings::MinSchoolLine are raised to it.
        QCOMPARE(school->value(), CertificateSettings::MinSchoolLine);
        child<QCheckBox>(&dialog, "cbPrintNumber")->setChecked(true);
        QVERIFY(child<QLabel>(&dialog, "lbNumberNotice")->isVisibleTo(&dialog));
        child<QLineEdit>(&dialog, "leQualification")->setText(QStringLiteral("водитель трамвая"));
        QTest::mouseClick(child<QPushButton>(&dialog, "btOk"), Qt::LeftButton);
    }
    // OK: in force for the session, not stored.
    QCOMPARE(CertificateSettings::current().qualification, QStringLiteral("водитель трамвая"));
    QVERIFY(CertificateSettings::current().nameTwoLines);
    QCOMPARE(CertificateSettings::read().qualification, QStringLiteral("водитель"));
    QVERIFY(AppSettings().value(QStringLiteral("FIO_strok_Shablon")).isEmpty());
    {
        TfmPrintSetting dialog;
        // A new dialog starts from the session settings, not from the stored ones.
        QCOMPARE(child<QLineEdit>(&dialog, "leQualification")->text(), QStringLiteral("водитель трамвая"));
        child<QRadioButton>(&dialog, "rbLandscape")->setChecked(true);
        child<QRadioButton>(&dialog, "rbShortName")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&dialog, "btSave"), Qt::LeftButton);
    }
    // Save writes the dialog's values under these keys, as shown here.
    const AppSettings stored;
    QCOMPARE(stored.value(QStringLiteral("FIO_strok_Shablon")), QStringLiteral("2"));
    QCOMPARE(stored.value(QStringLiteral("Paper_Orientation_Shablon")), QStringLiteral("2"));
    QCOMPARE(stored.value(QStringLiteral("Svidet_Name_OU")), QStringLiteral("1"));
    QCOMPARE(stored.value(QStringLiteral("MaxString_OU_Shablon")), QStringLiteral("10"));
    QCOMPARE(stored.value(QStringLiteral("Shablon_kval")), QStringLiteral("водитель трамвая"));
    QCOMPARE(stored.value(QStringLiteral("PrintNumberSvidet")), QStringLiteral("true"));

    // A temporary dialog is enough to reach the help button, whose message goes to the prompter.
    child<QToolButton>(std::make_unique<TfmPrintSetting>().get(), "tbNumberHelp")->click();
    QCOMPARE(m_db->prompter.messages().last(),
        QStringLiteral("Данное поле есть не во всех свидетельствах! Будет напечатано при наличии соответствующего поля!"));
}

// Copying the front layout makes two layouts to choose from, and clearing Name_Shablon before
// resetting the session leaves no default.
void TestCertificateScreens::layoutChoice()
{
    QVERIFY(QFile::copy(CertificateFiles::frontPath(FrontName), CertificateFiles::frontPath(QStringLiteral("Второй"))));
    AppSettings().setValue(QStringLiteral("Name_Shablon"), QString());
    CertificateSettings::resetCurrent();
    TfmShablonSvidet dialog;
    dialog.show();
    auto *list = child<QListWidget>(&dialog, "lwLayouts");
    QCOMPARE(list->count(), 2);
    QCOMPARE(child<QLabel>(&dialog, "lbStatus")->text(), QStringLiteral("Шаблон по умолчанию не выбран! "));
    // Setting a default needs a selected layout first.
    QVERIFY(!child<QPushButton>(&dialog, "btDefault")->isEnabled());
    QVERIFY(dialog.selectName(QStringLiteral("Второй")));
    QVERIFY(child<QPushButton>(&dialog, "btDefault")->isEnabled());
    QTest::mouseClick(child<QPushButton>(&dialog, "btDefault"), Qt::LeftButton);
    QCOMPARE(child<QLabel>(&dialog, "lbStatus")->text(), QStringLiteral("Шаблон по умолчанию = Второй"));
    QCOMPARE(AppSettings().value(QStringLiteral("Name_Shablon")), QStringLiteral("Второй"));

    // OK uses a name for the session without storing it.
    QVERIFY(dialog.selectName(FrontName));
    QTest::mouseClick(child<QPushButton>(&dialog, "btOk"), Qt::LeftButton);
    QCOMPARE(CertificateSettings::current().layoutName, FrontName);
    QCOMPARE(AppSettings().value(QStringLiteral("Name_Shablon")), QStringLiteral("Второй"));

    // Delete asks first; No keeps the file.
    dialog.selectName(QStringLiteral("Второй"));
    // With no answer queued, the delete question is declined, so the file and its entry stay. The
    // answer Yes queued afterwards removes them.
    dialog.deleteSelected();
    QCOMPARE(m_db->prompter.questions().last(), QStringLiteral("Удалить шаблон свидетельства Второй?"));
    QCOMPARE(list->count(), 2);
    m_db->prompter.answers.enqueue(true);
    dialog.deleteSelected();
    QCOMPARE(list->count(), 1);
}

// The main window is opened on the fixture's database. Its certificate action must be enabled, and
// the second button of the navigator section must open TfmSvidetel modally and set AppState's
// obrazec_id as checked.
void TestCertificateScreens::reachableFromTheMainWindow()
{
    AppState::instance().FilePath = m_db->path;
    TfmMain window;
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *action = window.findChild<QAction *>(QStringLiteral("actCertificatePrint"));
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    window.navigator()->click(QStringLiteral("Окончание автошколы"));
    QPushButton *button = window.navigatorView()->buttonPanel()->buttons().at(1);
    QCOMPARE(button->text(), QStringLiteral("Печать свидетельства о профессии водителя"));
    QVERIFY(button->isEnabled());
    QString seen;
    whenModal([&](QWidget *w) {
        seen = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seen, QStringLiteral("TfmSvidetel"));
    QCOMPARE(AppState::instance().obrazec_id, 31);
}

// Fills a demo school with 6 groups and 120 trainees and takes screenshots of each certificate
// screen in /tmp. It also checks that the screens fit a 1280×800 display.
void TestCertificateScreens::screenshotsOnTheDemoSchool()
{
    DemoGenerator::Options o;
    o.groups = 6;
    o.trainees = 120;
    QSqlDatabase db = m_db->db();
    QString error;
    QVERIFY2(DemoGenerator::generate(db, o, &error), qPrintable(error));
    // The latest graduates: their group is archived and they are struck off, with their blanks.
    const int studentId = m_db->value("SELECT s.student_id FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id "
                                      "JOIN diploma d ON d.diploma_id = s.diploma_id WHERE s.diploma_id > 1 AND d.diploma_type = 'Выдан' "
                                      "ORDER BY g.gruppa_end_date DESC, s.student_family LIMIT 1")
                              .toInt();
    QVERIFY2(studentId > 0, "the demo school has no certificate holder");
    const int groupId = m_db->value("SELECT gruppa_id FROM student WHERE student_id = ?", { studentId }).toInt();

    TfmSvidetel screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The group is archived, so it can only be chosen once the archive box is ticked. The failure
    // message shows the group's archive flag and end date.
    QVERIFY2(!screen.chooseGroup(groupId),
        qPrintable(m_db->value("SELECT gruppa_arhive || ' ' || gruppa_end_date FROM gruppa WHERE gruppa_id = ?", { groupId })
                .toString()));
    child<QCheckBox>(&screen, "cbArchive")->setChecked(true);
    QVERIFY(screen.chooseGroup(groupId));
    QVERIFY(screen.chooseStudent(studentId));
    QVERIFY(child<QPushButton>(&screen, "btPrint")->isEnabled());
    // Short waits let pending layout and paint events run before each grab.
    QTest::qWait(50);
    QVERIFY(screen.grab().save(QStringLiteral("/tmp/cert_screen.png")));
    QVERIFY(screen.frameGeometry().width() <= 1280 && screen.frameGeometry().height() <= 800);
    const QString pdf = screen.savePdf();
    QVERIFY(QFile::exists(pdf));
    QFile::remove(QStringLiteral("/tmp/cert_demo.pdf"));
    QVERIFY(QFile::copy(pdf, QStringLiteral("/tmp/cert_demo.pdf")));

    // The preview is resized and given time to render before its screenshot is taken, then closed,
    // so printCertificate can return.
    whenModal([](QWidget *w) {
        w->resize(1100, 740);
        QTest::qWait(200);
        QVERIFY(w->grab().save(QStringLiteral("/tmp/cert_preview.png")));
        w->close();
    });
    QVERIFY(screen.printCertificate());

    TfmLayoutDesigner designer;
    designer.resize(1240, 760);
    designer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&designer));
    QVERIFY(designer.openFile(CertificateFiles::frontPath(FrontName)));
    designer.selectObject(designer.layoutData().indexOf(QStringLiteral("Memo5")));
    QTest::qWait(50);
    QVERIFY(designer.grab().save(QStringLiteral("/tmp/cert_designer.png")));
    // The designer's minimum size hint must also fit within 1280×800.
    QVERIFY(designer.minimumSizeHint().width() <= 1280 && designer.minimumSizeHint().height() <= 800);

    TfmPrintSetting settings;
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QVERIFY(settings.grab().save(QStringLiteral("/tmp/cert_settings.png")));
    TfmShablonSvidet choice;
    choice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&choice));
    QVERIFY(choice.grab().save(QStringLiteral("/tmp/cert_choice.png")));
}

QTEST_MAIN(TestCertificateScreens)
#include "tst_certificate_screens.moc"
