#pragma once

#include <QLabel>
#include <QUrl>

// A web link as the maker's windows show it: black at rest, blue and
// underlined under the mouse, opened in the browser without taking focus.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    void setUrl(const QUrl &url);
    QUrl url() const { return m_url; }
    bool isHighlighted() const { return m_highlighted; }

signals:
    void activated(const QUrl &url);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void highlight(bool on);

    QUrl m_url;
    bool m_highlighted = false;
};
