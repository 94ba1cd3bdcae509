#pragma once

#include "students/lists/SearchResultModel.h"
#include "students/lists/TraineeSearch.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmSearch;
}
class QLineEdit;

// "Поиск обучающегося": trainees by surname, name or patronymic, in every
// group or one.
class TfmSearch : public QDialog
{
    Q_OBJECT
public:
    explicit TfmSearch(QWidget *parent = nullptr);
    ~TfmSearch() override;

    SearchResultModel *result() const { return m_result; }
    QString Search_type() const { return TraineeSearch::Search_type(m_field); }
    int currentStudentId() const;

    void search();      // "Поиск"
    void clearSearch(); // "Очистить форму поиска"
    void listAll();
    void groupChosen(int index);
    void editStudent(); // "Редактировать данные обучающегося"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void typed(TraineeSearch::Field field, QLineEdit *edit);
    void fillGroups();
    void moveTo(int row);
    int chosenGroup() const;

    std::unique_ptr<Ui::TfmSearch> ui;
    SearchResultModel *m_result;
    TraineeSearch::Field m_field = TraineeSearch::Field::Family;
};
