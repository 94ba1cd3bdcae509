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

namespace {

QRect areaOf(const QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame the window manager adds is not known before the window is
// mapped; leave room for a title bar and borders.
QSize roomIn(const QRect &area) { return QSize(area.width() - 16, area.height() - 40); }

} // namespace

void ScreenFit::fit(QWidget *window)
{
    const QRect area = areaOf(window);
    if (area.isEmpty() || window->isMaximized() || window->isFullScreen())
        return;
    const QSize room = roomIn(area);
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
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Resize) && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow() && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup) {
            if (type == QEvent::Show) {
                fit(w);
            } else {
                const QSize room = roomIn(areaOf(w));
                if (w->width() <= room.width() && w->height() <= room.height())
                    return QObject::eventFilter(watched, event);
            }
            // Once more after the window's own handlers, which may size it,
            // and whenever it grows past the screen later.
            QPointer<QWidget> shown(w);
            QTimer::singleShot(0, w, [shown] {
                if (shown)
                    fit(shown);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}
