#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QDateEdit;

// A date picker with a tick box that may hold no date: unticked it shows
// nothing. Clicking into the blank picker ticks it at the remembered date,
// so the calendar opens there and not at the picker's minimum.
class CheckedDateEdit : public QWidget
{
    Q_OBJECT
public:
    explicit CheckedDateEdit(QWidget *parent = nullptr);

    // Unticked and blank; date is what ticking shows.
    void setBlank(const QDate &date = QDate::currentDate());
    // Ticked at date.
    void setDate(const QDate &date);
    void setChecked(bool checked);
    bool isChecked() const;
    std::optional<QDate> date() const;

    QCheckBox *checkBox() const { return m_check; }
    QDateEdit *dateEdit() const { return m_edit; }

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();

    QCheckBox *m_check;
    QDateEdit *m_edit;
    QDate m_remembered;
    bool m_updating = false;
};
