#include "stats/forms/TfmStatistica_st.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "stats/forms/TfmAgeRange.h"
#include "stats/forms/TfmGroupChoice.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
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
#include <QShowEvent>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QValueAxis>

const QString TfmStatistica_st::DefaultTitle = QStringLiteral("Распределение контингента по возрасту");

TfmStatistica_st::TfmStatistica_st(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmStatistica_st"));
    setWindowTitle(QStringLiteral("Распределение обучаемых по возрасту"));
    setMinimumSize(960, 600);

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
    const QList<AgeStatistics::Entry> shown = m_entries.shown();
    int total = 0;
    for (const AgeStatistics::Entry &e : shown)
        total += e.count;
    const bool percent = m_percent->isChecked();
    auto label = [&](int count) {
        return percent ? AgeStatistics::percent(count, total) : QStringLiteral("%1 чел.").arg(count);
    };

    if (m_bars->isChecked()) {
        auto *series = new QBarSeries;
        QStringList names;
        for (const AgeStatistics::Entry &e : shown) {
            // One set per entry, so the legend names each bar.
            auto *set = new QBarSet(e.name);
            set->append(percent && total ? 100.0 * e.count / total : e.count);
            series->append(set);
        }
        series->setLabelsVisible(m_labels->isChecked());
        series->setLabelsFormat(percent ? QStringLiteral("@value %") : QStringLiteral("@value"));
        series->setLabelsPrecision(4);
        m_chart->addSeries(series);
        auto *x = new QBarCategoryAxis;
        x->append(percent ? QStringLiteral("Доля, %") : QStringLiteral("Число обучающихся, чел."));
        auto *y = new QValueAxis;
        y->setLabelFormat(QStringLiteral("%d"));
        y->setMin(0);
        m_chart->addAxis(x, Qt::AlignBottom);
        m_chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
    } else {
        auto *series = new QPieSeries;
        for (const AgeStatistics::Entry &e : shown) {
            QPieSlice *slice = series->append(e.name, e.count);
            slice->setLabel(label(e.count));
            slice->setLabelVisible(m_labels->isChecked() && e.count > 0);
        }
        m_chart->addSeries(series);
        // The legend names the slices, the labels carry the values.
        const QList<QLegendMarker *> markers = m_chart->legend()->markers(series);
        for (int i = 0; i < markers.size() && i < shown.size(); ++i)
            markers[i]->setLabel(shown.at(i).name);
    }
    m_chart->legend()->setVisible(m_legend->isChecked());
    const Qt::Alignment sides[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignTop, Qt::AlignBottom};
    m_chart->legend()->setAlignment(sides[qMax(0, m_legendSide->currentIndex())]);
    m_legendSide->setEnabled(m_legend->isChecked());
}

void TfmStatistica_st::pickFont()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, m_chart->titleFont(), this, QStringLiteral("Шрифт"));
    if (ok)
        m_chart->setTitleFont(f);
}

bool TfmStatistica_st::saveImage(const QString &path, QString *error)
{
    const QPixmap picture = m_view->grab();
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
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize size = m_view->size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(m_view->rect());
    m_view->render(&painter);
}
