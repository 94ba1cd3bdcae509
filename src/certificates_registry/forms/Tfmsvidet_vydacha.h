#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Tfmsvidet_vydacha;
}
class TextTableModel;

// "Приказ о выдаче свидетельств": a group, the person responsible for the
// issue, the group's issued blanks and the order.
class Tfmsvidet_vydacha : public QDialog
{
    Q_OBJECT
public:
    explicit Tfmsvidet_vydacha(QWidget *parent = nullptr);
    ~Tfmsvidet_vydacha() override;

    void reloadLists();
    void reloadIssued();
    void printOrder();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void move(int row);

    std::unique_ptr<Ui::Tfmsvidet_vydacha> ui;
    TextTableModel *m_issued;
};
