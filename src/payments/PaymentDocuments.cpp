#include "payments/PaymentDocuments.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "documents/TemplateLibrary.h"
#include "documents/TextForms.h"
#include "documents/word/WordDocumentSession.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace PaymentDocuments {

namespace {

QString v(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString().trimmed();
}

QVariantMap rowOf(const QSqlDatabase &db, const QString &sql, int id)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":id"), id);
    QVariantMap out;
    if (q.exec() && q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            out.insert(r.fieldName(i), q.value(i));
    }
    return out;
}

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

Sources sources(const QSqlDatabase &db, Kind kind, int studentId)
{
    Sources s;
    s.school = schoolRow(db);
    s.student = rowOf(db, QStringLiteral("SELECT * FROM student WHERE student_id = :id"), studentId);
    s.purpose = PaymentBook::NasnacheniePlateja(db, spravkaType(kind));
    return s;
}

QVariantMap schoolRow(const QSqlDatabase &db)
{
    return rowOf(db, QStringLiteral("SELECT * FROM SCHOOL WHERE school_id = :id"), 1);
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
    const QVariantMap &s = src.school;
    const QVariantMap &st = src.student;
    const QMap<QString, int> places = markerPlaces(kind);
    const QString fio = TextForms::fullName(v(st, "student_family"), v(st, "student_name"), v(st, "student_otchestvo"));
    const QString address = TextForms::addressLine(
        {v(st, "student_live_region"), v(st, "student_live_raion"), v(st, "student_live_punkt"),
         v(st, "student_live_street"), v(st, "student_live_dom"), v(st, "student_live_korpus"),
         v(st, "student_live_kvartira")});
    const QString amountText = amount.trimmed();

    DocumentFill doc(templatePath(kind));
    auto put = [&](const QString &marker, const QString &value) { doc.fill(marker, value, places.value(marker)); };
    put(QStringLiteral("#FIO_STUDENT#"), fio);
    put(QStringLiteral("#ADRESS_STUDENT#"), address);
    put(QStringLiteral("#SUMMA#"), amountText);
    put(QStringLiteral("#назначение_платежа#"), src.purpose);
    put(QStringLiteral("#получатель#"), v(s, "school_poluchatel"));
    put(QStringLiteral("#kbk#"), v(s, "school_kbk"));
    put(QStringLiteral("#oktmo#"), v(s, "school_ruk_oktmo"));
    put(QStringLiteral("#k_s#"), v(s, "school_korr_schet"));
    put(QStringLiteral("#l_s#"), v(s, "school_lic_schet"));
    put(QStringLiteral("#kpp#"), v(s, "school_kpp"));
    put(QStringLiteral("#INN#"), v(s, "school_inn"));
    put(QStringLiteral("#SCHET#"), v(s, "school_ras_schet"));
    put(QStringLiteral("#BANK#"), v(s, "school_bank_name"));
    put(QStringLiteral("#BIK#"), v(s, "school_bank_bik"));
    put(QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), date));
    put(QStringLiteral("#month#"), QStringLiteral(" ") + Monthstr(QStringLiteral("month"), date));
    put(QStringLiteral("#year#"), Monthstr(QStringLiteral("year"), date));
    if (kind == Kind::Kvitancia)
        return doc;
    put(QStringLiteral("#сумма_прописью#"), SumNumToFull(amountText).value_or(QString()));
    put(QStringLiteral("#сокр_наименование#"), v(s, "school_short_name"));
    put(QStringLiteral("#юр_адрес#"), v(s, "school_legal_address"));
    put(QStringLiteral("#должность#"), v(s, "school_ruk_dolj"));
    put(QStringLiteral("#Ф_И_О#"), QStringLiteral(" ") + TextForms::headShortName(v(s, "school_ruk_f"),
                                                                             v(s, "school_ruk_n"),
                                                                             v(s, "school_ruk_o")));
    if (kind == Kind::Platejka)
        return doc;
    put(QStringLiteral("#фамилия#"), v(st, "student_family"));
    put(QStringLiteral("#имя#"), v(st, "student_name"));
    put(QStringLiteral("#отчество#"), v(st, "student_otchestvo"));
    put(QStringLiteral("#okpo#"), v(s, "school_okpo"));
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
    return fill(kind, sources(db, kind, studentId), amount, date).show();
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

QString makeList(ListKind kind, const ListData &data, const QString &outputPath, QString *error)
{
    const QString path = DataFolder::path(listTemplate(kind));
    const bool showing = outputPath.isEmpty();
    if (!QFileInfo(path).isFile()) {
        if (showing)
            prompter().message(DocumentFill::MissingTemplateText, DocumentFill::MissingTemplateCaption,
                               Prompter::Icon::Warning);
        if (error)
            *error = DocumentFill::MissingTemplateText;
        return {};
    }
    WordDocumentSession word;
    auto failed = [&] {
        if (error)
            *error = word.lastError();
        if (showing)
            prompter().message(word.lastError(), DocumentFill::MissingTemplateCaption, Prompter::Icon::Warning);
        return QString();
    };
    if (!word.CreateWord() || !word.AddDoc(path))
        return failed();

    const QVariantMap &s = data.school;
    const QList<std::pair<QString, QString>> fills = {
        {QStringLiteral("#Gruppa_number#"), data.groupNumber},
        {QStringLiteral("#сокр_наименование#"), v(s, "school_short_name")},
        {QStringLiteral("#ФИО_рук#"), TextForms::headShortName(v(s, "school_ruk_f"), v(s, "school_ruk_n"),
                                                               v(s, "school_ruk_o"))},
        {QStringLiteral("#должность#"), TextForms::positionText(v(s, "school_ruk_dolj"))},
        {QStringLiteral("#date#"), Monthstr(QStringLiteral("day"), data.today)},
        {QStringLiteral("#month#"), Monthstr(QStringLiteral("month"), data.today)},
        {QStringLiteral("#year#"), QStringLiteral(" ") + Monthstr(QStringLiteral("year"), data.today)},
    };
    for (const auto &[marker, value] : fills) {
        word.StartOfDoc();
        word.FindAndPasteTextDoc(marker, value);
    }

    word.StartOfDoc();
    if (word.FindAndPasteTextDoc(QStringLiteral("#таблица#"), QString())) {
        int total = 0;
        const QList<QStringList> rows = listRows(kind, data.rows, &total);
        const QStringList header = listHeader();
        const int columns = int(header.size());
        const int last = int(rows.size()) + 2;
        const int n = word.CreateTable(last, columns);
        if (n == 0)
            return failed();
        double height = 0, width = 0;
        word.GetSizeTable(n, height, width);
        // A surname needs room; the money columns give up what it takes, so
        // the table keeps the width of the page.
        const QList<double> factors = {1.6, 1.0, 1.0, 0.85, 0.85, 0.85, 0.85};
        for (int c = 0; c < columns && c < factors.size(); ++c)
            word.SetWidthColumnTable(n, c + 1, width * factors.at(c));
        for (int c = 0; c < columns; ++c) {
            word.SetTextToTable(n, 1, c + 1, header.at(c));
            word.SelectCell(n, 1, c + 1);
            word.SetFontSelection(true, 0);
        }
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < columns; ++c)
                word.SetTextToTable(n, r + 2, c + 1, rows.at(r).at(c));
        word.SetTextToTable(n, last, 6, QStringLiteral("Итого:"));
        word.SetTextToTable(n, last, 7, money(total));
        for (int c : {6, 7}) {
            word.SelectCell(n, last, c);
            word.SetFontSelection(true, 8, false, QStringLiteral("Tahoma"));
        }
        if (!word.SetMergeCellsTable(n, last, 1, last, 6))
            return failed();
        word.SelectCell(n, last, 1);
        word.SetFontSelection(true, 8, false, QStringLiteral("Tahoma"));
    }

    if (!showing) {
        if (!word.SaveDocAs(outputPath))
            return failed();
        return outputPath;
    }
    return word.VisibleWord(1);
}

} // namespace PaymentDocuments
