#include "stats/forms/TfmStatistica_st.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "stats/forms/TfmAgeRange.h"
#include "stats/forms/TfmGroupChoice.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include <QVBoxLayout>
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

// Ten colours apart from one another, one per possible entry.
QColor entryColour(int index)
{
    static const QRgb colours[AgeStatistics::MaxEntries] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd,
                                                            0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};
    return QColor(colours[index % AgeStatistics::MaxEntries]);
}

} // namespace

const QString TfmStatistica_st::DefaultTitle = QStringLiteral("Распределение контингента по возрасту");

TfmStatistica_st::TfmStatistica_st(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmStatistica_st"));
    setWindowTitle(QStringLiteral("Распределение обучаемых по возрасту"));
    setMinimumSize(960, 600);
    // Room for the title and the legend's names; still within a 1280 by 800 desk.
    resize(1220, 720);

    m_range = new TfmAgeRange(this);
    m_groupChoice = new TfmGroupChoice(this);

    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("entries"));
    m_list->setMaximumWidth(260);
    auto *add = new QPushButton(QStringLiteral("Добавить интервал"));
    auto *groups = new QPushButton(QStringLiteral("Выбрать группы"));
    auto *clear = new QPushButton(QStringLiteral("Очистить"));
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("total"));
    m_groupCount = new QLabel;
    m_groupCount->setObjectName(QStringLiteral("groupCount"));
    auto *totals = new QFormLayout;
    totals->addRow(QStringLiteral("Всего обучающихся:"), m_total);
    totals->addRow(QStringLiteral("Всего групп:"), m_groupCount);
    auto *left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addWidget(add);
    left->addWidget(groups);
    left->addWidget(clear);
    left->addLayout(totals);

    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    // "44,4 %" on the bars as on the slices.
    m_chart->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_chart->setLocalizeNumbers(true);
    m_view = new QChartView(m_chart);
    m_view->setObjectName(QStringLiteral("chartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(420, 360);

    auto *kind = new QGroupBox(QStringLiteral("Вид диаграммы:"));
    auto *pie = new QRadioButton(QStringLiteral("Круговая"));
    m_bars = new QRadioButton(QStringLiteral("Гистограмма"));
    pie->setChecked(true);
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(pie);
    kindLayout->addWidget(m_bars);
    auto *values = new QGroupBox(QStringLiteral("Значения:"));
    auto *absolute = new QRadioButton(QStringLiteral("Абсолютные (чел.)"));
    m_percent = new QRadioButton(QStringLiteral("Относительные (%)"));
    absolute->setChecked(true);
    auto *valuesLayout = new QVBoxLayout(values);
    valuesLayout->addWidget(absolute);
    valuesLayout->addWidget(m_percent);
    m_legend = new QCheckBox(QStringLiteral("Отображать легенду"));
    m_legend->setChecked(true);
    m_legendSide = new QComboBox;
    m_legendSide->addItems({QStringLiteral("Справа"), QStringLiteral("Слева"), QStringLiteral("Сверху"),
                            QStringLiteral("Снизу")});
    m_labels = new QCheckBox(QStringLiteral("Отображать метки"));
    m_labels->setChecked(true);
    m_title = new QLineEdit(DefaultTitle);
    m_title->setCursorPosition(0); // the title read from its start
    auto *font = new QPushButton(QStringLiteral("Шрифт"));
    auto *saveButton = new QPushButton(QStringLiteral("СОХРАНИТЬ"));
    auto *printButton = new QPushButton(QStringLiteral("ПЕЧАТЬ"));
    auto *close = new QPushButton(QStringLiteral("Закрыть"));
    auto *right = new QVBoxLayout;
    right->addWidget(kind);
    right->addWidget(values);
    right->addWidget(m_legend);
    right->addWidget(m_legendSide);
    right->addWidget(m_labels);
    right->addWidget(new QLabel(QStringLiteral("Название диаграммы:")));
    right->addWidget(m_title);
    right->addWidget(font);
    right->addStretch();
    right->addWidget(saveButton);
    right->addWidget(printButton);
    right->addWidget(close);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_view, 1);
    layout->addLayout(right);

    connect(add, &QPushButton::clicked, this, &TfmStatistica_st::askRange);
    connect(groups, &QPushButton::clicked, this, &TfmStatistica_st::chooseGroups);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_groups.clear();
        recount(false);
    });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        m_entries.setShown(m_list->row(item), item->checkState() == Qt::Checked);
        rebuild();
    });
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{m_bars, m_percent, m_legend, m_labels})
        connect(b, &QAbstractButton::toggled, this, &TfmStatistica_st::rebuild);
    connect(m_legendSide, &QComboBox::currentIndexChanged, this, &TfmStatistica_st::rebuild);
    connect(m_title, &QLineEdit::textChanged, m_chart, &QChart::setTitle);
    connect(font, &QPushButton::clicked, this, &TfmStatistica_st::pickFont);
    connect(saveButton, &QPushButton::clicked, this, &TfmStatistica_st::save);
    connect(printButton, &QPushButton::clicked, this, &TfmStatistica_st::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_chart->setTitle(DefaultTitle);
    QFont titleFont = m_chart->titleFont();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    m_chart->setTitleFont(titleFont);
}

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
    m_total->setText(QStringLiteral("%1 чел.").arg(t.all));
    m_groupCount->setText(QString::number(t.groups));
    showEntries();
}

void TfmStatistica_st::showEntries()
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const AgeStatistics::Entry &e : m_entries.all()) {
        auto *item = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(e.name).arg(e.count), m_list);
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

void TfmStatistica_st::setBars(bool bars) { m_bars->setChecked(bars); }
void TfmStatistica_st::setPercent(bool percent) { m_percent->setChecked(percent); }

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
    const bool percent = m_percent->isChecked();
    const bool labels = m_labels->isChecked();

    if (m_bars->isChecked()) {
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
        const Scale scale = scaleFor(top);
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
    m_chart->legend()->setVisible(m_legend->isChecked());
    const Qt::Alignment sides[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignTop, Qt::AlignBottom};
    m_chart->legend()->setAlignment(sides[qMax(0, m_legendSide->currentIndex())]);
    m_legendSide->setEnabled(m_legend->isChecked());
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
    const qreal room = m_chart->plotArea().width() > 0 ? m_chart->plotArea().width() : m_view->width() * 0.6;
    // The axis cuts a level name at about half of its bar's room.
    x->setLabelsAngle(widest > room / x->count() / 2 ? -90 : 0);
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
    if (QGraphicsLayout *layout = m_chart->layout())
        layout->activate();
    return m_view;
}

bool TfmStatistica_st::saveImage(const QString &path, QString *error)
{
    const QPixmap picture = settled()->grab();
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
    // stay sharp on paper, unlike a scaled screen picture.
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
