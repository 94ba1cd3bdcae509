#pragma once

#include <QWidget>

class ButtonPanel;
class CategoryPanel;
class NavigatorItem;
class NavigatorState;

// The document navigator: the category panels on the left and the button
// panel on the right, both mirroring a NavigatorState.
class NavigatorView : public QWidget
{
    Q_OBJECT
public:
    explicit NavigatorView(NavigatorState *state, QWidget *parent = nullptr);

    QList<CategoryPanel *> panels() const { return m_panels; }
    NavigatorItem *item(const QString &caption) const;
    ButtonPanel *buttonPanel() const { return m_buttons; }

    // Re-reads which icons and buttons are available (after screens are registered).
    void refresh();

private:
    NavigatorState *m_state;
    QList<CategoryPanel *> m_panels;
    ButtonPanel *m_buttons;
};
