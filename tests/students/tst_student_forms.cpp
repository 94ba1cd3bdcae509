/*
 * Drives the enrolment form, its dialogs and the typeahead field offscreen, clicking and typing as
 * a user would, then reads back the rows that reach the database. Each test gets a fresh database
 * fixture from init(), which cleanup() drops, so row counts start at zero every time. The
 * fixture's prompter is used in place of real message boxes and file dialogs: tests queue answers
 * and file names on it and read back the boxes it recorded. Dialogs that block are handled by a
 * callback registered with whenModal before the click that opens them, because that click returns
 * only after the dialog closes.
 */
#include "GuiTestKit.h"
#include "StudentDbFixture.h"

#include "payments/forms/TfmDateForm.h"
#include "documents/TextForms.h"
#include "students/ReferenceLists.h"
#include "students/forms/StudentScreens.h"
#include "students/forms/TfmInputBox.h"
#include "students/forms/TfmOld_vod_udostover.h"
#include "students/forms/TfmRoditel.h"
#include "students/forms/TfmPriem.h"
#include "students/forms/TfmSelect_category.h"
#include "students/StudentPhoto.h"
#include "students/StudentStore.h"
#include "training/forms/TfmNewGruppa.h"
#include "training/forms/TrainingScreens.h"
#include "common/DataFolder.h"
#include "ui/RegionLineEdit.h"

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

using namespace GuiTestKit;

// The enrolment form and its dialogs driven as the office uses them,
// offscreen: typing, choosing, confirming, and the rows that come out.
class TestStudentForms : public QObject
{
    Q_OBJECT
private slots:
    // Builds a new fixture before every test function and stops that test at once if it could not
    // be set up, so no test runs against a half-built database.
    void init()
    {
        // Replacing the pointer destroys any fixture left over from the previous test before the
        // new one exists.
        m_db = std::make_unique<StudentDbFixture>();
        QVERIFY(m_db->isValid());
    }
    // Dropping the fixture after each test discards the rows it wrote, which is what lets later
    // tests compare student counts against 0 and 1.
    void cleanup() { m_db.reset(); }

    void enrolAdultFromEmptyForm();
    void enrolMinorWithPreviousLicence();
    void editStoredTrainee();
    void choosingAnotherGroupClearsInAddMode();
    void retypedPriceRefusesSave();
    void dueDateNeedsPrice();
    void representativeCancelUnticksMinor();
    void addButtonGrowsTheList();
    void inputBoxNeedsText();
    void categoryPickerCancelKeepsEarlierResult();
    void regionTypeAhead();
    void photoFromFile();
    void photoFromCaptureProgram();
    void groupEditorRefillsTheList();
    void reopenedFormPrintsNothing();
    void impossibleDateIsRefused();
    // Supplies the two rows for halfTypedPhoneIsRefused: each row names a phone field and the
    // exact refusal text the form should show for it.
    void halfTypedPhoneIsRefused_data();
    void halfTypedPhoneIsRefused();
    void representativeNeedsWhatIsPrinted();
    void previousLicenceNeedsWhatIsPrinted();

private:
    // Replaces the field's text by typing.
    static void type(QLineEdit *edit, const QString &text)
    {
        // Focus comes first so the key events reach this field; select-all plus Delete empties it
        // whatever it held before.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Home puts the cursor at the start after clearing, so text typed into a masked field such
        // as a phone fills the pattern from its first slot.
        QTest::keyClick(edit, Qt::Key_Home);
        keys(edit, text);
    }
    // Ticks, in the category picker, every row whose text contains a code wrapped in «», by
    // clicking the centre of that row; codes that match no row are ignored, and rows are never
    // unticked.
    static void tick(QWidget *picker, const QStringList &codes)
    {
        auto *list = picker->findChild<QListWidget *>(QStringLiteral("lwCategories"));
        for (int i = 0; i < list->count(); ++i)
            for (const QString &code : codes)
                if (list->item(i)->text().contains(QStringLiteral("«%1»").arg(code)))
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(list->item(i)).center());
    }
    // Looks up the four print buttons each time it is called, so the list matches the form as it
    // is now.
    static const QList<QPushButton *> printButtons(TfmPriem &form)
    {
        return {child<QPushButton>(&form, "btPrintZayav"), child<QPushButton>(&form, "btPrintKvit"),
                child<QPushButton>(&form, "btPrintDogovor"), child<QPushButton>(&form, "btPrintSchet")};
    }
    // Fills everything an adult needs up to the save button.
    void fillAdult(TfmPriem &form);
    // Opens the due-date window, requires it to be shown without being modal, and confirms the
    // date it offers with OK.
    void chooseDueDate(TfmPriem &form);
    // Owned here and replaced for each test by init(); tests reach the database, the prompter and
    // the data folder through it.
    std::unique_ptr<StudentDbFixture> m_db;
};

// Fills the fields that enrolAdultFromEmptyForm shows to be enough to enable saving, in the same
// order. Optional fields stay empty and no due date is chosen, so a save straight after this call
// is refused until chooseDueDate runs.
void TestStudentForms::fillAdult(TfmPriem &form)
{
    // The group is chosen first because in add mode a later change of group clears what was typed.
    choose(child<QComboBox>(&form, "cbGruppa"), QStringLiteral("12-B"));
    type(child<QLineEdit>(&form, "edFamily"), QStringLiteral("Смирнов"));
    type(child<QLineEdit>(&form, "edName"), QStringLiteral("Павел"));
    type(child<QLineEdit>(&form, "edOtchestvo"), QStringLiteral("Андреевич"));
    // Setting the birthday directly changes the document date to birthday plus 14 years; the
    // explicit document date two lines below overrides that.
    child<QDateEdit>(&form, "deBirthday")->setDate(QDate(1990, 5, 17));
    type(child<QLineEdit>(&form, "edDocSeries"), QStringLiteral("4710"));
    type(child<QLineEdit>(&form, "edDocNumber"), QStringLiteral("123456"));
    // The issuing office combo is editable, so typing goes into its line edit rather than picking
    // an item.
    type(child<QComboBox>(&form, "cbDocOrg")->lineEdit(), QStringLiteral("УМВД России по Мурманской области"));
    child<QDateEdit>(&form, "deDocDate")->setDate(QDate(2010, 6, 1));
    choose(child<QComboBox>(&form, "cbNaselPunkt"), QStringLiteral("город"));
    type(child<QComboBox>(&form, "cbPunktName")->lineEdit(), QStringLiteral("Мурманск"));
    type(child<QComboBox>(&form, "cbStreet")->lineEdit(), QStringLiteral("Ленина"));
    type(child<QLineEdit>(&form, "edDom"), QStringLiteral("12"));
    // 35500 is the price that the single and split payment checks in other tests are computed
    // from.
    type(child<QLineEdit>(&form, "edPrice"), QStringLiteral("35500"));
}

// Used before saving by every test that has to get past the due-date check.
void TestStudentForms::chooseDueDate(TfmPriem &form)
{
    QTest::mouseClick(child<QPushButton>(&form, "btDueDate"), Qt::LeftButton);
    TfmDateForm *dates = form.dateForm();
    // The window must be non-modal: a modal window would block the click that follows.
    QVERIFY(dates->isVisible());
    QVERIFY(!dates->isModal());
    QTest::mouseClick(dates->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
}

// Walks an empty form through to a saved adult trainee, checking that each section appears only
// after the one before is complete, then checks every stored column and what "Очистить" resets.
void TestStudentForms::enrolAdultFromEmptyForm()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The spy collects the new student id that the form sends out when it saves.
    QSignalSpy saved(&form, &TfmPriem::studentSaved);
    auto *save = child<QPushButton>(&form, "Button3");
    auto *anketa = child<QGroupBox>(&form, "gbAnketa");
    auto *document = child<QGroupBox>(&form, "gbDocument");
    auto *address = child<QGroupBox>(&form, "gbAddress");
    auto *extra = child<QGroupBox>(&form, "gbExtra");
    auto *group = child<QComboBox>(&form, "cbGruppa");
    QCOMPARE(form.windowTitle(), QStringLiteral("Зачисление обучающегося в автошколу"));
    QCOMPARE(save->text(), QStringLiteral("Добавить обучающегося"));
    // Before a group is chosen the save button is disabled and the questionnaire stays hidden.
    QVERIFY(!save->isEnabled());
    QCOMPARE(group->currentIndex(), -1);
    QCOMPARE(group->placeholderText(), QStringLiteral("Выберите группу из списка или создайте новую"));
    QVERIFY(!anketa->isVisible());
    QVERIFY(!child<QCheckBox>(&form, "chMinor")->isVisible());
    QCOMPARE(child<QLineEdit>(&form, "edFamily")->placeholderText(), QStringLiteral("По паспорту"));

    // Choosing a group reveals the questionnaire and the photo but not the document section.
    choose(group, QStringLiteral("12-B"));
    QVERIFY(anketa->isVisible());
    QVERIFY(child<QWidget>(&form, "wPhoto")->isVisible());
    QVERIFY(!document->isVisible());
    type(child<QLineEdit>(&form, "edFamily"), QStringLiteral("Смирнов"));
    type(child<QLineEdit>(&form, "edName"), QStringLiteral("Павел"));
    // Family name and given name alone are not enough; the document section appears once the
    // patronymic is typed.
    QVERIFY(!document->isVisible());
    type(child<QLineEdit>(&form, "edOtchestvo"), QStringLiteral("Андреевич"));
    QVERIFY(document->isVisible());

    auto *birthday = child<QDateEdit>(&form, "deBirthday");
    // The birthday starts 216 months, that is 18 years, before today.
    QCOMPARE(birthday->date(), QDate::currentDate().addMonths(-216));
    birthday->setDate(QDate(1990, 5, 17));
    // Changing the birthday to 17.05.1990 moves the document date to 17.05.2004, fourteen years
    // later.
    QCOMPARE(child<QDateEdit>(&form, "deDocDate")->date(), QDate(2004, 5, 17));
    // editingFinished is emitted by hand because setDate alone does not run the age check that
    // fires when the user leaves the field.
    emit birthday->editingFinished();
    QVERIFY(m_db->prompter.questions().isEmpty()); // an adult is not asked about

    auto *birthReg = child<RegionLineEdit>(&form, "edBirthReg");
    // Four lowercase letters are enough for the typeahead to complete the region name.
    type(birthReg, QStringLiteral("мурм"));
    QCOMPARE(birthReg->text(), QStringLiteral("Мурманская область"));
    // Only the completed tail is selected, so a further key press would replace the suggestion
    // rather than append to it.
    QCOMPARE(birthReg->selectedText(), QStringLiteral("анская область"));
    QTest::keyClick(birthReg, Qt::Key_Return);
    // Return accepts the suggestion and moves focus to the birth place; QTRY_VERIFY polls because
    // the focus change can arrive through the event loop.
    QTRY_VERIFY(child<QLineEdit>(&form, "edBirthPlace")->hasFocus());
    keys(child<QLineEdit>(&form, "edBirthPlace"), QStringLiteral("г. Кола"));
    QCOMPARE(child<QComboBox>(&form, "cbNationality")->currentText(), QStringLiteral("Российская Федерация"));

    type(child<QLineEdit>(&form, "edDocSeries"), QStringLiteral("4710"));
    type(child<QLineEdit>(&form, "edDocNumber"), QStringLiteral("123456"));
    // The address section stays hidden while the issuing office is still empty.
    QVERIFY(!address->isVisible());
    type(child<QComboBox>(&form, "cbDocOrg")->lineEdit(), QStringLiteral("УМВД России по Мурманской области"));
    QVERIFY(address->isVisible());
    child<QDateEdit>(&form, "deDocDate")->setDate(QDate(2010, 6, 1));

    // The living region is completed from "Мурм" by the same typeahead, which is why the stored
    // column below holds the full region name.
    type(child<RegionLineEdit>(&form, "edLiveRegion"), QStringLiteral("Мурм"));
    choose(child<QComboBox>(&form, "cbNaselPunkt"), QStringLiteral("город"));
    type(child<QComboBox>(&form, "cbPunktName")->lineEdit(), QStringLiteral("Мурманск"));
    type(child<QComboBox>(&form, "cbStreet")->lineEdit(), QStringLiteral("Ленина"));
    // With the street filled but no house number, the extra section is still hidden and saving is
    // still disabled.
    QVERIFY(!extra->isVisible());
    QVERIFY(!save->isEnabled());
    // The house number is the last required field: once it is typed the extra and medical sections
    // appear and saving is enabled.
    type(child<QLineEdit>(&form, "edDom"), QStringLiteral("12"));
    QVERIFY(extra->isVisible());
    QVERIFY(child<QGroupBox>(&form, "gbMedical")->isVisible());
    QVERIFY(save->isEnabled());
    type(child<QLineEdit>(&form, "edKvartira"), QStringLiteral("7"));

    type(child<QComboBox>(&form, "cbMedOrg")->lineEdit(), QStringLiteral("ГОБУЗ МГП №1"));
    type(child<QLineEdit>(&form, "edMedNumber"), QStringLiteral("А-778"));
    // The category picker is modal, so its handler is registered before the button is clicked; it
    // ticks B and confirms.
    whenModal([](QWidget *picker) {
        QCOMPARE(picker->windowTitle(), QStringLiteral("Выбор категорий на право управления ТС"));
        tick(picker, {QStringLiteral("B")});
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(&form, "btMedCat"), Qt::LeftButton);
    // Chosen categories come back joined with "; " and a trailing "; ", here "B; ".
    QCOMPARE(child<QLineEdit>(&form, "edMedCat")->text(), QStringLiteral("B; "));

    auto *price = child<QLineEdit>(&form, "edPrice");
    QCOMPARE(price->placeholderText(), QStringLiteral("Цифрами, например: 35500"));
    // Spaces and the currency letter are dropped as they are typed, leaving only the digits 35500.
    type(price, QStringLiteral("35 500р"));
    QCOMPARE(price->text(), QStringLiteral("35500"));
    QCOMPARE(child<QPushButton>(&form, "btDueDate")->text(), QStringLiteral("Срок оплаты"));
    // The instalment-dates button stays hidden while the payment is not split.
    QVERIFY(!child<QPushButton>(&form, "btSplitDates")->isVisible());
    chooseDueDate(form);
    // With a single payment the form offers tomorrow, and the due-date button then shows that date
    // as dd.MM.yyyy.
    QCOMPARE(child<QPushButton>(&form, "btDueDate")->text(),
             QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy")));

    type(child<QLineEdit>(&form, "edSotPhone"), QStringLiteral("9211234567"));
    // The mobile field has an input mask: ten digits are shown as "(921) 123-45-67", and that
    // formatted text is what gets stored.
    QCOMPARE(child<QLineEdit>(&form, "edSotPhone")->displayText(), QStringLiteral("(921) 123-45-67"));
    type(child<QLineEdit>(&form, "edSnils"), QStringLiteral("11223344595"));
    type(child<QLineEdit>(&form, "edEmail"), QStringLiteral("smirnov@example.org"));
    type(child<QLineEdit>(&form, "edTrenager"), QStringLiteral("x4"));
    // The payment purpose is filled in by the form without any typing.
    QCOMPARE(child<QLineEdit>(&form, "edPurpose")->text(), QStringLiteral("Оплата за обучение в автошколе"));

    QTest::mouseClick(save, Qt::LeftButton);
    // No prompt may appear during the save; if one does, its text is printed as the failure
    // message.
    QVERIFY2(m_db->prompter.boxes.isEmpty(), qPrintable(m_db->prompter.messages().join(QLatin1Char('|'))));
    QCOMPARE(saved.size(), 1);
    // The first argument of the signal is the id of the new student row.
    const int id = saved.first().first().toInt();
    const QVariantMap s = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id);
    QCOMPARE(s[QStringLiteral("gruppa_id")].toInt(), m_db->groupA);
    QCOMPARE(s[QStringLiteral("student_family")].toString(), QStringLiteral("Смирнов"));
    QCOMPARE(s[QStringLiteral("student_birthday")].toDate(), QDate(1990, 5, 17));
    QCOMPARE(s[QStringLiteral("student_birth_reg")].toString(), QStringLiteral("Мурманская область"));
    QCOMPARE(s[QStringLiteral("student_live_region")].toString(), QStringLiteral("Мурманская область"));
    QCOMPARE(s[QStringLiteral("student_birth_place")].toString(), QStringLiteral("г. Кола"));
    QCOMPARE(s[QStringLiteral("student_nationality")].toString(), QStringLiteral("Российская Федерация"));
    QCOMPARE(s[QStringLiteral("student_doc_org")].toString(), QStringLiteral("УМВД России по Мурманской области"));
    QCOMPARE(s[QStringLiteral("student_doc_date")].toDate(), QDate(2010, 6, 1));
    // The settlement type "город" and the name are stored together as "г. Мурманск".
    QCOMPARE(s[QStringLiteral("student_live_punkt")].toString(), QStringLiteral("г. Мурманск"));
    QCOMPARE(s[QStringLiteral("student_live_street")].toString(), QStringLiteral("Ленина"));
    QCOMPARE(s[QStringLiteral("student_live_kvartira")].toString(), QStringLiteral("7"));
    // Fields that were never touched, here the building block and the work phone, are stored as
    // NULL, not as empty strings.
    QVERIFY(s[QStringLiteral("student_live_korpus")].isNull());
    QCOMPARE(s[QStringLiteral("student_med_cat")].toString(), QStringLiteral("B; "));
    QCOMPARE(s[QStringLiteral("student_sot_phone")].toString(), QStringLiteral("(921) 123-45-67"));
    QVERIFY(s[QStringLiteral("student_work_phone")].isNull());
    QCOMPARE(s[QStringLiteral("student_snils")].toString(), QStringLiteral("11223344595"));
    QCOMPARE(s[QStringLiteral("student_email")].toString(), QStringLiteral("smirnov@example.org"));
    // The trainer field was typed as "x4"; only the number 4 is stored.
    QCOMPARE(s[QStringLiteral("student_trenager")].toInt(), 4);
    QCOMPARE(s[QStringLiteral("student_med_akpp")].toInt(), 0);
    // Without a diploma or a previous licence, both references are expected to point at row 1.
    QCOMPARE(s[QStringLiteral("diploma_id")].toInt(), 1);
    QCOMPARE(s[QStringLiteral("prichina_zameny_id")].toInt(), 1);
    const QVariantMap p = m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"), s[QStringLiteral("oplata_id")].toInt());
    QCOMPARE(p[QStringLiteral("oplata_money_total")].toInt(), 35500);
    // The due date is stored as tomorrow with the time part 23:02:45.
    QCOMPARE(p[QStringLiteral("oplata_end_date")].toDateTime(), QDateTime(QDate::currentDate().addDays(1), QTime(23, 2, 45)));
    // A single payment yields one oplata_fact row.
    QCOMPARE(m_db->count(QStringLiteral("oplata_fact")), 1);

    // Saved: frozen until "Очистить"; the papers of the saved trainee can be printed.
    QVERIFY(!save->isEnabled());
    // After saving, the questionnaire and the group are frozen until "Очистить" is pressed.
    QVERIFY(!anketa->isEnabled());
    QVERIFY(!group->isEnabled());
    const char *printButtons[] = {"btPrintZayav", "btPrintKvit", "btPrintDogovor", "btPrintSchet"};
    for (const char *b : printButtons)
        QVERIFY(child<QPushButton>(&form, b) && child<QPushButton>(&form, b)->isEnabled());
    auto *clear = child<QPushButton>(&form, "btClear");
    QVERIFY(clear->isEnabled());
    // Clearing disables printing again and empties the trainee's fields.
    QTest::mouseClick(clear, Qt::LeftButton);
    for (const char *b : printButtons)
        QVERIFY(!child<QPushButton>(&form, b)->isEnabled());
    QCOMPARE(child<QLineEdit>(&form, "edFamily")->text(), QString());
    // The chosen group survives clearing, so the questionnaire shows again at once while the later
    // sections stay hidden until they are refilled.
    QCOMPARE(group->currentText(), QStringLiteral("12-B"));
    QVERIFY(group->isEnabled());
    QVERIFY(anketa->isVisible() && anketa->isEnabled());
    QVERIFY(!document->isVisible());
    QCOMPARE(child<QPushButton>(&form, "btDueDate")->text(), QStringLiteral("Срок оплаты"));
    // The payment link in the draft is reset to 0, so the next save creates a new payment instead
    // of reusing the previous one.
    QCOMPARE(form.draft().oplata_id_number, 0);
    // Clearing touches only the form; the saved row stays.
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
}

// Enrols a trainee aged 17 with a previous licence and three instalments, then checks the
// representative, licence and payment rows linked to the student.
void TestStudentForms::enrolMinorWithPreviousLicence()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fillAdult(form);
    auto *minor = child<QCheckBox>(&form, "chMinor");
    // The representative button only appears once the trainee is marked as a minor.
    QVERIFY(!child<QToolButton>(&form, "btRoditel")->isVisible());

    // Leaving a minor's date of birth asks; Yes ticks the box and opens the
    // representative form.
    m_db->prompter.answers.enqueue(true);
    auto *birthday = child<QDateEdit>(&form, "deBirthday");
    // Today minus 17 years and 10 days is always under 18, so the minor question is asked.
    birthday->setDate(QDate::currentDate().addYears(-17).addDays(-10));
    bool representativeShown = false;
    // The representative dialog opens from inside the age check, so its handler is registered
    // before editingFinished is emitted.
    whenModal([&representativeShown](QWidget *dialog) {
        representativeShown = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сведения о законном представителе несовершеннолетнего"));
        // The representative's document date starts 432 months, that is 36 years, before today.
        QCOMPARE(dialog->findChild<QDateEdit *>(QStringLiteral("deKogda"))->date(),
                 QDate::currentDate().addMonths(-432));
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edFamily")), QStringLiteral("Смирнова"));
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edName")), QStringLiteral("Ольга"));
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edOtchestvo")), QStringLiteral("Петровна"));
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edAdress")),
             QStringLiteral("г. Мурманск, ул. Ленина, д. 12"));
        // This mobile number is stored masked as "(921) 765-43-21", as checked after saving.
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edTelMob")), QStringLiteral("9217654321"));
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edSeries")), QStringLiteral("4705"));
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edNumber")), QStringLiteral("654321"));
        type(dialog->findChild<QComboBox *>(QStringLiteral("cbKem"))->lineEdit(), QStringLiteral("ОВД Октябрьского округа"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    emit birthday->editingFinished();
    QVERIFY(representativeShown);
    // Exactly one question is asked, and the caption of the last box carries the computed age.
    QCOMPARE(m_db->prompter.questions(), QStringList{QStringLiteral("Комплект документов оформить как на несовершеннолетнего?")});
    QCOMPARE(m_db->prompter.boxes.last().caption, QStringLiteral("Возраст обучающегося - 17 лет"));
    QVERIFY(minor->isChecked());
    QVERIFY(child<QToolButton>(&form, "btRoditel")->isVisible());
    // Accepting the representative both ticks the checkbox and marks the draft as having one.
    QVERIFY(form.draft().Roditel_Bool);

    // "Изменение категории" opens the previous-licence form, whose
    // categories come from the picker.
    whenModal([](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сведения о ранее полученном водительском удостоверении"));
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edSeries")), QStringLiteral("51АА"));
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edNumber")), QStringLiteral("112233"));
        dialog->findChild<QDateEdit *>(QStringLiteral("deDate"))->setDate(QDate(2024, 6, 1));
        type(dialog->findChild<QLineEdit *>(QStringLiteral("edKem")), QStringLiteral("ГИБДД 5101"));
        whenModal([](QWidget *picker) {
            tick(picker, {QStringLiteral("A"), QStringLiteral("M")});
            QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
        });
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btCateg")), Qt::LeftButton);
        // The two ticked categories come back as "A; M; ".
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("edCateg"))->text(), QStringLiteral("A; M; "));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    choose(child<QComboBox>(&form, "cbPoluchenie"), QStringLiteral("Изменение категории"));
    QCOMPARE(child<QComboBox>(&form, "cbPoluchenie")->currentText(), QStringLiteral("Изменение категории"));

    // Three instalments.
    auto *split = child<QCheckBox>(&form, "chSplit");
    // The click lands 8 pixels from the left, halfway down, where the checkbox's box is drawn.
    QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(8, split->height() / 2));
    QVERIFY(split->isChecked());
    auto *parts = child<QLineEdit>(&form, "edParts");
    // Splitting starts at 2 parts and hides the single due-date button.
    QCOMPARE(parts->text(), QStringLiteral("2"));
    QVERIFY(!child<QPushButton>(&form, "btDueDate")->isVisible());
    type(parts, QStringLiteral("93"));
    // Typing 9 and then 3 leaves "3", so the 9 was refused by the field.
    QCOMPARE(parts->text(), QStringLiteral("3"));
    auto *splitDates = child<QPushButton>(&form, "btSplitDates");
    QCOMPARE(splitDates->text(), QStringLiteral("Даты платежей не определены!!!"));
    QTest::mouseClick(splitDates, Qt::LeftButton);
    // The dates window is told how many payments to ask for.
    QCOMPARE(form.dateForm()->num_of_oplata, 3);
    // The dates stay with the form: owned by its window, still open when the
    // user clicks back into the form.
    QVERIFY(form.dateForm()->isVisible());
    // The dates window is not modal but belongs to the form's window, so clicking back into the
    // form leaves it open.
    QCOMPARE(form.dateForm()->windowHandle()->transientParent(), form.windowHandle());
    form.activateWindow();
    QTRY_VERIFY(form.isActiveWindow());
    QVERIFY(form.dateForm()->isVisible());
    QTest::mouseClick(form.dateForm()->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    QCOMPARE(splitDates->text(), QStringLiteral("Даты определены"));

    // Button3 is the save button; with every check met, no message appears.
    QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(), QStringList());
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
    // After saving, the draft holds the new student id, which is used to follow the links to the
    // other rows.
    const int id = form.draft().saved_student_id;
    const QVariantMap s = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id);
    const QVariantMap r = m_db->row(QStringLiteral("roditel"), QStringLiteral("roditel_id"), s[QStringLiteral("roditel_id")].toInt());
    QCOMPARE(r[QStringLiteral("roditel_family")].toString(), QStringLiteral("Смирнова"));
    // The representative's phone is stored in its masked form.
    QCOMPARE(r[QStringLiteral("roditel_tel_mob")].toString(), QStringLiteral("(921) 765-43-21"));
    QCOMPARE(r[QStringLiteral("roditel_passport_kem")].toString(), QStringLiteral("ОВД Октябрьского округа"));
    // The representative's document type defaults to a passport without being chosen.
    QCOMPARE(r[QStringLiteral("roditel_type_passport")].toString(), QStringLiteral("Паспорт гражданина Российской Федерации"));
    const QVariantMap l = m_db->row(QStringLiteral("prichina_zameny"), QStringLiteral("prichina_zameny_id"),
                                    s[QStringLiteral("prichina_zameny_id")].toInt());
    QCOMPARE(l[QStringLiteral("prichina_zameny_type")].toString(), QStringLiteral("Изменение категории"));
    QCOMPARE(l[QStringLiteral("prichina_zameny_series")].toString(), QStringLiteral("51АА"));
    QCOMPARE(l[QStringLiteral("prichina_zameny_date")].toDate(), QDate(2024, 6, 1));
    QCOMPARE(l[QStringLiteral("prichina_zameny_categ")].toString(), QStringLiteral("A; M; "));
    const QVariantMap p = m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"), s[QStringLiteral("oplata_id")].toInt());
    QCOMPARE(p[QStringLiteral("oplata_num")].toInt(), 3);
    // 35500 in three parts is 11833.33…; the third part is expected to be 11834, so that 11833 +
    // 11833 + 11834 adds up to exactly 35500.
    QCOMPARE(p[QStringLiteral("oplata_3_sum")].toInt(), 11834);
    // With three instalments the stored end date is three days from today, with the same time part
    // as the single payment.
    QCOMPARE(p[QStringLiteral("oplata_end_date")].toDateTime(), QDateTime(QDate::currentDate().addDays(3), QTime(23, 2, 45)));
}

// Loads a stored trainee into the form, changes several fields, including the group, and checks
// that the same row is updated in place.
void TestStudentForms::editStoredTrainee()
{
    StudentDraft seed = m_db->adultDraft();
    seed.fields.korpus = QStringLiteral("2");
    // The seed is saved straight through the store, not through the form; submit writes the new id
    // back into the seed.
    QVERIFY(StudentStore(m_db->db()).submit(seed));
    const int id = seed.saved_student_id;

    TfmPriem form;
    QSignalSpy closed(&form, &TfmPriem::editClosed);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Before loading, the caption is the add-mode caption.
    QCOMPARE(form.windowTitle(), TfmPriem::AddCaption);
    QVERIFY(form.loadStudent(id));
    // Whose data is being corrected, in the caption.
    QCOMPARE(form.windowTitle(),
             TextForms::fullName(seed.fields.family, seed.fields.name, seed.fields.otchestvo));
    auto *save = child<QPushButton>(&form, "Button3");
    QCOMPARE(save->text(), QStringLiteral("Обновить"));
    QVERIFY(save->isEnabled());
    QVERIFY(child<QGroupBox>(&form, "gbExtra")->isVisible());
    QCOMPARE(child<QComboBox>(&form, "cbGruppa")->currentText(), QStringLiteral("12-B"));
    QCOMPARE(child<QLineEdit>(&form, "edFamily")->text(), QStringLiteral("Смирнов"));
    QCOMPARE(child<QComboBox>(&form, "cbNaselPunkt")->currentText(), QStringLiteral("город"));
    QCOMPARE(child<QComboBox>(&form, "cbPunktName")->currentText(), QStringLiteral("Мурманск"));
    QCOMPARE(child<QLineEdit>(&form, "edSotPhone")->displayText(), QStringLiteral("(921) 123-45-67"));
    // Stored values come back through the masks, so the SNILS digits are shown as "112-233-445
    // 95".
    QCOMPARE(child<QLineEdit>(&form, "edSnils")->displayText(), QStringLiteral("112-233-445 95"));
    QCOMPARE(child<QLineEdit>(&form, "edPrice")->text(), QStringLiteral("35500"));
    QCOMPARE(child<QDateEdit>(&form, "deDocDate")->date(), QDate(2010, 6, 1));

    type(child<QLineEdit>(&form, "edFamily"), QStringLiteral("Смирнова"));
    choose(child<QComboBox>(&form, "cbSex"), QStringLiteral("Женский"));
    type(child<QComboBox>(&form, "cbStreet")->lineEdit(), QStringLiteral("Пушкина"));
    // In edit mode another group moves the trainee and keeps what was typed.
    choose(child<QComboBox>(&form, "cbGruppa"), QStringLiteral("13/В"));
    QCOMPARE(child<QLineEdit>(&form, "edFamily")->text(), QStringLiteral("Смирнова"));
    // The building block was stored as "2" and is emptied here to show that an edit can blank a
    // stored value.
    child<QLineEdit>(&form, "edKorpus")->clear();
    // A changed birthday leaves a stored document date alone.
    child<QDateEdit>(&form, "deBirthday")->setDate(QDate(1991, 1, 1));
    // Unlike in add mode, a new birthday does not move a document date that came from the
    // database.
    QCOMPARE(child<QDateEdit>(&form, "deDocDate")->date(), QDate(2010, 6, 1));

    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY2(m_db->prompter.boxes.isEmpty(), qPrintable(m_db->prompter.messages().join(QLatin1Char('|'))));
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
    const QVariantMap s = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id);
    QCOMPARE(s[QStringLiteral("student_family")].toString(), QStringLiteral("Смирнова"));
    // "Женский" is stored as 0.
    QCOMPARE(s[QStringLiteral("student_sex")].toInt(), 0);
    QCOMPARE(s[QStringLiteral("student_live_street")].toString(), QStringLiteral("Пушкина"));
    // A value emptied during an edit is stored as an empty string, whereas a field never filled in
    // is stored as NULL.
    QCOMPARE(s[QStringLiteral("student_live_korpus")].toString(), QString());
    QCOMPARE(s[QStringLiteral("gruppa_id")].toInt(), m_db->groupB);
    QCOMPARE(s[QStringLiteral("student_birthday")].toDate(), QDate(1991, 1, 1));
    // Updating keeps the link to the existing payment row.
    QCOMPARE(s[QStringLiteral("oplata_id")].toInt(), seed.oplata_id_number);
    // After a successful update the button is disabled until something changes.
    QVERIFY(!save->isEnabled());

    // Closing an edit sends editClosed carrying the edited student's id.
    form.close();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().first().toInt(), id);
}

// In add mode, choosing the same group again keeps the typed fields, while choosing another group
// clears them and moves the draft to the new group.
void TestStudentForms::choosingAnotherGroupClearsInAddMode()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    choose(child<QComboBox>(&form, "cbGruppa"), QStringLiteral("12-B"));
    type(child<QLineEdit>(&form, "edFamily"), QStringLiteral("Смирнов"));
    type(child<QLineEdit>(&form, "edBirthPlace"), QStringLiteral("г. Кола"));
    // Re-choosing the current group must not trigger the clearing.
    choose(child<QComboBox>(&form, "cbGruppa"), QStringLiteral("12-B"));
    QCOMPARE(child<QLineEdit>(&form, "edFamily")->text(), QStringLiteral("Смирнов"));
    choose(child<QComboBox>(&form, "cbGruppa"), QStringLiteral("13/В"));
    QCOMPARE(child<QLineEdit>(&form, "edFamily")->text(), QString());
    QCOMPARE(child<QLineEdit>(&form, "edBirthPlace")->text(), QString());
    QCOMPARE(form.draft().gruppa_id_number, m_db->groupB);
    QVERIFY(child<QGroupBox>(&form, "gbAnketa")->isVisible());
}

// Changing the price after the due date was chosen throws the chosen date away, so saving is
// refused until a date is chosen again.
void TestStudentForms::retypedPriceRefusesSave()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fillAdult(form);
    chooseDueDate(form);
    auto *price = child<QLineEdit>(&form, "edPrice");
    price->setFocus();
    // end(false) moves the cursor to the end without selecting, so the 0 is appended: 35500
    // becomes 355000.
    price->end(false);
    QTest::keyClick(price, Qt::Key_0);
    QCOMPARE(child<QPushButton>(&form, "btDueDate")->text(), QStringLiteral("Срок оплаты"));
    QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(), QStringList{QStringLiteral("Не выбрана дата оплаты!!!")});
    QCOMPARE(m_db->count(QStringLiteral("student")), 0);
    // A refused save leaves the save button enabled so the user can try again.
    QVERIFY(child<QPushButton>(&form, "Button3")->isEnabled());

    chooseDueDate(form);
    QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
    // The second save stores the edited price, 355000.
    QCOMPARE(m_db->value(QStringLiteral("SELECT oplata_money_total FROM oplata")).toInt(), 355000);
}

// Opening the due-date window without a price shows a message instead, and the window stays
// hidden.
void TestStudentForms::dueDateNeedsPrice()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fillAdult(form);
    child<QLineEdit>(&form, "edPrice")->clear();
    QTest::mouseClick(child<QPushButton>(&form, "btDueDate"), Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(), QStringList{QStringLiteral("Введите стоимость обучения!")});
    QVERIFY(!form.dateForm()->isVisible());
}

// Cancelling the representative dialog right after ticking the minor box takes the tick back off,
// and the draft is left without a representative.
void TestStudentForms::representativeCancelUnticksMinor()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    choose(child<QComboBox>(&form, "cbGruppa"), QStringLiteral("12-B"));
    auto *minor = child<QCheckBox>(&form, "chMinor");
    whenModal([](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btCancel")), Qt::LeftButton);
    });
    // Clicking the box opens the representative dialog at once; the registered handler cancels it.
    QTest::mouseClick(minor, Qt::LeftButton);
    QVERIFY(!minor->isChecked());
    QVERIFY(!form.draft().Roditel_Bool);
    QVERIFY(!form.draft().fields.minor);
}

// The add-street button asks for a name in the input box, adds it to the street list, selects it
// in the form and stores it in the draft; cancelling the box adds nothing.
void TestStudentForms::addButtonGrowsTheList()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fillAdult(form);
    whenModal([](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Ввод данных для справочника"));
        // The box's label names the list being extended.
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lbText"))->text(), QStringLiteral("Улица"));
        keys(dialog->findChild<QLineEdit *>(QStringLiteral("edValue")), QStringLiteral("Ворошилова"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(&form, "btAddStreet"), Qt::LeftButton);
    QCOMPARE(child<QComboBox>(&form, "cbStreet")->currentText(), QStringLiteral("Ворошилова"));
    QCOMPARE(form.draft().fields.street, QStringLiteral("Ворошилова"));
    QVERIFY(ReferenceLists::values(m_db->address(), ReferenceLists::List::Street).contains(QStringLiteral("Ворошилова")));

    // Cancelled: nothing is added.
    const int streets = ReferenceLists::values(m_db->address(), ReferenceLists::List::Street).size();
    whenModal([](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btCancel")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(&form, "btAddStreet"), Qt::LeftButton);
    QCOMPARE(ReferenceLists::values(m_db->address(), ReferenceLists::List::Street).size(), streets);
}

// The input box keeps OK disabled while its text is empty or only spaces, stays above other
// windows, and hands back what was typed.
void TestStudentForms::inputBoxNeedsText()
{
    TfmInputBox box;
    box.setup(QStringLiteral("Район"), QStringLiteral("Название района, например, Алексеевский"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *ok = child<QPushButton>(&box, "btOk");
    auto *edit = child<QLineEdit>(&box, "edValue");
    QCOMPARE(edit->placeholderText(), QStringLiteral("Название района, например, Алексеевский"));
    QVERIFY(box.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!ok->isEnabled());
    // keyClicks is used directly to type the spaces alone.
    QTest::keyClicks(edit, QStringLiteral("   "));
    QVERIFY(!ok->isEnabled());
    keys(edit, QStringLiteral("Кольский"));
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(box.InputBox_text(), QStringLiteral("Кольский"));
}

// The category picker returns true on OK and false on Cancel; a cancelled run keeps the result of
// the earlier OK.
void TestStudentForms::categoryPickerCancelKeepsEarlierResult()
{
    TfmSelect_category picker(m_db->db());
    whenModal([](QWidget *dialog) {
        tick(dialog, {QStringLiteral("B"), QStringLiteral("C")});
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    // choose() runs the picker modally and returns once the handler has pressed OK.
    QVERIFY(picker.choose());
    QCOMPARE(picker.Selected_category_tc, QStringLiteral("B; C; "));
    whenModal([](QWidget *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lwCategories"));
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->item(i)->checkState(), Qt::Unchecked); // ticks are taken off after OK
        tick(dialog, {QStringLiteral("D")});
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btCancel")), Qt::LeftButton);
    });
    // D was ticked but the run was cancelled, so the stored text stays "B; C; ".
    QVERIFY(!picker.choose());
    QCOMPARE(picker.Selected_category_tc, QStringLiteral("B; C; "));
}

// Checks the region typeahead on its own, with a counting search function over three names, and
// checks how the keys move through the suggestions.
void TestStudentForms::regionTypeAhead()
{
    QWidget host;
    auto *region = new RegionLineEdit(&host);
    auto *next = new QLineEdit(&host);
    region->move(0, 0);
    next->move(0, 40);
    int searches = 0;
    // The search counts its calls and returns the names that start with the trimmed text, ignoring
    // case.
    region->setSearch([&searches](const QString &typed) {
        ++searches;
        QStringList out;
        for (const QString &n : {QStringLiteral("Москва"), QStringLiteral("Мурманская область"),
                                 QStringLiteral("Московская область")})
            if (n.startsWith(typed.trimmed(), Qt::CaseInsensitive))
                out << n;
        return out;
    });
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    region->setFocus();
    // "Мос" matches "Москва" and "Московская область"; the first match is completed in the field
    // and both are listed.
    keys(region, QStringLiteral("Мос"));
    QCOMPARE(region->text(), QStringLiteral("Москва"));
    QCOMPARE(region->selectedText(), QStringLiteral("ква"));
    QVERIFY(region->isListShown());
    QCOMPARE(region->list()->count(), 2);

    const int before = searches;
    // Backspace removes only the selected completion and runs no new search, which the unchanged
    // counter shows.
    QTest::keyClick(region, Qt::Key_Backspace); // takes the completion away, no search
    QCOMPARE(region->text(), QStringLiteral("Мос"));
    QCOMPARE(searches, before);

    // The first Down selects row 0 and the second selects row 1, "Московская область".
    QTest::keyClick(region, Qt::Key_Down);
    QCOMPARE(region->list()->currentRow(), 0);
    QTest::keyClick(region, Qt::Key_Down);
    QCOMPARE(region->list()->currentRow(), 1);
    // Return takes the highlighted row, hides the list and moves focus on to the next field.
    QTest::keyClick(region, Qt::Key_Return);
    QCOMPARE(region->text(), QStringLiteral("Московская область"));
    QVERIFY(!region->isListShown());
    QTRY_VERIFY(next->hasFocus());

    region->setFocus();
    // Escape empties the field and also moves focus on.
    QTest::keyClick(region, Qt::Key_Escape);
    QCOMPARE(region->text(), QString());
    QTRY_VERIFY(next->hasFocus());
}

// A photo chosen through the file prompt is checked to be an image, shown as a temporary file, and
// saved under a name built from the trainee's full name, while the chosen file itself is left in
// place.
void TestStudentForms::photoFromFile()
{
    // A .png name with text inside checks that the content is what counts, not the extension.
    const QString notPicture = m_db->folder.writeFile(QStringLiteral("note.png"), "not a picture");
    QImage img(30, 40, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString picture = m_db->folder.path(QStringLiteral("Фото Смирнова.jpg"));
    QVERIFY(img.save(picture));

    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fillAdult(form);
    chooseDueDate(form);
    // The camera button stays hidden while the configuration has no capture command.
    QVERIFY(!child<QPushButton>(&form, "btPhotoCamera")->isVisible()); // no capture program set up
    auto *frame = child<QWidget>(&form, "photoFrame");

    m_db->prompter.files.enqueue(notPicture);
    QTest::mouseClick(frame, Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(), QStringList{QStringLiteral("Файл не является изображением:\n") + notPicture});
    // After a refused file the draft still names the empty picture.
    QCOMPARE(form.draft().photo_name, QStringLiteral("clear.png"));

    m_db->prompter.clear();
    m_db->prompter.files.enqueue(picture);
    QTest::mouseClick(frame, Qt::LeftButton);
    QCOMPARE(m_db->prompter.boxes.size(), 1);
    // Exactly one box is shown, and it is the file-open prompt.
    QCOMPARE(m_db->prompter.boxes.first().kind, QStringLiteral("open"));
    QCOMPARE(form.draft().photo_name, QStringLiteral("temp.png"));

    m_db->prompter.clear();
    QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
    QVERIFY(m_db->prompter.boxes.isEmpty());
    const QString name = m_db->value(QStringLiteral("SELECT student_photo FROM student")).toString();
    // The stored photo name is family, given name and patronymic joined by underscores, with a
    // .jpg extension.
    QCOMPARE(name, QStringLiteral("Смирнов_Павел_Андреевич.jpg"));
    // The photo file is stored under the group's name.
    QVERIFY(QFileInfo::exists(StudentPhoto::filePath(QStringLiteral("12-B"), name)));
    QVERIFY(QFileInfo::exists(picture));
}

// With a capture command in the configuration, clicking the photo frame runs that command instead
// of asking for a file, and the captured picture is used up when the trainee is saved.
void TestStudentForms::photoFromCaptureProgram()
{
#ifdef Q_OS_WIN
    // Skipped on Windows because the command set below uses cp.
    QSKIP("the stand-in capture program is a POSIX cp");
#endif
    QImage img(30, 40, QImage::Format_RGB32);
    img.fill(Qt::darkYellow);
    const QString shot = m_db->folder.path(QStringLiteral("shot.png"));
    QVERIFY(img.save(shot));
    {
        QSettings ini(DataFolder::configIni(), QSettings::IniFormat);
        // The command copies the prepared image to temp.png, the name the form expects for a
        // captured picture.
        ini.setValue(QStringLiteral("fmPriem/photo_command"), QStringLiteral("cp \"%1\" temp.png").arg(shot));
    }
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fillAdult(form);
    chooseDueDate(form);
    QVERIFY(child<QPushButton>(&form, "btPhotoCamera")->isVisible());
    QTest::mouseClick(child<QWidget>(&form, "photoFrame"), Qt::LeftButton);
    QVERIFY(m_db->prompter.boxes.isEmpty()); // no file dialog: the camera is set up
    QCOMPARE(form.draft().photo_name, QStringLiteral("temp.png"));
    QCOMPARE(form.draft().photoSource, StudentPhoto::capturedFile());
    // The form is enabled again once the command has finished.
    QVERIFY(form.isEnabled());

    QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
    QVERIFY(m_db->prompter.boxes.isEmpty());
    const QString name = m_db->value(QStringLiteral("SELECT student_photo FROM student")).toString();
    // The pixel colour shows that the stored file is the captured image.
    QCOMPARE(QImage(StudentPhoto::filePath(QStringLiteral("12-B"), name)).pixelColor(3, 3), QColor(Qt::darkYellow));
    QVERIFY(!QFileInfo::exists(StudentPhoto::capturedFile())); // the camera's picture is used up
}

// The group list in the form is refilled when the non-modal group editor reports a change, and
// archived groups are left out.
void TestStudentForms::groupEditorRefillsTheList()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *group = child<QComboBox>(&form, "cbGruppa");
    // The true argument makes the added group archived; the check at the end expects it to be
    // missing from the list.
    const int archived = m_db->addGroup(QStringLiteral("старая"), true);
    QVERIFY(archived > 0);
    QTest::mouseClick(child<QToolButton>(&form, "btGroupEditor"), Qt::LeftButton);
    TfmNewGruppa *editor = fmNewGruppa();
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->isModal());
    QVERIFY(m_db->addGroup(QStringLiteral("14-C")) > 0);
    // The signal is emitted by hand in place of a change made in the editor, after a group has
    // been added straight to the database.
    emit editor->groupsChanged();
    QVERIFY(group->findText(QStringLiteral("14-C")) >= 0);
    QCOMPARE(group->findText(QStringLiteral("старая")), -1);
    editor->close();
}


// Closing a form after a save and showing it again gives a blank form in which every print button
// is disabled and printing produces nothing.
void TestStudentForms::reopenedFormPrintsNothing()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fillAdult(form);
    chooseDueDate(form);
    QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
    for (QPushButton *b : printButtons(form))
        QVERIFY(b->isEnabled());

    // "Закрыть", then "Добавить обучающегося" again: a blank form without papers.
    QTest::mouseClick(child<QPushButton>(&form, "btClose"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(child<QLineEdit>(&form, "edFamily")->text(), QString());
    for (QPushButton *b : printButtons(form))
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // Printing the receipt returns an empty string and opens no file.
    QCOMPARE(form.printPaper(EnrolmentDocuments::Paper::Receipt), QString());
    QVERIFY(m_db->prompter.opened.isEmpty());
}

// A document date one day before the birthday that fillAdult set is refused with a message, and
// nothing is saved.
void TestStudentForms::impossibleDateIsRefused()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fillAdult(form);
    chooseDueDate(form);
    child<QDateEdit>(&form, "deDocDate")->setDate(QDate(1990, 5, 16)); // the day before birth
    QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(),
             QStringList{QStringLiteral(
                 "Дата выдачи документа, удостоверяющего личность, не может быть раньше даты рождения!")});
    QCOMPARE(m_db->count(QStringLiteral("student")), 0);
    QVERIFY(child<QPushButton>(&form, "Button3")->isEnabled());
}

// Each row names a phone field and the message expected for it.
void TestStudentForms::halfTypedPhoneIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("mobile") << QStringLiteral("edSotPhone") << QStringLiteral("Мобильный телефон введен не полностью!");
    QTest::newRow("work") << QStringLiteral("edWorkPhone")
                          << QStringLiteral("Рабочий (домашний) телефон введен не полностью!");
}

// A phone with only three digits is refused with that field's message; once emptied again, the
// same save succeeds and stores NULL.
void TestStudentForms::halfTypedPhoneIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, message);
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fillAdult(form);
    chooseDueDate(form);
    auto *phone = child<QLineEdit>(&form, field);
    type(phone, QStringLiteral("815"));
    // The three digits fill the start of the mask, and the rest shows as underscores.
    QCOMPARE(phone->displayText(), QStringLiteral("(815) ___-__-__"));
    QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(), QStringList{message});
    QCOMPARE(m_db->count(QStringLiteral("student")), 0);

    // Emptied again, the untouched pattern is stored as no phone.
    phone->clear();
    QTest::mouseClick(child<QPushButton>(&form, "Button3"), Qt::LeftButton);
    // The prompter is not cleared between the two saves, so still having one message means the
    // second save added none.
    QCOMPARE(m_db->prompter.messages().size(), 1);
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
    // The column is chosen to match the field in the current data row.
    const QString column = field == QLatin1String("edSotPhone") ? QStringLiteral("student_sot_phone")
                                                                : QStringLiteral("student_work_phone");
    QVERIFY(m_db->value(QStringLiteral("SELECT %1 FROM student").arg(column)).isNull());
}

// Each press of OK in the representative dialog names the first required field that is still
// empty, until all are filled; then a half-typed phone and a future document date are refused, and
// a date of today is accepted.
void TestStudentForms::representativeNeedsWhatIsPrinted()
{
    TfmRoditel dialog;
    dialog.clearFields();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *ok = child<QPushButton>(&dialog, "btOk");
    // Each OK names the first field still missing; the dialog stays open.
    const struct
    {
        const char *field;
        QString message;
        // The value typed in after the message so that the next press reaches the next check.
        QString value;
    } steps[] = {
        {"edFamily", QStringLiteral("Не введена фамилия законного представителя!"), QStringLiteral("Смирнова")},
        {"edName", QStringLiteral("Не введено имя законного представителя!"), QStringLiteral("Ольга")},
        {"edAdress", QStringLiteral("Не введен адрес законного представителя!"), QStringLiteral("г. Мурманск")},
        {"edSeries", QStringLiteral("Не введена серия документа законного представителя!"), QStringLiteral("4705")},
        {"edNumber", QStringLiteral("Не введен номер документа законного представителя!"), QStringLiteral("654321")},
    };
    // The issuing-office combo is emptied by hand, so its check is met only after the five line
    // edits have been filled.
    child<QComboBox>(&dialog, "cbKem")->setCurrentText(QString());
    for (const auto &step : steps) {
        // Recorded boxes are dropped before each press so that only the message from this press is
        // compared.
        m_db->prompter.boxes.clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(m_db->prompter.messages(), QStringList{step.message});
        QVERIFY(dialog.isVisible());
        type(child<QLineEdit>(&dialog, step.field), step.value);
    }
    m_db->prompter.boxes.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(),
             QStringList{QStringLiteral("Не указано, кем выдан документ законного представителя!")});
    type(child<QComboBox>(&dialog, "cbKem")->lineEdit(), QStringLiteral("ОВД Октябрьского округа"));

    auto *mobile = child<QLineEdit>(&dialog, "edTelMob");
    type(mobile, QStringLiteral("921"));
    m_db->prompter.boxes.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(),
             QStringList{QStringLiteral("Мобильный телефон законного представителя введен не полностью!")});
    type(mobile, QStringLiteral("9217654321"));

    // Tomorrow is refused as a document date; today is accepted below.
    child<QDateEdit>(&dialog, "deKogda")->setDate(QDate::currentDate().addDays(1));
    m_db->prompter.boxes.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(),
             QStringList{QStringLiteral(
                 "Дата выдачи документа законного представителя не может быть позже сегодняшнего дня!")});
    QVERIFY(dialog.isVisible());

    child<QDateEdit>(&dialog, "deKogda")->setDate(QDate::currentDate());
    m_db->prompter.boxes.clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(m_db->prompter.boxes.isEmpty());
    QVERIFY(!dialog.isVisible());
    // A successful OK hides the dialog, accepts it, and gives back the phone in its masked form.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.representative().telMob, QStringLiteral("(921) 765-43-21"));
}

// Each press of OK in the previous-licence dialog names the first missing field, a start of
// driving experience before the birthday is refused, and an accepted dialog writes the licence
// data back into the draft.
void TestStudentForms::previousLicenceNeedsWhatIsPrinted()
{
    StudentDraft draft = m_db->adultDraft();
    // The birthday is set so that the start date chosen below falls one day before it.
    draft.fields.birthday = QDate(1990, 5, 17);
    bool shown = false;
    // The handler captures this to reach the fixture's prompter from inside the dialog.
    whenModal([this, &shown](QWidget *dialog) {
        shown = true;
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btOk"));
        const struct
        {
            const char *field;
            QString message;
            QString value;
        } steps[] = {
            {"edSeries", QStringLiteral("Не введена серия ранее полученного водительского удостоверения!"),
             QStringLiteral("51АА")},
            {"edNumber", QStringLiteral("Не введен номер ранее полученного водительского удостоверения!"),
             QStringLiteral("112233")},
            {"edKem", QStringLiteral("Не указано, кем выдано ранее полученное водительское удостоверение!"),
             QStringLiteral("ГИБДД 5101")},
        };
        for (const auto &step : steps) {
            m_db->prompter.boxes.clear();
            QTest::mouseClick(ok, Qt::LeftButton);
            QCOMPARE(m_db->prompter.messages(), QStringList{step.message});
            QVERIFY(dialog->isVisible());
            type(dialog->findChild<QLineEdit *>(QLatin1String(step.field)), step.value);
        }
        // The trainee was born on 17.05.1990.
        dialog->findChild<QDateEdit *>(QStringLiteral("deStag"))->setDate(QDate(1990, 5, 16));
        m_db->prompter.boxes.clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(m_db->prompter.messages(),
                 QStringList{QStringLiteral("Дата начала водительского стажа не может быть раньше даты рождения!")});
        QVERIFY(dialog->isVisible());
        dialog->findChild<QDateEdit *>(QStringLiteral("deStag"))->setDate(QDate(2010, 1, 1));
        m_db->prompter.boxes.clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(m_db->prompter.boxes.isEmpty());
    });
    // edit() runs the dialog modally on a temporary object and returns true once the handler's
    // last OK is accepted.
    QVERIFY(TfmOld_vod_udostover().edit(draft));
    QVERIFY(shown);
    QCOMPARE(draft.oldLicence.kem, QStringLiteral("ГИБДД 5101"));
    QCOMPARE(draft.oldLicence.stag, QDate(2010, 1, 1));
    // With the licence entered through this dialog, the draft is not marked for a new
    // change-reason row.
    QVERIFY(!draft.prichina_zameny_new);
}

// Creates the application object the widgets need and runs every test slot in declaration order.
QTEST_MAIN(TestStudentForms)
#include "tst_student_forms.moc"
