/*
 * Drives the statistics windows as a user would, through their accessors, child widgets found by
 * object name, and simulated keys and clicks, then checks what they show. It covers TfmCalc's
 * result and problem lines; TfmStatistica_st's pie or stacked bar chart with its legend, axes,
 * saved picture and printout; TfmAgeRange's fields and height; TfmGroupChoice's lists and buttons;
 * and the size of four windows. Tests that read the register fill gruppa and student through
 * MainDbFixture, with dates counted from the current date. Pixel checks compare only the low 24
 * colour bits, and when TARVELIN_SHOTS is set, pictures are also saved into that folder.
 */
#include "MainDbFixture.h"

#include "stats/PlanningCalculator.h"
#include "stats/forms/TfmAgeRange.h"
#include "stats/forms/TfmCalc.h"
#include "stats/forms/TfmGroupChoice.h"
#include "stats/forms/TfmStatistica_st.h"

#include <QBarCategoryAxis>
#include <QLineEdit>
#include <QBarSet>
#include <QChart>
#include <QLegendMarker>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QComboBox>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QTest>

class TestStatsForms : public QObject
{
    Q_OBJECT

private slots:
    void calculatorFollowsItsFields_data();
    void calculatorFollowsItsFields();
    void calculatorKeepsItsLineOnZero();
    void calculatorSaysWhyOnlyOnBegunLines_data();
    void calculatorSaysWhyOnlyOnBegunLines();
    void statisticsChartsTheRegister();
    void ageRangeEndFollowsStart_data();
    void ageRangeEndFollowsStart();
    void ageRangeFitsItsRows();
    void groupChoiceMovesGroups_data();
    void groupChoiceMovesGroups();
    void chartsNameEveryEntry_data();
    void chartsNameEveryEntry();
    void valueAxisHoldsTheBars_data();
    void valueAxisHoldsTheBars();
    void categoryNamesAreNeverCut_data();
    void categoryNamesAreNeverCut();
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
    // Only T1 and K1 are typed and the working time keeps its starting choice; the expected 16 is
    // what 7.2 gives for these inputs.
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
        // t2 is a choice in the hours(2) combo rather than a line edit, so its text is set
        // directly.
        if (name == QLatin1String("t2")) {
            calc.hours(2)->setCurrentText(value);
        } else {
            QLineEdit *e = calc.field(name);
            QVERIFY(e);
            // Cleared, then typed key by key, so input goes through the field's key handling as a
            // user's would.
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

void TestStatsForms::calculatorSaysWhyOnlyOnBegunLines_data()
{
    QTest::addColumn<QStringList>("fields"); // name=value, an empty value clears the field
    QTest::addColumn<bool>("roomsTab");      // the rooms tab says why
    QTest::addColumn<bool>("vehiclesTab");
    // problem(0) and problem(1) belong to tabs: rooms and groups share tab 0, and vehicles and
    // trainees share tab 1, so a begun R2 speaks on the rooms tab.
    QTest::newRow("rooms complete") << QStringList{"P1=100", "G1=10", "F1=300"} << false << false;
    QTest::newRow("rooms begun") << QStringList{"P1=100"} << true << false;
    QTest::newRow("second line begun") << QStringList{"R2=2"} << true << false;
    // Three typed zeros count as a begun line and get the reason.
    QTest::newRow("zero as three digits") << QStringList{"P1=100", "G1=10", "F1=000"} << true << false;
    // A field emptied again counts as never touched, so nothing is said.
    QTest::newRow("begun, then cleared") << QStringList{"P1=100", "P1="} << false << false;
    QTest::newRow("vehicles begun") << QStringList{"T1=56"} << false << true;
    QTest::newRow("trainees begun") << QStringList{"T2=56"} << false << true;
    QTest::newRow("both begun") << QStringList{"G1=5", "N2=3"} << true << true;
}

// An untouched line keeps quiet; a begun one that cannot be computed says why.
void TestStatsForms::calculatorSaysWhyOnlyOnBegunLines()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, roomsTab);
    QFETCH(bool, vehiclesTab);
    TfmCalc calc;
    for (const QString &f : fields) {
        QLineEdit *e = calc.field(f.section(QLatin1Char('='), 0, 0));
        QVERIFY(e);
        // Emptied with a Delete key rather than clear(), so the field reacts as it would to a
        // user's deletion. An empty value stops here, and the field stays empty.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, f.section(QLatin1Char('='), 1));
    }
    QCOMPARE(calc.problem(0)->text().isEmpty(), !roomsTab);
    QCOMPARE(calc.problem(1)->text().isEmpty(), !vehiclesTab);
    // Any reason shown must be ZeroOrEmpty, as no row here types anything else.
    for (int tab = 0; tab < 2; ++tab)
        if (!calc.problem(tab)->text().isEmpty())
            QCOMPARE(calc.problem(tab)->text(), PlanningCalculator::ZeroOrEmpty);
}

void TestStatsForms::statisticsChartsTheRegister()
{
    MainDbFixture f;
    QVERIFY(f.isValid());
    // One group dated today, with four trainees aged 16, 30, 40 and 18 today: one minor and three
    // adults.
    const int g = int(f.insert("INSERT INTO gruppa (gruppa_number, gruppa_start_date) VALUES ('1', ?)",
                               {QDate::currentDate()}));
    const QDate today = QDate::currentDate();
    for (const QDate &d : {today.addYears(-16), today.addYears(-30), today.addYears(-40), today.addYears(-18)})
        QVERIFY(f.exec("INSERT INTO student (gruppa_id, student_birthday) VALUES (?, ?)", {g, d}));

    TfmStatistica_st w;
    // Shown at a fixed size so the chart is laid out before it is read.
    w.resize(1100, 700);
    w.show();
    QCOMPARE(w.totalLabel()->text(), QStringLiteral("4 чел."));
    QCOMPARE(w.groupsLabel()->text(), QStringLiteral("1"));
    auto *pie = qobject_cast<QPieSeries *>(w.chart()->series().value(0));
    QVERIFY(pie);
    QCOMPARE(pie->count(), 2);
    // Slices come in entry order, minors 1 and adults 3, labelled in people.
    QCOMPARE(pie->slices().at(0)->value(), 1.0);
    QCOMPARE(pie->slices().at(1)->value(), 3.0);
    QCOMPARE(pie->slices().at(1)->label(), QStringLiteral("3 чел."));
    // Percent labels follow the AgeStatistics percent format, so 1 of 4 is 25 %. The series is
    // looked up again after the switch instead of keeping the old pointer.
    w.setPercent(true);
    pie = qobject_cast<QPieSeries *>(w.chart()->series().value(0));
    QCOMPARE(pie->slices().at(0)->label(), QStringLiteral("25 %"));

    // A click into the default title empties it; a title of the user's own stays.
    auto *title = w.findChild<QLineEdit *>(QStringLiteral("edTitle"));
    // The title starts as the default, so the first click empties it.
    QVERIFY(title);
    QCOMPARE(w.chart()->title(), TfmStatistica_st::DefaultTitle);
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(title->text(), QString());
    title->insert(QStringLiteral("Группа 1")); // keyClicks takes Latin letters only
    QCOMPARE(w.chart()->title(), QStringLiteral("Группа 1"));
    // A second click leaves the user's own title as it is.
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(title->text(), QStringLiteral("Группа 1"));

    // Unticking minors leaves the adults alone.
    w.entryList()->item(0)->setCheckState(Qt::Unchecked);
    // Only the adults' slice is left, with its value unchanged.
    pie = qobject_cast<QPieSeries *>(w.chart()->series().value(0));
    QCOMPARE(pie->count(), 1);
    QCOMPARE(pie->slices().at(0)->value(), 3.0);

    // Ranges up to ten entries, then the refusal.
    QVERIFY(w.addRange(QStringLiteral("от 18"), 18, 0));
    // The open range from 18 counts the three trainees aged 18, 30 and 40.
    QCOMPARE(w.entries().all().last().count, 3);
    for (int i = 0; i < 7; ++i)
        QVERIFY(w.addRange(QString(), 20, 50));
    QCOMPARE(w.entries().all().size(), 10);
    // Two fixed entries plus eight ranges make ten. The next add is refused and the prompter shows
    // the message.
    QVERIFY(!w.addRange(QString(), 20, 50));
    QCOMPARE(f.prompter.messages().last(), QStringLiteral("Максимальное число интервалов!"));

    w.setBars(true);
    // Bars are drawn as one stacked series holding all entries.
    QCOMPARE(w.chart()->series().size(), 1);
    const QString png = f.folder.path(QStringLiteral("chart.png"));
    QString error;
    QVERIFY2(w.saveImage(png, &error), qPrintable(error));
    const QImage image(png);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > 300 && image.height() > 300);
    // The chart alone: no grey of the window around it.
    for (const QPoint &corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)})
        QCOMPARE(image.pixel(corner) & 0xffffff, 0xffffffu);
    // Saved only when the variable names a folder; otherwise the picture stays in the fixture
    // folder.
    if (qEnvironmentVariableIsSet("TARVELIN_SHOTS"))
        image.save(qEnvironmentVariable("TARVELIN_SHOTS") + QStringLiteral("/stats_bars.png"));
}

void TestStatsForms::ageRangeEndFollowsStart_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("to"); // what the dialog hands back
    // With an end, the end handed back is the lowest allowed, one year past the start; with an
    // open end it is 0.
    QTest::newRow("from 18, no end") << 18 << true << 0;
    QTest::newRow("from 18, with end") << 18 << false << 19;
    QTest::newRow("from 30, with end") << 30 << false << 31;
    QTest::newRow("youngest start") << 14 << false << 15;
    // 149 is the highest start in these rows, and its end is 150.
    QTest::newRow("oldest start") << 149 << false << 150;
    QTest::newRow("oldest start, no end") << 149 << true << 0;
}

// The end is a year after the start at least, and hidden while open.
void TestStatsForms::ageRangeEndFollowsStart()
{
    QFETCH(int, from);
    QFETCH(bool, open);
    QFETCH(int, to);
    TfmAgeRange d;
    d.fromField()->setValue(60); // an earlier opening leaves nothing behind
    d.openEnded()->setChecked(false);
    // prepare resets the dialog to start 18, an open end and a hidden end field, whatever was set
    // before.
    d.prepare(QStringLiteral("Интервал 3"));
    QCOMPARE(d.rangeName(), QStringLiteral("Интервал 3"));
    QCOMPARE(d.from(), 18);
    QVERIFY(d.openEnded()->isChecked());
    QVERIFY(d.toField()->isHidden());

    d.fromField()->setValue(from);
    d.openEnded()->setChecked(open);
    QCOMPARE(d.from(), from);
    QCOMPARE(d.to(), to);
    // The end's minimum follows the start, one year above it.
    QCOMPARE(d.toField()->minimum(), from + 1);
    QCOMPARE(d.toField()->isHidden(), open);
    // Typing an end below the start is not taken.
    d.toField()->setValue(from);
    // QSpinBox clamps a value below its minimum, so the end stays one year above the start.
    QCOMPARE(d.toField()->value(), from + 1);
}

// The dialog grows for the end and shrinks back without it, also when it
// opens again after an end was shown.
void TestStatsForms::ageRangeFitsItsRows()
{
    // The dialog opens over a visible owner. Heights are read with QTRY, which polls until the
    // layout has settled.
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    TfmAgeRange d(&owner);
    d.prepare(QStringLiteral("Интервал 3"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Height with the end hidden, the size each later compact state must return to.
    const int compact = d.height();
    d.openEnded()->setChecked(false);
    QTRY_VERIFY(d.height() > compact);
    QVERIFY(d.toField()->isVisible());
    d.openEnded()->setChecked(true);
    QTRY_COMPARE(d.height(), compact);

    d.openEnded()->setChecked(false);
    QTRY_VERIFY(d.height() > compact);
    // Closed with the end shown, then prepared again: prepare turns the end off, so the dialog
    // must come back compact.
    d.accept();
    d.prepare(QStringLiteral("Интервал 4"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTRY_COMPARE(d.height(), compact);
}

void TestStatsForms::groupChoiceMovesGroups_data()
{
    QTest::addColumn<bool>("archived");
    QTest::addColumn<QStringList>("steps"); // a button, or "pick:<list>:<row>"
    QTest::addColumn<QStringList>("chosen"); // groups by their fixture names
    // Groups 1, 3a and 3b are live and 2 is archived. The lists run by start date, so without
    // archived groups row 1 is 3a and row 2 is 3b.
    QTest::newRow("all across") << false << QStringList{">>"} << QStringList{"1", "3a", "3b"};
    // With archived groups shown, 2 sits between 1 and 3a by its start date.
    QTest::newRow("archived too") << true << QStringList{">>"} << QStringList{"1", "2", "3a", "3b"};
    QTest::newRow("one picked") << false << QStringList{"pick:available:1", ">"} << QStringList{"3a"};
    // Two groups of one number stay two keys.
    QTest::newRow("same number") << false << QStringList{"pick:available:1", "pick:available:2", ">"}
                                 << QStringList{"3a", "3b"};
    // After everything goes across, row 0 of the chosen list is group 1.
    QTest::newRow("one back") << false << QStringList{">>", "pick:chosen:0", "<"} << QStringList{"3a", "3b"};
    QTest::newRow("all back") << false << QStringList{">>", "<<"} << QStringList{};
}

void TestStatsForms::groupChoiceMovesGroups()
{
    QFETCH(bool, archived);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, chosen);
    MainDbFixture f;
    QVERIFY(f.isValid());
    const QDate today = QDate::currentDate();
    QHash<QString, int> ids;
    // Key, group number, start-day offset from today, and archive flag; 3a and 3b share number 3.
    const QList<std::tuple<QString, QString, int, int>> groups{
        {"1", "1", -30, 0}, {"2", "2", -20, 1}, {"3a", "3", -10, 0}, {"3b", "3", -5, 0}};
    for (const auto &[key, number, days, arhive] : groups)
        ids[key] = int(f.insert("INSERT INTO gruppa (gruppa_number, gruppa_start_date, gruppa_arhive) VALUES (?, ?, ?)",
                                {number, today.addDays(days), arhive}));

    TfmGroupChoice d;
    d.prepare();
    // The archive box is set after prepare, so the lists must follow its change.
    d.findChild<QCheckBox *>(QStringLiteral("chArchived"))->setChecked(archived);
    QPushButton *ok = d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    // Nothing is chosen yet, so OK is disabled.
    QVERIFY(!ok->isEnabled());
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("pick:"))) {
            QListWidget *list = step.section(QLatin1Char(':'), 1, 1) == QLatin1String("chosen") ? d.chosenList()
                                                                                                 : d.available();
            // Selects the given row of the available or the chosen list.
            list->item(step.section(QLatin1Char(':'), 2).toInt())->setSelected(true);
            continue;
        }
        const QHash<QString, QString> buttons{
            {">>", "btAllRight"}, {">", "btRight"}, {"<", "btLeft"}, {"<<", "btAllLeft"}};
        auto *b = d.findChild<QPushButton *>(buttons.value(step));
        // A hidden button fails the step.
        QVERIFY2(b && !b->isHidden(), qPrintable(step));
        b->click();
    }
    QList<int> expected;
    for (const QString &key : chosen)
        expected << ids.value(key);
    // chosen() returns group ids in list order, which here is the fixture's start-date order.
    QCOMPARE(d.chosen(), expected);
    QCOMPARE(ok->isEnabled(), !expected.isEmpty());
    // A button is there only when it can act.
    QCOMPARE(!d.findChild<QPushButton *>(QStringLiteral("btAllRight"))->isHidden(), d.available()->count() > 0);
    QCOMPARE(!d.findChild<QPushButton *>(QStringLiteral("btAllLeft"))->isHidden(), d.chosenList()->count() > 0);
    QCOMPARE(!d.findChild<QPushButton *>(QStringLiteral("btRight"))->isHidden(),
             !d.available()->selectedItems().isEmpty());
    QCOMPARE(!d.findChild<QPushButton *>(QStringLiteral("btLeft"))->isHidden(), !d.chosenList()->selectedItems().isEmpty());
}

void TestStatsForms::chartsNameEveryEntry_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QStringList>("labels"); // of minors, adults and the first range
    // Labels of the minors, the adults and the first range.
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
    // Adults are 20, 22, …, 52, each three days past a birthday, so no age sits on a boundary.
    for (int i = 0; i < 17; ++i)
        births << today.addYears(-20 - 2 * i).addDays(-3);
    for (const QDate &d : births)
        QVERIFY(f.exec("INSERT INTO student (gruppa_id, student_birthday) VALUES (?, ?)", {g, d}));

    TfmStatistica_st w;
    w.resize(1240, 720);
    w.show();
    // Eight ranges fill the list to ten. 20–27 holds 20, 22, 24 and 26, so 4; the rest hold 4, 4,
    // 5, 5, 5, 5 and 2. With 3 minors and 17 adults, that makes 54, the base of the percent
    // labels.
    const QList<std::pair<int, int>> ranges{{20, 27}, {28, 35}, {36, 43}, {44, 60}, {18, 30},
                                            {30, 40}, {40, 50}, {50, 0}};
    for (const auto &[from, to] : ranges)
        QVERIFY(w.addRange(QString(), from, to));
    QCOMPARE(w.entries().all().size(), 10);
    // Entry 2 is the first range, 20 to 27.
    QCOMPARE(w.entries().all().at(2).count, 4);
    w.setBars(bars);
    w.setPercent(percent);

    QStringList names;
    for (const AgeStatistics::Entry &e : w.entries().all())
        names << e.name;
    QStringList legend;
    // The legend markers, in order, must carry exactly the entry names.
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
            // Set i holds its count at category i, and the sum over all categories equals that
            // value, so every other category in the set is zero.
            QCOMPARE(sum, set->at(i));
        }
        // The axis top lies above the adults' 17, or 31.5 as a share.
        QVERIFY(y->max() > labels.at(1).toDouble());
        QCOMPARE(series->labelsFormat(), percent ? QStringLiteral("@value %") : QStringLiteral("@value"));
    } else {
        auto *pie = qobject_cast<QPieSeries *>(w.chart()->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), 10);
        // A pie keeps no axes from the bars.
        QVERIFY(w.chart()->axes().isEmpty());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pie->slices().at(i)->label(), labels.at(i));
    }

    QString error;
    const QString png = f.folder.path(QStringLiteral("chart.png"));
    QVERIFY2(w.saveImage(png, &error), qPrintable(error));
    QImage image(png);
    QVERIFY(image.width() >= 600 && image.height() >= 500);
    // The legend is in the picture, drawn right after the change of kind:
    // each entry's colour shows where the legend stands.
    QList<QColor> colours;
    // Entry colours come from the bar sets or the pie slices, whichever kind is current.
    if (auto *stack = qobject_cast<QStackedBarSeries *>(w.chart()->series().value(0)))
        for (QBarSet *set : stack->barSets())
            colours << set->color();
    else if (auto *pie = qobject_cast<QPieSeries *>(w.chart()->series().value(0)))
        for (QPieSlice *slice : pie->slices())
            colours << slice->color();
    QCOMPARE(colours.size(), 10);
    const QRectF scene = w.chart()->sceneBoundingRect();
    // Scene coordinates map onto the saved image by one factor. For an image twice the scene
    // width, a legend 100 past the chart's left edge starts at image x 200.
    const qreal scale = image.width() / scene.width();
    const QRectF drawn = w.chart()->legend()->sceneBoundingRect();
    const QRect area = QRectF((drawn.topLeft() - scene.topLeft()) * scale, drawn.size() * scale).toRect();
    QVERIFY(image.rect().contains(area));
    // Each colour must match exactly on more than 20 pixels inside the legend's area, so every
    // marker is drawn.
    for (const QColor &colour : colours) {
        int seen = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                seen += (image.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff);
        QVERIFY2(seen > 20, qPrintable(colour.name()));
    }
    // Named after kind and unit, for example stats_bars_pc.png.
    if (qEnvironmentVariableIsSet("TARVELIN_SHOTS"))
        image.save(qEnvironmentVariable("TARVELIN_SHOTS") + QStringLiteral("/stats_%1_%2.png")
                                                                .arg(bars ? "bars" : "pie", percent ? "pc" : "abs"));
}

void TestStatsForms::valueAxisHoldsTheBars_data()
{
    QTest::addColumn<int>("minors");
    QTest::addColumn<int>("adults");
    QTest::addColumn<bool>("percent");
    // Minors are aged 16 and adults 30. Without percent the bars hold people, with it they hold
    // shares.
    QTest::newRow("people, few") << 1 << 3 << false;
    QTest::newRow("people, many") << 4 << 57 << false;
    QTest::newRow("percent, even") << 5 << 5 << false;
    QTest::newRow("percent, nearly all adults") << 1 << 19 << true;
    QTest::newRow("percent, adults only") << 0 << 7 << true;
    QTest::newRow("percent, minors ahead") << 6 << 4 << true;
}

// The value axis reaches above the highest bar on a whole step, and a share
// axis never beyond the whole.
void TestStatsForms::valueAxisHoldsTheBars()
{
    QFETCH(int, minors);
    QFETCH(int, adults);
    QFETCH(bool, percent);
    MainDbFixture f;
    QVERIFY(f.isValid());
    const int g = int(f.insert("INSERT INTO gruppa (gruppa_number, gruppa_start_date) VALUES ('1', ?)",
                               {QDate::currentDate()}));
    const QDate today = QDate::currentDate();
    for (int i = 0; i < minors + adults; ++i)
        QVERIFY(f.exec("INSERT INTO student (gruppa_id, student_birthday) VALUES (?, ?)",
                       {g, today.addYears(i < minors ? -16 : -30)}));
    TfmStatistica_st w;
    w.resize(1100, 700);
    w.show();
    w.setBars(true);
    w.setPercent(percent);
    auto *series = qobject_cast<QStackedBarSeries *>(w.chart()->series().value(0));
    auto *y = qobject_cast<QValueAxis *>(w.chart()->axes(Qt::Vertical).value(0));
    QVERIFY(series && y);
    // The highest value of any bar across all sets.
    double highest = 0;
    for (const QBarSet *set : series->barSets())
        for (int c = 0; c < set->count(); ++c)
            highest = qMax(highest, set->at(c));
    QVERIFY(highest > 0);
    QCOMPARE(y->min(), 0.0);
    QVERIFY2(y->max() >= highest, qPrintable(QStringLiteral("%1 < %2").arg(y->max()).arg(highest)));
    // The top must be a whole number of ticks: a top of 20 with ticks of 5 gives 4 steps.
    const double steps = y->max() / y->tickInterval();
    QCOMPARE(steps, double(qRound(steps)));
    // Shares never take the axis beyond 100, even when the adults hold nearly all.
    if (percent)
        QVERIFY(y->max() <= 100.0);
    else
        QVERIFY(y->max() > highest); // room for the label above the highest bar
}

void TestStatsForms::categoryNamesAreNeverCut_data()
{
    QTest::addColumn<QStringList>("ranges"); // names of ranges added after minors and adults
    QTest::addColumn<bool>("onlyRanges");    // minors and adults unticked
    QTest::addColumn<int>("width");
    // The same two names are tested again at 960 wide, with less room per bar.
    QTest::newRow("minors and adults") << QStringList{} << false << 1220;
    QTest::newRow("minors and adults, narrow") << QStringList{} << false << 960;
    // Level, it would have more than half of the bar's room and still be cut.
    QTest::newRow("one long name alone") << QStringList{"Молодые водители до 25 лет"} << true << 1220;
    QTest::newRow("short names") << QStringList{"А", "Б", "В"} << true << 1220;
    QTest::newRow("ten entries") << QStringList{"18-25", "26-35", "36-45", "46-55", "56-65", "от 66", "Интервал 9",
                                                "Интервал 10"}
                                 << false << 1220;
}

// Every name under the bars is whole: one too wide for its bar stands
// upright, and names that fit stay level.
void TestStatsForms::categoryNamesAreNeverCut()
{
    QFETCH(QStringList, ranges);
    QFETCH(bool, onlyRanges);
    QFETCH(int, width);
    MainDbFixture f;
    QVERIFY(f.isValid());
    const int g = int(f.insert("INSERT INTO gruppa (gruppa_number, gruppa_start_date) VALUES ('1', ?)",
                               {QDate::currentDate()}));
    // One minor and five adults. Each added range is open from 18, so it counts the five adults.
    for (const int age : {16, 19, 27, 33, 48, 70})
        QVERIFY(f.exec("INSERT INTO student (gruppa_id, student_birthday) VALUES (?, ?)",
                       {g, QDate::currentDate().addYears(-age)}));
    TfmStatistica_st w;
    w.resize(width, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const QString &name : ranges)
        QVERIFY(w.addRange(name, 18, 0));
    if (onlyRanges) {
        // Items 0 and 1 are the minors and the adults.
        w.entryList()->item(0)->setCheckState(Qt::Unchecked);
        w.entryList()->item(1)->setCheckState(Qt::Unchecked);
    }
    w.setBars(true);
    w.chart()->layout()->activate(); // the axes as they are drawn, not as first laid out
    // Pending events are handled before the scene is read.
    QCoreApplication::processEvents();
    auto *x = qobject_cast<QBarCategoryAxis *>(w.chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(x);
    QStringList shown; // texts drawn outside the legend: title, axes, bar labels
    // Collects the visible text items of the chart's scene, leaving out the legend, whose own
    // copies of the names would otherwise satisfy the check.
    for (QGraphicsItem *item : w.chart()->scene()->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item);
            text && text->isVisible() && !w.chart()->legend()->isAncestorOf(text))
            shown << text->toPlainText();
    // Each category name must appear whole among the drawn texts; a cut name would not match.
    for (const QString &name : x->categories())
        QVERIFY2(shown.contains(name), qPrintable(name + QStringLiteral(" | ") + shown.join(QLatin1Char('|'))));
    // No drawn text may end in the three dots of an elided label.
    for (const QString &text : shown)
        QVERIFY2(!text.endsWith(QLatin1String("...")), qPrintable(text));
    // Three one-letter names fit level, so the labels stay at angle 0.
    if (ranges == QStringList{"А", "Б", "В"})
        QCOMPARE(x->labelsAngle(), 0);
}

void TestStatsForms::chartPrints_data()
{
    QTest::addColumn<bool>("bars");
    // Both kinds of chart go through the same print and render calls.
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
    // Ages 16, 25, 30 and 41: one minor and three adults.
    for (const int age : {16, 25, 30, 41})
        QVERIFY(f.exec("INSERT INTO student (gruppa_id, student_birthday) VALUES (?, ?)",
                       {g, QDate::currentDate().addYears(-age)}));
    TfmStatistica_st w;
    w.resize(1100, 700);
    w.show();
    w.setBars(bars);

    const QString pdf = f.folder.path(QStringLiteral("chart.pdf"));
    // High-resolution PDF output written to the fixture folder as one landscape page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    QVERIFY(w.printChart(&printer));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // Matches page objects but not the /Pages tree, so the count is the number of pages.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?!s)"));
    QCOMPARE(QString::fromLatin1(bytes).count(pageObject), qsizetype(1));
    // A blank page is about a kilobyte; the chart with its embedded font far more.
    QVERIFY2(bytes.size() > 8000, QByteArray::number(bytes.size()));

    // The same drawing on a picture: minors' blue and adults' orange are there.
    QImage page(1400, 1000, QImage::Format_RGB32);
    // Starts white, so only the chart's own drawing adds colour.
    page.fill(Qt::white);
    {
        // The painter ends in its own scope, before the pixels are read.
        QPainter painter(&page);
        w.renderChart(&painter, QRectF(page.rect()));
    }
    int blue = 0;
    int orange = 0;
    // Every second pixel in each direction is sampled, a quarter of the picture.
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) {
            const QRgb p = page.pixel(x, y) & 0xffffff;
            // Counts exact matches of the two colours the test expects for minors and adults.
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
    // Four windows: the statistics window, the calculator, the age range dialog kept as a child of
    // the statistics window, and its group choice.
    const QList<QWidget *> windows{&stats, &calc, stats.findChild<TfmAgeRange *>(), stats.groupChoice()};
    for (QWidget *w : windows) {
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The smallest size a window can take is the larger of its size hint and its set minimum,
        // and that must fit as well as the opened size.
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        // 760 leaves 40 of the 800 for the task bar.
        QVERIFY2(least.width() <= 1280 && least.height() <= 760,
                 qPrintable(QStringLiteral("%1: %2x%3").arg(w->objectName()).arg(least.width()).arg(least.height())));
        QVERIFY2(w->width() <= 1280 && w->height() <= 760, qPrintable(w->objectName()));
        if (qEnvironmentVariableIsSet("TARVELIN_SHOTS"))
            w->grab().save(qEnvironmentVariable("TARVELIN_SHOTS") + QLatin1Char('/') + w->objectName() + ".png");
        // Hidden again before the next one, so each window opens alone.
        w->hide();
    }
}

// A full widget application, as the forms need one.
QTEST_MAIN(TestStatsForms)
#include "tst_stats_forms.moc"
