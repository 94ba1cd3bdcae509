#pragma once

#include <QDialog>

// Non-blocking notice shown while a long document is being built.
class TfmProcess : public QDialog
{
    Q_OBJECT
public:
    explicit TfmProcess(QWidget *parent = nullptr);

    // Shows the notice and lets it paint before the work starts.
    void start();
    // Shows how far the work is (done of total) and lets it paint.
    void progress(int done, int total);
    void finish();

private:
    class QProgressBar *m_bar = nullptr;
};
