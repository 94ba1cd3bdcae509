#pragma once

#include "students/ReferenceLists.h"
#include "students/StudentDraft.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmRoditel;
}

// "Сведения о законном представителе несовершеннолетнего".
class TfmRoditel : public QDialog
{
    Q_OBJECT
public:
    explicit TfmRoditel(QWidget *parent = nullptr);
    ~TfmRoditel() override;

    void setRepresentative(const Representative &r);
    Representative representative() const;
    // A new representative: lists refilled with their first entries chosen,
    // other fields empty, document issued 432 months ago.
    void clearFields(const QDate &today = QDate::currentDate());

    // Opens modally for the draft: with the draft's representative when one
    // was confirmed, else empty. OK stores the fields in the draft and sets
    // Roditel_Bool; returns false on "Отмена".
    bool edit(StudentDraft &draft);

signals:
    // An entry was added to a reference list here; the enrolment form takes
    // it into its own list too.
    void referenceAdded(ReferenceLists::List list, const QString &value);

private:
    void fillLists();
    void addReference(ReferenceLists::List list);

    std::unique_ptr<Ui::TfmRoditel> ui;
};
