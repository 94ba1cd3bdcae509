#include "payments/PaymentDocuments.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "documents/TemplateLibrary.h"
#include "documents/TextForms.h"

#include <QFileInfo>

namespace PaymentDocuments {

namespace {

QString money(int roubles) { return QString::number(roubles); }

} // namespace

QStringList kindTexts()
{
    return {QStringLiteral("Квитанция"), QStringLiteral("Платежное поручение"),
            QStringLiteral("Приходно-кассовый ордер")};
}

QString kindText(Kind kind)
{
    switch (kind) {
    case Kind::Kvitancia: return kindTexts().at(0);
    case Kind::Platejka: return kindTexts().at(1);
    case Kind::PrihodnoKassoviy: return kindTexts().at(2);
    case Kind::None: break;
    }
    return {};
}

Kind kindOf(const QString &text)
{
    const int i = kindTexts().indexOf(text);
    return i < 0 ? Kind::None : Kind(i + 1);
}

QString spravkaType(Kind kind)
{
    switch (kind) {
    case Kind::Kvitancia: return QStringLiteral("kvitancia");
    case Kind::Platejka: return QStringLiteral("platejka");
    case Kind::PrihodnoKassoviy: return QStringLiteral("prihodnokassoviy");
    case Kind::None: break;
    }
    return {};
}

QString templatePath(Kind kind)
{
    const QString text = kindText(kind);
    return text.isEmpty() ? QString() : QStringLiteral("oplata/") + text + QStringLiteral(".rtf");
}

AmountCheck checkAmount(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {std::nullopt, AmountMissingText};
    // The field takes at most 8 digits; anything else (a sign, kopecks,
    // letters, a pasted long number) is not an amount we store.
    bool digitsOnly = t.size() <= 8;
    for (QChar c : t)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitsOnly)
        return {std::nullopt, AmountInvalidText};
    return {t.toInt(), QString()};
}

std::optional<Sources> sources(const QSqlDatabase &db, Kind kind, int studentId, QString *error)
{
    Sources s;
    if (!s.school.load(db, error) || !s.trainee.load(db, studentId, error))
        return std::nullopt;
    s.purpose = PaymentBook::NasnacheniePlateja(db, spravkaType(kind));
    return s;
}

QMap<QString, int> markerPlaces(Kind kind)
{
    if (kind == Kind::None)
        return {};
    QMap<QString, int> m;
    for (const char *marker : {"#FIO_STUDENT#", "#ADRESS_STUDENT#", "#SUMMA#", "#назначение_платежа#",
                               "#получатель#", "#kbk#", "#oktmo#", "#k_s#", "#l_s#", "#kpp#", "#INN#",
                               "#SCHET#", "#BANK#", "#BIK#", "#date#", "#month#", "#year#"})
        m.insert(QString::fromUtf8(marker), 2);
    if (kind == Kind::Kvitancia)
        return m;
    m[QStringLiteral("#SUMMA#")] = 6;
    for (const char *marker : {"#сумма_прописью#", "#сокр_наименование#", "#юр_адрес#", "#должность#", "#Ф_И_О#"})
        m.insert(QString::fromUtf8(marker), 1);
    if (kind == Kind::Platejka)
        return m;
    m[QStringLiteral("#сокр_наименование#")] = 2;
    for (const char *marker : {"#фамилия#", "#имя#", "#отчество#", "#okpo#", "#дата#"})
        m.insert(QString::fromUtf8(marker), 1);
    return m;
}

DocumentFill fill(Kind kind, const Sources &src, const QString &amount, const QDate &date)
{
    const SchoolRecord &s = src.school;
    const TraineeRecord &t = src.trainee;
    const QMap<QString, int> places = markerPlaces(kind);
    const QString amountText = amount.trimmed();
    auto school = [&](const char *column) { return s.text(QLatin1String(column)); };

    DocumentFill doc(templatePath(kind));
    auto put = [&](const QString &marker, const QString &value) { doc.fill(marker, value, places.value(marker)); };
    put(QStringLiteral("#FIO_STUDENT#"), t.fullName());
    put(QStringLiteral("#ADRESS_STUDENT#"), t.address());
    put(QStringLiteral("#SUMMA#"), amountText);
    put(QStringLiteral("#назначение_платежа#"), src.purpose);
    put(QStringLiteral("#получатель#"), school("school_poluchatel"));
    put(QStringLiteral("#kbk#"), school("school_kbk"));
    put(QStringLiteral("#oktmo#"), school("school_ruk_oktmo"));
    put(QStringLiteral("#k_s#"), school("school_korr_schet"));
    put(QStringLiteral("#l_s#"), school("school_lic_schet"));
    put(QStringLiteral("#kpp#"), school("school_kpp"));
    put(QStringLiteral("#INN#"), school("school_inn"));
    put(QStringLiteral("#SCHET#"), school("school_ras_schet"));
    put(QStringLiteral("#BANK#"), school("school_bank_name"));
    put(QStringLiteral("#BIK#"), school("school_bank_bik"));
    put(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), date));
    put(QStringLiteral("#month#"), QStringLiteral(" ") + Monthstr(QStringLiteral("month"), date));
    put(QStringLiteral("#year#"), Monthstr(QStringLiteral("year"), date));
    if (kind == Kind::Kvitancia)
        return doc;
    put(QStringLiteral("#сумма_прописью#"), SumNumToFull(amountText).value_or(QString()));
    put(QStringLiteral("#сокр_наименование#"), school("school_short_name"));
    put(QStringLiteral("#юр_адрес#"), school("school_legal_address"));
    put(QStringLiteral("#должность#"), school("school_ruk_dolj"));
    put(QStringLiteral("#Ф_И_О#"), QStringLiteral(" ") + s.headShortName());
    if (kind == Kind::Platejka)
        return doc;
    put(QStringLiteral("#фамилия#"), t.student.family);
    put(QStringLiteral("#имя#"), t.student.name);
    put(QStringLiteral("#отчество#"), t.student.otchestvo);
    put(QStringLiteral("#okpo#"), school("school_okpo"));
    put(QStringLiteral("#дата#"), date.toString(QStringLiteral("dd.MM.yyyy")));
    return doc;
}

QString print(const QSqlDatabase &db, Kind kind, int studentId, const QString &amount, const QDate &date)
{
    if (kind == Kind::None)
        return {};
    if (!QFileInfo(DataFolder::path(templatePath(kind))).isFile()) {
        prompter().message(DocumentFill::MissingTemplateText, DocumentFill::MissingTemplateCaption,
                           Prompter::Icon::Warning);
        return {};
    }
    // The order forms write the sum in words, which needs a number; the
    // receipt leaves an empty amount for the payer to write in by hand.
    const AmountCheck check = checkAmount(amount);
    if (!check.value && (kind != Kind::Kvitancia || !amount.trimmed().isEmpty())) {
        prompter().message(check.message, AttentionCaption, Prompter::Icon::Warning);
        return {};
    }
    QString error;
    const std::optional<Sources> src = sources(db, kind, studentId, &error);
    if (!src) {
        prompter().failure(QStringLiteral("Документ не сформирован: не удалось прочитать данные для документа."), error,
                           AttentionCaption);
        return {};
    }
    return fill(kind, *src, amount, date).show();
}

QString PrintKvitancia(const QSqlDatabase &db, int studentId, const QString &amount, const QDate &date)
{
    return print(db, Kind::Kvitancia, studentId, amount, date);
}
QString PrintPlatejka(const QSqlDatabase &db, int studentId, const QString &amount, const QDate &date)
{
    return print(db, Kind::Platejka, studentId, amount, date);
}
QString PrintPrihodnoKassoviy(const QSqlDatabase &db, int studentId, const QString &amount, const QDate &date)
{
    return print(db, Kind::PrihodnoKassoviy, studentId, amount, date);
}

bool editTemplate(Kind kind)
{
    if (kind == Kind::None)
        return false;
    return TemplateLibrary::openForEditing(DataFolder::path(templatePath(kind)),
                                           DocumentFill::MissingTemplateText);
}

QStringList listHeader()
{
    return {QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
            QStringLiteral("Стоимость обучения"), QStringLiteral("Дата крайнего платежа"),
            QStringLiteral("Оплачено"), QStringLiteral("Осталось")};
}

QList<QStringList> listRows(ListKind kind, const QList<PaymentBook::TraineeRow> &rows, int *total)
{
    QList<QStringList> out;
    qint64 sum = 0;
    for (const PaymentBook::TraineeRow &r : rows) {
        if (kind == ListKind::Debtors && !r.figures.owesMoney())
            continue;
        out.append({r.family, r.name, r.patronymic, money(r.price), r.endDate.toString(QStringLiteral("dd.MM.yyyy")),
                    money(r.figures.paid), money(r.figures.remaining)});
        sum += r.figures.remaining;
    }
    if (total)
        *total = int(sum);
    return out;
}

QString listTemplate(ListKind kind)
{
    return kind == ListKind::Group ? GroupListTemplate : DebtorsListTemplate;
}

DocumentFill makeList(ListKind kind, const ListData &data)
{
    const SchoolRecord &s = data.school;
    DocumentFill doc(listTemplate(kind));
    doc.fill(QStringLiteral("#Gruppa_number#"), data.groupNumber)
        .fill(QStringLiteral("#сокр_наименование#"), s.text(QStringLiteral("school_short_name")))
        .fill(QStringLiteral("#ФИО_рук#"), s.headShortName())
        .fill(QStringLiteral("#должность#"), TextForms::positionText(s.text(QStringLiteral("school_ruk_dolj"))))
        .fill(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), data.today))
        .fill(QStringLiteral("#month#"), Monthstr(QStringLiteral("month"), data.today))
        .fill(QStringLiteral("#year#"), QStringLiteral(" ") + Monthstr(QStringLiteral("year"), data.today));

    int total = 0;
    DocumentFill::Table table;
    table.header = listHeader();
    table.rows = listRows(kind, data.rows, &total);
    // A surname needs room; the money columns give up what it takes, so the
    // table keeps the width of the page.
    table.widthFactors = {1.6, 1.0, 1.0, 0.85, 0.85, 0.85, 0.85};
    table.totals = DocumentFill::Totals{{{QStringLiteral("Итого:"), 6, true}, {money(total), 1, true}},
                                        QStringLiteral("Tahoma"),
                                        8};
    doc.table(table);
    return doc;
}

} // namespace PaymentDocuments
