#include "training/plan/PlanDocument.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"

#include <QFileInfo>

namespace PlanDocument {

namespace {

const QString Manual = QStringLiteral("(с механической трансмиссией)");
const QString Automatic = QStringLiteral("(с автоматической трансмиссией)");
const QString Both = QStringLiteral("(с механической трансмиссией/с автоматической трансмиссией)");

int practical(const TrainingPlan::Hours &h)
{
    return h.practice + h.attestation;
}
int total(const TrainingPlan::Hours &h)
{
    return h.theory + practical(h);
}

// One figure, or the manual and automatic variants when they differ.
QString figure(int manual, int automatic)
{
    return manual == automatic ? QString::number(manual) : QStringLiteral("%1/%2").arg(manual).arg(automatic);
}

QString partnerName(const QString &subject)
{
    QString other = subject;
    return subject.contains(Manual) ? other.replace(Manual, Automatic) : other.replace(Automatic, Manual);
}

} // namespace

const QList<Cycle> &cycles()
{
    static const QList<Cycle> list = {
        { QStringLiteral("базовый"), QStringLiteral("Учебные предметы базового цикла"),
            QStringLiteral("Зачет") },
        { QStringLiteral("специальный"), QStringLiteral("Учебные предметы специального цикла"),
            QStringLiteral("Зачет") },
        { QStringLiteral("профессиональный"), QStringLiteral("Учебные предметы профессионального цикла"),
            QStringLiteral("Зачет") },
        { QStringLiteral("Квалификационный экзамен"), QStringLiteral("Квалификационный экзамен"),
            QStringLiteral("Экзамен") },
    };
    return list;
}

Table table(const QList<TrainingPlan::Row> &rows)
{
    Table out;
    // Sums of the programme taken with a manual [0] and an automatic [1] gearbox.
    int theory[2] = { 0, 0 };
    int practice[2] = { 0, 0 };
    for (const Cycle &cycle : cycles()) {
        QList<const TrainingPlan::Row *> members;
        for (const TrainingPlan::Row &r : rows)
            if (r.cycle == cycle.name)
                members.append(&r);
        if (members.isEmpty())
            continue;
        out.headingRows.append(int(out.rows.size()));
        out.rows.append({ cycle.heading });
        QList<bool> used(members.size(), false);
        for (int i = 0; i < members.size(); ++i) {
            if (used.at(i))
                continue;
            const TrainingPlan::Row &r = *members.at(i);
            const TrainingPlan::Row *pair[2] = { &r, &r };
            QString name = r.subject;
            if (r.subject.contains(Manual) != r.subject.contains(Automatic)) {
                const QString wanted = partnerName(r.subject);
                for (int j = i + 1; j < members.size(); ++j)
                    if (!used.at(j) && members.at(j)->subject == wanted) {
                        used[j] = true;
                        const bool manualFirst = r.subject.contains(Manual);
                        pair[0] = manualFirst ? &r : members.at(j);
                        pair[1] = manualFirst ? members.at(j) : &r;
                        name = pair[0]->subject;
                        name.replace(Manual, Both);
                        break;
                    }
            }
            const TrainingPlan::Hours &m = pair[0]->hours;
            const TrainingPlan::Hours &a = pair[1]->hours;
            out.rows.append({ name, figure(total(m), total(a)), figure(m.theory, a.theory),
                figure(practical(m), practical(a)), cycle.attestation });
            ++out.subjects;
            for (int v = 0; v < 2; ++v) {
                theory[v] += pair[v]->hours.theory;
                practice[v] += practical(pair[v]->hours);
            }
        }
    }
    out.totals = { QStringLiteral("ИТОГО:"), figure(theory[0] + practice[0], theory[1] + practice[1]),
        figure(theory[0], theory[1]), figure(practice[0], practice[1]), QStringLiteral("-") };
    return out;
}

DocumentFill make(const QString &categoryName, const QList<TrainingPlan::Row> &rows)
{
    const Table plan = table(rows);
    DocumentFill doc(TemplatePath);
    doc.fill(QStringLiteral("#категория#"), categoryName);

    DocumentFill::Table t;
    t.header = { QStringLiteral("Учебные предметы"), QStringLiteral("Количество часов"), QString(), QString(),
        QStringLiteral("Промежуточная аттестация") };
    t.rows.append({ QString(), QStringLiteral("Всего"), QStringLiteral("Теоретические занятия"),
        QStringLiteral("Практические занятия"), QString() });
    for (const QStringList &r : plan.rows)
        t.rows.append(
            r.size() == 1 ? QStringList { r.first(), QString(), QString(), QString(), QString() } : r);
    // The subject names get the room; the header words of the hours columns
    // ("Теоретические", "Промежуточная") just fit in the template's 10 pt.
    t.widthFactors = { 1.85, 0.5, 0.9, 0.85, 0.9 };
    t.alignments = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter };
    DocumentFill::Totals totals;
    for (const QString &text : plan.totals)
        totals.cells.append({ text, 1, true });
    t.totals = totals;

    // Two header rows: the subject and attestation columns run down both,
    // "Количество часов" spans the three columns of hours.
    t.regions = {
        { 1, 1, 2, 5, false, true, Qt::AlignHCenter },
        { 1, 1, 2, 1, true },
        { 1, 5, 2, 5, true },
        { 1, 2, 1, 4, true },
    };
    for (int heading : plan.headingRows) {
        const int row = heading + 3; // after the two header rows
        t.regions.append({ row, 1, row, 5, true, false, Qt::AlignHCenter });
    }
    doc.table(t);
    return doc;
}

QString emptyPlanText(const QString &categoryName)
{
    return QStringLiteral("В учебном плане нет ни одного предмета для печати.\nПрограмма обучения: %1.\n"
                          "Документ не сформирован.")
        .arg(categoryName);
}

QString print(const QString &categoryName, const QList<TrainingPlan::Row> &rows)
{
    if (!QFileInfo(DataFolder::path(TemplatePath)).isFile()) {
        prompter().message(
            DocumentFill::MissingTemplateText, DocumentFill::MissingTemplateCaption, Prompter::Icon::Warning);
        return {};
    }
    if (table(rows).subjects == 0) {
        prompter().message(emptyPlanText(categoryName), EmptyPlanCaption, Prompter::Icon::Warning);
        return {};
    }
    return make(categoryName, rows).show();
}

} // namespace PlanDocument
