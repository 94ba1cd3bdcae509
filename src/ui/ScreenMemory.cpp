#include "ui/ScreenMemory.h"

#include "common/AppSettings.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QWidget>

namespace {

bool remembered(const QObject *o)
{
    if (!o->isWidgetType())
        return false;
    const auto *w = static_cast<const QWidget *>(o);
    const QString name = QString::fromLatin1(w->metaObject()->className());
    return w->isWindow() && name.startsWith(QLatin1String("Tfm")) && name != QLatin1String("TfmMain");
}

QString key(const QWidget *window, const QString &what)
{
    return QStringLiteral("Screens/%1/%2").arg(QString::fromLatin1(window->metaObject()->className()), what);
}

// A window whose layout fixes its size keeps it.
bool resizable(const QWidget *w)
{
    if (w->minimumSize() == w->maximumSize())
        return false;
    return !(w->layout() && w->layout()->sizeConstraint() == QLayout::SetFixedSize);
}

QList<QTableView *> gridsOf(QWidget *window)
{
    QList<QTableView *> grids;
    for (QTableView *v : window->findChildren<QTableView *>())
        if (!v->objectName().isEmpty() && v->window() == window)
            grids << v;
    return grids;
}

QList<QSplitter *> splittersOf(QWidget *window)
{
    QList<QSplitter *> all;
    for (QSplitter *s : window->findChildren<QSplitter *>())
        if (!s->objectName().isEmpty() && s->window() == window)
            all << s;
    return all;
}

} // namespace

void ScreenMemory::install()
{
    static ScreenMemory *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ScreenMemory(qApp);
    qApp->installEventFilter(filter);
}

void ScreenMemory::fitHeaders(QWidget *window)
{
    for (QTableView *v : gridsOf(window)) {
        QHeaderView *h = v->horizontalHeader();
        for (int i = 0; i < h->count(); ++i)
            if (!h->isSectionHidden(i) && h->sectionSize(i) < h->sectionSizeHint(i))
                h->resizeSection(i, h->sectionSizeHint(i));
    }
}

void ScreenMemory::restore(QWidget *window)
{
    const AppSettings settings;
    if (resizable(window)) {
        const QByteArray geometry = QByteArray::fromBase64(settings.value(key(window, QStringLiteral("geometry"))).toLatin1());
        if (!geometry.isEmpty())
            window->restoreGeometry(geometry);
    }
    for (QSplitter *s : splittersOf(window)) {
        const QByteArray state = QByteArray::fromBase64(settings.value(key(window, s->objectName())).toLatin1());
        if (!state.isEmpty())
            s->restoreState(state);
    }
    fitHeaders(window);
    // Widths only: which columns show is the screen's own business.
    for (QTableView *v : gridsOf(window)) {
        const QStringList widths = settings.value(key(window, v->objectName())).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QHeaderView *h = v->horizontalHeader();
        if (widths.size() != h->count())
            continue; // the grid has changed since
        for (int i = 0; i < h->count(); ++i) {
            const int w = widths.at(i).toInt();
            if (w > 0 && !h->isSectionHidden(i) && !(h->stretchLastSection() && i == h->count() - 1))
                h->resizeSection(i, w);
        }
    }
}

void ScreenMemory::save(QWidget *window)
{
    AppSettings settings;
    if (resizable(window))
        settings.setValue(key(window, QStringLiteral("geometry")), QString::fromLatin1(window->saveGeometry().toBase64()));
    for (QSplitter *s : splittersOf(window))
        settings.setValue(key(window, s->objectName()), QString::fromLatin1(s->saveState().toBase64()));
    for (QTableView *v : gridsOf(window)) {
        QHeaderView *h = v->horizontalHeader();
        QStringList widths;
        for (int i = 0; i < h->count(); ++i)
            widths << QString::number(h->isSectionHidden(i) ? 0 : h->sectionSize(i));
        settings.setValue(key(window, v->objectName()), widths.join(QLatin1Char(',')));
    }
}

bool ScreenMemory::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && remembered(watched)) {
        auto *w = static_cast<QWidget *>(watched);
        if (!event->spontaneous()) {
            if (type == QEvent::Show) {
                // After the window's own show handling, which may size it
                // or its columns the first time.
                QPointer<QWidget> shown(w);
                QTimer::singleShot(0, w, [shown] {
                    if (shown && shown->isVisible())
                        restore(shown);
                });
            } else {
                save(w);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
