/*
 * Keeps one open callback per screen; has and open consult only this map, and registering an empty
 * handler removes the screen.
 */
#include "navigation/ScreenRegistry.h"

void ScreenRegistry::setHandler(Navigator::Screen screen, Handler handler)
{
    if (handler)
        m_handlers.insert(screen, std::move(handler));
    else
        m_handlers.remove(screen);
}

bool ScreenRegistry::has(Navigator::Screen screen) const
{
    return m_handlers.contains(screen);
}

bool ScreenRegistry::open(Navigator::Screen screen, Navigator::Show show) const
{
    const auto it = m_handlers.constFind(screen);
    if (it == m_handlers.cend())
        return false;
    // A copy: the handler may re-register screens while it runs.
    const Handler h = it.value();
    h(show);
    return true;
}
