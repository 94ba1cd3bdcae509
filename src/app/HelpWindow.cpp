#include "app/HelpWindow.h"

#include "app/Icons.h"
#include "common/Prompter.h"

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *toolButton(const QString &text, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}
} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)), m_back(toolButton(QStringLiteral("◀ Назад"), this)),
      m_forward(toolButton(QStringLiteral("Вперёд ▶"), this))
{
    setObjectName(QStringLiteral("fmHelp"));
    setWindowTitle(QStringLiteral("Справка — Тарвелин"));
    setWindowIcon(appIcon(QStringLiteral("help")));
    resize(860, 680);

    auto *contents = toolButton(QStringLiteral("Содержание"), this);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(contents);
    bar->addStretch(1);

    m_browser->setObjectName(QStringLiteral("tbHelp"));
    m_browser->setOpenLinks(false);
    m_browser->setFrameShape(QFrame::NoFrame);
    m_browser->document()->setDocumentMargin(18);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addLayout(bar);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #c5d0dc;"));
    v->addWidget(line);
    v->addWidget(m_browser, 1);

    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::linkActivated);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QToolButton::clicked, this, [this] { showPage(QUrl(QLatin1String(StartPage))); });
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    showPage(QUrl(QLatin1String(StartPage)));
}

void HelpWindow::showPage(const QUrl &url) { m_browser->setSource(url); }

void HelpWindow::linkActivated(const QUrl &url)
{
    // Pages of the guide stay here; addresses on the web go to the browser.
    if (url.scheme() == QLatin1String("qrc") || url.isRelative())
        m_browser->setSource(m_browser->source().resolved(url));
    else
        prompter().openExternally(url.toString());
}
