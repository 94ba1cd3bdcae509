#pragma once

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class TfmStudentPerevod;
}

// "Дублирование записи": copies the trainee chosen in the lists into
// another group with a tuition plan of its own.
class TfmStudentPerevod : public QDialog
{
    Q_OBJECT
public:
    explicit TfmStudentPerevod(QWidget *parent = nullptr);
    ~TfmStudentPerevod() override;

    // A new opening for the trainee: name read by key, every group but the
    // trainee's own offered, no price, today as the payment date. False
    // when the trainee cannot be read (reported).
    bool prepare(int studentId, const QDate &today = QDate::currentDate());

    // The trainee being copied; -1 while the dialog is not in use.
    int studentId() const { return perevod_student_id; }

    void save(); // "Сохранить"

signals:
    // The copy was written: the lists show it in its group.
    void copied(int newStudentId, int groupId);

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void priceChanged();

    std::unique_ptr<Ui::TfmStudentPerevod> ui;
    int perevod_student_id = -1;
    int m_ownGroup = 0;
};
