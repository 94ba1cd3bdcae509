#include "ui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

void ScreenFit::install()
{
    static ScreenFit *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ScreenFit(qApp);
    qApp->installEventFilter(filter);
}

void ScreenFit::fit(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QRect area = screen->availableGeometry();
    // The frame the window manager adds is not known before the window is
    // mapped; leave room for a title bar and borders.
    const QSize room(area.width() - 16, area.height() - 40);
    // Never below what the layout needs: a window cut short hides its fields.
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSizeHint());
    if (size != window->size())
        window->resize(size);
    QRect frame(window->pos(), window->size());
    if (!area.contains(frame)) {
        frame.moveLeft(qBound(area.left(), frame.left(), area.right() - frame.width()));
        frame.moveTop(qBound(area.top(), frame.top(), area.bottom() - frame.height()));
        window->move(frame.topLeft());
    }
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup) {
            fit(w);
            // Once more after the window's own show handler, which may size it.
            QPointer<QWidget> shown(w);
            QTimer::singleShot(0, w, [shown] {
                if (shown)
                    fit(shown);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
