#pragma once

#include "navigation/Navigator.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The right part of the navigator: the heading above a column of large buttons.
class ButtonPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonPanel(QWidget *parent = nullptr);

    // enabled[i] tells whether button i can do anything yet.
    void setList(const QString &heading, const QList<Navigator::Button> &buttons, const QList<bool> &enabled);
    QString heading() const;
    QList<QPushButton *> buttons() const { return m_buttons; }

signals:
    void pressed(int number);

private:
    QLabel *m_heading;
    QLabel *m_hint;
    QWidget *m_column;
    QVBoxLayout *m_layout;
    QScrollArea *m_scroll;
    QList<QPushButton *> m_buttons;
};
