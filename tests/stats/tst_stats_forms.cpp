#include "MainDbFixture.h"

#include "stats/forms/TfmCalc.h"
#include "stats/forms/TfmStatistica_st.h"

#include <QChart>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QTest>

class TestStatsForms : public QObject
{
    Q_OBJECT

private slots:
    void calculatorFollowsItsFields_data();
    void calculatorFollowsItsFields();
    void calculatorKeepsItsLineOnZero();
    void statisticsChartsTheRegister();
};

void TestStatsForms::calculatorFollowsItsFields_data()
{
    QTest::addColumn<QStringList>("fields"); // name=value
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("rooms") << QStringList{"P1=100", "G1=10", "F1=300"} << 0 << "Число необходимых помещений = 4";
    QTest::newRow("groups") << QStringList{"R2=2", "P2=100", "F2=200"} << 1 << "Общее число групп = 3";
    QTest::newRow("vehicles exact") << QStringList{"T1=162", "K1=196"} << 2
                                    << "Количество автотранспортных средств = 16";
    QTest::newRow("trainees") << QStringList{"N2=3", "T2=56", "t2=14.4"} << 3 << "Количество обучающихся в год = 151";
}

void TestStatsForms::calculatorFollowsItsFields()
{
    QFETCH(QStringList, fields);
    QFETCH(int, line);
    QFETCH(QString, text);
    TfmCalc calc;
    for (const QString &f : fields) {
        const QString name = f.section(QLatin1Char('='), 0, 0);
        const QString value = f.section(QLatin1Char('='), 1);
        if (name == QLatin1String("t2")) {
            calc.hours(2)->setCurrentText(value);
        } else {
            QLineEdit *e = calc.field(name);
            QVERIFY(e);
            e->clear();
            QTest::keyClicks(e, value);
        }
    }
    QCOMPARE(calc.line(line)->text(), text);
}

void TestStatsForms::calculatorKeepsItsLineOnZero()
{
    TfmCalc calc;
    calc.field("P1")->setText("100");
    calc.field("G1")->setText("10");
    calc.field("F1")->setText("300");
    QCOMPARE(calc.line(0)->text(), QStringLiteral("Число необходимых помещений = 4"));
    calc.field("F1")->setText("000");
    QCOMPARE(calc.line(0)->text(), QStringLiteral("Число необходимых помещений = 4"));
    QVERIFY(!calc.problem(0)->text().isEmpty());
    calc.field("G1")->clear(); // an emptied field shows 0 again
    QCOMPARE(calc.field("G1")->text(), QStringLiteral("0"));
    QTest::keyClicks(calc.field("G1"), "x"); // letters are not taken
    QCOMPARE(calc.field("G1")->text(), QStringLiteral("0"));
}

void TestStatsForms::statisticsChartsTheRegister()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    const int g = int(f.insert("INSERT INTO gruppa (gruppa_number, gruppa_start_date) VALUES ('1', ?)",
                               {QDate::currentDate()}));
    const QDate today = QDate::currentDate();
    for (const QDate &d : {today.addYears(-16), today.addYears(-30), today.addYears(-40), today.addYears(-18)})
        QVERIFY(f.exec("INSERT INTO student (gruppa_id, student_birthday) VALUES (?, ?)", {g, d}));

    TfmStatistica_st w;
    w.resize(1100, 700);
    w.show();
    QCOMPARE(w.totalLabel()->text(), QStringLiteral("4 чел."));
    QCOMPARE(w.groupsLabel()->text(), QStringLiteral("1"));
    auto *pie = qobject_cast<QPieSeries *>(w.chart()->series().value(0));
    QVERIFY(pie);
    QCOMPARE(pie->count(), 2);
    QCOMPARE(pie->slices().at(0)->value(), 1.0);
    QCOMPARE(pie->slices().at(1)->value(), 3.0);
    QCOMPARE(pie->slices().at(1)->label(), QStringLiteral("3 чел."));
    w.setPercent(true);
    pie = qobject_cast<QPieSeries *>(w.chart()->series().value(0));
    QCOMPARE(pie->slices().at(0)->label(), QStringLiteral("25 %"));

    // Unticking minors leaves the adults alone.
    w.entryList()->item(0)->setCheckState(Qt::Unchecked);
    pie = qobject_cast<QPieSeries *>(w.chart()->series().value(0));
    QCOMPARE(pie->count(), 1);
    QCOMPARE(pie->slices().at(0)->value(), 3.0);

    // Ranges up to ten entries, then the refusal.
    QVERIFY(w.addRange(QStringLiteral("от 18"), 18, 0));
    QCOMPARE(w.entries().all().last().count, 3);
    for (int i = 0; i < 7; ++i)
        QVERIFY(w.addRange(QString(), 20, 50));
    QCOMPARE(w.entries().all().size(), 10);
    QVERIFY(!w.addRange(QString(), 20, 50));
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("Максимальное число интервалов!"));

    w.setBars(true);
    QCOMPARE(w.chart()->series().size(), 1);
    const QString png = f.folder.path(QStringLiteral("chart.png"));
    QString error;
    QVERIFY2(w.saveImage(png, &error), qPrintable(error));
    const QImage image(png);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > 300 && image.height() > 300);
    image.save(QStringLiteral("/tmp/stats_bars.png"));
}

QTEST_MAIN(TestStatsForms)
#include "tst_stats_forms.moc"
