/*
 * Builds the two papers a trainee takes to the traffic police for a driving licence: the
 * application and the examination sheet, each filled from an RTF template in A4 or A5. trainees
 * lists who may be picked in a group; load then reads one trainee by key into an Applicant. It
 * combines the shared trainee record with the school certificate, the previous licence and the
 * school's short name. The text helpers turn an Applicant into printable pieces, and application
 * and examinationSheet put those pieces into the template placeholders. The ticked documents,
 * formats and texts come from LicenceSettings.
 */
#include "police/licence/LicenceApplication.h"

#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "db/TraineeRecord.h"
#include "students/lists/GroupActions.h"

namespace LicenceApplication {

namespace {

// A relative path; both template helpers put the file name after it.
const QString Folder = QStringLiteral("doc/ГИБДД/шаблон/");

// A stored list of codes ends in "; " ("B; C; "): it reads "B; C".
QString codes(const QString &stored)
{
    // The loop also drops repeated trailing semicolons, so "B;;" reads "B"; a blank stored value
    // gives an empty string.
    QString t = stored.trimmed();
    while (t.endsWith(QLatin1Char(';')))
        t = t.chopped(1).trimmed();
    return t;
}

QString certificateItem(const Applicant &a, const QString &caption)
{
    // Row 1 is the shared "no certificate yet" row: the caption alone, not
    // a number and date made of empty fields.
    if (a.diplomaId <= 1)
        return caption;
    // Each part is added only when present. Example: series "АБ", number 123, a valid date and
    // school "Автошкола" give the caption followed by " АБ №123 от <date>, выдано Автошкола"; a
    // number of 0 or an invalid date is left out.
    QString item = caption;
    if (!a.diplomaSeries.isEmpty())
        item += QLatin1Char(' ') + a.diplomaSeries;
    if (a.diplomaNumber > 0)
        item += QStringLiteral(" №") + QString::number(a.diplomaNumber);
    if (a.diplomaDate.isValid())
        item += QStringLiteral(" от ") + TextForms::shortDate(a.diplomaDate);
    if (!a.schoolShortName.isEmpty())
        item += QStringLiteral(", выдано ") + a.schoolShortName;
    return item;
}

QString medicalItem(const Applicant &a, const QString &caption)
{
    // Example: organisation "ГБУЗ", number "17" and an invalid date give "Медицинская справка ГБУЗ
    // №17".
    QString item = caption;
    if (!a.medOrg.isEmpty())
        item += QLatin1Char(' ') + a.medOrg;
    if (!a.medNumber.isEmpty())
        item += QStringLiteral(" №") + a.medNumber;
    if (a.medDate.isValid())
        item += QStringLiteral(" от ") + TextForms::shortDate(a.medDate);
    return item;
}

} // namespace

QString applicationTemplate(Paper paper)
{
    // Any paper other than A5 takes the A4 file.
    return Folder
        + (paper == Paper::A5 ? QStringLiteral("Заявление_в_ГИБДД_выдача_ВУ_А5.rtf")
                              : QStringLiteral("Заявление_в_ГИБДД_выдача_ВУ_А4.rtf"));
}

QString sheetTemplate(Paper paper)
{
    return Folder
        + (paper == Paper::A5 ? QStringLiteral("экзаменационный_лист_А5.rtf")
                              : QStringLiteral("экзаменационный_лист_А4.rtf"));
}

const std::array<QString, 5> &documentCaptions()
{
    // Positions must match the box indexes: CertificateBox and MedicalBox pick entries 1 and 2,
    // and the settings' attached and handed-back arrays use the same positions.
    static const std::array<QString, 5> captions = { QStringLiteral("Квитанция об оплате"),
        QStringLiteral("Свидетельство об окончании автошколы"), QStringLiteral("Медицинская справка"),
        QStringLiteral("Водительская карточка"), QStringLiteral("Экзаменационный лист") };
    return captions;
}

std::optional<QList<Trainee>> trainees(const QSqlDatabase &db, qint64 groupId, QString *error)
{
    // Sorting ends with the key, so namesakes come out in a fixed order. A failed query returns
    // nothing rather than a partial list, with the reason left in error.
    QList<Trainee> out;
    // Graduates struck off with their group are not expelled.
    if (!Sql::forEach(
            db,
            QStringLiteral(
                "SELECT student_id, student_family, student_name, student_otchestvo FROM student"
                " WHERE gruppa_id = :g AND (COALESCE(student_deleted, 0) = 0 OR student_del_why = :graduated)"
                " ORDER BY student_family, student_name, student_otchestvo, student_id"),
            { { QStringLiteral("g"), groupId },
                { QStringLiteral("graduated"), GroupActions::GraduatedReason } },
            [&out](const Sql::Query &q) {
                out << Trainee { q.value(QStringLiteral("student_id")).toLongLong(),
                    TextForms::fullName(q.text(QStringLiteral("student_family")),
                        q.text(QStringLiteral("student_name")),
                        q.text(QStringLiteral("student_otchestvo"))) };
            },
            error))
        return std::nullopt;
    return out;
}

QString Applicant::fullName() const
{
    return TextForms::fullName(family, name, otchestvo);
}

QString Applicant::category() const
{
    return Copy_categ(categoryName);
}

std::optional<Applicant> load(const QSqlDatabase &db, qint64 studentId, QString *error)
{
    // The shared trainee record is read first; if it fails, the load ends with whatever reason it
    // left in error.
    TraineeRecord t;
    if (!t.load(db, int(studentId), error))
        return std::nullopt;
    // What the shared record leaves out: SNILS, transmission, certificate and
    // the rest of the previous licence.
    const auto extra = Sql::row(db,
        QStringLiteral(
            "SELECT s.student_snils, s.student_med_akpp, s.diploma_id, d.diploma_series, d.diploma_number,"
            " d.diploma_date, p.prichina_zameny_categ, p.prichina_zameny_otmetki"
            " FROM student s"
            " LEFT JOIN diploma d ON d.diploma_id = s.diploma_id AND d.diploma_id > 1"
            " LEFT JOIN prichina_zameny p ON p.prichina_zameny_id = s.prichina_zameny_id"
            " AND p.prichina_zameny_id > 1"
            " WHERE s.student_id = :id"),
        { { QStringLiteral("id"), studentId } }, error);
    // Because of the short-circuit, the school is loaded only when the extra query succeeded. An
    // empty map means the query ran but no student has this key.
    SchoolRecord school;
    if (!extra || !school.load(db, error))
        return std::nullopt;
    if (extra->isEmpty()) {
        if (error)
            *error = QStringLiteral("Обучающийся не найден в базе данных.");
        return std::nullopt;
    }
    const QVariantMap &x = *extra;
    Applicant a;
    a.id = studentId;
    a.family = t.student.family;
    a.name = t.student.name;
    a.otchestvo = t.student.otchestvo;
    a.birthday = t.birthday;
    a.birthPlace = t.birthPlace;
    a.snils = Sql::text(x, QStringLiteral("student_snils"));
    a.email = t.email;
    a.mobile = t.sotPhone;
    a.address
        = { t.liveRegion, t.liveRaion, t.livePunkt, t.liveStreet, t.liveDom, t.liveKorpus, t.liveKvartira };
    a.docSeries = t.docSeries;
    a.docNumber = t.docNumber;
    a.docOrg = t.docOrg;
    a.docDate = t.docDate;
    a.medOrg = t.medOrg;
    a.medNumber = t.medNumber;
    a.medDate = t.medDate;
    a.automatic = x.value(QStringLiteral("student_med_akpp")).toBool();
    a.categoryName = t.categoryName;
    // A key pointing at a row that is gone counts as no certificate.
    a.diplomaId = x.value(QStringLiteral("diploma_series")).isNull()
            && x.value(QStringLiteral("diploma_number")).isNull()
            && x.value(QStringLiteral("diploma_date")).isNull()
        ? 1
        : x.value(QStringLiteral("diploma_id")).toLongLong();
    // The joins skip row 1 of both tables, so those fields come back null just as for a missing
    // row. Example: diploma_id 7 whose row was deleted joins nothing, all three columns are null
    // and diplomaId becomes 1. The fields below are then empty, 0 and an invalid date, and
    // certificateItem prints the caption alone.
    a.diplomaSeries = Sql::text(x, QStringLiteral("diploma_series"));
    a.diplomaNumber = x.value(QStringLiteral("diploma_number")).toLongLong();
    a.diplomaDate = Sql::toDate(x.value(QStringLiteral("diploma_date")));
    a.schoolShortName = school.text("school_short_name");
    // Any key of 1 or below is stored as 1, the no-previous-licence value that previousLicence
    // tests.
    a.licenceId = t.prichinaZamenyId > 1 ? t.prichinaZamenyId : 1;
    a.licSeries = t.licSeries;
    a.licNumber = t.licNumber;
    a.licKem = t.licKem;
    a.licDate = t.licDate;
    // These come from the join that skips row 1, so with no previous licence they are empty.
    a.licCategories = codes(Sql::text(x, QStringLiteral("prichina_zameny_categ")));
    a.licNotes = Sql::text(x, QStringLiteral("prichina_zameny_otmetki"));
    return a;
}

QString previousLicence(const Applicant &a)
{
    // Example: series "99 11", number "123456", categories "B" and issuer "ГИБДД" give "99 11
    // 123456, B, выдано <date> ГИБДД". With no series and no number the text would begin ", B",
    // and the last line cuts those two characters off.
    if (a.licenceId <= 1)
        return QStringLiteral("-");
    QString text = QStringList { a.licSeries, a.licNumber }.join(QLatin1Char(' ')).trimmed();
    if (!a.licCategories.isEmpty())
        text += QStringLiteral(", ") + a.licCategories;
    // When the date text is empty and only the issuer is known, the trim removes the leading
    // blank.
    QString issued = TextForms::shortDate(a.licDate);
    if (!a.licKem.isEmpty())
        issued = (issued + QLatin1Char(' ') + a.licKem).trimmed();
    if (!issued.isEmpty())
        text += QStringLiteral(", выдано ") + issued;
    if (!a.licNotes.isEmpty())
        text += QStringLiteral(", особые отметки: ") + a.licNotes;
    return text.startsWith(QStringLiteral(", ")) ? text.mid(2) : text;
}

QString identityIssued(const Applicant &a)
{
    QStringList parts;
    // The date comes first, then the issuer. When only one is known it stands alone with no comma,
    // and with neither the result is empty.
    if (a.docDate.isValid())
        parts << TextForms::shortDate(a.docDate);
    if (!a.docOrg.isEmpty())
        parts << a.docOrg;
    return parts.join(QStringLiteral(", "));
}

QString documentList(const Applicant &a, const std::array<bool, 5> &boxes, bool own, const QString &ownText)
{
    QStringList items;
    // Indexes follow documentCaptions. Only the certificate and the medical certificate get
    // details from the applicant; the other three print their caption alone.
    for (int i = 0; i < 5; ++i) {
        if (!boxes[size_t(i)])
            continue;
        const QString &caption = documentCaptions()[size_t(i)];
        items << (i == CertificateBox ? certificateItem(a, caption)
                : i == MedicalBox     ? medicalItem(a, caption)
                                      : caption);
    }
    // The own item is added only when its box is ticked and its text is not blank, and it goes
    // last, trimmed. Example: boxes 0 and 2 ticked with own text " копия паспорта " give
    // "Квитанция об оплате, Медицинская справка …, копия паспорта".
    if (own && !ownText.trimmed().isEmpty())
        items << ownText.trimmed();
    return items.join(QStringLiteral(", "));
}

QString attachedList(const Applicant &a, const LicenceSettings &s)
{
    return documentList(a, s.attached, s.attachedOwn, s.attachedOwnText);
}

QString handedBackList(const Applicant &a, const LicenceSettings &s)
{
    return documentList(a, s.handedBack, s.handedBackOwn, s.handedBackOwnText);
}

DocumentFill application(const Applicant &a, const LicenceSettings &s)
{
    // The attached list is built once and fills both the attached and the accepted placeholders,
    // so the two always show the same items.
    const QString attached = attachedList(a, s);
    DocumentFill doc(applicationTemplate(s.applicationPaper));
    doc.fill(QStringLiteral("#куда#"), s.unit.trimmed())
        .fill(QStringLiteral("#кого#"), a.fullName())
        .fill(QStringLiteral("#причина#"), s.reason.trimmed())
        .fill(QStringLiteral("#прилагаю#"), attached)
        .fill(QStringLiteral("#принято#"), attached)
        .fill(QStringLiteral("#выдано#"), handedBackList(a, s))
        .fill(QStringLiteral("#заключение_лица#"), s.conclusion.trimmed())
        .fill(QStringLiteral("#снилс#"), a.snils)
        .fill(QStringLiteral("#e-mail#"), a.email)
        .fill(QStringLiteral("#моб_тел#"), a.mobile)
        .fill(QStringLiteral("#дата_рожд#"), TextForms::shortDate(a.birthday))
        .fill(QStringLiteral("#место_рожд#"), a.birthPlace)
        .fill(QStringLiteral("#адрес_прожив#"), TextForms::addressLine(a.address))
        .fill(QStringLiteral("#серия#"), a.docSeries)
        .fill(QStringLiteral("#номер#"), a.docNumber)
        .fill(QStringLiteral("#выдан#"), identityIssued(a))
        .fill(QStringLiteral("#вод_удостоверение#"), previousLicence(a))
        .fill(QStringLiteral("#категор#"), a.category());
    return doc;
}

DocumentFill examinationSheet(const Applicant &a, Paper paper)
{
    // The same code goes into three placeholders of different spelling, so a template may use any
    // of them.
    const QString code = a.category();
    DocumentFill doc(sheetTemplate(paper));
    doc.fill(QStringLiteral("#ФИО#"), a.fullName(), 3)
        .fill(QStringLiteral("#дата_рожд#"), TextForms::shortDate(a.birthday), 3)
        .fill(QStringLiteral("#фамилия#"), a.family, 3)
        .fill(QStringLiteral("#имя#"), a.name, 3)
        .fill(QStringLiteral("#отчество#"), a.otchestvo, 3)
        .fill(QStringLiteral("#тип_тс#"),
            a.automatic ? QStringLiteral("автоматическая") : QStringLiteral("механическая"), 3)
        .fill(QStringLiteral("#катег#"), code, 4)
        .fill(QStringLiteral("#категор#"), code, 3)
        .fill(QStringLiteral("#категория#"), code, 3);
    return doc;
}

} // namespace LicenceApplication
