#include "app/NavigatorView.h"

#include "app/AppStyle.h"
#include "app/ButtonPanel.h"
#include "app/CategoryPanel.h"
#include "app/Icons.h"
#include "app/NavigatorItem.h"
#include "navigation/NavigatorState.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString navigatorStyle()
{
    return QStringLiteral(R"(
#navigatorColumn { background: #eef4fa; border-right: 1px solid #c3d3e3; }
#categoryPanel { background: %1; border: 1px solid #b9cfe4; border-radius: 4px; }
#categoryBody { background: %1; }
#categoryHeader { text-align: left; font-weight: bold; color: %2; padding: 5px 6px; border: none;
                  border-bottom: 1px solid #b9cfe4; border-top-left-radius: 4px; border-top-right-radius: 4px;
                  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e6f0f9, stop:1 %3); }
#categoryHeader:hover { background: #c9ddf0; }
#categoryHeader:!checked { border-bottom: none; border-radius: 4px; }
)")
        .arg(QLatin1String(AppStyle::Navigator), QLatin1String(AppStyle::Ink),
            QLatin1String(AppStyle::NavigatorHeader));
}
} // namespace

NavigatorView::NavigatorView(NavigatorState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_buttons(new ButtonPanel(this))
{
    setObjectName(QStringLiteral("navigator"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("navigatorScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget;
    m_column = column;
    column->setObjectName(QStringLiteral("navigatorColumn"));
    column->setAttribute(Qt::WA_StyledBackground);
    column->setStyleSheet(navigatorStyle());
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(8);
    for (const QString &title : Navigator::panels()) {
        auto *panel = new CategoryPanel(title, column);
        for (const Navigator::Icon &icon : Navigator::iconsOf(title)) {
            auto *item = new NavigatorItem(icon.caption, appIcon(icon.icon), icon.clickOnCaption);
            item->setObjectName(QStringLiteral("ni_") + icon.icon);
            connect(item, &NavigatorItem::iconClicked, state,
                [state](const QString &c) { state->click(c, NavigatorState::Where::Icon); });
            connect(item, &NavigatorItem::captionClicked, state,
                [state](const QString &c) { state->click(c, NavigatorState::Where::Caption); });
            connect(item, &NavigatorItem::iconDoubleClicked, state, &NavigatorState::doubleClick);
            panel->addItem(item);
        }
        v->addWidget(panel);
        m_panels << panel;
        // Folding a panel gives its room to the others' rows.
        connect(panel->header(), &QToolButton::toggled, this, [this] { QTimer::singleShot(0, this, &NavigatorView::fitHeight); });
    }
    v->addStretch(1);
    scroll->setWidget(column);
    scroll->setFixedWidth(300);
    h->addWidget(scroll);
    h->addWidget(m_buttons, 1);

    connect(state, &NavigatorState::changed, this, &NavigatorView::refresh);
    connect(m_buttons, &ButtonPanel::pressed, state, &NavigatorState::press);
    refresh();
}

NavigatorItem *NavigatorView::item(const QString &caption) const
{
    for (CategoryPanel *p : m_panels)
        for (NavigatorItem *i : p->items())
            if (i->caption() == caption)
                return i;
    return nullptr;
}

void NavigatorView::refresh()
{
    for (const Navigator::Icon &icon : Navigator::icons())
        if (NavigatorItem *i = item(icon.caption)) {
            i->setEnabled(m_state->isAvailable(icon));
            i->setCurrent(icon.caption == m_state->heading());
        }
    const QList<Navigator::Button> list = m_state->buttons();
    QList<bool> enabled;
    for (const Navigator::Button &b : list)
        enabled << m_state->isAvailable(b);
    m_buttons->setList(m_state->heading(), list, enabled);
}

void NavigatorView::fitHeight()
{
    QList<NavigatorItem *> shown;
    for (CategoryPanel *p : m_panels)
        if (!p->isCollapsed())
            shown << p->items();
    if (shown.isEmpty())
        return;
    int rows = 0;
    for (NavigatorItem *i : shown)
        rows += i->rowHeight();
    const int rest = m_column->sizeHint().height() - rows;
    const int row = (height() - rest) / int(shown.size());
    for (NavigatorItem *i : shown)
        i->setRowHeight(row);
}

void NavigatorView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}
