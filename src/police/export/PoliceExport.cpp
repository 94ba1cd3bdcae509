/*
 * Builds the traffic-police workbook for one group. trainees reads each candidate with the
 * optional previous licence and certificate. build turns every trainee into ColumnCount text cells
 * and gathers notes on values to check, looking region names up through a Regions cache over the
 * address database. collect runs the reads in order (group, school, trainees) before build, and
 * write validates the template, fills its sheet cell by cell from FirstRow and saves under a new
 * name. The remaining helpers format single values, file names and the note lines for display.
 */
#include "police/export/PoliceExport.h"

#include "db/RegionSearch.h"
#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/DocumentFill.h"
#include "documents/TextForms.h"
#include "documents/sheet/CellAddress.h"
#include "documents/sheet/XlsxWorkbook.h"
#include "training/GroupRegister.h"

#include <QFileInfo>

#include <algorithm>

namespace PoliceExport {

namespace {

// Only ASCII 0–9 count as digits. Empty text is not a number, so callers treat "" apart.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool isRealDate(const QDate &date)
{
    // Dates on or before 1910-01-01 count as no date, as do invalid ones.
    return date.isValid() && date > QDate(1910, 1, 1);
}

// Joins the parts that are not empty with one blank, so a missing series
// leaves no blank in front of the number.
QString joined(const QString &first, const QString &second)
{
    // Both sides are trimmed, so a part of blanks alone counts as empty: ("  ", "123") gives
    // "123".
    const QString a = first.trimmed();
    const QString b = second.trimmed();
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + u' ' + b;
}

// A region column, with a note when the police system cannot place it.
QString regionColumn(Regions &regions, const QString &name, const QString &what, const QString &who, int row,
    QList<Problem> &problems)
{
    const QString trimmed = name.trimmed();
    // An empty name gives a note and an empty cell, without any lookup.
    if (trimmed.isEmpty()) {
        problems << Problem { row, QStringLiteral("%1 — не указан %2").arg(who, what) };
        return {};
    }
    const int code = regions.code(trimmed);
    // An unknown name is still written, with code 0, and a note is added so the row can be
    // checked.
    if (code == 0)
        problems << Problem {
            row,
            QStringLiteral("%1 — %2 «%3» не найден в классификаторе, записан код 0").arg(who, what, trimmed)
        };
    return regionText(code, trimmed);
}

} // namespace

Regions::Regions(const QSqlDatabase &address)
    : m_address(address)
{
}

int Regions::code(const QString &name)
{
    // Keys are trimmed, so " Омск" and "Омск" share one entry. A failed lookup (0) is cached too
    // and is not queried again in this export.
    const QString key = name.trimmed();
    const auto found = m_codes.constFind(key);
    if (found != m_codes.constEnd())
        return *found;
    const int c = RegionSearch::code(m_address, key);
    m_codes.insert(key, c);
    return c;
}

QString Regions::topLevel(const QString &name)
{
    const QString key = name.trimmed();
    const auto found = m_tops.constFind(key);
    if (found != m_tops.constEnd())
        return *found;
    // When the name has no code, the top-level query is skipped and an empty entry is cached.
    const QString entry = code(key) == 0 ? QString() : RegionSearch::topLevelEntry(m_address, key);
    m_tops.insert(key, entry);
    return entry;
}

QString dateText(const QDate &date)
{
    return isRealDate(date) ? TextForms::shortDate(date) : QString();
}

QString yearText(const QDate &date)
{
    return isRealDate(date) ? QString::number(date.year()) : QString();
}

QString categoryList(const QString &stored)
{
    QString out = stored;
    // The check is made before replacing, on the stored text. "A; B; " becomes "A, B, ", and
    // removing the character at size−2 drops the last comma, giving "A, B ".
    const bool listEnd = stored.endsWith(QLatin1String("; "));
    out.replace(u';', u',');
    if (listEnd)
        out.remove(out.size() - 2, 1);
    return out;
}

QString certificateText(const QString &series, const QString &number)
{
    const QString digits = number.trimmed();
    // "0000" and "0" count as no number: all digits whose value is 0.
    if (digits.isEmpty() || (allDigits(digits) && digits.toLongLong() == 0))
        return {};
    // "1234" becomes "00001234". A nine-digit number, or text like "12-34", is kept as stored.
    const QString shown = allDigits(digits) && digits.size() < 8 ? digits.rightJustified(8, u'0') : digits;
    return joined(series, shown);
}

QString regionText(int code, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The code text and the trimmed name join with one blank; the code is written even when it is
    // 0.
    return RegionSearch::codeText(code) + u' ' + trimmed;
}

std::optional<QList<Trainee>> trainees(const QSqlDatabase &main, int groupId, QString *error)
{
    // Left joins: a trainee whose licence or certificate row is missing is
    // still a candidate. The reserved rows 1 stand for "none".
    static const QString statement = QStringLiteral(
        "SELECT s.student_id, s.student_family, s.student_name, s.student_otchestvo, s.student_birthday, "
        "s.student_birth_reg, s.student_birth_place, s.student_nationality, s.student_doc_type, "
        "s.student_doc_series, s.student_doc_number, s.student_doc_org, s.student_doc_date, "
        "s.student_live_region, s.student_med_number, s.student_med_date, s.student_med_reg, "
        "s.student_med_org, s.student_med_cat, s.prichina_zameny_id, "
        "p.prichina_zameny_id AS licence_row, p.prichina_zameny_stag, p.prichina_zameny_categ, "
        "d.diploma_series, d.diploma_number, d.diploma_date "
        "FROM student s "
        "LEFT JOIN prichina_zameny p ON p.prichina_zameny_id = s.prichina_zameny_id AND p.prichina_zameny_id "
        "> 1 "
        "LEFT JOIN diploma d ON d.diploma_id = s.diploma_id AND d.diploma_id > 1 "
        "WHERE s.gruppa_id = :group "
        "ORDER BY s.student_family, s.student_name, s.student_otchestvo, s.student_id");
    QList<Trainee> out;
    const bool ok = Sql::forEach(
        main, statement, { { QStringLiteral("group"), groupId } },
        [&](const Sql::Query &q) {
            Trainee t;
            t.studentId = q.value(QStringLiteral("student_id")).toLongLong();
            t.family = q.text(QStringLiteral("student_family"));
            t.name = q.text(QStringLiteral("student_name"));
            t.otchestvo = q.text(QStringLiteral("student_otchestvo"));
            t.birthday = q.date(QStringLiteral("student_birthday"));
            t.birthReg = q.text(QStringLiteral("student_birth_reg"));
            t.birthPlace = q.text(QStringLiteral("student_birth_place"));
            t.nationality = q.text(QStringLiteral("student_nationality"));
            t.docType = q.text(QStringLiteral("student_doc_type"));
            t.docSeries = q.text(QStringLiteral("student_doc_series"));
            t.docNumber = q.text(QStringLiteral("student_doc_number"));
            t.docOrg = q.text(QStringLiteral("student_doc_org"));
            t.docDate = q.date(QStringLiteral("student_doc_date"));
            t.liveRegion = q.text(QStringLiteral("student_live_region"));
            t.medNumber = q.text(QStringLiteral("student_med_number"));
            t.medDate = q.date(QStringLiteral("student_med_date"));
            t.medReg = q.text(QStringLiteral("student_med_reg"));
            t.medOrg = q.text(QStringLiteral("student_med_org"));
            // Not trimmed: the stored list ends in "; " and the blank is kept.
            t.medCat = q.value(QStringLiteral("student_med_cat")).toString();
            const QVariant licence = q.value(QStringLiteral("prichina_zameny_id"));
            // A null key is read as 1, the reserved "no licence" value, so hasPreviousLicence is
            // false for it.
            t.licenceId = licence.isNull() ? 1 : licence.toLongLong();
            // licence_row is null when the join found no row. Because of the "> 1" condition, that
            // includes the reserved row 1.
            t.licenceFound = !q.value(QStringLiteral("licence_row")).isNull();
            t.licenceStag = q.date(QStringLiteral("prichina_zameny_stag"));
            t.licenceCateg = q.value(QStringLiteral("prichina_zameny_categ")).toString();
            t.diplomaSeries = q.text(QStringLiteral("diploma_series"));
            // Read as text and trimmed, so build's digit check sees the number as stored without
            // surrounding blanks.
            t.diplomaNumber = q.value(QStringLiteral("diploma_number")).toString().trimmed();
            t.diplomaDate = q.date(QStringLiteral("diploma_date"));
            out << t;
        },
        error);
    // On failure the partial list is dropped and only nullopt is returned; the driver text is in
    // error.
    if (!ok)
        return std::nullopt;
    return out;
}

Sheet build(const QList<Trainee> &trainees, const Common &common, Regions &regions)
{
    Sheet sheet;
    const QString schoolRegion = common.schoolRegion.trimmed();
    // The school region is looked up once for all rows. An empty region gives no note, and
    // regionText then writes an empty cell.
    const int schoolCode = regions.code(schoolRegion);
    if (!schoolRegion.isEmpty() && schoolCode == 0)
        sheet.problems << Problem { 0,
            QStringLiteral("Регион автошколы «%1» не найден в классификаторе, записан код 0")
                .arg(schoolRegion) };
    const QString category = Copy_categ(common.categoryName);
    // Starting at FirstRow keeps each note's row equal to the row written in the sheet: the first
    // trainee is row 4.
    int row = FirstRow;
    for (const Trainee &t : trainees) {
        const QString who = TextForms::headShortName(t.family, t.name, t.otchestvo);
        const bool previous = t.hasPreviousLicence();
        QStringList cells;
        cells.reserve(ColumnCount);
        // Since C++17 each << operand is evaluated left to right, so the region notes of a row
        // follow column order. Cells run A to Z in this order.
        cells << (previous ? NewCategory : FirstIssue) << t.family << t.name << t.otchestvo
              << dateText(t.birthday)
              << regionColumn(
                     regions, t.birthReg, QStringLiteral("регион рождения"), who, row, sheet.problems)
              << t.birthPlace << t.nationality << t.docType << joined(t.docSeries, t.docNumber) << t.docOrg
              << dateText(t.docDate) << regions.topLevel(t.liveRegion)
              << regionColumn(regions, t.liveRegion, QStringLiteral("регион места жительства"), who, row,
                     sheet.problems)
              << t.medNumber << dateText(t.medDate)
              << regionColumn(regions, t.medReg, QStringLiteral("регион медицинского заключения"), who, row,
                     sheet.problems)
              << t.medOrg << categoryList(t.medCat) << (previous ? yearText(t.licenceStag) : QString())
              << certificateText(t.diplomaSeries, t.diplomaNumber) << dateText(t.diplomaDate)
              << regionText(schoolCode, schoolRegion) << common.schoolShortName << category
              << (previous ? categoryList(t.licenceCateg) : QString());
        Q_ASSERT(cells.size() == ColumnCount);

        // These checks only add notes and change no cell. A bad certificate number, for example,
        // is still written as it is.
        if (!isRealDate(t.birthday))
            sheet.problems << Problem { row, QStringLiteral("%1 — не указана дата рождения").arg(who) };
        if (t.birthPlace.isEmpty())
            sheet.problems << Problem { row, QStringLiteral("%1 — не указано место рождения").arg(who) };
        const QString number = t.diplomaNumber;
        // "123456789" (nine digits) or "12-34" gives a note, while certificateText still writes
        // the value.
        if (!number.isEmpty() && (!allDigits(number) || number.size() > 8))
            sheet.problems << Problem { row,
                QStringLiteral("%1 — номер свидетельства «%2» должен состоять из цифр, не более восьми")
                    .arg(who, number) };
        // The trainee points to a licence row that the join did not find, so the licence year and
        // categories come out empty.
        if (previous && !t.licenceFound)
            sheet.problems << Problem { row,
                QStringLiteral("%1 — нет сведений о ранее выданном водительском удостоверении").arg(who) };
        sheet.rows << cells;
        ++row;
    }
    // One trainee's notes together, in the order of the rows.
    std::stable_sort(sheet.problems.begin(), sheet.problems.end(),
        [](const Problem &a, const Problem &b) { return a.row < b.row; });
    return sheet;
}

std::optional<Sheet> collect(const QSqlDatabase &main, const QSqlDatabase &address, int groupId,
    const QString &schoolRegion, QString *error)
{
    QString why;
    const std::optional<GroupRegister::Group> group = GroupRegister::load(main, groupId, &why);
    if (!group) {
        // error may be null here; the later reads get the same pointer.
        if (error)
            *error = why.isEmpty() ? QStringLiteral("Группа не найдена в базе данных") : why;
        return std::nullopt;
    }
    SchoolRecord school;
    if (!school.load(main, error))
        return std::nullopt;
    const std::optional<QList<Trainee>> list = trainees(main, groupId, error);
    if (!list)
        return std::nullopt;
    // The cache lives for this one export only, so later changes in the address database are seen
    // by the next one.
    Regions regions(address);
    return build(
        *list, Common { schoolRegion, school.text("school_short_name"), group->categoryName }, regions);
}

Outcome write(const QSqlDatabase &main, const QSqlDatabase &address, int groupId, const QString &schoolRegion,
    const QString &templatePath, const QString &target)
{
    Outcome out;
    const QFileInfo source(templatePath);
    // The checks run from cheapest to dearest; the database is read only once the template and its
    // sheet are found.
    if (!source.isFile()) {
        out.error = DocumentFill::MissingTemplateText;
        return out;
    }
    // Absolute paths are compared, so a relative target that names the template is also refused.
    if (QFileInfo(target).absoluteFilePath() == source.absoluteFilePath()) {
        out.error = QStringLiteral("Выгрузку нельзя сохранить поверх шаблона");
        return out;
    }
    XlsxWorkbook book;
    if (!book.open(templatePath)) {
        out.error = book.errorString();
        return out;
    }
    const int sheetIndex = book.sheetIndex(SheetName);
    if (sheetIndex < 0 || !book.isWorksheet(sheetIndex)) {
        out.error = QStringLiteral("В шаблоне нет листа «%1»").arg(SheetName);
        return out;
    }
    std::optional<Sheet> sheet = collect(main, address, groupId, schoolRegion, &out.error);
    if (!sheet)
        return out;
    int row = FirstRow;
    for (const QStringList &cells : std::as_const(sheet->rows)) {
        for (int column = 0; column < cells.size(); ++column) {
            // Columns are 1-based in the address: column 0 of cells is A, and the first row is
            // written at A4.
            const QString cell = CellAddress { row, column + 1 }.toString();
            // The first failed cell stops the export before saving, so ok stays false.
            if (!book.setCellText(sheetIndex, cell, cells.at(column))) {
                out.error = book.errorString();
                return out;
            }
        }
        ++row;
    }
    if (!book.saveAs(target)) {
        out.error = book.errorString();
        return out;
    }
    out.ok = true;
    // written counts trainee rows; notes with row 0 are about the file as a whole.
    out.written = int(sheet->rows.size());
    out.problems = std::move(sheet->problems);
    return out;
}

QString defaultFileName(const QString &groupNumber, const QDate &day)
{
    QString number = groupNumber.trimmed();
    // Characters forbidden in Windows file names, and control characters, become "-": "12/B" gives
    // "12-B".
    for (QChar &c : number)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20)
            c = u'-';
    return QStringLiteral("ГИБДД группа %1 от %2.xlsx")
        .arg(number, day.toString(QStringLiteral("dd.MM.yyyy")));
}

QString withWorkbookSuffix(const QString &path)
{
    // Case does not matter: "Out.XLS" becomes "Out.XLSx", "out.XLSX" is kept, and "out" becomes
    // "out.xlsx".
    if (path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return path;
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return path + u'x';
    return path + QStringLiteral(".xlsx");
}

QStringList problemLines(const QList<Problem> &problems)
{
    QStringList lines;
    for (const Problem &p : problems)
        lines << (p.row > 0 ? QStringLiteral("строка %1: %2").arg(QString::number(p.row), p.text) : p.text);
    return lines;
}

} // namespace PoliceExport
