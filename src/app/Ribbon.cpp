#include "app/Ribbon.h"

#include "app/RibbonGroup.h"

#include <QBoxLayout>
#include <QFrame>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

namespace {

const char *const Style = R"(
Ribbon::pane { border: none; border-top: 1px solid #c5d0dc; border-bottom: 1px solid #b8c4d1;
               background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #edf1f6); top: -1px; }
Ribbon > QTabBar::tab { padding: 5px 16px 5px 16px; margin-top: 3px; border: 1px solid transparent;
                        border-bottom: none; color: #2b3a4a; background: transparent; }
Ribbon > QTabBar::tab:selected { background: #fbfcfe; border-color: #c5d0dc; border-top-left-radius: 3px;
                                 border-top-right-radius: 3px; color: #14385e; }
Ribbon > QTabBar::tab:hover:!selected { color: #1a5fc8; }
#ribbonPage { background: transparent; }
#ribbonGroup { border: none; border-right: 1px solid #d3dbe4; background: transparent; }
#ribbonGroupTitle { color: #5c6b7b; font-size: 8.5pt; }
#ribbonGroup QToolButton { font-size: 9pt; padding: 3px 0px 2px 0px; border: 1px solid transparent; border-radius: 3px; color: #1e2a36; }
#ribbonGroup QToolButton:hover { background: #e3eefa; border-color: #a9c8ec; }
#ribbonGroup QToolButton:pressed { background: #cfe1f6; border-color: #7fa9dc; }
#ribbonGroup QToolButton:disabled { color: #9aa5b1; }
#appMenuButton { color: white; font-weight: bold; padding: 4px 16px; margin: 3px 2px 0 2px;
                 background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3b7dd8, stop:1 #2a64b8);
                 border: 1px solid #245aa6; border-top-left-radius: 3px; border-top-right-radius: 3px; }
#appMenuButton:hover { background: #4a8ae0; }
#appMenuButton::menu-indicator { image: none; width: 0; }
)";

} // namespace

Ribbon::Ribbon(QWidget *parent) : QTabWidget(parent), m_appButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("ribbon"));
    setDocumentMode(false);
    tabBar()->setDrawBase(false);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    m_appButton->setObjectName(QStringLiteral("appMenuButton"));
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setFocusPolicy(Qt::NoFocus);
    m_appButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    setCornerWidget(m_appButton, Qt::TopLeftCorner);
    setStyleSheet(QString::fromLatin1(Style));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Ribbon::setApplicationMenu(QMenu *menu, const QString &caption)
{
    m_appButton->setText(caption);
    m_appButton->setMenu(menu);
}

QWidget *Ribbon::page(const QString &title)
{
    for (int i = 0; i < count(); ++i)
        if (tabText(i) == title)
            return widget(i);
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("ribbonPage"));
    auto *h = new QHBoxLayout(p);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(0);
    h->addStretch(1);
    addTab(p, title);
    return p;
}

RibbonGroup *Ribbon::addGroup(const QString &pageTitle, const QString &title)
{
    QWidget *p = page(pageTitle);
    for (RibbonGroup *g : p->findChildren<RibbonGroup *>(QString(), Qt::FindDirectChildrenOnly))
        if (g->title() == title)
            return g;
    auto *h = static_cast<QHBoxLayout *>(p->layout());
    auto *g = new RibbonGroup(title, p);
    h->insertWidget(h->count() - 1, g); // before the closing stretch
    return g;
}

QStringList Ribbon::pageTitles() const
{
    QStringList t;
    for (int i = 0; i < count(); ++i)
        t << tabText(i);
    return t;
}

QList<RibbonGroup *> Ribbon::groups(const QString &pageTitle) const
{
    for (int i = 0; i < count(); ++i)
        if (tabText(i) == pageTitle)
            return widget(i)->findChildren<RibbonGroup *>(QString(), Qt::FindDirectChildrenOnly);
    return {};
}
