#pragma once

#include "students/StudentDraft.h"

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

namespace Ui {
class TfmOld_vod_udostover;
}
class TfmSelect_category;

// "Сведения о ранее полученном водительском удостоверении": the licence a
// trainee who changes category already holds.
class TfmOld_vod_udostover : public QDialog
{
    Q_OBJECT
public:
    explicit TfmOld_vod_udostover(QWidget *parent = nullptr);
    ~TfmOld_vod_udostover() override;

    void setLicence(const PreviousLicence &licence);
    PreviousLicence licence() const;
    // Empty texts, both dates today.
    void clearFields(const QDate &today = QDate::currentDate());
    // Loads the stored licence row into the fields.
    bool Add_data(const QSqlDatabase &db, int key);

    // Opens for the draft: empty when prichina_zameny_new, else with the
    // draft's licence. OK writes the licence into the draft and returns true.
    bool edit(StudentDraft &draft);

    TfmSelect_category *categoryPicker();

private:
    std::unique_ptr<Ui::TfmOld_vod_udostover> ui;
    TfmSelect_category *m_picker = nullptr;
    QDate m_birthday; // the trainee's, which the licence dates cannot precede
};
