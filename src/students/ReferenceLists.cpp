#include "students/ReferenceLists.h"

#include "db/Sql.h"

#include <QVariant>

namespace ReferenceLists {

namespace {

struct Table
{
    const char *table;
    const char *column;
    const char *key;
};

// Table and column names are the program's constants; only values are bound.
Table tableOf(List list)
{
    switch (list) {
    case List::Grajdanstvo: return {"grajdanstvo", "grajdanstvo_name", "grajdanstvo_id"};
    case List::DocType: return {"doc_type", "doc_type_name", "doc_type_id"};
    case List::OrganPassport: return {"organ_passport", "organ_passport_name", "organ_passport_id"};
    case List::NasPunktNazv: return {"nas_punkt_nazv", "nas_punkt_nazv_name", "nas_punkt_nazv_id"};
    case List::Raion: return {"raion", "raion_name", "raion_id"};
    case List::Street: return {"street", "street_name", "street_id"};
    case List::Medicine: return {"medicine", "medicine_name", "medicine_id"};
    }
    return {"", "", ""};
}

} // namespace

QStringList values(const QSqlDatabase &address, List list, QString *error)
{
    QStringList out;
    const Table t = tableOf(list);
    Sql::forEach(address,
                 QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                     .arg(QLatin1String(t.column), QLatin1String(t.table), QLatin1String(t.key)),
                 {},
                 [&out](const Sql::Query &q) {
                     const QString v = q.value(0).toString();
                     if (!v.isEmpty())
                         out << v;
                 },
                 error);
    return out;
}

bool add(QSqlDatabase address, List list, const QString &value, QString *error)
{
    const QString v = value.trimmed();
    if (v.isEmpty()) {
        if (error)
            *error = QStringLiteral("Пустое значение не добавлено в справочник.");
        return false;
    }
    const Table t = tableOf(list);
    const Sql::Params bound{{QStringLiteral("value"), v}};
    const auto count = Sql::value(address,
                                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :value")
                                      .arg(QLatin1String(t.table), QLatin1String(t.column)),
                                  bound, error);
    if (!count)
        return false;
    if (count->toInt() > 0)
        return true;
    return Sql::exec(address,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (:value)")
                         .arg(QLatin1String(t.table), QLatin1String(t.column)),
                     bound, error);
}

QString addLabel(List list, const QString &docKind)
{
    switch (list) {
    case List::Grajdanstvo: return QStringLiteral("Гражданство");
    case List::DocType: return QStringLiteral("Тип документа");
    case List::OrganPassport: return QStringLiteral("Орган, выдавший документ: ") + docKind;
    case List::NasPunktNazv: return QStringLiteral("Населенный пункт");
    case List::Raion: return QStringLiteral("Район");
    case List::Street: return QStringLiteral("Улица");
    case List::Medicine: return QStringLiteral("Орган, выдавший медицинскую справку");
    }
    return QString();
}

QString addHint(List list)
{
    switch (list) {
    case List::Grajdanstvo: return QStringLiteral("Заглавными буквами, например, РОССИЙСКАЯ ФЕДЕРАЦИЯ");
    case List::DocType: return QStringLiteral("Заглавными буквами, например, ПАСПОРТ РФ");
    case List::OrganPassport: return QStringLiteral("По паспорту");
    case List::NasPunktNazv: return QStringLiteral("Название населенного пункта, например, Мурманск");
    case List::Raion: return QStringLiteral("Название района, например, Алексеевский");
    case List::Street: return QStringLiteral("Название улицы, например, Ворошилова");
    case List::Medicine: return QString();
    }
    return QString();
}

QList<SettlementKind> settlementKinds(const QSqlDatabase &address, QString *error)
{
    QList<SettlementKind> out;
    Sql::forEach(address,
                 QStringLiteral("SELECT nasel_punkt_name, nasel_punkt_sokr FROM nasel_punkt ORDER BY nasel_punkt_id"),
                 {},
                 [&out](const Sql::Query &q) {
                     out << SettlementKind{q.value(0).toString(), q.value(1).toString()};
                 },
                 error);
    return out;
}

} // namespace ReferenceLists
