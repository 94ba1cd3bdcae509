#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop cleanly on SIGTERM and SIGINT, so that what the run
// owns (the demo school's temporary folder, the settings) is put away as on
// an ordinary close. The signal handler only writes to a pipe; the quitting
// happens on the user-interface thread.
class QuitOnSignal : public QObject
{
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier *m_notifier = nullptr;
};
