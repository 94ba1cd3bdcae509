#pragma once

#include <QLineEdit>
#include <QStringList>

#include <functional>

class QListWidget;

// A line edit with type-ahead on a list of names held elsewhere (the
// regions of the address base): each letter typed looks up the names that
// begin with the text, fills in the first with the rest selected and drops
// the list down. Down walks the list, Enter takes the entry and moves on,
// Escape empties the field and moves on. Backspace and Delete never search.
class RegionLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    using Search = std::function<QStringList(const QString &typed)>;

    explicit RegionLineEdit(QWidget *parent = nullptr);
    ~RegionLineEdit() override;

    void setSearch(Search search) { m_search = std::move(search); }

    QListWidget *list() const { return m_list; }
    bool isListShown() const;
    void closeList();

signals:
    // The user left the field with Enter, Escape or a choice from the list.
    void movedOn();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runSearch();
    void fillList(const QStringList &names);
    void openList();
    void take(const QString &name);
    void moveOn();

    Search m_search;
    QListWidget *m_list;
    QWidget *m_watchedWindow = nullptr;
};
