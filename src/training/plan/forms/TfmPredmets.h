#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TfmPredmets;
}

// "Выбор предметов": the caller clears the list, adds the subjects it
// offers and shows the dialog modally; OK leaves the ticked names in
// s_close (see SubjectChoice::joined), "Отмена" keeps the previous text.
class TfmPredmets : public QDialog
{
    Q_OBJECT
public:
    explicit TfmPredmets(QWidget *parent = nullptr);
    ~TfmPredmets() override;

    void clearSubjects();
    void addSubjects(const QStringList &names);
    // Ticked names in list order.
    QStringList ticked() const;

    // The text of the last OK, shared with the callers.
    static QString s_close;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfmPredmets> ui;
};
