/*
 * Reads a group's trainees and turns them into list cells. ofGroup runs one ordered query and maps
 * each row onto a Trainee by column position. cellText gives the text of one field for one
 * trainee, using Settings for the date format and the citizenship and transmission texts.
 * TraineeModel keeps the rows with a copy of the settings and shows every field as a column;
 * reload, clear and setSettings each reset the whole model.
 */
#include "group_documents/list/GroupListTrainees.h"

#include "db/Sql.h"
#include "db/SqlDialect.h"
#include "documents/TextForms.h"

namespace GroupList {

namespace {

QString shortDate(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Parts that are present, joined by sep.
QString joined(const QStringList &parts, const QString &sep)
{
    // Blank parts are left out, so no separator doubles or dangles; kept parts are trimmed.
    QStringList present;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            present << p.trimmed();
    return present.join(sep);
}

} // namespace

std::optional<QList<Trainee>> Trainee::ofGroup(const QSqlDatabase &db, int groupId, QString *error)
{
    // The dialect's Russian collation clause is appended to each name column so names sort
    // alphabetically in Russian; student_id breaks ties, keeping equal names in a fixed order.
    const QString ru = SqlDialect::russianOrder(db);
    const QString statement = QStringLiteral(
        "SELECT student_id, student_family, student_name, student_otchestvo, student_birthday,"
        " student_birth_place, student_live_region, student_live_raion, student_live_punkt,"
        " student_live_street, student_live_dom, student_live_korpus, student_live_kvartira,"
        " student_doc_type, student_doc_series, student_doc_number, student_doc_org, student_doc_date,"
        " student_med_number, student_med_org, student_med_cat, student_med_date,"
        " student_sot_phone, student_work_phone, student_email, student_education, student_job,"
        " student_med_akpp, student_deleted"
        " FROM student WHERE gruppa_id = :group"
        " ORDER BY student_family%1, student_name%1, student_otchestvo%1, student_id")
                                  .arg(ru);
    QList<Trainee> rows;
    const bool ok = Sql::forEach(
        db, statement, { { QStringLiteral("group"), groupId } },
        [&](const Sql::Query &q) {
            Trainee t;
            // Columns are read by position through the counter c, so the read calls must follow
            // the SELECT list exactly. A column added to one must be added at the same place in
            // the other.
            int c = 0;
            auto text = [&] { return q.value(c++).toString().trimmed(); };
            auto date = [&] { return Sql::toDate(q.value(c++)); };
            t.id = q.value(c++).toInt();
            t.family = text();
            t.name = text();
            t.otchestvo = text();
            t.birthday = date();
            t.birthPlace = text();
            t.liveRegion = text();
            t.liveRaion = text();
            t.livePunkt = text();
            t.liveStreet = text();
            t.liveDom = text();
            t.liveKorpus = text();
            t.liveKvartira = text();
            t.docType = text();
            t.docSeries = text();
            t.docNumber = text();
            t.docOrg = text();
            t.docDate = date();
            t.medNumber = text();
            t.medOrg = text();
            t.medCategories = text();
            t.medDate = date();
            t.sotPhone = text();
            t.workPhone = text();
            t.email = text();
            t.education = text();
            t.job = text();
            // Deleted trainees are read too and carry the flag; the query does not filter them
            // out.
            t.akpp = q.value(c++).toBool();
            t.deleted = q.value(c++).toBool();
            rows.append(t);
        },
        error);
    // A failed query returns nothing rather than a partial list.
    if (!ok)
        return std::nullopt;
    return rows;
}

QString cellText(int field, const Trainee &t, int row, const Settings &s)
{
    switch (field) {
    case Num:
        // The number comes from the row position, not from the trainee, so it follows the current
        // order.
        return QString::number(row + 1);
    case Family:
        return t.family;
    case Name:
        return t.name;
    case Otchestvo:
        return t.otchestvo;
    case Birthday:
        return formatDate(t.birthday, s.birthdayFormat);
    case BirthPlace:
        return t.birthPlace;
    case Citizenship:
        return s.citizenship;
    case Address:
        return TextForms::addressLine({ t.liveRegion, t.liveRaion, t.livePunkt, t.liveStreet, t.liveDom,
            t.liveKorpus, t.liveKvartira });
    case DocType:
        return t.docType;
    case DocDetails: {
        // "4510 123456, выдан ОВД … 01.02.2010": no separator dangles when a part is missing.
        const QString issued = joined({ t.docOrg, shortDate(t.docDate) }, QStringLiteral(" "));
        // Series "4510", number "123456", issuer "ОВД" and no date give "4510 123456, выдан ОВД";
        // with all empty the cell is empty.
        return joined({ joined({ t.docSeries, t.docNumber }, QStringLiteral(" ")),
                          issued.isEmpty() ? QString() : QStringLiteral("выдан ") + issued },
            QStringLiteral(", "));
    }
    case MedCertificate:
        // Number "12", date 05.03.2020 and an issuer give "№ 12 от 05.03.2020, " followed by the
        // issuer; a missing part takes its prefix with it.
        return joined(
            { joined({ t.medNumber.isEmpty() ? QString() : QStringLiteral("№ ") + t.medNumber,
                         t.medDate.isValid() ? QStringLiteral("от ") + shortDate(t.medDate) : QString() },
                  QStringLiteral(" ")),
                t.medOrg },
            QStringLiteral(", "));
    case MedCategories:
        return t.medCategories;
    case MobilePhone:
        return t.sotPhone;
    case WorkPhone:
        return t.workPhone;
    case Email:
        return t.email;
    case Education:
        return t.education;
    case Job:
        return t.job;
    case Transmission:
        // The transmission texts come from the settings, so editing them changes every row.
        return t.akpp ? s.automatic : s.manual;
    }
    return QString();
}

bool TraineeModel::reload(const QSqlDatabase &db, int groupId, QString *error)
{
    std::optional<QList<Trainee>> rows = Trainee::ofGroup(db, groupId, error);
    beginResetModel();
    // On a failed read the model empties and forgets the group (id 0), and false is returned with
    // error set.
    m_groupId = rows ? groupId : 0;
    m_rows = rows ? std::move(*rows) : QList<Trainee>();
    endResetModel();
    return rows.has_value();
}

void TraineeModel::clear()
{
    beginResetModel();
    m_groupId = 0;
    m_rows.clear();
    endResetModel();
}

void TraineeModel::setSettings(const Settings &settings)
{
    // Titles, date format and substituted texts all come from the settings, so every cell and
    // header may change; the model is reset rather than updated cell by cell.
    beginResetModel();
    m_settings = settings;
    endResetModel();
}

int TraineeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TraineeModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FieldCount;
}

QVariant TraineeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // UserRole gives the trainee id in any column.
    if (role == Qt::UserRole)
        return m_rows.at(index.row()).id;
    if (role != Qt::DisplayRole)
        return {};
    return cellText(index.column(), m_rows.at(index.row()), index.row(), m_settings);
}

QVariant TraineeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= FieldCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Horizontal headers show the titles from the settings; other sections and roles fall back to
    // the base class.
    return m_settings.titles[section];
}

} // namespace GroupList
