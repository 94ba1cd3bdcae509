#include "MainDbFixture.h"

#include "stats/forms/TfmAgeRange.h"
#include "stats/forms/TfmCalc.h"
#include "stats/forms/TfmGroupChoice.h"
#include "stats/forms/TfmStatistica_st.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegendMarker>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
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
    void chartsNameEveryEntry_data();
    void chartsNameEveryEntry();
    void chartPrints_data();
    void chartPrints();
    void screensFitTheDesk();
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
    if (qEnvironmentVariableIsSet("TARVELIN_SHOTS"))
        image.save(qEnvironmentVariable("TARVELIN_SHOTS") + QStringLiteral("/stats_bars.png"));
}

void TestStatsForms::chartsNameEveryEntry_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QStringList>("labels"); // of minors, adults and the first range
    QTest::newRow("pie, people") << false << false << QStringList{"3 чел.", "17 чел.", "4 чел."};
    // Shares of the 54 counted over all ten shown entries.
    QTest::newRow("pie, percent") << false << true << QStringList{"5,6 %", "31,5 %", "7,4 %"};
    QTest::newRow("bars, people") << true << false << QStringList{"3", "17", "4"};
    QTest::newRow("bars, percent") << true << true << QStringList{"5.6", "31.5", "7.4"};
}

// Ten entries: every bar or slice is named in the legend, the bars stand on
// a category axis of the names against a value axis that holds the highest.
void TestStatsForms::chartsNameEveryEntry()
{
    QFETCH(bool, bars);
    QFETCH(bool, percent);
    QFETCH(QStringList, labels);
    MainDbFixture f;
    QVERIFY(f.isValid());
    const int g = int(f.insert("INSERT INTO gruppa (gruppa_number, gruppa_start_date) VALUES ('1', ?)",
                               {QDate::currentDate()}));
    const QDate today = QDate::currentDate();
    // 3 minors, 17 adults aged 20 to 52.
    QList<QDate> births{today.addYears(-15), today.addYears(-16), today.addYears(-17).addDays(1)};
    for (int i = 0; i < 17; ++i)
        births << today.addYears(-20 - 2 * i).addDays(-3);
    for (const QDate &d : births)
        QVERIFY(f.exec("INSERT INTO student (gruppa_id, student_birthday) VALUES (?, ?)", {g, d}));

    TfmStatistica_st w;
    w.resize(1240, 720);
    w.show();
    const QList<std::pair<int, int>> ranges{{20, 27}, {28, 35}, {36, 43}, {44, 60}, {18, 30},
                                            {30, 40}, {40, 50}, {50, 0}};
    for (const auto &[from, to] : ranges)
        QVERIFY(w.addRange(QString(), from, to));
    QCOMPARE(w.entries().all().size(), 10);
    QCOMPARE(w.entries().all().at(2).count, 4);
    w.setBars(bars);
    w.setPercent(percent);

    QStringList names;
    for (const AgeStatistics::Entry &e : w.entries().all())
        names << e.name;
    QStringList legend;
    for (QLegendMarker *m : w.chart()->legend()->markers())
        legend << m->label();
    QCOMPARE(legend, names);
    QVERIFY(w.chart()->legend()->isVisible());

    if (bars) {
        auto *series = qobject_cast<QStackedBarSeries *>(w.chart()->series().value(0));
        QVERIFY(series);
        QCOMPARE(series->count(), 10);
        QVERIFY(series->isLabelsVisible());
        auto *x = qobject_cast<QBarCategoryAxis *>(w.chart()->axes(Qt::Horizontal).value(0));
        auto *y = qobject_cast<QValueAxis *>(w.chart()->axes(Qt::Vertical).value(0));
        QVERIFY(x && y);
        QCOMPARE(x->categories(), names);
        QVERIFY(x->isVisible() && y->isVisible());
        QCOMPARE(y->titleText(), percent ? QStringLiteral("Доля, %") : QStringLiteral("Число обучающихся, чел."));
        // Each bar stands on its own name only, and the axis holds the highest.
        for (int i = 0; i < 3; ++i) {
            const QBarSet *set = series->barSets().at(i);
            double sum = 0;
            for (int c = 0; c < set->count(); ++c)
                sum += set->at(c);
            QCOMPARE(set->at(i), labels.at(i).toDouble());
            QCOMPARE(sum, set->at(i));
        }
        QVERIFY(y->max() > labels.at(1).toDouble());
        QCOMPARE(series->labelsFormat(), percent ? QStringLiteral("@value %") : QStringLiteral("@value"));
    } else {
        auto *pie = qobject_cast<QPieSeries *>(w.chart()->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), 10);
        QVERIFY(w.chart()->axes().isEmpty());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pie->slices().at(i)->label(), labels.at(i));
    }

    QString error;
    const QString png = f.folder.path(QStringLiteral("chart.png"));
    QVERIFY2(w.saveImage(png, &error), qPrintable(error));
    QImage image(png);
    QVERIFY(image.width() >= 600 && image.height() >= 500);
    if (qEnvironmentVariableIsSet("TARVELIN_SHOTS"))
        image.save(qEnvironmentVariable("TARVELIN_SHOTS") + QStringLiteral("/stats_%1_%2.png")
                                                                .arg(bars ? "bars" : "pie", percent ? "pc" : "abs"));
}

void TestStatsForms::chartPrints_data()
{
    QTest::addColumn<bool>("bars");
    QTest::newRow("pie") << false;
    QTest::newRow("bars") << true;
}

// The chart goes to a printer (here a PDF file) as one landscape page, and
// what is drawn there holds both entries in their colours.
void TestStatsForms::chartPrints()
{
    QFETCH(bool, bars);
    MainDbFixture f;
    QVERIFY(f.isValid());
    const int g = int(f.insert("INSERT INTO gruppa (gruppa_number, gruppa_start_date) VALUES ('1', ?)",
                               {QDate::currentDate()}));
    for (const int age : {16, 25, 30, 41})
        QVERIFY(f.exec("INSERT INTO student (gruppa_id, student_birthday) VALUES (?, ?)",
                       {g, QDate::currentDate().addYears(-age)}));
    TfmStatistica_st w;
    w.resize(1100, 700);
    w.show();
    w.setBars(bars);

    const QString pdf = f.folder.path(QStringLiteral("chart.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    QVERIFY(w.printChart(&printer));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?!s)"));
    QCOMPARE(QString::fromLatin1(bytes).count(pageObject), qsizetype(1));
    // A blank page is about a kilobyte; the chart with its embedded font far more.
    QVERIFY2(bytes.size() > 8000, QByteArray::number(bytes.size()));

    // The same drawing on a picture: minors' blue and adults' orange are there.
    QImage page(1400, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        w.renderChart(&painter, QRectF(page.rect()));
    }
    int blue = 0;
    int orange = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) {
            const QRgb p = page.pixel(x, y) & 0xffffff;
            blue += p == 0x1f77b4;
            orange += p == 0xff7f0e;
        }
    QVERIFY2(blue > 500 && orange > 500, qPrintable(QStringLiteral("%1 %2").arg(blue).arg(orange)));
    QVERIFY(orange > 2 * blue); // three adults against one minor
    if (qEnvironmentVariableIsSet("TARVELIN_SHOTS"))
        QFile::copy(pdf, qEnvironmentVariable("TARVELIN_SHOTS") + (bars ? "/chart_bars.pdf" : "/chart_pie.pdf"));
}

// Every window of the statistics opens within 1280 by 800 less a task bar.
void TestStatsForms::screensFitTheDesk()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    TfmStatistica_st stats;
    TfmCalc calc;
    const QList<QWidget *> windows{&stats, &calc, stats.findChild<TfmAgeRange *>(), stats.groupChoice()};
    for (QWidget *w : windows) {
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        QVERIFY2(least.width() <= 1280 && least.height() <= 760,
                 qPrintable(QStringLiteral("%1: %2x%3").arg(w->objectName()).arg(least.width()).arg(least.height())));
        QVERIFY2(w->width() <= 1280 && w->height() <= 760, qPrintable(w->objectName()));
        if (qEnvironmentVariableIsSet("TARVELIN_SHOTS"))
            w->grab().save(qEnvironmentVariable("TARVELIN_SHOTS") + QLatin1Char('/') + w->objectName() + ".png");
        w->hide();
    }
}

QTEST_MAIN(TestStatsForms)
#include "tst_stats_forms.moc"
