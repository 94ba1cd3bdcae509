#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The school's particulars in row 1 of SCHOOL, as the school screen and the
// bank screen edit them. Values travel as maps keyed by column name.
namespace SchoolDetails {

inline constexpr const char *Table = "SCHOOL";
inline constexpr const char *Key = "school_id";

// Grey hints of the school screen.
extern const QString HintName;
extern const QString HintLegalForm;
extern const QString HintAddress;
extern const QString HintHeadGenitive;
extern const QString HintHeadDocument;
extern const QString HintEmail;
extern const QString HintSite;
// The bank screen's "?" text.
extern const QString BankHelp;

// Columns each screen writes.
const QStringList &schoolColumns();
const QStringList &bankColumns();
const QStringList &phoneColumns();

// A field of digits with the lengths a real code of its kind has.
struct DigitRule
{
    QString column;
    QString caption;
    QList<int> lengths; // ascending
    QString message;    // refusal when the value has another length

    int maxLength() const { return lengths.isEmpty() ? 0 : lengths.last(); }
    bool accepts(const QString &value) const;
};
const QList<DigitRule> &digitRules();
const DigitRule *digitRule(const QString &column);

// A phone typed into the "(999) 999-99-99" mask: empty when no digit was
// typed, the full mask text when all ten were, nothing when it is partial.
std::optional<QString> phoneForStorage(const QString &typed);
QString phoneIncompleteMessage(const QString &column);

// Loads row 1; an empty map when it is missing.
QVariantMap load(const QSqlDatabase &db, QString *error = nullptr);

// First refusal for the values of a screen, or an empty text.
QString validateSchool(const QVariantMap &values);
QString validateBank(const QVariantMap &values);

// Trimmed texts, phones in their stored form, booleans as 0/1; the bank
// values lose КБК and лицевой счет when the school is not a budget one.
QVariantMap normalizedSchool(const QVariantMap &values);
QVariantMap normalizedBank(const QVariantMap &values);

// Validate, normalise and write; a refusal or a database error comes back
// in message and nothing is written.
bool saveSchool(QSqlDatabase db, const QVariantMap &values, QString *message = nullptr);
bool saveBank(QSqlDatabase db, const QVariantMap &values, QString *message = nullptr);

} // namespace SchoolDetails
