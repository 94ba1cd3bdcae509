#include "StudentDbFixture.h"

#include "app/AppStyle.h"
#include "payments/forms/TfmDateForm.h"
#include "students/forms/TfmInputBox.h"
#include "students/forms/TfmOld_vod_udostover.h"
#include "students/forms/TfmPriem.h"
#include "students/forms/TfmRoditel.h"
#include "students/forms/TfmSelect_category.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Each step of the enrolment form as the office sees it. The pictures go to
// $TARVELIN_GRAB_DIR when it is set, for looking at the layout; the test
// itself checks that every step opens exactly its panels and that nothing
// is cut off.
class TestPriemGrab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppStyle::apply(*qApp); }
    void init()
    {
        m_db = std::make_unique<StudentDbFixture>();
        QVERIFY(m_db->isValid());
    }
    void cleanup() { m_db.reset(); }

    void steps();
    void dialogs();

private:
    void grab(QWidget *w, const QString &name)
    {
        const QImage image = w->grab().toImage();
        QVERIFY(!image.isNull());
        const QString dir = qEnvironmentVariable("TARVELIN_GRAB_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
        }
    }
    // Every open panel shows its rows fully: no field narrower than it wants.
    static void checkNotCramped(QWidget *form)
    {
        for (QLineEdit *e : form->findChildren<QLineEdit *>())
            if (e->isVisible() && !e->parentWidget()->inherits("QComboBox") && !e->parentWidget()->inherits("QAbstractSpinBox"))
                QVERIFY2(e->width() >= e->minimumSizeHint().width(), qPrintable(e->objectName()));
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->isVisible())
                QVERIFY2(b->width() >= b->minimumSizeHint().width(), qPrintable(b->objectName()));
    }
    static void setText(QWidget *form, const char *name, const QString &text)
    {
        if (auto *e = form->findChild<QLineEdit *>(QLatin1String(name)))
            e->setText(text);
        else if (auto *c = form->findChild<QComboBox *>(QLatin1String(name)))
            c->setEditText(text);
        else
            qWarning("no field %s", name);
    }
    static QList<bool> panels(QWidget *form)
    {
        QList<bool> out;
        for (const char *n : {"gbAnketa", "gbDocument", "gbAddress", "gbMedical", "gbExtra"})
            out << form->findChild<QGroupBox *>(QLatin1String(n))->isVisible();
        return out;
    }
    std::unique_ptr<StudentDbFixture> m_db;
};

void TestPriemGrab::steps()
{
    TfmPriem form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(panels(&form), (QList<bool>{false, false, false, false, false}));
    grab(&form, QStringLiteral("priem-1-empty"));

    auto *group = form.findChild<QComboBox *>(QStringLiteral("cbGruppa"));
    group->setCurrentIndex(0);
    emit group->activated(0);
    QCOMPARE(panels(&form), (QList<bool>{true, false, false, false, false}));
    grab(&form, QStringLiteral("priem-2-group"));

    setText(&form, "edFamily", QStringLiteral("Смирнов"));
    setText(&form, "edName", QStringLiteral("Павел"));
    setText(&form, "edOtchestvo", QStringLiteral("Андреевич"));
    form.findChild<QDateEdit *>(QStringLiteral("deBirthday"))->setDate(QDate(1990, 5, 17));
    setText(&form, "edBirthReg", QStringLiteral("Мурманская область"));
    setText(&form, "edBirthPlace", QStringLiteral("г. Кола Мурманской области"));
    QTRY_COMPARE(panels(&form), (QList<bool>{true, true, false, false, false}));
    grab(&form, QStringLiteral("priem-3-names"));

    setText(&form, "edDocSeries", QStringLiteral("4710"));
    setText(&form, "edDocNumber", QStringLiteral("123456"));
    setText(&form, "cbDocOrg", QStringLiteral("УМВД России по Мурманской области"));
    setText(&form, "edDocKod", QStringLiteral("510-001"));
    QCOMPARE(panels(&form), (QList<bool>{true, true, true, false, false}));
    grab(&form, QStringLiteral("priem-4-document"));

    setText(&form, "edLiveRegion", QStringLiteral("Мурманская область"));
    form.findChild<QComboBox *>(QStringLiteral("cbNaselPunkt"))->setCurrentIndex(0);
    setText(&form, "cbPunktName", QStringLiteral("Мурманск"));
    setText(&form, "cbStreet", QStringLiteral("Ленина"));
    setText(&form, "edDom", QStringLiteral("12"));
    setText(&form, "edKvartira", QStringLiteral("7"));
    QCOMPARE(panels(&form), (QList<bool>{true, true, true, true, true}));
    QVERIFY(form.findChild<QPushButton *>(QStringLiteral("Button3"))->isEnabled());
    grab(&form, QStringLiteral("priem-5-all"));
    checkNotCramped(&form);

    setText(&form, "edPrice", QStringLiteral("35500"));
    setText(&form, "cbMedOrg", QStringLiteral("ГОБУЗ «Мурманская городская поликлиника №1»"));
    setText(&form, "edMedNumber", QStringLiteral("А-778"));
    setText(&form, "edMedReg", QStringLiteral("Мурманская область"));
    setText(&form, "edSotPhone", QStringLiteral("9211234567"));
    setText(&form, "edSnils", QStringLiteral("11223344595"));
    auto *split = form.findChild<QWidget *>(QStringLiteral("chSplit"));
    QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(8, split->height() / 2));
    QVERIFY(form.findChild<QLineEdit *>(QStringLiteral("edParts"))->isVisible());
    form.findChild<QLineEdit *>(QStringLiteral("edParts"))->setText(QStringLiteral("3"));
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btSplitDates")), Qt::LeftButton);
    TfmDateForm *dates = form.dateForm();
    QVERIFY(dates->isVisible());
    grab(dates, QStringLiteral("dates-3-parts"));
    QTest::mouseClick(dates->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    grab(&form, QStringLiteral("priem-6-split"));
    checkNotCramped(&form);

    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(), QStringList());
    QVERIFY(!form.findChild<QGroupBox *>(QStringLiteral("gbAnketa"))->isEnabled());
    grab(&form, QStringLiteral("priem-7-saved"));

    QVERIFY(form.loadStudent(form.draft().saved_student_id));
    QCOMPARE(panels(&form), (QList<bool>{true, true, true, true, true}));
    grab(&form, QStringLiteral("priem-8-edit"));
}

void TestPriemGrab::dialogs()
{
    TfmRoditel roditel;
    roditel.clearFields();
    roditel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&roditel));
    grab(&roditel, QStringLiteral("roditel"));
    checkNotCramped(&roditel);

    TfmOld_vod_udostover licence;
    licence.show();
    QVERIFY(QTest::qWaitForWindowExposed(&licence));
    grab(&licence, QStringLiteral("old-licence"));
    checkNotCramped(&licence);

    TfmSelect_category picker(m_db->db());
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    grab(&picker, QStringLiteral("categories"));

    TfmInputBox box;
    box.setup(QStringLiteral("Орган, выдавший документ: Паспорт гражданина Российской Федерации"),
              QStringLiteral("По паспорту"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    grab(&box, QStringLiteral("input-box"));
}

QTEST_MAIN(TestPriemGrab)
#include "tst_priem_grab.moc"
