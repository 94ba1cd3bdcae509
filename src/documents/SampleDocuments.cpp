/*
 * Produces sample copies of the documents the program fills itself, using an invented school. A
 * library entry is matched by section and name against the Filled table. make() builds a throwaway
 * SQLite database in a temporary folder, generates a small demo school into it, picks an adult
 * trainee and writes the matching document to a new file in temp/. edit() opens the user's own
 * sample file when there is one; otherwise it offers such a generated sample after telling the
 * user that it holds invented data. templateFor() names the template each entry is filled from.
 */
#include "documents/SampleDocuments.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "demo/DemoGenerator.h"
#include "payments/PaymentDocuments.h"
#include "students/documents/EnrolmentDocuments.h"
#include "students/lists/AdmissionOrder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace SampleDocuments {

namespace {

enum class Filler { Application, Contract, Receipt, Invoice, CashOrder, AdmissionToTraffic };

struct Known {
    const char *section;
    const char *name;
    Filler filler;
};

// The library entries whose documents a command of the program fills.
constexpr Known Filled[] = {
    {"Запись в автошколу", "Заявление о приеме", Filler::Application},
    {"Запись в автошколу", "Договор оказания услуг", Filler::Contract},
    {"Запись в автошколу", "Квитанция об оплате", Filler::Receipt},
    {"Запись в автошколу", "Счет на оплату", Filler::Invoice},
    // The payment screen prints the cash order from its own template.
    {"Запись в автошколу", "Приходно-кассовый ордер", Filler::CashOrder},
    {"Вождение", "Приказ о допуске к практическому вождению в условиях реального ДД", Filler::AdmissionToTraffic},
};

// Linear search with exact, case-sensitive matches on both texts. An entry that is not in Filled
// yields no filler, and callers treat it as a document the program does not fill.
std::optional<Filler> fillerOf(const QString &section, const QString &name)
{
    for (const Known &k : Filled)
        if (section == QString::fromUtf8(k.section) && name == QString::fromUtf8(k.name))
            return k.filler;
    return std::nullopt;
}

// Only called from default branches, after CashOrder and AdmissionToTraffic are handled, so the
// fallback is reached only by Application.
EnrolmentDocuments::Paper paperOf(Filler f)
{
    switch (f) {
    case Filler::Contract: return EnrolmentDocuments::Paper::Contract;
    case Filler::Receipt: return EnrolmentDocuments::Paper::Receipt;
    case Filler::Invoice: return EnrolmentDocuments::Paper::Invoice;
    default: return EnrolmentDocuments::Paper::Application;
    }
}

// A small school is enough and takes a moment; the seed keeps the same
// invented trainee in every sample.
DemoGenerator::Options demoSchool(const QDate &today)
{
    // Only the counts and the date are set; every other option keeps its default.
    DemoGenerator::Options o;
    o.teachers = 2;
    o.instructors = 2;
    o.groups = 1;
    o.trainees = 12;
    o.today = today;
    return o;
}

// A new name in temp/ that says what the file is.
QString sampleFile(const QString &name, QString *error)
{
    const QString dir = DataFolder::tempDir();
    // error is written without a null check, so callers must pass a valid pointer.
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(dir));
        return {};
    }
    // The stem joins the entry name and the current time as yyyyMMdd-HHmmss, so samples made in
    // different seconds get different names.
    const QString stem = dir + QStringLiteral("/Образец - ") + name + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = stem + QStringLiteral(".rtf");
    // Within the same second a suffix counted from 2 is added until a free name is found:
    // name.rtf, then name_2.rtf, then name_3.rtf. Only a name is chosen here; no file is created.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("_%1.rtf").arg(n);
    return path;
}

// Fills the document of filler from the demo database into out.
bool fillFrom(const QSqlDatabase &db, Filler filler, const QDate &today, const QString &out, Sample &s)
{
    QString &error = s.error;
    // An adult still in his group: the two-party papers and a row in every group list.
    const auto who = Sql::row(db,
        QStringLiteral("SELECT student_id, gruppa_id FROM student WHERE student_deleted = 0 AND gruppa_id IS "
                       "NOT NULL AND student_birthday <= :adult ORDER BY student_id"),
        {{QStringLiteral("adult"), today.addYears(-18)}}, &error);
    if (!who)
        return false;
    // A missing row comes back as an empty record, not as a failure, and is reported here.
    if (who->isEmpty()) {
        error = QStringLiteral("В демонстрационной базе не нашлось обучающегося.");
        return false;
    }
    const int studentId = who->value(QStringLiteral("student_id")).toInt();
    const int groupId = who->value(QStringLiteral("gruppa_id")).toInt();

    EnrolmentData d;
    if (!d.load(db, studentId, &error))
        return false;
    d.today = today;
    // Trainee and group are stored before the document is filled, so that edit() can name them in
    // its notice.
    s.trainee = d.fullName();
    s.group = d.gruppaNumber;

    switch (filler) {
    case Filler::CashOrder: {
        const auto src = PaymentDocuments::sources(db, PaymentDocuments::Kind::PrihodnoKassoviy, studentId, &error);
        if (!src)
            return false;
        // A plan paid in instalments prints the first instalment's sum; otherwise the whole price
        // is printed. Example: planParts 3 with a first part of 15000 prints 15000.
        const int amount = d.planParts > 1 ? d.instalments[0].sum : d.planTotal;
        return PaymentDocuments::fill(PaymentDocuments::Kind::PrihodnoKassoviy, *src, QString::number(amount), today)
            .saveAs(out, &error);
    }
    case Filler::AdmissionToTraffic: {
        std::optional<DocumentFill> doc = AdmissionOrder::build(db, groupId, today, &error);
        // No document means build failed and has already set error.
        return doc && doc->saveAs(out, &error);
    }
    default:
        return EnrolmentDocuments::document(paperOf(filler), d).saveAs(out, &error);
    }
}

} // namespace

QString templateFor(const QString &section, const QString &name)
{
    const std::optional<Filler> f = fillerOf(section, name);
    if (!f)
        return {};
    switch (*f) {
    case Filler::CashOrder: return PaymentDocuments::templatePath(PaymentDocuments::Kind::PrihodnoKassoviy);
    case Filler::AdmissionToTraffic: return AdmissionOrder::Template;
    default: return EnrolmentDocuments::templateFor(paperOf(*f), false);
    }
}

Sample make(const QString &section, const QString &name, const QDate &today)
{
    Sample s;
    const std::optional<Filler> filler = fillerOf(section, name);
    if (!filler) {
        s.error = QStringLiteral("Образец документа «%1» программа не заполняет.").arg(name);
        return s;
    }
    // No file exists at out yet; only fillFrom writes it, so the early returns below leave nothing
    // behind.
    const QString out = sampleFile(name, &s.error);
    if (out.isEmpty())
        return s;

    // The database lives in a temporary folder that is removed together with dir when make
    // returns.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        s.error = QStringLiteral("Не удалось создать временную папку: %1").arg(dir.errorString());
        return s;
    }
    const QString path = dir.filePath(QStringLiteral("demo.sqlite"));
    // The file is created as a main database before the scratch connection opens it.
    if (!Database::create(path, Database::Kind::Main, &s.error))
        return s;
    bool ok = false;
    {
        Database::Scratch scratch(path);
        if (!scratch.isOpen(&s.error))
            return s;
        QSqlDatabase db = scratch.db();
        // Lists sort by the Cyrillic collation, as on the user's own connection.
        if (!SqlDialect::installFunctions(db, &s.error))
            return s;
        // fillFrom runs only when generation succeeded. Either failure leaves its text in s.error.
        ok = DemoGenerator::generate(db, demoSchool(today), &s.error) && fillFrom(db, *filler, today, out, s);
    } // the connection goes before the folder
    // A partial file from a failed fill is removed, so s.file is set only for a complete sample.
    if (ok)
        s.file = out;
    else
        QFile::remove(out);
    return s;
}

bool edit(const QString &section, const TemplateLibrary::Entry &entry)
{
    // A sample file of the user's own under the data folder takes precedence over any generated
    // one.
    const QString own = DataFolder::path(TemplateLibrary::samplePath(section, entry));
    if (QFileInfo(own).isFile())
        return TemplateLibrary::openForEditing(own);
    const QString folder = QDir::toNativeSeparators(QFileInfo(own).absolutePath());
    const QString ownName = QFileInfo(own).fileName();
    const QString tmpl = templateFor(section, entry.name);
    // An entry the program does not fill can only have a sample of the user's own, so the user is
    // told where to put one.
    if (tmpl.isEmpty()) {
        prompter().message(QStringLiteral("Файл не найден!\n\nОбразец документа «%1» программа сама не заполняет. "
                                          "Положите свой образец в папку %2 под именем «%3».")
                               .arg(entry.name, folder, ownName));
        return false;
    }
    // A missing template is reported with its full path before any database is built.
    if (!QFileInfo(DataFolder::path(tmpl)).isFile()) {
        prompter().message(QStringLiteral("Файл не найден!\n\nНет ни образца «%1» в папке %2, ни шаблона %3, по "
                                          "которому программа заполнила бы образец. Шаблоны, поставляемые с "
                                          "программой, возвращает команда «Восстановить шаблоны».")
                               .arg(ownName, folder, QDir::toNativeSeparators(DataFolder::path(tmpl))));
        return false;
    }

    // Building the sample creates and fills a whole demo database; on failure the reason from
    // s.error is shown.
    const Sample s = make(section, entry.name);
    if (s.file.isEmpty()) {
        prompter().failure(QStringLiteral("Не удалось подготовить образец документа «%1».").arg(entry.name), s.error);
        return false;
    }
    // Said before the word processor comes up: the paper looks real and is not.
    prompter().message(
        QStringLiteral("Файла образца нет, поэтому открывается шаблон «%1», заполненный вымышленными данными "
                       "демонстрационной автошколы (обучающийся %2, группа %3).\n\n"
                       "Документ сохранен в файл %4. Правки в нём шаблон не меняют: для этого нажмите "
                       "«Редактировать шаблон».")
            .arg(entry.name, s.trainee, s.group, QDir::toNativeSeparators(s.file)),
        SampleCaption, Prompter::Icon::Information);
    // Returns true only when the file was opened; otherwise the user is told where it was saved.
    if (prompter().openExternally(s.file))
        return true;
    prompter().message(QStringLiteral("Документ сохранен в файл %1, но открыть его не удалось.")
                           .arg(QDir::toNativeSeparators(s.file)),
                       QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    return false;
}

} // namespace SampleDocuments
