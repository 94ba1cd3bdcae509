#include "reference/SchoolDetails.h"

#include "db/SchoolRecord.h"
#include "reference/SingleRow.h"

#include <QRegularExpression>

namespace SchoolDetails {

const QString HintName = QStringLiteral("По уставу");
const QString HintLegalForm = QStringLiteral("Полностью");
const QString HintAddress =
    QStringLiteral("Например, Россия, 625000, Тюменская обл., г. Тюмень, ул. Республики, д. 1");
const QString HintHeadGenitive = QStringLiteral("Например, Иванова Ивана Ивановича");
const QString HintHeadDocument = QStringLiteral(
    "Устав, или приказ (с номером приказа и датой), другие распорядительные документы");
const QString HintEmail = QStringLiteral("Например, avtoshkola@mail.ru");
const QString HintSite = QStringLiteral("Например, www.avtoshkola.ru");
const QString BankHelp =
    QStringLiteral("Указываются полные реквизиты для перечисления денежных средств, например, УФК ");

const QStringList &schoolColumns()
{
    static const QStringList c{
        QStringLiteral("school_name"),        QStringLiteral("school_legal_form"),
        QStringLiteral("school_short_name"),  QStringLiteral("school_nas_punkt"),
        QStringLiteral("school_legal_address"), QStringLiteral("school_fact_adress"),
        QStringLiteral("school_ruk_f"),       QStringLiteral("school_ruk_n"),
        QStringLiteral("school_ruk_o"),       QStringLiteral("school_ruk_f_dat"),
        QStringLiteral("school_ruk_sex"),     QStringLiteral("school_ruk_dolj"),
        QStringLiteral("school_ruk_doc"),     QStringLiteral("school_inn"),
        QStringLiteral("school_kpp"),         QStringLiteral("school_ogrn"),
        QStringLiteral("school_okpo"),        QStringLiteral("school_okved"),
        QStringLiteral("school_ruk_oktmo"),   QStringLiteral("school_phone_1"),
        QStringLiteral("school_phone_2"),     QStringLiteral("school_fax"),
        QStringLiteral("school_email"),       QStringLiteral("school_www")};
    return c;
}

const QStringList &bankColumns()
{
    static const QStringList c{
        QStringLiteral("school_ras_schet"),  QStringLiteral("school_bank_name"),
        QStringLiteral("school_bank_bik"),   QStringLiteral("school_korr_schet"),
        QStringLiteral("school_poluchatel"), QStringLiteral("school_budget"),
        QStringLiteral("school_kbk"),        QStringLiteral("school_lic_schet")};
    return c;
}

const QStringList &phoneColumns()
{
    static const QStringList c{QStringLiteral("school_phone_1"), QStringLiteral("school_phone_2"),
                               QStringLiteral("school_fax")};
    return c;
}

bool DigitRule::accepts(const QString &value) const
{
    if (value.isEmpty())
        return true;
    for (const QChar ch : value)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return lengths.contains(int(value.size()));
}

// An individual entrepreneur's codes are longer (ИНН 12, ОГРНИП 15, ОКПО 10);
// ОКТМО has 8 digits for a municipality and 11 for a settlement.
const QList<DigitRule> &digitRules()
{
    static const QList<DigitRule> rules{
        {QStringLiteral("school_inn"), QStringLiteral("ИНН"), {10, 12},
         QStringLiteral("ИНН должен состоять из 10 цифр (12 цифр для индивидуального предпринимателя)!")},
        {QStringLiteral("school_kpp"), QStringLiteral("КПП"), {9},
         QStringLiteral("КПП должен состоять из 9 цифр!")},
        {QStringLiteral("school_ogrn"), QStringLiteral("ОГРН"), {13, 15},
         QStringLiteral("ОГРН должен состоять из 13 цифр (15 цифр для индивидуального предпринимателя)!")},
        {QStringLiteral("school_okpo"), QStringLiteral("ОКПО"), {8, 10},
         QStringLiteral("ОКПО должен состоять из 8 цифр (10 цифр для индивидуального предпринимателя)!")},
        {QStringLiteral("school_ruk_oktmo"), QStringLiteral("ОКТМО"), {8, 11},
         QStringLiteral("ОКТМО должен состоять из 8 или 11 цифр!")},
        {QStringLiteral("school_ras_schet"), QStringLiteral("Расчетный счет"), {20},
         QStringLiteral("Расчетный счет должен состоять из 20 цифр!")},
        {QStringLiteral("school_bank_bik"), QStringLiteral("БИК банка"), {9},
         QStringLiteral("БИК банка должен состоять из 9 цифр!")},
        {QStringLiteral("school_korr_schet"), QStringLiteral("Корр. счет банка"), {20},
         QStringLiteral("Корр. счет банка должен состоять из 20 цифр!")},
    };
    return rules;
}

const DigitRule *digitRule(const QString &column)
{
    for (const DigitRule &r : digitRules())
        if (r.column == column)
            return &r;
    return nullptr;
}

std::optional<QString> phoneForStorage(const QString &typed)
{
    QString digits;
    for (const QChar ch : typed)
        if (ch.isDigit())
            digits += ch;
    if (digits.isEmpty())
        return QString();
    if (digits.size() != 10)
        return std::nullopt;
    return QStringLiteral("(%1) %2-%3-%4")
        .arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 2), digits.mid(8, 2));
}

QString phoneIncompleteMessage(const QString &column)
{
    if (column == QLatin1String("school_phone_1"))
        return QStringLiteral("Основной телефон введен не полностью!");
    if (column == QLatin1String("school_phone_2"))
        return QStringLiteral("Дополнительный телефон введен не полностью!");
    return QStringLiteral("Номер факса введен не полностью!");
}

QVariantMap load(const QSqlDatabase &db, QString *error)
{
    SchoolRecord school;
    school.load(db, error);
    return school.school;
}

namespace {

QString text(const QVariantMap &values, const QString &column)
{
    return values.value(column).toString().trimmed();
}

QString checkDigits(const QVariantMap &values, const QStringList &columns)
{
    for (const DigitRule &r : digitRules())
        if (columns.contains(r.column) && !r.accepts(text(values, r.column)))
            return r.message;
    return QString();
}

QVariantMap normalized(const QVariantMap &values, const QStringList &columns,
                       const QStringList &booleans)
{
    QVariantMap out;
    for (const QString &c : columns) {
        if (!values.contains(c))
            continue;
        if (booleans.contains(c))
            out.insert(c, values.value(c).toBool() ? 1 : 0);
        else if (phoneColumns().contains(c))
            out.insert(c, phoneForStorage(values.value(c).toString()).value_or(QString()));
        else
            out.insert(c, text(values, c));
    }
    return out;
}

bool refuse(QString *message, const QString &text)
{
    if (message)
        *message = text;
    return false;
}

} // namespace

QString validateSchool(const QVariantMap &values)
{
    const QString digits = checkDigits(values, schoolColumns());
    if (!digits.isEmpty())
        return digits;
    for (const QString &c : phoneColumns())
        if (!phoneForStorage(values.value(c).toString()))
            return phoneIncompleteMessage(c);
    return QString();
}

QString validateBank(const QVariantMap &values)
{
    return checkDigits(values, bankColumns());
}

QVariantMap normalizedSchool(const QVariantMap &values)
{
    return normalized(values, schoolColumns(), {QStringLiteral("school_ruk_sex")});
}

QVariantMap normalizedBank(const QVariantMap &values)
{
    QVariantMap out = normalized(values, bankColumns(), {QStringLiteral("school_budget")});
    if (!out.value(QStringLiteral("school_budget")).toBool()) {
        out.insert(QStringLiteral("school_kbk"), QString());
        out.insert(QStringLiteral("school_lic_schet"), QString());
    }
    return out;
}

bool saveSchool(QSqlDatabase db, const QVariantMap &values, QString *message)
{
    const QString refusal = validateSchool(values);
    if (!refusal.isEmpty())
        return refuse(message, refusal);
    return SingleRow::write(db, QLatin1String(Table), QLatin1String(Key), normalizedSchool(values),
                            message);
}

bool saveBank(QSqlDatabase db, const QVariantMap &values, QString *message)
{
    const QString refusal = validateBank(values);
    if (!refusal.isEmpty())
        return refuse(message, refusal);
    return SingleRow::write(db, QLatin1String(Table), QLatin1String(Key), normalizedBank(values),
                            message);
}

} // namespace SchoolDetails
