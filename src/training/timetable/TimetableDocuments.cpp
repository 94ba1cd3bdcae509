/*
 * Builds the DocumentFill fills for the printed timetable and the class journal, together with the
 * template paths and refusal texts around them. timetable fills a four-column table from the rows
 * in the order given, adds the group's dates, and takes the school head from SchoolRecord. journal
 * first counts every marker's places in the category's template, then reads the trainees by name
 * and the group's lessons. It fills the trainee rows, the attendance grids and each subject's
 * numbered lesson dates up to the places the template has, and records what did not fit;
 * leftOutText turns that record into the message for the user.
 */
#include "training/timetable/TimetableDocuments.h"

#include "common/DataFolder.h"
#include "db/SchoolRecord.h"
#include "db/Sql.h"
#include "db/TraineeRecord.h"
#include "documents/TextForms.h"
#include "documents/word/TemplateMarkers.h"

#include <QHash>

namespace TimetableDocuments {

namespace {

const QString Folder = QStringLiteral("Теоретические занятия/шаблон/");
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

QString shortDate(const QDate &d)
{
    return d.isValid() ? d.toString(DateFormat) : QString();
}

} // namespace

QString timetableTemplate()
{
    return Folder + QStringLiteral("Расписание занятий.rtf");
}

// A category without a suffix has no journal, signalled by an empty path that journal turns into
// JournalMissingText.
QString journalTemplate(int categoryId)
{
    const QString suffix = Timetable::categorySuffix(categoryId);
    return suffix.isEmpty() ? QString() : Folder + QStringLiteral("Журнал учета занятий_") + suffix + QStringLiteral(".rtf");
}

QString lessonPlanFile(int categoryId)
{
    return Folder + QStringLiteral("планы занятий/план занятий_") + Timetable::categorySuffix(categoryId)
        + QStringLiteral(".rtf");
}

// Shows the path with a leading backslash and backslashes throughout, as in "\Теоретические
// занятия\шаблон\планы занятий\план занятий_<suffix>.rtf".
QString lessonPlanMissingText(int categoryId)
{
    QString shown = QStringLiteral("\\") + lessonPlanFile(categoryId);
    shown.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral("Файл ") + shown
        + QStringLiteral(" не найден! Возможно он просто отсутствует, но Вы сами можете разработать его и "
                         "сохранить по указанному пути!");
}

QMap<QString, int> timetableMarkers()
{
    QMap<QString, int> m;
    for (const char *marker : {"#gruppa#", "#category#", "#date1#", "#month1#", "#year1#", "#date2#", "#month2#",
             "#year2#", "#должность#", "#назв_школы#", "#ФИО_рук#", "#таблица#"})
        m.insert(QString::fromUtf8(marker), 1);
    return m;
}

std::optional<DocumentFill> timetable(const QSqlDatabase &db, const TimetableBook::Group &group,
    const QList<Timetable::Lesson> &lessons, QString *error)
{
    SchoolRecord school;
    // The school is read before anything is filled, so a failed read returns nullopt without a
    // partial document.
    if (!school.load(db, error))
        return std::nullopt;
    DocumentFill doc(timetableTemplate());
    DocumentFill::Table table;
    table.header = {QStringLiteral("Дата"), QStringLiteral("Часы занятий"), QStringLiteral("Тема"),
        QStringLiteral("Предмет")};
    table.alignments = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft};
    for (const Timetable::Lesson &l : lessons)
        table.rows << QStringList{shortDate(l.date), l.time, l.kind, l.subject};
    doc.table(table);
    // The group's start and end dates are each split over three markers through Monthstr, which is
    // called with the name of the part.
    auto day = [](const QDate &d) { return Monthstr(QStringLiteral("day"), d); };
    auto month = [](const QDate &d) { return Monthstr(QStringLiteral("month"), d); };
    auto year = [](const QDate &d) { return Monthstr(QStringLiteral("year"), d); };
    doc.fill(QStringLiteral("#gruppa#"), group.number)
        .fill(QStringLiteral("#category#"), group.categoryName)
        .fill(QStringLiteral("#date1#"), day(group.start))
        .fill(QStringLiteral("#month1#"), month(group.start))
        .fill(QStringLiteral("#year1#"), year(group.start))
        .fill(QStringLiteral("#date2#"), day(group.end))
        .fill(QStringLiteral("#month2#"), month(group.end))
        .fill(QStringLiteral("#year2#"), year(group.end))
        .fill(QStringLiteral("#должность#"), TextForms::positionText(school.text("school_ruk_dolj")))
        .fill(QStringLiteral("#назв_школы#"), school.text("school_short_name"))
        .fill(QStringLiteral("#ФИО_рук#"), school.headShortName());
    return doc;
}

QString lessonMarker(const QString &key, Timetable::Kind kind, int number)
{
    // For example, key "K", Theory and 3 give "#K_т_3#". Every kind other than Theory, Other
    // included, gets "п".
    return QStringLiteral("#%1_%2_%3#")
        .arg(key, kind == Timetable::Kind::Theory ? QStringLiteral("т") : QStringLiteral("п"))
        .arg(number);
}

QString teacherMarker(const QString &key)
{
    return QStringLiteral("#преподаватель_") + key + QLatin1Char('#');
}

std::optional<Journal> journal(
    const QSqlDatabase &db, const TimetableBook::Group &group, QString *error, const Progress &progress)
{
    const QString relative = journalTemplate(group.categoryId);
    // The template says how many places it has: a school that adds rows or
    // lesson columns gets them filled.
    QList<TemplateMarkers::Count> counts;
    // An empty path never reaches listFile, and error then gets JournalMissingText. A listFile
    // failure returns with no text set here.
    if (relative.isEmpty() || !TemplateMarkers::listFile(DataFolder::path(relative), &counts, error)) {
        if (error && relative.isEmpty())
            *error = JournalMissingText;
        return std::nullopt;
    }
    QHash<QString, int> places;
    for (const TemplateMarkers::Count &c : std::as_const(counts))
        places.insert(c.marker, c.count);

    QList<int> ids;
    if (!Sql::forEach(db,
            QStringLiteral("SELECT student_id FROM student WHERE gruppa_id = :g"
                           " ORDER BY student_family, student_name, student_otchestvo, student_id"),
            {{QStringLiteral("g"), group.id}}, [&](const Sql::Query &q) { ids << q.value(0).toInt(); }, error))
        return std::nullopt;
    const auto lessons = TimetableBook::lessons(db, group.id, error);
    if (!lessons)
        return std::nullopt;
    const QList<Timetable::JournalSubject> subjects = Timetable::journalSubjects(group.categoryId);
    // There is one step per trainee, one per subject and one for the school, so 12 trainees and 5
    // subjects give 18 steps.
    const int steps = int(ids.size() + subjects.size()) + 1;
    int done = 0;
    auto step = [&] {
        if (progress)
            progress(++done, steps);
    };

    Journal j{DocumentFill(relative), 0, 0, {}, 0};
    DocumentFill &doc = j.doc;
    // Every place of a marker the template holds gets a value; one it lacks
    // is still filled once, which changes nothing.
    auto put = [&](const QString &marker, const QString &value) { doc.fill(marker, value, qMax(1, places.value(marker))); };
    put(QStringLiteral("#группа#"), group.number);
    put(QStringLiteral("#дата_начало#"), shortDate(group.start));
    put(QStringLiteral("#дата_конец#"), shortDate(group.end));

    j.trainees = int(ids.size());
    // The number of trainee places is the count of the first trainee marker, "#stud#"; the counts
    // of the other four are not consulted here.
    j.traineePlaces = places.value(TraineeMarkers.first());
    QStringList gridNames;
    for (int i = 0; i < ids.size(); ++i) {
        TraineeRecord t;
        if (!t.load(db, ids.at(i), error))
            return std::nullopt;
        step();
        // Trainees past the template's places are still loaded, so progress advances, but only
        // their full names are kept, for leftOutText.
        if (i >= j.traineePlaces) {
            j.leftOut << t.fullName();
            continue;
        }
        QStringList med;
        if (!t.medNumber.isEmpty())
            med << t.medNumber;
        if (t.medDate.isValid())
            med << shortDate(t.medDate);
        doc.fill(TraineeMarkers.at(0), t.fullName())
            .fill(TraineeMarkers.at(1), shortDate(t.birthday))
            .fill(TraineeMarkers.at(2), t.birthPlace)
            .fill(TraineeMarkers.at(3), med.join(QStringLiteral(", ")))
            .fill(TraineeMarkers.at(4),
                TextForms::addressLine({t.liveRegion, t.liveRaion, t.livePunkt, t.liveStreet, t.liveDom, t.liveKorpus,
                    t.liveKvartira}));
        gridNames << t.shortName();
    }
    // Places left over by a small group are emptied marker by marker: with 30 places and 25
    // trainees, each of the five markers gets 5 empty fills.
    for (const QString &marker : TraineeMarkers)
        for (int k = int(gridNames.size()); k < places.value(marker); ++k)
            doc.fill(marker, QString());
    // The attendance grids list the trainees again, each grid from the first.
    const int gridPlaces = places.value(GridNameMarker);
    for (int k = 0; k < gridPlaces; ++k) {
        // With 30 trainee places, 90 grid places and 25 trainees, k 0 to 24 get names, 25 to 29
        // are emptied, and k 30 starts again at the first trainee. With no trainee places, every
        // grid place is emptied.
        const int i = j.traineePlaces > 0 ? k % j.traineePlaces : k;
        doc.fill(GridNameMarker, i < gridNames.size() ? gridNames.at(i) : QString());
    }

    for (const Timetable::JournalSubject &s : subjects) {
        // Rows are matched to the journal subject by short name and then sorted, so the teacher
        // printed is the one on the subject's earliest row.
        QList<Timetable::Lesson> own;
        for (const Timetable::Lesson &l : *lessons)
            if (l.subject == s.subject)
                own << l;
        Timetable::sortLessons(own);
        put(teacherMarker(s.key), own.isEmpty() ? QString() : own.first().teacher);
        const Timetable::LessonDates dates = Timetable::lessonDates(own);
        for (Timetable::Kind kind : {Timetable::Kind::Theory, Timetable::Kind::Practice}) {
            const QList<QDate> &list = kind == Timetable::Kind::Theory ? dates.theory : dates.practice;
            int n = 1;
            // Numbering runs while the template has a place for the next number, so it stops at
            // the first missing number. Every place of a numbered marker gets the same date, or
            // empty text once the subject has run out of lessons.
            for (; places.value(lessonMarker(s.key, kind, n)) > 0; ++n) {
                const QString marker = lessonMarker(s.key, kind, n);
                doc.fill(marker, n <= list.size() ? shortDate(list.at(n - 1)) : QString(), places.value(marker));
            }
            // Dates beyond the last numbered marker are counted: 10 theory dates against markers 1
            // to 8 leave n at 9 and add 2.
            j.datesLeftOut += qMax(0, int(list.size()) - (n - 1));
        }
        step();
    }

    SchoolRecord school;
    if (!school.load(db, error))
        return std::nullopt;
    // Trimming removes the leading space when the legal form is empty.
    put(QStringLiteral("#название_орг#"),
        (school.text("school_legal_form") + QStringLiteral(" «") + school.text("school_name") + QStringLiteral("»"))
            .trimmed());
    step();
    return j;
}

QString leftOutText(const Journal &j)
{
    // Up to two paragraphs, joined by a blank line: the trainees without a place, by full name,
    // and the count of dates without a column. When neither applies, the text is empty.
    QStringList lines;
    if (!j.leftOut.isEmpty())
        lines << QStringLiteral("В шаблоне журнала %1 мест для обучающихся, в группе %2: в журнал не вошли %3 (%4). "
                                "Добавьте их в список журнала вручную.")
                     .arg(j.traineePlaces)
                     .arg(j.trainees)
                     .arg(j.leftOut.size())
                     .arg(j.leftOut.join(QStringLiteral(", ")));
    if (j.datesLeftOut > 0)
        lines << QStringLiteral("Даты %1 занятий не поместились на страницы своих предметов: в расписании больше "
                                "занятий, чем граф в шаблоне журнала. Объедините занятия по одному часу в пары "
                                "или впишите эти даты вручную.")
                     .arg(j.datesLeftOut);
    return lines.join(QStringLiteral("\n\n"));
}

} // namespace TimetableDocuments
