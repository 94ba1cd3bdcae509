/*
 * Fills a trainee's driver card and individual driving book. Both start from a TraineeRecord, add
 * what extra reads from the student row joined with its certificate, then load the school record
 * and fill a DocumentFill. A failed read at any step returns nothing. drivingBookTemplate picks
 * the book's file by category id, categoryOfTrainee reads that id through the trainee's group, and
 * certificateNumber pads the number printed on the card.
 */
#include "group_documents/orders/TraineeCards.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "db/TraineeRecord.h"
#include "documents/TextForms.h"
#include "students/lists/GroupTraineesModel.h"

namespace TraineeCards {

namespace {

const QString Blank = QStringLiteral(" ");
const QString ShortDate = QStringLiteral("dd.MM.yyyy");

// Texts joined by ", ", the empty ones left out, so that a missing part
// leaves no stray commas behind.
QString joined(const QStringList &parts)
{
    // Parts are trimmed before joining. For example, {"05.06.2020", ""} gives "05.06.2020", and an
    // invalid date's empty text is dropped the same way.
    QStringList present;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            present << p.trimmed();
    return present.join(QStringLiteral(", "));
}

// What the trainee row gives beyond the shared record: the photograph, the
// transmission and the certificate, in one joined read by key.
struct Extra
{
    QString photoPath;
    bool automatic = false;
    bool hasCertificate = false;
    QString series, number;
    QDate issued;
};

// The photo path is built by GroupTraineesModel::photoPath from the group number and the stored
// photo name. An empty record leaves diploma_id unset, so hasCertificate is false.
std::optional<Extra> extra(const QSqlDatabase &db, int studentId, const QString &groupNumber, QString *error)
{
    // Certificate 1 is the reserved "none" row.
    const auto r = Sql::row(db,
        QStringLiteral("SELECT s.student_photo, s.student_med_akpp, d.diploma_id, d.diploma_series,"
                       " d.diploma_number, d.diploma_date FROM student s"
                       " LEFT JOIN diploma d ON d.diploma_id = s.diploma_id AND d.diploma_id > 1"
                       " WHERE s.student_id = :id"),
        { { QStringLiteral("id"), studentId } }, error);
    if (!r)
        return std::nullopt;
    Extra e;
    e.photoPath = GroupTraineesModel::photoPath(groupNumber, Sql::text(*r, QStringLiteral("student_photo")));
    e.automatic = r->value(QStringLiteral("student_med_akpp")).toBool();
    // diploma_id is null when the student has no certificate row, or only the reserved one that
    // the join condition excludes. That, not empty series or number text, decides hasCertificate.
    e.hasCertificate = !r->value(QStringLiteral("diploma_id")).isNull();
    e.series = Sql::text(*r, QStringLiteral("diploma_series"));
    e.number = Sql::text(*r, QStringLiteral("diploma_number"));
    e.issued = Sql::toDate(r->value(QStringLiteral("diploma_date")));
    return e;
}

} // namespace

// Several category ids share one template suffix. Any id not listed, including the 0 that
// categoryOfTrainee returns on failure, gives an empty name, which drivingBook reports as
// MissingBookText.
QString drivingBookTemplate(int categoryId)
{
    const char *suffix = nullptr;
    switch (categoryId) {
    case 1: case 10: case 11: case 12: suffix = "А_А1_М_В1"; break;
    case 2: suffix = "B"; break;
    case 3: case 13: suffix = "С_С1"; break;
    case 4: case 7: suffix = "D_DE"; break;
    case 5: case 6: case 15: suffix = "ВЕ_СЕ_С1Е"; break;
    case 14: case 16: suffix = "D1_D1E"; break;
    default: return {};
    }
    return QStringLiteral("Вождение/шаблон/Индивидуальная книжка учета вождения_") + QString::fromUtf8(suffix)
        + QStringLiteral(".rtf");
}

QString certificateNumber(const QString &number)
{
    // For example, " 1234 " becomes "00001234". A number of nine or more characters is kept whole,
    // because rightJustified does not cut without its truncate flag. Blank input stays empty.
    const QString n = number.trimmed();
    return n.isEmpty() ? n : n.rightJustified(8, QLatin1Char('0'));
}

std::optional<DocumentFill> driverCard(const QSqlDatabase &db, int studentId, QString *error)
{
    TraineeRecord t;
    // The TraineeRecord is loaded first because extra needs its group number to build the photo
    // path.
    if (!t.load(db, studentId, error))
        return std::nullopt;
    const std::optional<Extra> e = extra(db, studentId, t.gruppaNumber, error);
    SchoolRecord school;
    // The school is read only after extra has succeeded; a failure in either returns nothing.
    if (!e || !school.load(db, error))
        return std::nullopt;

    DocumentFill doc(DriverCardTemplate);
    doc.picture(QStringLiteral("#фото#"), e->photoPath)
        .fill(QStringLiteral("#Фамилия#"), t.student.family + Blank)
        .fill(QStringLiteral("#Имя#"), t.student.name + Blank)
        .fill(QStringLiteral("#Отчество#"), t.student.otchestvo + Blank)
        .fill(QStringLiteral("#Дата_рождения#"), t.birthday.toString(ShortDate))
        .fill(QStringLiteral("#место_рождения#"), t.birthPlace)
        .fill(QStringLiteral("#adress#"), t.address())
        .fill(QStringLiteral("#пас_сер#"), t.docSeries)
        .fill(QStringLiteral("#пас_ном#"), t.docNumber)
        .fill(QStringLiteral("#пас_выдан#"), joined({ t.docDate.toString(ShortDate), t.docOrg }))
        .fill(QStringLiteral("#med#"), joined({ t.medOrg, t.medNumber, t.medDate.toString(ShortDate) }));
    // Without a certificate the fields stay empty rather than show the
    // reserved row's blanks as "00000000".
    const bool issued = e->hasCertificate;
    // The day and year are filled whenever a certificate exists. The month gets its leading blank
    // only when the issue date is also valid, so an undated certificate leaves no stray space.
    doc.fill(QStringLiteral("#серия_свид#"), issued ? e->series : QString())
        .fill(QStringLiteral("#номер_свид#"), issued ? certificateNumber(e->number) : QString())
        .fill(QStringLiteral("#date#"), issued ? Monthstr(QStringLiteral("day"), e->issued) : QString())
        .fill(QStringLiteral("#month#"),
            issued && e->issued.isValid() ? Blank + Monthstr(QStringLiteral("month"), e->issued) : QString())
        .fill(QStringLiteral("#year#"), issued ? Monthstr(QStringLiteral("year"), e->issued) : QString())
        .fill(QStringLiteral("#номер_группы#"), t.gruppaNumber)
        .fill(QStringLiteral("#category#"), joined({ t.categoryName, school.text("school_short_name") }));
    return doc;
}

int categoryOfTrainee(const QSqlDatabase &db, int studentId, QString *error)
{
    // The inner JOIN gives no row for a student whose group row is missing. An absent or null
    // result comes back as 0.
    const auto v = Sql::value(db,
        QStringLiteral("SELECT g.category_tc_id FROM student s JOIN gruppa g ON g.gruppa_id = s.gruppa_id"
                       " WHERE s.student_id = :id"),
        { { QStringLiteral("id"), studentId } }, error);
    return v ? v->toInt() : 0;
}

std::optional<DocumentFill> drivingBook(
    const QSqlDatabase &db, int studentId, const DrivingBookChoice &choice, QString *error)
{
    TraineeRecord t;
    if (!t.load(db, studentId, error))
        return std::nullopt;
    // The category is checked before the extra and school reads, so an unsupported category fails
    // without them.
    const QString file = drivingBookTemplate(t.categoryId);
    if (file.isEmpty()) {
        if (error)
            *error = MissingBookText;
        return std::nullopt;
    }
    const std::optional<Extra> e = extra(db, studentId, t.gruppaNumber, error);
    SchoolRecord school;
    if (!e || !school.load(db, error))
        return std::nullopt;

    const QString head = school.headShortName();
    // Copy_categ's result for the category name is wrapped in «» for the #cat# placeholder.
    const QString code = QStringLiteral("«") + Copy_categ(t.categoryName) + QStringLiteral("»");
    DocumentFill doc(file);
    // The instructor, vehicle and registration come from the caller's choice, trimmed and with a
    // leading blank. The transmission word is chosen from student_med_akpp, read in extra.
    doc.picture(QStringLiteral("#фото#"), e->photoPath)
        .fill(QStringLiteral("#ФИО_инструктора#"), Blank + choice.instructor.trimmed())
        .fill(QStringLiteral("#машина#"), Blank + choice.vehicle.trimmed())
        .fill(QStringLiteral("#номер_ТС#"), Blank + choice.registration.trimmed())
        .fill(QStringLiteral("#номер_группы#"), t.gruppaNumber)
        .fill(QStringLiteral("#дата_начало#"), Blank + t.gruppaStart.toString(ShortDate))
        .fill(QStringLiteral("#дата_конец#"), Blank + t.gruppaEnd.toString(ShortDate))
        .fill(QStringLiteral("#ФИО_обучаемого#"), t.fullName())
        .fill(QStringLiteral("#телефон#"), t.sotPhone)
        .fill(QStringLiteral("#трансмиссия#"), e->automatic ? QStringLiteral("автоматической") : QStringLiteral("механической"))
        .fill(QStringLiteral("#cat#"), code, 2)
        .fill(QStringLiteral("#назв_организации#"), school.text("school_short_name"))
        .fill(QStringLiteral("#должность#"), school.text("school_ruk_dolj"))
        .fill(QStringLiteral("#ФИО_рук#"), head, 2);
    return doc;
}

} // namespace TraineeCards
