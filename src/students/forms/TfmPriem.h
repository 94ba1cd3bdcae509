#pragma once

#include "students/ReferenceLists.h"
#include "students/StudentDraft.h"
#include "students/documents/EnrolmentDocuments.h"

#include <QDialog>
#include <QTime>

#include <memory>
#include <variant>

namespace Ui {
class TfmPriem;
}
class QComboBox;
class TfmDateForm;
class TfmOld_vod_udostover;
class TfmRoditel;
class TfmSelect_category;

// "Зачисление обучающегося в автошколу": enrols a trainee into a group, or
// corrects one loaded for editing. The rules live in the trainee draft; the
// form shows it, opens its parts as they are filled and hands it to save.
class TfmPriem : public QDialog
{
    Q_OBJECT
public:
    // The caption of a new trainee; a loaded one shows the full name.
    inline static const QString AddCaption = QStringLiteral("Зачисление обучающегося в автошколу");
    explicit TfmPriem(QWidget *parent = nullptr);
    ~TfmPriem() override;

    StudentDraft &draft() { return m_draft; }

    // Edit mode ("Обновить") for a stored trainee; call once the form is shown.
    bool loadStudent(int studentId);
    // The save button: validates, saves, freezes the form. True when saved.
    bool saveStudent();
    // "Очистить": ready for the next trainee of the same group.
    void clearForm();
    // A print button: the paper of the trainee the last save wrote; the
    // written file, empty when nothing was made.
    QString printPaper(EnrolmentDocuments::Paper paper);

    TfmDateForm *dateForm();
    TfmRoditel *roditelForm();
    TfmOld_vod_udostover *licenceForm();
    TfmSelect_category *categoryPicker();

signals:
    void studentSaved(int studentId);
    // The form closed after correcting this trainee: lists show it again.
    void editClosed(int studentId);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // How a widget shows its draft field and reads it back.
    enum class Way {
        Trimmed,             // text as typed, without surrounding blanks
        AsTyped,
        Phone,               // the pattern's text, empty when no digit was typed
        Digits,              // only the digits of the pattern
        FirstEntryWhenEmpty, // a list proposes its first entry where nothing was chosen
        Abbreviation,        // the chosen entry's abbreviation (item data)
        HintWhenEmpty,       // an empty field stands for its grey hint
        Checked,             // a check box
        SecondEntry,         // true when a two-entry list shows its second entry
        NotSecondEntry,      // true unless it shows its second entry
        TodayWhenEmpty,      // a date field shows today for a missing date
    };
    struct Field
    {
        QWidget *widget;
        std::variant<QString StudentFields::*, QDate StudentFields::*, bool StudentFields::*> value;
        Way way;
    };
    // Every field of the form with the draft field it shows, for both
    // directions (the group list and the photograph aside).
    QList<Field> fields() const;
    void fillGroups();
    void fillLists();
    void collect();
    void showDraft();
    void updateDisclosure();
    void updatePaymentButtons();
    void groupChosen(int index);
    void birthdayLeft();
    void minorToggled(bool on);
    void openRoditel();
    void poluchenieChosen(int index);
    void openSchedule();
    void addReference(ReferenceLists::List list);
    void referenceAddedElsewhere(ReferenceLists::List list, const QString &value);
    QComboBox *comboOf(ReferenceLists::List list) const;
    void takePhoto();
    void capturePhoto();
    void choosePhotoFile();
    void showStoredPhoto();
    void openGroupEditor();
    void setFrozen(bool frozen);
    void setPrintEnabled(bool enabled);

    std::unique_ptr<Ui::TfmPriem> ui;
    StudentDraft m_draft;
    TfmDateForm *m_dateForm = nullptr;
    TfmRoditel *m_roditel = nullptr;
    TfmOld_vod_udostover *m_licence = nullptr;
    TfmSelect_category *m_picker = nullptr;
    bool m_updating = false;
    bool m_saved = false;
    QTime m_birthTime; // the time of day the date of birth was proposed at
};
