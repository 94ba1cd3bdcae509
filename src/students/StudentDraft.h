#pragma once

#include "payments/TuitionPlan.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

// The legal representative of a minor, as the representative form holds it.
struct Representative
{
    QString family;
    QString name;
    QString otchestvo; // patronymic
    QString adress;
    QString telMob; // as shown, "(921) 123-45-67"; empty when nothing was typed
    QString telRab;
    QString email;
    QString docType;
    QString series;
    QString number;
    QString kem;  // the document's issuing body
    QDate kogda;  // and its date of issue
};

// A driving licence held before, as the previous-licence form holds it.
struct PreviousLicence
{
    QString series;
    QString number;
    QDate date;
    QString kem;     // issued by
    QDate stag;      // driving since
    QString categ;   // "B; C; "
    QString otmetki; // special marks
};

// What the enrolment form shows. Texts are as typed; a field showing its
// grey hint is empty here.
struct StudentFields
{
    QString family, name, otchestvo;
    bool male = true;
    QDate birthday;
    QString birthReg, birthPlace, nationality;

    QString docType, docSeries, docNumber, docOrg, docKod;
    QDate docDate;

    QString liveRegion;
    QString ss_nasel_punkt; // abbreviation of the chosen kind of settlement; empty: none chosen
    QString naselPunktName, raion, street, dom, korpus, kvartira;

    QString medOrg, medNumber, medReg, medCat;
    QDate medDate;
    bool changeCategory = false; // "Получение ВУ": "Изменение категории" rather than "Первично"

    QString price; // digits
    bool split = false;
    QString parts = QStringLiteral("1");
    QString paymentPurpose = QStringLiteral("Оплата за обучение в автошколе");
    bool automatic = false;
    QString trenager = QStringLiteral("0");
    QString sotPhone, workPhone; // as shown; empty for the empty pattern
    QString email;
    QString education = QStringLiteral("Среднее общее");
    QString job;
    QString snils; // digits only
    QString about;

    bool minor = false; // "НЕСОВЕРШЕННОЛЕТНИЙ"
};

// One trainee being enrolled or corrected: the enrolment form's fields, the
// record dialogs' results, the payment schedule, and the keys the last save
// wrote. The enrolment form and its dialogs read and write this one object,
// so every rule can be driven without windows; StudentStore loads and saves it.
class StudentDraft
{
public:
    static const QString AddCaption;    // "Добавить обучающегося"
    static const QString UpdateCaption; // "Обновить"
    static const QString DueDateCaption;     // "Срок оплаты"
    static const QString SplitUndefined;     // "Даты платежей не определены!!!"
    static const QString SplitDefined;       // "Даты определены"
    static const QString ClearPhoto;  // "clear.png": no new photograph
    static const QString TakenPhoto;  // "temp.png": a new photograph waits to be stored

    struct Messages
    {
        static const QString NoFamily;
        static const QString NoName;
        static const QString NoOtchestvo;
        static const QString IssuedToday;
        static const QString NoPaymentDate;
        static const QString NoRepresentative;
        static const QString NoPrice;
        static const QString PhotoCopyFailed;
        static QString photoDeleteFailed(int code);

        static const QString BirthdayInFuture;
        static const QString BirthdayTooOld;
        static const QString DocDateBeforeBirth;
        static const QString DocDateInFuture;
        static const QString MedDateBeforeBirth;
        static const QString MedDateInFuture;
        static const QString LicenceDateBeforeBirth;
        static const QString LicenceDateInFuture;
        static const QString StagBeforeBirth;
        static const QString StagInFuture;
        static const QString SotPhoneIncomplete;
        static const QString WorkPhoneIncomplete;

        // The representative form, in the order of its fields.
        static const QString NoRepresentativeFamily;
        static const QString NoRepresentativeName;
        static const QString NoRepresentativeAdress;
        static const QString RepresentativeTelMobIncomplete;
        static const QString RepresentativeTelRabIncomplete;
        static const QString NoRepresentativeDocType;
        static const QString NoRepresentativeSeries;
        static const QString NoRepresentativeNumber;
        static const QString NoRepresentativeKem;
        static const QString NoRepresentativeKogda;
        static const QString RepresentativeKogdaInFuture;

        // The previous-licence form, in the order of its fields.
        static const QString NoLicenceSeries;
        static const QString NoLicenceNumber;
        static const QString NoLicenceDate;
        static const QString NoLicenceKem;
    };

    StudentFields fields;
    Representative roditel;
    PreviousLicence oldLicence;

    int gruppa_id_number = 0;    // the chosen group's key; 0 while none is chosen
    QString gruppaNumber;
    int oplata_id_number = 0;    // the tuition plan (oplata) row the last save wrote or the loaded one
    int old_vod_id = 0;          // the previous-licence (prichina_zameny) row the last save wrote
    int roditel_id = 0;          // the representative (roditel) row of the trainee being saved
    bool Oplata_Bool = false;        // due dates were chosen in the date dialog since the form opened
    bool Oplata_Bool_obnova = false; // the price or the parts changed after that: dates must be chosen again
    bool Roditel_Bool = false;       // the representative form was confirmed
    std::array<QDateTime, 4> Date_range; // the chosen due moments, one per part
    std::array<int, 4> Sum_range{};      // and the amounts of those parts
    QString photo_name = ClearPhoto; // ClearPhoto, or TakenPhoto while a new picture waits to be stored
    QString photoSource;         // the picture to store when photo_name is TakenPhoto
    bool photoFromCamera = false; // the source is the capture program's temp.png, deleted once stored
    QString student_photo;       // the stored photograph's name
    QDateTime storedPlanEnd;     // edit mode: the final due date of the stored plan
    int storedPlanParts = 0;     // and its number of parts
    int search_student_id = 0;   // the trainee being edited; 0 in add mode
    int seenVersion = 0;         // edit mode: the trainee row's version when loaded
    int seenPlanVersion = 0;     // and its tuition plan row's
    int saved_student_id = 0;    // the trainee the last save wrote, for the printed papers
    bool prichina_zameny_new = true; // no previous licence was entered yet: its form opens empty
    // Columns of the loaded trainee that held no value: saving them still
    // empty keeps them so, rather than turning them into empty texts.
    QStringList storedNulls;

    bool editMode() const { return search_student_id != 0; }
    QString saveCaption() const { return editMode() ? UpdateCaption : AddCaption; }

    // Which parts of the form are open: each step of the form opens the next
    // once its key fields are filled.
    struct Disclosure
    {
        bool groupPanel = false;    // photograph, minor box, personal data
        bool documentPanel = false; // identity document
        bool addressPanel = false;
        bool lastPanels = false;    // medical certificate and further details; save enabled
    };
    Disclosure disclosure() const;

    // Refusals before a save, in the order they are shown; empty when the
    // draft may be saved. The time of day never counts for the birth date.
    QStringList validate(const QDate &today) const;

    // Values that cannot be: dates of the representative's document and
    // half-typed phones. Checked again at saving, since the form may have
    // been confirmed on another day.
    static QStringList representativeProblems(const Representative &r, const QDate &today);
    // The first refusal of the representative form's OK: a field its papers
    // print left empty, else the first problem; empty when it may be kept.
    static QString representativeRefusal(const Representative &r, const QDate &today);
    // Licence dates before the trainee's birth (when known) or in the future.
    static QStringList licenceProblems(const PreviousLicence &l, const QDate &birthday, const QDate &today);
    // The first refusal of the previous-licence form's OK.
    static QString licenceRefusal(const PreviousLicence &l, const QDate &birthday, const QDate &today);

    // The form shown afresh: add mode, flags and keys cleared, fields cleared,
    // date of birth today - 216 months, document issued 168 months later.
    void reset(const QDate &today);
    // Empties what "Очистить" and choosing a group empty; the other fields
    // keep their values for the next trainee of the same kind.
    void clearFields();
    // "Очистить": fields cleared, schedule and plan key forgotten, add mode.
    void clearForNext();
    // In add mode the document's date follows the date of birth.
    void birthdayChanged(const QDate &birthday);

    // The price or the parts changed after the dates were chosen: they must
    // be chosen again.
    void scheduleInputChanged() { Oplata_Bool_obnova = true; }
    // The dialog's result: dates (with the due time) and amounts of n parts.
    void acceptSchedule(const QList<QDate> &dates, const QList<int> &sums);
    int parts() const;
    int price() const { return fields.price.toInt(); }
    QString dueDateButtonCaption() const;
    QString splitButtonCaption() const;

    // A new picture for the trainee (camera or a chosen file).
    void setNewPhoto(const QString &sourcePath, bool fromCamera);

    // "г. Мурманск": abbreviation, blank, settlement name.
    QString livePunkt() const;

    // The plan the save writes: price, parts and the chosen schedule.
    TuitionPlan plan() const;

    // A phone field's text as stored: as shown, or empty when no digit was
    // typed into the pattern.
    static QString storedPhone(const QString &shown);
};
