#pragma once

#include "navigation/Navigator.h"

#include <QHash>

#include <functional>

// Who opens which screen. The main window registers the screens that exist;
// a command whose screen has no handler is shown disabled and does nothing.
class ScreenRegistry
{
public:
    using Handler = std::function<void(Navigator::Show)>;

    void setHandler(Navigator::Screen screen, Handler handler);
    bool has(Navigator::Screen screen) const;
    // False (and nothing happens) when the screen has no handler.
    bool open(Navigator::Screen screen, Navigator::Show show) const;

private:
    QHash<Navigator::Screen, Handler> m_handlers;
};
