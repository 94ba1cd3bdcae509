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
    void finish();
};
