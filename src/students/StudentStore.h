#pragma once

#include "db/Sql.h"
#include "students/StudentDraft.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>

// Loads a trainee into a draft and writes a draft back: the trainee row with
// its tuition plan, payment record, previous licence and representative, each
// save in one transaction, and the photograph moved along with it.
//
//     StudentStore store(Database::main());
//     if (!store.load(draft, id, abbreviations, &error)) ...; store.submit(draft);
class StudentStore
{
public:
    explicit StudentStore(QSqlDatabase db) : m_db(std::move(db)) {}

    // Loads a stored trainee for correction: the draft goes into edit mode.
    // settlementAbbreviations lets the stored settlement split into its
    // kind and name again.
    bool load(StudentDraft &draft, int studentId, const QStringList &settlementAbbreviations,
              QString *error = nullptr) const;

    // Validates with the messages through the prompter and, when all pass,
    // saves; a failed save is reported too. True when the trainee was written.
    bool submit(StudentDraft &draft, const QDate &today = QDate::currentDate()) const;

    // Writes a new trainee (add mode) or corrects the trainee
    // search_student_id (edit mode). On failure nothing is written, the
    // draft's keys are as before, and error holds the database's text. A
    // photograph that cannot be stored is reported through the prompter and
    // the trainee is saved without it.
    bool save(StudentDraft &draft, QString *error = nullptr) const;

    // Writes draft as a new trainee, without a photograph, inside the
    // caller's transaction (the import writes many in one); the keys it
    // wrote are left in the draft. The statements are prepared on the first
    // call and reused by the later ones on this store, so a run of many
    // keeps one store within its transaction.
    bool insertNew(StudentDraft &draft, QString *error = nullptr) const;

    // The stored previous licence row key; false when it cannot be read.
    bool loadLicence(int key, PreviousLicence *licence, QString *error = nullptr) const;

private:
    bool saveNew(StudentDraft &draft, const QString &photoName, QString *error) const;
    bool saveEdit(StudentDraft &draft, const QString &photoName, int prichinaId, int oplataId, int roditelKey,
                  QString *error) const;

    // A new row of table; through the kept statements during a run of insertNew.
    int insertRow(const QString &table, const Sql::Params &row, QString *error) const;

    QSqlDatabase m_db;
    // Statements of a run of insertNew, by table; none outside a run.
    using Prepared = std::map<QString, std::shared_ptr<Sql::Query>>;
    mutable std::shared_ptr<Prepared> m_prepared;
};
