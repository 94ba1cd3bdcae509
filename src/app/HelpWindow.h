#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;

// The user guide: HTML pages delivered inside the program, shown in a
// window of their own beside the main window.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *StartPage = "qrc:/help/index.html";

    explicit HelpWindow(QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }
    void showPage(const QUrl &url);

private:
    void linkActivated(const QUrl &url);

    QTextBrowser *m_browser;
    QToolButton *m_back;
    QToolButton *m_forward;
};
