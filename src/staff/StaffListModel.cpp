#include "staff/StaffListModel.h"

#include "db/Sql.h"

StaffListModel::StaffListModel(Staff::Kind kind, QObject *parent)
    : QAbstractTableModel(parent)
    , m_kind(kind)
{
    m_fields = { Family, Name, Otchestvo };
    if (kind == Staff::Kind::Instructor)
        m_fields << Car;
    m_fields << BirthDate << Sex << Education << EduOrg << EduDate << EduQualif << Training << TrainOrg
             << TrainDate << TrainProgramme << Categories << Experience << Mobile;
    if (kind == Staff::Kind::Instructor)
        m_fields << VodUd;
}

bool StaffListModel::reload(const QSqlDatabase &db, QString *error)
{
    using namespace Staff;
    // A vehicle deleted since it was attached leaves the column empty.
    const QString sql = m_kind == Kind::Teacher
        ? QStringLiteral("SELECT prepod_id FROM prepod ORDER BY prepod_id")
        : QStringLiteral("SELECT i.Instruktor_id, c.car_model FROM Instruktor i"
                         " LEFT JOIN car c ON c.car_id = i.car_id ORDER BY i.Instruktor_id");
    QList<Row> rows;
    QString why;
    Sql::forEach(
        db, sql, {},
        [&rows](const Sql::Query &q) {
            Row r;
            r.id = q.value(0).toLongLong();
            r.carModel = q.value(1).toString().trimmed();
            rows << r;
        },
        &why);
    for (Row &r : rows) {
        if (!why.isEmpty())
            break;
        if (const auto m = load(db, m_kind, r.id, &why))
            r.member = *m;
    }
    beginResetModel();
    m_rows = why.isEmpty() ? rows : QList<Row>();
    endResetModel();
    if (!why.isEmpty() && error)
        *error = why;
    return why.isEmpty();
}

int StaffListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StaffListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QString StaffListModel::text(const Row &r, Field f) const
{
    const Staff::Member &m = r.member;
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    switch (f) {
    case Family:
        return m.family;
    case Name:
        return m.name;
    case Otchestvo:
        return m.otchestvo;
    case Car:
        return r.carModel;
    case BirthDate:
        return m.birthDate.toString(dateFormat);
    case Sex:
        return m.male ? QStringLiteral("муж.") : QStringLiteral("жен.");
    case Education:
        return m.education;
    case EduOrg:
        return m.eduOrg;
    case EduDate:
        return m.eduDate.toString(dateFormat);
    case EduQualif:
        return m.eduQualif;
    case Training:
        return m.training ? QStringLiteral("ДА") : QStringLiteral("НЕТ");
    case TrainOrg:
        return m.trainOrg;
    case TrainDate:
        return m.trainDate.toString(dateFormat);
    case TrainProgramme:
        return m.trainNumber;
    case Categories:
        return m.categories;
    case Experience:
        return Staff::experienceYear(m.tcDate, m_today.isValid() ? m_today : QDate::currentDate());
    case Mobile:
        return m.mobile;
    case VodUd:
        return m.vodUd;
    }
    return QString();
}

QVariant StaffListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_fields.size())
        return {};
    const Row &r = m_rows[index.row()];
    if (role == IdRole)
        return r.id;
    if (role == Qt::DisplayRole)
        return text(r, m_fields[index.column()]);
    return {};
}

QVariant StaffListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (m_fields[section]) {
    case Family:
        return QStringLiteral("Фамилия");
    case Name:
        return QStringLiteral("Имя");
    case Otchestvo:
        return QStringLiteral("Отчество");
    case Car:
        return QStringLiteral("Закрепленное ТС");
    case BirthDate:
        return QStringLiteral("Дата рождения");
    case Sex:
        return QStringLiteral("Пол");
    case Education:
        return QStringLiteral("Образование");
    case EduOrg:
        return QStringLiteral("Образ. учреждение");
    case EduDate:
        return QStringLiteral("Когда закончил");
    case EduQualif:
        return QStringLiteral("Квалификация");
    case Training:
        return QStringLiteral("Пов. квалификации");
    case TrainOrg:
        return QStringLiteral("В какой организации");
    case TrainDate:
        return QStringLiteral("Дата окончания обучения");
    case TrainProgramme:
        return QStringLiteral("Название программы");
    case Categories:
        return QStringLiteral("Разрешенные категории ТС");
    case Experience:
        return QStringLiteral("Стаж вождения (c какого года)"); // the "c" is Latin, as users know it
    case Mobile:
        return QStringLiteral("Телефон");
    case VodUd:
        return QStringLiteral("Серия, номер ВУ");
    }
    return {};
}

qint64 StaffListModel::idAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

QString StaffListModel::fullNameAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].member.fullName() : QString();
}

int StaffListModel::rowOf(qint64 id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id)
            return i;
    return -1;
}
