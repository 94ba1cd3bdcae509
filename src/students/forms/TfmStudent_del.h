#pragma once

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class TfmStudent_del;
}

// "Отчисление обучаемого": expels the trainee chosen in the lists, moves
// them to another group or takes the expulsion back, and prints the
// expulsion order and the application to end the contract.
class TfmStudent_del : public QDialog
{
    Q_OBJECT
public:
    // Entries of "Выберите необходимое действие", in list order.
    enum class Action { Expel, Transfer, Restore };

    explicit TfmStudent_del(QWidget *parent = nullptr);
    ~TfmStudent_del() override;

    // A new opening for the trainee: names and group read by key, no action
    // chosen, the document buttons disabled. False when the trainee cannot
    // be read (reported).
    bool prepare(int studentId, int groupId);

    int studentId() const { return student_del_id; }
    // The trainee's group and the group chosen for a transfer.
    const std::array<int, 2> &groups() const { return gruppa_del_id; }

    void chooseAction(Action action);
    void update(); // "Обновить данные"
    void printOrder(); // "Сформировать приказ об отчислении из группы"
    void printApplication(); // "Заявление о расторжении договора"

signals:
    // The trainees of the group changed; the lists show them again.
    void traineesChanged(int groupId);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void actionChanged();
    void resetActions();
    QString fullName() const;
    void expel();
    void transfer();
    void restore();

    std::unique_ptr<Ui::TfmStudent_del> ui;
    int student_del_id = 0;
    std::array<int, 2> gruppa_del_id {};
};
