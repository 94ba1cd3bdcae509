#pragma once

#include <QObject>

class QWidget;

// No window may be larger than the screen it opens on: many offices work at
// 1280×800, where a window sized for a large monitor hides its own buttons.
// Installed once on the application, it fits every window as it is shown.
class ScreenFit : public QObject
{
    Q_OBJECT
public:
    // Installs the one filter on the application; calling it again does nothing.
    static void install();

    // Shrinks window to the available area of its screen, never below what
    // its layout needs, and moves it onto the screen.
    static void fit(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
