#pragma once

#include <QIcon>
#include <QWidget>

// One icon of a category panel with its caption. The icon and the caption
// are separate click targets; hovering either shows the marker 18 pixels left
// of the icon.
class NavigatorItem : public QWidget
{
    Q_OBJECT
public:
    NavigatorItem(const QString &caption, const QIcon &icon, bool captionClickable, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    QRect iconRect() const;
    QRect captionRect() const;
    QRect markerRect() const;
    bool markerVisible() const { return m_hover; }
    // The icon whose list the button panel shows.
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }

    QSize sizeHint() const override;
    // Lower rows and smaller icons, for screens too low to show every panel
    // whole; kept between a readable least and the full height.
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }
    static int fullRowHeight();

signals:
    void iconClicked(const QString &caption);
    void captionClicked(const QString &caption);
    void iconDoubleClicked(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateHover(const QPoint &pos);
    bool overTarget(const QPoint &pos) const;

    QString m_caption;
    QIcon m_icon;
    bool m_captionClickable;
    bool m_hover = false;
    int m_rowHeight = fullRowHeight();
    bool m_current = false;
    bool m_pressed = false;
    bool m_afterDoubleClick = false;
};
