#pragma once

#include <QMainWindow>

class QLabel;
class SharedDataSets;

// The main window. Its creation writes the program's settings entries and
// opens the shared data sets; its destruction remembers the database path.
class TfmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    SharedDataSets *dataSets() const { return m_dataSets; }
    void refreshSummary();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    SharedDataSets *m_dataSets;
    QLabel *m_summary;
};
