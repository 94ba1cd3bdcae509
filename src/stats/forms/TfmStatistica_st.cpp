#include "stats/forms/TfmStatistica_st.h"

#include "ui_TfmStatistica_st.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "stats/forms/TfmAgeRange.h"
#include "stats/forms/TfmGroupChoice.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QFontMetrics>
#include <QShowEvent>
#include <QStandardPaths>
#include <QValueAxis>

namespace {

// The value axis: whole steps of 1, 2 or 5 times a power of ten, about five
// of them, with room above the highest bar for its label.
struct Scale
{
    double top = 1;
    double step = 1;
};

Scale scaleFor(double highest)
{
    double step = 1;
    while (highest / step > 6) {
        for (const double f : {2.0, 2.5, 2.0}) {
            step *= f;
            if (highest / step <= 6)
                break;
        }
    }
    Scale s;
    s.step = step;
    s.top = step * (int(highest * 1.12 / step) + 1);
    return s;
}

// The padding the category axis keeps on either side of a level name.
constexpr qreal LabelPadding = 5;

// Ten colours apart from one another, one per possible entry.
QColor entryColour(int index)
{
    static const QRgb colours[AgeStatistics::MaxEntries] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd,
                                                            0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};
    return QColor(colours[index % AgeStatistics::MaxEntries]);
}

} // namespace

const QString TfmStatistica_st::DefaultTitle = QStringLiteral("Распределение контингента по возрасту");

TfmStatistica_st::TfmStatistica_st(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmStatistica_st>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_range = new TfmAgeRange(this);
    m_groupChoice = new TfmGroupChoice(this);

    m_chart = ui->chartView->chart();
    m_chart->setAnimationOptions(QChart::NoAnimation);
    // "44,4 %" on the bars as on the slices.
    m_chart->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_chart->setLocalizeNumbers(true);
    ui->chartView->setRenderHint(QPainter::Antialiasing);
    ui->edTitle->setText(DefaultTitle);
    ui->edTitle->setCursorPosition(0); // the title read from its start
    ui->edTitle->installEventFilter(this);

    connect(ui->btnAddRange, &QPushButton::clicked, this, &TfmStatistica_st::askRange);
    connect(ui->btnGroups, &QPushButton::clicked, this, &TfmStatistica_st::chooseGroups);
    connect(ui->btnClear, &QPushButton::clicked, this, [this] {
        m_groups.clear();
        recount(false);
    });
    connect(ui->entries, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        m_entries.setShown(ui->entries->row(item), item->checkState() == Qt::Checked);
        rebuild();
    });
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{ui->rbBars, ui->rbPercent, ui->chLegend,
                                                                       ui->chLabels})
        connect(b, &QAbstractButton::toggled, this, &TfmStatistica_st::rebuild);
    connect(ui->cbLegendSide, &QComboBox::currentIndexChanged, this, &TfmStatistica_st::rebuild);
    connect(ui->edTitle, &QLineEdit::textChanged, m_chart, &QChart::setTitle);
    connect(ui->btnFont, &QPushButton::clicked, this, &TfmStatistica_st::pickFont);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfmStatistica_st::save);
    connect(ui->btnPrint, &QPushButton::clicked, this, &TfmStatistica_st::print);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    m_chart->setTitle(DefaultTitle);
    QFont titleFont = m_chart->titleFont();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    m_chart->setTitleFont(titleFont);
}

TfmStatistica_st::~TfmStatistica_st() = default;

QListWidget *TfmStatistica_st::entryList() const { return ui->entries; }
QLabel *TfmStatistica_st::totalLabel() const { return ui->total; }
QLabel *TfmStatistica_st::groupsLabel() const { return ui->groupCount; }

void TfmStatistica_st::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        recount(false);
    QDialog::showEvent(event);
}

void TfmStatistica_st::recount(bool chosenGroups)
{
    QString error;
    AgeStatistics::Totals t;
    if (!AgeStatistics::totals(Database::main(), chosenGroups ? m_groups : QList<int>(), QDate::currentDate(), &t,
                               &error)) {
        prompter().failure(QStringLiteral("Не удалось подсчитать обучающихся."), error);
        return;
    }
    m_totals = t;
    m_entries.reset(t.minors, t.adults);
    ui->total->setText(QStringLiteral("%1 чел.").arg(t.all));
    ui->groupCount->setText(QString::number(t.groups));
    showEntries();
}

void TfmStatistica_st::showEntries()
{
    const QSignalBlocker block(ui->entries);
    ui->entries->clear();
    for (const AgeStatistics::Entry &e : m_entries.all()) {
        auto *item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(e.name).arg(e.count), ui->entries);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.shown ? Qt::Checked : Qt::Unchecked);
    }
    rebuild();
}

bool TfmStatistica_st::addRange(const QString &name, int from, int to)
{
    if (m_entries.isFull()) {
        prompter().message(QStringLiteral("Максимальное число интервалов!"));
        return false;
    }
    int count = 0;
    QString error;
    if (!AgeStatistics::rangeCount(Database::main(), m_groups, from, to, QDate::currentDate(), &count, &error)) {
        prompter().failure(QStringLiteral("Не удалось подсчитать обучающихся интервала."), error);
        return false;
    }
    m_entries.add({name.isEmpty() ? m_entries.nextRangeName() : name, count, true});
    showEntries();
    return true;
}

void TfmStatistica_st::askRange()
{
    if (m_entries.isFull()) {
        prompter().message(QStringLiteral("Максимальное число интервалов!"));
        return;
    }
    m_range->prepare(m_entries.nextRangeName());
    if (m_range->exec() == QDialog::Accepted)
        addRange(m_range->rangeName(), m_range->from(), m_range->to());
}

void TfmStatistica_st::chooseGroups()
{
    m_groupChoice->prepare();
    if (m_groupChoice->exec() != QDialog::Accepted)
        return;
    m_groups = m_groupChoice->chosen();
    recount(true);
}

void TfmStatistica_st::setBars(bool bars) { ui->rbBars->setChecked(bars); }
void TfmStatistica_st::setPercent(bool percent) { ui->rbPercent->setChecked(percent); }

void TfmStatistica_st::rebuild()
{
    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes())
        m_chart->removeAxis(axis);

    // Each entry keeps its colour whatever else is hidden.
    QList<AgeStatistics::Entry> shown;
    QList<QColor> colours;
    const QList<AgeStatistics::Entry> &all = m_entries.all();
    for (int i = 0; i < all.size(); ++i) {
        if (!all.at(i).shown)
            continue;
        shown << all.at(i);
        colours << entryColour(i);
    }
    int total = 0;
    for (const AgeStatistics::Entry &e : shown)
        total += e.count;
    const bool percent = ui->rbPercent->isChecked();
    const bool labels = ui->chLabels->isChecked();

    if (ui->rbBars->isChecked()) {
        // One set per entry, stacked on its own category: each bar gets its
        // own colour and the legend names it, as the slices of the pie do.
        auto *series = new QStackedBarSeries;
        QStringList names;
        double top = 0;
        for (int i = 0; i < shown.size(); ++i) {
            const AgeStatistics::Entry &e = shown.at(i);
            auto *set = new QBarSet(e.name);
            const double v = percent ? AgeStatistics::percentTenths(e.count, total) / 10.0 : e.count;
            for (int c = 0; c < shown.size(); ++c)
                set->append(c == i ? v : 0.0);
            set->setColor(colours.at(i));
            set->setBorderColor(colours.at(i).darker(130));
            set->setLabelColor(Qt::black);
            series->append(set);
            names << e.name;
            top = qMax(top, v);
        }
        series->setBarWidth(0.6);
        series->setLabelsVisible(labels);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        series->setLabelsFormat(percent ? QStringLiteral("@value %") : QStringLiteral("@value"));
        series->setLabelsPrecision(6);
        m_chart->addSeries(series);
        auto *x = new QBarCategoryAxis;
        x->append(names);
        auto *y = new QValueAxis;
        Scale scale = scaleFor(top);
        if (percent)
            scale.top = qMin(scale.top, 100.0); // a share never passes the whole
        y->setRange(0, scale.top);
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        y->setTickInterval(scale.step);
        y->setLabelFormat(scale.step < 1 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
        y->setTitleText(percent ? QStringLiteral("Доля, %") : QStringLiteral("Число обучающихся, чел."));
        m_chart->addAxis(x, Qt::AlignBottom);
        m_chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
    } else {
        auto *series = new QPieSeries;
        series->setPieSize(0.6);
        for (int i = 0; i < shown.size(); ++i) {
            const AgeStatistics::Entry &e = shown.at(i);
            QPieSlice *slice = series->append(e.name, e.count);
            slice->setColor(colours.at(i));
            slice->setBorderColor(Qt::white);
            slice->setLabel(percent ? AgeStatistics::percent(e.count, total) : QStringLiteral("%1 чел.").arg(e.count));
            slice->setLabelVisible(labels && e.count > 0);
        }
        m_chart->addSeries(series);
        // The legend names the slices, the labels carry the values.
        const QList<QLegendMarker *> markers = m_chart->legend()->markers(series);
        for (int i = 0; i < markers.size() && i < shown.size(); ++i)
            markers[i]->setLabel(shown.at(i).name);
    }
    fitCategoryNames();
    m_chart->legend()->setVisible(ui->chLegend->isChecked());
    const Qt::Alignment sides[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignTop, Qt::AlignBottom};
    m_chart->legend()->setAlignment(sides[qMax(0, ui->cbLegendSide->currentIndex())]);
    ui->cbLegendSide->setEnabled(ui->chLegend->isChecked());
}

void TfmStatistica_st::fitCategoryNames()
{
    auto *x = qobject_cast<QBarCategoryAxis *>(m_chart->axes(Qt::Horizontal).value(0));
    if (!x || x->count() == 0)
        return;
    // Names too wide for their bar stand upright rather than being cut short.
    settled(); // the plot area of the bars, not of what was shown before
    const QFontMetrics metrics(x->labelsFont());
    int widest = 0;
    for (const QString &name : x->categories())
        widest = qMax(widest, metrics.horizontalAdvance(name));
    const qreal room = m_chart->plotArea().width() > 0 ? m_chart->plotArea().width() : ui->chartView->width() * 0.6;
    // The axis lays out one more slot than names on each side and cuts a
    // level name to its slot less the label padding on both of its sides.
    const qreal slot = room / (x->count() + 2) - 2 * LabelPadding;
    x->setLabelsAngle(widest > slot ? -90 : 0);
}

void TfmStatistica_st::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitCategoryNames();
}

void TfmStatistica_st::pickFont()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, m_chart->titleFont(), this, QStringLiteral("Шрифт"));
    if (ok)
        m_chart->setTitleFont(f);
}

QChartView *TfmStatistica_st::settled() const
{
    // The chart lays out its axes and legend on a posted request; a picture
    // taken right after a change would show them half-built.
    const QList<QGraphicsWidget *> parts{m_chart, m_chart->legend()};
    for (QGraphicsWidget *part : parts)
        if (QGraphicsLayout *layout = part->layout())
            layout->activate();
    return ui->chartView;
}

bool TfmStatistica_st::saveImage(const QString &path, QString *error)
{
    // The chart alone on white, twice the screen's size so that it stays
    // sharp in a document; the window's grey margin is no part of it.
    settled();
    const QSize size = (m_chart->sceneBoundingRect().size() * 2).toSize();
    QImage picture(size, QImage::Format_RGB32);
    if (!picture.isNull()) {
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        renderChart(&painter, QRectF(picture.rect()));
    }
    if (picture.isNull() || !picture.save(path, "PNG")) {
        if (error)
            *error = QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

void TfmStatistica_st::save()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir().mkpath(documents)) {
        prompter().message(QStringLiteral("Не могу найти папку Мои Документы"));
        return;
    }
    QString path = prompter().saveFileName(QStringLiteral("Сохранить как..."),
                                           QDir(documents).filePath(QStringLiteral("Распределение по возрасту.png")),
                                           QStringLiteral("рисунок (*.png)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".png");
    QString error;
    if (!saveImage(path, &error)) {
        prompter().message(error, QStringLiteral("Ошибка!"), Prompter::Icon::Critical);
        return;
    }
    prompter().message(QStringLiteral("Диаграмма сохранена в файл %1").arg(QDir::toNativeSeparators(path)),
                       QString(), Prompter::Icon::Information);
}

void TfmStatistica_st::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать диаграммы"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printChart(&printer))
        prompter().message(QStringLiteral("Не удалось напечатать диаграмму: принтер недоступен."),
                           QStringLiteral("Ошибка!"), Prompter::Icon::Critical);
}

void TfmStatistica_st::renderChart(QPainter *painter, const QRectF &target) const
{
    // The scene is drawn again at the target's resolution: lines and text
    // stay sharp on paper, unlike a scaled screen picture. Axes of a former
    // kind of chart leave their labels in the scene until their deferred
    // deletion; without a turn of the event loop they would be drawn too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settled();
    const QRectF source = m_chart->sceneBoundingRect();
    QSizeF size = source.size();
    size.scale(target.size(), Qt::KeepAspectRatio);
    QRectF placed(QPointF(), size);
    placed.moveCenter(target.center());
    m_chart->scene()->render(painter, placed, source, Qt::IgnoreAspectRatio);
}

bool TfmStatistica_st::printChart(QPrinter *printer) const
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    renderChart(&painter, QRectF(painter.viewport()));
    return painter.end();
}

bool TfmStatistica_st::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the title while it still holds the default starts a new
    // title instead of editing the built-in one.
    if (watched == ui->edTitle && event->type() == QEvent::MouseButtonPress && ui->edTitle->text() == DefaultTitle)
        ui->edTitle->clear();
    return QDialog::eventFilter(watched, event);
}
