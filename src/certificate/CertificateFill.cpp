/*
 * Fills the front of a driver's certificate for one trainee. load reads the school record, the
 * trainee's row with group, category and blank, and the category's plan subjects into a Data.
 * preprint then turns that Data and the print settings into texts keyed by the front layout's
 * object names. It splits long school and trainee names over two objects, sorts plan subjects into
 * the table rows by fragments of their names, and sums their hours into a total. preprint only
 * works with what load filled, so load has to run first.
 */
#include "certificate/CertificateFill.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "documents/TextForms.h"

#include <array>

namespace CertificateFill {

namespace {

// One row of the table: the names of the layout objects that receive its hours and its grade.
struct Line
{
    const char *hours;
    const char *grade; // nullptr: no grade column
};

// The rows of the certificate's table, in the order the blank prints them.
constexpr std::array<Line, 10> Lines { { { "Memo13", "Memo28" }, { "Memo14", "Memo29" }, { "Memo15", "Memo30" },
    { "Memo16", "Memo31" }, { "Memo17", "Memo32" }, { "Memo18", "Memo33" }, { "Memo19", "Memo34" },
    { "Memo20", "Memo35" }, { "Memo21", "Memo36" }, { "Memo22", nullptr } } };

// A case-sensitive substring test, so a fragment must match the subject name's letters exactly as
// stored.
bool has(const QString &s, const char *part) { return s.contains(QString::fromUtf8(part)); }

// Which lines of the table a subject belongs to, recognised by parts of its name.
bool matches(int line, const QString &name, bool automatic)
{
    // The index follows Lines. One subject name may match several rows. Rows 2 and 5 differ only
    // in whether one fragment is absent or present, so a subject goes to one of them, never both.
    // Row 6 also needs the fragment for the trainee's own transmission, so only the plan subject
    // for that gearbox fills it.
    switch (line) {
    case 0: return has(name, "закон");
    case 1: return has(name, "сихофиз");
    case 2: return has(name, "управления") && !has(name, "категор");
    case 3: return has(name, "ервая");
    case 4: return has(name, "стройств");
    case 5: return has(name, "сновы") && has(name, "категор");
    case 6:
        return has(name, "ождени")
            && ((has(name, "еханичес") && !automatic) || (has(name, "автомати") && automatic));
    case 7: return has(name, "грузовы");
    case 8: return has(name, "пассажир");
    case 9: return has(name, "валификац");
    }
    // An index outside 0 to 9 matches nothing.
    return false;
}

// Each helper takes one part of the date from Monthstr, chosen by the key passed in.
QString day(const QDate &d) { return Monthstr(QStringLiteral("day"), d); }
QString month(const QDate &d) { return Monthstr(QStringLiteral("month"), d); }
QString year2(const QDate &d) { return Monthstr(QStringLiteral("year_2"), d); }

} // namespace

// Example: "ab cdefgh ijklmn" (16 characters) with limit 10 and from 5. The search runs over
// indices 9 down to 4 and finds the blank at 9, giving "ab cdefgh" and "ijklmn". The blank at
// index 2 lies before position from and is never used.
std::pair<QString, QString> splitLine(const QString &text, int limit, int from)
{
    if (text.size() <= limit)
        return { text, QString() };
    // Because the text is longer than limit here, this is simply the 0-based index of the limit-th
    // character.
    const int last = qMin(limit, int(text.size())) - 1; // 0-based
    // The i >= 0 test keeps the loop inside the string when from is 0 or negative.
    for (int i = last; i >= from - 1 && i >= 0; --i) {
        if (text.at(i) == QLatin1Char(' '))
            return { text.left(i), text.mid(i + 1) };
    }
    // With no blank in the window, the whole text goes on the first line even though it is longer
    // than limit.
    return { text, QString() };
}

// Pads to a width of eight with zeros, so 123 prints as "00000123". A longer number prints in
// full.
QString paddedNumber(qint64 number) { return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')); }

QString transmission(bool automatic)
{
    return automatic ? QStringLiteral("автоматической") : QStringLiteral("механической");
}

LayoutRenderer::Values preprint(const Data &d, const CertificateSettings &s, const CertificateLayout &front)
{
    LayoutRenderer::Values v;

    // Legal form, a space, then the quoted name. The setting picks the short or the full name. The
    // split never breaks before the 10th character, and the second object stays empty when
    // everything fits.
    const QString school = d.schoolLegalForm + QLatin1Char(' ') + QLatin1Char('"')
        + (s.shortSchoolName ? d.schoolShortName : d.schoolName) + QLatin1Char('"');
    const auto [school1, school2] = splitLine(school, s.schoolLineMax, 10);
    v.insert(QStringLiteral("Memo1"), school1);
    v.insert(QStringLiteral("Memo2"), school2);
    v.insert(QStringLiteral("Memo3"), d.settlement);
    v.insert(QStringLiteral("Memo4"), d.series);

    // Memo43 is always given a value, an empty one in single-line mode, so the layout's own text
    // for that object never prints.
    if (s.nameTwoLines) {
        const auto [name1, name2] = splitLine(d.traineeName, s.nameLineMax, 5);
        v.insert(QStringLiteral("Memo5"), name1);
        v.insert(QStringLiteral("Memo43"), name2);
    } else {
        v.insert(QStringLiteral("Memo5"), d.traineeName);
        v.insert(QStringLiteral("Memo43"), QString());
    }

    v.insert(QStringLiteral("Memo24"), day(d.issueDate));
    v.insert(QStringLiteral("Memo25"), month(d.issueDate));
    v.insert(QStringLiteral("Memo27"), d.head);

    v.insert(QStringLiteral("Memo6"), day(d.groupStart));
    v.insert(QStringLiteral("Memo7"), month(d.groupStart));
    v.insert(QStringLiteral("Memo9"), day(d.groupEnd));
    v.insert(QStringLiteral("Memo10"), month(d.groupEnd));
    // The years of the blank ("20__ г.") follow the dates, so a layout never
    // prints the year it was drawn in.
    v.insert(QStringLiteral("Memo8"), year2(d.groupStart));
    v.insert(QStringLiteral("Memo11"), year2(d.groupEnd));
    v.insert(QStringLiteral("Memo26"), year2(d.issueDate));

    const QString code = Copy_categ(d.categoryName);
    // The layout decides the category wording. If the first line of its own Memo12 text contains
    // the fragment, the full name from Copy_categ_full is used; otherwise, or when the object is
    // missing, the code is used.
    const LayoutObject *category = front.find(QStringLiteral("Memo12"));
    const bool wholeName = category && category->text.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("атегори"));
    v.insert(QStringLiteral("Memo12"), wholeName ? Copy_categ_full(d.categoryName) : code);
    for (const char *name : { "Memo39", "Memo40", "Memo41", "Memo_cat" })
        v.insert(QLatin1String(name), code);
    const QString gear = transmission(d.automatic);
    v.insert(QStringLiteral("Memo42"), gear);
    v.insert(QStringLiteral("Memo42_full"), QStringLiteral("(с ") + gear + QStringLiteral(" трансмиссией)"));

    // Every row starts as "x", so a row that no plan subject matches prints the placeholder.
    for (const Line &line : Lines) {
        v.insert(QLatin1String(line.hours), QStringLiteral("x"));
        if (line.grade)
            v.insert(QLatin1String(line.grade), QStringLiteral("x"));
    }
    int total = 0;
    for (const Subject &subject : d.subjects) {
        bool counted = false;
        // A later subject matching the same row overwrites an earlier one, in plan order. A
        // subject with 0 hours sets the row back to "x".
        for (int i = 0; i < int(Lines.size()); ++i) {
            if (!matches(i, subject.name, d.automatic))
                continue;
            const bool any = subject.hours != 0;
            v.insert(QLatin1String(Lines[i].hours), any ? QString::number(subject.hours) : QStringLiteral("x"));
            if (Lines[i].grade)
                v.insert(QLatin1String(Lines[i].grade), any ? QStringLiteral("Зачет") : QStringLiteral("x"));
            // A subject that fits two lines of the table still took its hours once.
            if (!counted)
                total += subject.hours;
            counted = true;
        }
    }
    v.insert(QStringLiteral("Memo23"), QString::number(total));
    v.insert(QStringLiteral("Memo37"), d.grade);
    v.insert(QStringLiteral("Memo38"), QStringLiteral("X"));

    // The number prints only when the setting asks for it and there is a positive number. load
    // leaves 0 when there is no blank, so nothing prints then.
    v.insert(QStringLiteral("nomer_svid"), s.printNumber && d.number > 0 ? paddedNumber(d.number) : QString());
    v.insert(QStringLiteral("Memo_prot"), d.protocolNumber);
    v.insert(QStringLiteral("Memo_kval"), s.qualification);
    v.insert(QStringLiteral("Memo_day"), day(d.protocolDate));
    v.insert(QStringLiteral("Memo_month"), month(d.protocolDate));
    v.insert(QStringLiteral("memo_gruppa"), d.groupNumber);
    return v;
}

// Runs three reads in order: the school, the trainee row, then the plan. On failure it returns
// false with the message, and data may already be partly overwritten.
bool load(const QSqlDatabase &db, int studentId, Data *d, QString *error)
{
    SchoolRecord school;
    if (!school.load(db, error))
        return false;
    d->schoolLegalForm = school.text("school_legal_form");
    d->schoolName = school.text("school_name");
    d->schoolShortName = school.text("school_short_name");
    d->settlement = school.text("school_nas_punkt");
    d->head = school.headShortName();

    // The inner JOIN needs the trainee's group to exist. The LEFT JOINs still give a row, with
    // nulls, when the category or the blank is missing.
    const auto row = Sql::row(db,
        QStringLiteral("SELECT s.student_family, s.student_name, s.student_otchestvo, s.student_med_akpp, "
                       "g.gruppa_number, g.gruppa_start_date, g.gruppa_end_date, c.category_tc_id, "
                       "c.category_tc_name, d.diploma_id, d.diploma_series, d.diploma_number, d.diploma_ocenka, "
                       "d.diploma_date, d.diploma_num_protokol, d.diploma_date_protokol "
                       "FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id "
                       "LEFT JOIN category_tc c ON c.category_tc_id = g.category_tc_id "
                       "LEFT JOIN diploma d ON d.diploma_id = s.diploma_id "
                       "WHERE s.student_id = :id"),
        { { QStringLiteral("id"), studentId } }, error);
    if (!row)
        return false;
    // A successful query with no row means the student id (or its group) is not there, which is
    // told apart from a query failure above.
    if (row->isEmpty()) {
        if (error)
            *error = QStringLiteral("Обучающийся не найден в базе данных (возможно, удалён с другого рабочего места).");
        return false;
    }
    const QVariantMap &r = *row;
    d->traineeName = TextForms::fullName(Sql::text(r, QStringLiteral("student_family")),
        Sql::text(r, QStringLiteral("student_name")), Sql::text(r, QStringLiteral("student_otchestvo")));
    d->automatic = r.value(QStringLiteral("student_med_akpp")).toInt() != 0;
    d->groupNumber = Sql::text(r, QStringLiteral("gruppa_number"));
    d->groupStart = Sql::toDate(r.value(QStringLiteral("gruppa_start_date")));
    d->groupEnd = Sql::toDate(r.value(QStringLiteral("gruppa_end_date")));
    d->categoryName = Sql::text(r, QStringLiteral("category_tc_name"));
    // Row 1 of diploma is the reserved "no certificate" row.
    const bool holdsBlank = r.value(QStringLiteral("diploma_id")).toInt() > 1;
    d->series = holdsBlank ? Sql::text(r, QStringLiteral("diploma_series")) : QString();
    d->number = holdsBlank ? r.value(QStringLiteral("diploma_number")).toLongLong() : 0;
    d->grade = holdsBlank ? Sql::text(r, QStringLiteral("diploma_ocenka")) : QString();
    d->issueDate = holdsBlank ? Sql::toDate(r.value(QStringLiteral("diploma_date"))) : QDate();
    d->protocolNumber = holdsBlank ? Sql::text(r, QStringLiteral("diploma_num_protokol")) : QString();
    d->protocolDate = holdsBlank ? Sql::toDate(r.value(QStringLiteral("diploma_date_protokol"))) : QDate();

    // Cleared first so that loading again into the same Data does not append to old subjects. A
    // null category binds as null and matches no plan rows.
    d->subjects.clear();
    return Sql::forEach(db,
        QStringLiteral("SELECT t.teach_obj_name, p.edu_plan_theory, p.edu_plan_practice, p.edu_plan_prom_attest "
                       "FROM edu_plan p JOIN teach_obj t ON t.teach_obj_id = p.teach_obj_id "
                       "WHERE p.category_tc_id = :category ORDER BY p.edu_plan_id"),
        { { QStringLiteral("category"), r.value(QStringLiteral("category_tc_id")) } },
        [d](const Sql::Query &q) {
            // Hours are theory plus practice plus interim attestation, and a null column converts
            // to 0. The name is trimmed so that stray spaces do not affect matching in preprint.
            d->subjects.append({ q.value(0).toString().trimmed(),
                q.value(1).toInt() + q.value(2).toInt() + q.value(3).toInt() });
        },
        error);
}

} // namespace CertificateFill
