#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

namespace Ui {
class TfmSelect_category;
}

// "Выбор категорий на право управления ТС": ticks categories of a driving
// licence and gives them as "B; C; ". Filled once, when created.
class TfmSelect_category : public QDialog
{
    Q_OBJECT
public:
    explicit TfmSelect_category(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~TfmSelect_category() override;

    // The last result confirmed with OK.
    QString Selected_category_tc;

    // Shows the picker modally; true when confirmed (the result is then in
    // Selected_category_tc). Either way the ticks are taken off again.
    bool choose();
    // The same with the categories of current ("B; C; ") ticked, so the
    // user sees what is stored and changes only what differs.
    bool choose(const QString &current);

private:
    void uncheckAll();

    std::unique_ptr<Ui::TfmSelect_category> ui;
};
