#pragma once

#include "training/GroupRegister.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// What the group form holds, as the user entered it.
struct GroupInput
{
    QString number;
    int categoryId = 0;         // 0: no programme chosen
    std::optional<QDate> start; // unticked: nothing
    std::optional<QDate> end;
    QString vid;                // empty: no choice
    QString type;
    QString max = QStringLiteral("0");
};

// State and rules of the group register: create or update mode, the
// weekday and class-time rows defined since they were last cleared, the
// checks and the save. The form only shows it.
class GroupEditor
{
public:
    struct Messages
    {
        static const QString NoCategory;
        static const QString NoNumber;
        static const QString NoStart;
        static const QString NoEnd;
        static const QString SameDates;
        static const QString EndBeforeStart;
        static const QString NoKind;
        static const QString NoType;
        static const QString BadMax;
        static const QString NoHours;
        static const QString NoDays;
        static QString numberTaken(const QString &number);
    };
    static const QString CreateCaption; // "Создать группу"
    static const QString UpdateCaption; // "Обновить данные о группе"

    int Number_days = 0;  // days row defined since last cleared; 0 = none
    int Number_hours = 0; // hours row likewise
    int gg_id = 0;        // group loaded for editing; 0 in create mode
    int gg_version = 0;   // and its row version when loaded

    bool updateMode() const { return gg_id != 0; }
    QString saveCaption() const { return updateMode() ? UpdateCaption : CreateCaption; }

    // "Очистить": back to create mode; the defined rows are kept.
    void clear() { gg_id = 0; }
    void clearDefinitions() { Number_days = 0; Number_hours = 0; }

    // Loads a group for editing: update mode, definitions cleared. The input
    // carries the stored kind and type even when they are not list entries,
    // and no dates only when none are stored.
    std::optional<GroupInput> edit(const QSqlDatabase &db, int groupId, QString *error = nullptr);

    // The first refusal, or an empty text.
    QString validate(const QSqlDatabase &db, const GroupInput &input) const;

    // Validates and writes. On success the key of the saved group comes back
    // and the editor is in create mode again; on failure message holds the
    // refusal or the database's text and nothing was written.
    int save(QSqlDatabase db, const GroupInput &input, QString *message = nullptr);
};
