#pragma once

#include "stats/AgeStatistics.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmStatistica_st;
}
class QChart;
class QPainter;
class QPrinter;
class QRectF;
class QChartView;
class QLabel;
class QListWidget;
class TfmAgeRange;
class TfmGroupChoice;

// "Распределение обучаемых по возрасту": minors, adults and added age
// ranges as a pie or bars, over all trainees or the chosen groups.
class TfmStatistica_st : public QDialog
{
    Q_OBJECT

public:
    static const QString DefaultTitle; // "Распределение контингента по возрасту"

    explicit TfmStatistica_st(QWidget *parent = nullptr);
    ~TfmStatistica_st() override;

    // Minors and adults over all trainees, or over the chosen groups.
    void recount(bool chosenGroups);
    // Adds a range as the dialog's OK does; false when the list is full.
    bool addRange(const QString &name, int from, int to);
    // Writes the chart as a PNG file; false with the reason.
    bool saveImage(const QString &path, QString *error = nullptr);
    // The chart on one page of printer, as large as fits; false when the
    // printer cannot be painted on.
    bool printChart(QPrinter *printer) const;
    // The chart drawn into target of any painter, keeping its proportions.
    void renderChart(QPainter *painter, const QRectF &target) const;
    void setBars(bool bars);
    void setPercent(bool percent);

    const AgeStatistics::Entries &entries() const { return m_entries; }
    QListWidget *entryList() const;
    QChart *chart() const { return m_chart; }
    QLabel *totalLabel() const;
    QLabel *groupsLabel() const;
    TfmGroupChoice *groupChoice() const { return m_groupChoice; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void showEntries();
    void askRange();
    void chooseGroups();
    void save();
    void print();
    void pickFont();
    void fitCategoryNames();
    QChartView *settled() const;

    std::unique_ptr<Ui::TfmStatistica_st> ui;
    AgeStatistics::Entries m_entries;
    QList<int> m_groups; // the chosen set; kept until the program ends
    AgeStatistics::Totals m_totals;
    QChart *m_chart = nullptr; // the view's own
    TfmAgeRange *m_range = nullptr;
    TfmGroupChoice *m_groupChoice = nullptr;
};
