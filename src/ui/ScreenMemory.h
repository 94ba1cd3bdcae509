#pragma once

#include <QObject>

class QWidget;

// Each screen opens as the user left it: window size and place, the split
// between its grids and the widths of its grid columns, kept per screen in
// the user's settings. A grid seen for the first time gets columns at
// least as wide as their headers. Installed once on the application, it
// looks after every window of our own (class names "Tfm…") except the main
// window, which opens maximised.
class ScreenMemory : public QObject
{
    Q_OBJECT
public:
    static void install();

    static void restore(QWidget *window);
    static void save(QWidget *window);
    // Widens every column of the window's grids to its header's text.
    static void fitHeaders(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
