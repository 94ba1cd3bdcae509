#pragma once

#include <QFrame>
#include <QToolButton>

class QAction;
class QHBoxLayout;
class QLabel;

// A large ribbon button: icon above a caption of up to three short lines.
class RibbonButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonButton(QAction *action, QWidget *parent = nullptr);

    // The caption broken into lines for the button; the action keeps its text.
    static QString wrapCaption(const QString &caption);
};

// A titled group of ribbon buttons.
class RibbonGroup : public QFrame
{
    Q_OBJECT
public:
    explicit RibbonGroup(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    RibbonButton *addCommand(QAction *action);

private:
    QHBoxLayout *m_buttons;
    QLabel *m_title;
};
