#include "training/GroupEditor.h"

#include "db/RowVersion.h"

const QString GroupEditor::Messages::NoCategory = QStringLiteral("Выберите программу обучения!");
const QString GroupEditor::Messages::NoNumber = QStringLiteral("Введите номер группы!");
const QString GroupEditor::Messages::NoStart = QStringLiteral("Выберите дату начала обучения!");
const QString GroupEditor::Messages::NoEnd = QStringLiteral("Выберите дату окончания обучения!");
const QString GroupEditor::Messages::SameDates =
    QStringLiteral("Совпадают даты начала и окончания обучения!");
const QString GroupEditor::Messages::EndBeforeStart =
    QStringLiteral("Дата окончания обучения не может быть раньше даты начала обучения!");
const QString GroupEditor::Messages::NoKind = QStringLiteral("Выберите вид группы!");
const QString GroupEditor::Messages::NoType = QStringLiteral("Выберите тип группы!");
const QString GroupEditor::Messages::BadMax = QStringLiteral(
    "Введите максимальное число обучающихся от 0 до 9999 (0 - число обучаемых в группе неограниченно)!");
const QString GroupEditor::Messages::NoHours = QStringLiteral("Определите время проведения занятий");
const QString GroupEditor::Messages::NoDays = QStringLiteral("Определите дни проведения занятий");

QString GroupEditor::Messages::numberTaken(const QString &number)
{
    return QStringLiteral("Группа с номером «%1» уже есть в базе! Введите другой номер группы.")
        .arg(number.trimmed());
}

const QString GroupEditor::CreateCaption = QStringLiteral("Создать группу");
const QString GroupEditor::UpdateCaption = QStringLiteral("Обновить данные о группе");

namespace {

std::optional<int> parseMax(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 4)
        return std::nullopt;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    return t.toInt();
}

} // namespace

std::optional<GroupInput> GroupEditor::edit(const QSqlDatabase &db, int groupId, QString *error)
{
    const std::optional<GroupRegister::Group> g = GroupRegister::load(db, groupId, error);
    if (!g)
        return std::nullopt;
    gg_id = g->id;
    gg_version = g->rowVersion;
    clearDefinitions();
    GroupInput in;
    in.number = g->number;
    in.categoryId = g->categoryId;
    if (g->start.isValid())
        in.start = g->start;
    if (g->end.isValid())
        in.end = g->end;
    in.vid = g->vid;
    in.type = g->type;
    in.max = QString::number(g->max);
    return in;
}

QString GroupEditor::validate(const QSqlDatabase &db, const GroupInput &in) const
{
    if (in.categoryId <= 0)
        return Messages::NoCategory;
    if (in.number.trimmed().isEmpty())
        return Messages::NoNumber;
    if (!in.start || !in.start->isValid())
        return Messages::NoStart;
    if (!in.end || !in.end->isValid())
        return Messages::NoEnd;
    if (*in.start == *in.end)
        return Messages::SameDates;
    if (*in.end < *in.start)
        return Messages::EndBeforeStart;
    if (!GroupRegister::kinds().contains(in.vid))
        return Messages::NoKind;
    if (!GroupRegister::types().contains(in.type))
        return Messages::NoType;
    if (!parseMax(in.max))
        return Messages::BadMax;
    if (!updateMode()) {
        if (Number_hours == 0)
            return Messages::NoHours;
        if (Number_days == 0)
            return Messages::NoDays;
    }
    if (GroupRegister::numberTaken(db, in.number, gg_id))
        return Messages::numberTaken(in.number);
    return QString();
}

int GroupEditor::save(QSqlDatabase db, const GroupInput &in, QString *message)
{
    const QString refusal = validate(db, in);
    if (!refusal.isEmpty()) {
        if (message)
            *message = refusal;
        return 0;
    }
    GroupRegister::Group g;
    g.id = gg_id;
    g.number = in.number.trimmed();
    g.categoryId = in.categoryId;
    g.start = *in.start;
    g.end = *in.end;
    g.vid = in.vid;
    g.type = in.type;
    g.max = *parseMax(in.max);
    g.hoursId = Number_hours;
    g.daysId = Number_days;

    g.rowVersion = gg_version;

    int id = 0;
    if (!RowVersion::save(db, [&](QString *why) {
            id = updateMode() ? (GroupRegister::update(db, g, why) ? g.id : 0) : GroupRegister::insert(db, g, why);
            return id != 0;
        }, message))
        id = 0;
    if (id != 0)
        clear();
    return id;
}
