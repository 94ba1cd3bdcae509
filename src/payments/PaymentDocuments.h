#pragma once

#include "db/SchoolRecord.h"
#include "db/TraineeRecord.h"
#include "documents/DocumentFill.h"
#include "payments/PaymentBook.h"

#include <QDate>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The three payment documents (receipt, payment order, cash receipt order)
// and the two printed lists of a group, filled from their templates.
namespace PaymentDocuments {

enum class Kind { None, Kvitancia, Platejka, PrihodnoKassoviy };

// "Квитанция", "Платежное поручение", "Приходно-кассовый ордер", as stored.
QStringList kindTexts();
QString kindText(Kind kind);
Kind kindOf(const QString &text); // None for anything else, the blank kind too
QString spravkaType(Kind kind);   // "kvitancia", "platejka", "prihodnokassoviy"
QString templatePath(Kind kind);  // relative to the data folder

inline const QString GroupListTemplate = QStringLiteral("oplata/Список по оплате.rtf");
inline const QString DebtorsListTemplate = QStringLiteral("oplata/Список должников по оплате.rtf");

// An amount typed by the user: a whole number of roubles, 0 or more.
struct AmountCheck
{
    std::optional<int> value;
    QString message; // why it is refused; empty when accepted
};
AmountCheck checkAmount(const QString &text);
inline const QString AmountMissingText = QStringLiteral("Введите сумму оплаты!");
inline const QString AmountInvalidText =
    QStringLiteral("Сумма оплаты должна быть целым числом рублей: 0 или больше, без копеек, не более 8 цифр!");
inline const QString AttentionCaption = QStringLiteral("Внимание!");

// What a document needs besides the amount and the date.
struct Sources
{
    SchoolRecord school;
    TraineeRecord trainee;
    QString purpose; // the stored default purpose of the kind
};
// Nothing, with the database's text in error, when a record cannot be read.
std::optional<Sources> sources(const QSqlDatabase &db, Kind kind, int studentId, QString *error = nullptr);

// How many places of each marker the template of the kind holds.
QMap<QString, int> markerPlaces(Kind kind);

// The filled document, ready to show or save; amount is the text of whole
// roubles (the receipt takes it as it is, even empty).
DocumentFill fill(Kind kind, const Sources &src, const QString &amount, const QDate &date);

// Checks the amount where the kind needs a number (its sum in words), then
// fills and shows the document. Returns the written file, empty when
// nothing was made (the user has been told why).
QString print(const QSqlDatabase &db, Kind kind, int studentId, const QString &amount, const QDate &date);
QString PrintKvitancia(const QSqlDatabase &db, int studentId, const QString &amount, const QDate &date);
QString PrintPlatejka(const QSqlDatabase &db, int studentId, const QString &amount, const QDate &date);
QString PrintPrihodnoKassoviy(const QSqlDatabase &db, int studentId, const QString &amount, const QDate &date);

// Opens the template of the kind for editing in place; a missing file is
// reported. False when nothing was opened.
bool editTemplate(Kind kind);

// The printed lists of the overview: every trainee shown, or only those
// with something left to pay. Columns as the grid shows them and a closing
// "Итого:" row with the sum of "Осталось".
enum class ListKind { Group, Debtors };
struct ListData
{
    QString groupNumber;
    QList<PaymentBook::TraineeRow> rows; // as shown in the grid, in its order
    SchoolRecord school;
    QDate today;
};
QStringList listHeader();
// The rows that go into the table (the debtors list filters) with the total.
QList<QStringList> listRows(ListKind kind, const QList<PaymentBook::TraineeRow> &rows, int *total);
QString listTemplate(ListKind kind);
// The filled list, ready to show() or saveAs().
DocumentFill makeList(ListKind kind, const ListData &data);

} // namespace PaymentDocuments
