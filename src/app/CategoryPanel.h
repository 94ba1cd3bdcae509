#pragma once

#include <QFrame>

class NavigatorItem;
class QToolButton;
class QVBoxLayout;

// A collapsible category panel of the navigator: a header that folds the
// panel and a column of icons with captions.
class CategoryPanel : public QFrame
{
    Q_OBJECT
public:
    explicit CategoryPanel(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    void addItem(NavigatorItem *item);
    QList<NavigatorItem *> items() const;

    bool isCollapsed() const;
    void setCollapsed(bool collapsed);
    QToolButton *header() const { return m_header; }

private:
    QToolButton *m_header;
    QWidget *m_body;
    QVBoxLayout *m_items;
};
