#pragma once

#include "navigation/Navigator.h"

#include <QList>
#include <QObject>
#include <QString>

class ScreenRegistry;

// What the navigator shows (the heading and its buttons) and what a click,
// a double-click or a button press does. The window only mirrors it.
class NavigatorState : public QObject
{
    Q_OBJECT
public:
    enum class Where { Icon, Caption };

    explicit NavigatorState(const ScreenRegistry *screens, QObject *parent = nullptr);

    QString heading() const { return m_heading; }
    QList<Navigator::Button> buttons() const { return m_buttons; }

    // Whether pressing the button or clicking the icon can do anything now.
    bool isAvailable(const Navigator::Button &button) const;
    bool isAvailable(const Navigator::Icon &icon) const;

    // A click on an icon or on its caption; captions of some icons ignore clicks.
    void click(const QString &caption, Where where = Where::Icon);
    // A double-click on an icon: runs the first button where the icon allows it.
    void doubleClick(const QString &caption);
    // Presses button number of the current heading.
    bool press(int number);
    // Resolves (heading, number) and performs it; an unknown pair does nothing.
    bool dispatch(const QString &heading, int number);

signals:
    void changed();

private:
    void show(const QString &heading, const QList<Navigator::Button> &buttons);

    const ScreenRegistry *m_screens;
    QString m_heading;
    QList<Navigator::Button> m_buttons;
};
