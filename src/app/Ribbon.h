#pragma once

#include <QTabWidget>

class QMenu;
class QToolButton;
class RibbonGroup;

// The ribbon across the top of the main window: pages of titled groups of
// large buttons, and the application menu button left of the page tabs.
class Ribbon : public QTabWidget
{
    Q_OBJECT
public:
    explicit Ribbon(QWidget *parent = nullptr);

    // The group of that title on that page, made on first use; pages and
    // groups keep the order in which they were first asked for.
    RibbonGroup *addGroup(const QString &page, const QString &title);
    void setApplicationMenu(QMenu *menu, const QString &caption);
    QToolButton *applicationButton() const { return m_appButton; }

    QStringList pageTitles() const;
    QList<RibbonGroup *> groups(const QString &page) const;

private:
    QWidget *page(const QString &title);

    QToolButton *m_appButton;
};
