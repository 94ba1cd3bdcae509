#pragma once

#include "staff/StaffMember.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TfmSelect_category;

// What the teacher and the instructor input forms share: the same fields
// and rules on two layouts. The instructor's licence number and vehicle
// list are absent (null) on the teacher's form.
class StaffMemberForm : public QDialog
{
    Q_OBJECT
public:
    struct Widgets
    {
        QLineEdit *family = nullptr, *name = nullptr, *otchestvo = nullptr;
        QDateEdit *birth = nullptr;
        QComboBox *sex = nullptr, *education = nullptr;
        QLineEdit *eduOrg = nullptr, *eduQualif = nullptr;
        QDateEdit *eduDate = nullptr;
        QComboBox *training = nullptr;
        QLineEdit *trainOrg = nullptr, *trainNumber = nullptr;
        QDateEdit *trainDate = nullptr;
        QList<QWidget *> trainingFields; // hidden while further training is "Нет"
        QCheckBox *licence = nullptr;
        QLineEdit *categories = nullptr;
        QPushButton *chooseCategories = nullptr;
        QDateEdit *tcDate = nullptr;
        QList<QWidget *> licenceFields; // hidden while there is no licence
        QLineEdit *mobile = nullptr;
        QLineEdit *vodUd = nullptr;
        QComboBox *car = nullptr;
        QPushButton *save = nullptr, *summary = nullptr;
    };

    ~StaffMemberForm() override;

    Staff::Kind kind() const { return m_kind; }
    // Add mode with empty fields.
    void startAdd();
    // Update mode with the stored entry loaded; false when it cannot be read.
    bool startUpdate(qint64 id);
    bool isUpdating() const { return m_editKey != 0; }
    qint64 editKey() const { return m_editKey; }

    // The save button: validates, writes, and either empties the form for
    // the next entry (add) or closes it (update). True when written.
    bool save();

    Staff::Member member() const;
    void showMember(const Staff::Member &m);

signals:
    void saved();
    // The button that leads to the register was pressed (the form is closed).
    void summaryRequested();

protected:
    StaffMemberForm(Staff::Kind kind, QWidget *parent);
    // Called by the form's constructor after setupUi.
    void setWidgets(const Widgets &w);
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void clearFields();
    void fillVehicles(qint64 selected);
    void trainingChanged();
    void licenceChanged();
    void chooseCategories();
    QString addCaption() const;
    QString updateCaption() const;

    Staff::Kind m_kind;
    Widgets m_w;
    Staff::Member m_loaded; // the entry as read for update mode
    qint64 m_editKey = 0;
    TfmSelect_category *m_picker = nullptr;
};
