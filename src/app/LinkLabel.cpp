#include "app/LinkLabel.h"

#include "common/Prompter.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    highlight(false);
}

void LinkLabel::setUrl(const QUrl &url)
{
    m_url = url;
    setToolTip(url.toString());
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    highlight(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    highlight(false);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_url.isValid()) {
        prompter().openExternally(m_url.toString());
        emit activated(m_url);
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::highlight(bool on)
{
    m_highlighted = on;
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, on ? QColor(0x1a, 0x5f, 0xc8) : QColor(Qt::black));
    setPalette(p);
}
