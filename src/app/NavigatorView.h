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

    // Compact rows when the panels would not all fit the height.
    void fitHeight();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    NavigatorState *m_state;
    QWidget *m_column = nullptr;
    QList<CategoryPanel *> m_panels;
    ButtonPanel *m_buttons;
};
