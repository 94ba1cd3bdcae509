/*
 * Tests the trainee list features against a ListsFixture database: deleting, archiving and
 * restoring a group, and deleting one trainee. They also cover prefix search and type-to-move in
 * SearchResultModel, the group and trainee list models, and the photo fallback. Further cases
 * check that a load followed by a save leaves a row as stored and that the admission order is
 * built as an RTF table. init gives every test function and every data row a fresh fixture, and
 * cleanup drops it, so no case sees rows left by another. Answers queued on the fixture's prompter
 * are taken in the order the questions come, and the boxes shown are read back afterwards.
 */
#include "ListsFixture.h"

#include "common/DataFolder.h"
#include "documents/word/RtfDocument.h"
#include "students/lists/AdmissionOrder.h"
#include "students/lists/GroupActions.h"
#include "students/lists/GroupTraineesModel.h"
#include "students/lists/ListGroupsModel.h"
#include "students/lists/SearchResultModel.h"
#include "students/lists/TraineeDeletion.h"
#include "students/lists/TraineeSearch.h"
#include "students/StudentPhoto.h"
#include "students/StudentStore.h"

#include <QtTest>

#include <memory>

using Field = TraineeSearch::Field;
// Registers Field with the meta-type system, so search_data can hold it in a column and QFETCH can
// read it back.
Q_DECLARE_METATYPE(TraineeSearch::Field)

class TestListsCore : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and before each row of a data-driven one; an invalid fixture
    // stops the case here.
    void init()
    {
        m_db = std::make_unique<ListsFixture>();
        QVERIFY(m_db->isValid());
    }
    // Releases the fixture after each case, so the next init starts from a new one.
    void cleanup() { m_db.reset(); }

    void deleteGroup_data();
    void deleteGroup();
    void archiveMarksOnlyStudyingAndRestoreOnlyThose();
    void answeringNoChangesNothing_data();
    void answeringNoChangesNothing();
    void groupActionRollsBackWhole();
    void deleteTrainee();
    void prefixPattern_data();
    void prefixPattern();
    void search_data();
    void search();
    void typeToMove();
    void listsModels();
    void photoFallsBackToNoPhoto();
    void loadAndSaveUnchanged_data();
    void loadAndSaveUnchanged();
    void admissionOrderTable();
    void admissionOrderReportsUnreadableData();
    void traineesWhoLeft_data();
    void traineesWhoLeft();

private:
    int fillGroupA(); // three trainees, returns the first
    QStringList admissionOrderNames(int groupId);
    std::unique_ptr<ListsFixture> m_db;
};

// Inserted out of alphabetical order, with one lower-case surname starting with ё, so sorted
// output differs from insertion order. The id returned is that of the first insert.
int TestListsCore::fillGroupA()
{
    const int first = m_db->addTrainee(m_db->groupA, QStringLiteral("Яковлев"), QStringLiteral("Олег"), QStringLiteral("Ильич"));
    m_db->addTrainee(m_db->groupA, QStringLiteral("Антонова"), QStringLiteral("Мария"), QStringLiteral("Сергеевна"));
    m_db->addTrainee(m_db->groupA, QStringLiteral("ёлкин"), QStringLiteral("Пётр"), QStringLiteral("Петрович"));
    return first;
}

// questions holds "caption|text" of each question in the order asked. An empty group is asked
// once; a group with trainees is asked a second time, with their count. A no at either step must
// leave group and trainees in place and show no message.
void TestListsCore::deleteGroup_data()
{
    QTest::addColumn<int>("trainees");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("gone");
    const QString first = QStringLiteral("Удалить группу?|12-B");
    const QString second = QStringLiteral("Внимание!|В группе 3 обучающихся! Они также будут удалены из базы!");
    QTest::newRow("empty group") << 0 << QList<bool>{true} << QStringList{first}
                                 << QStringList{QStringLiteral("Группа № 12-B удалена.")} << true;
    QTest::newRow("three trainees") << 3 << QList<bool>{true, true} << QStringList{first, second}
                                    << QStringList{QStringLiteral("Группа № 12-B удалена. Удалены также 3 обучающихся")}
                                    << true;
    QTest::newRow("no to the first") << 3 << QList<bool>{false} << QStringList{first} << QStringList{} << false;
    QTest::newRow("no to the second") << 3 << QList<bool>{true, false} << QStringList{first, second} << QStringList{}
                                      << false;
}

void TestListsCore::deleteGroup()
{
    QFETCH(int, trainees);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, messages);
    QFETCH(bool, gone);
    // trainees is only 0 or 3, so it also serves as the flag for fillGroupA.
    if (trainees)
        fillGroupA();
    // A group B trainee must survive every row, showing that the delete reaches only group A.
    const int other = m_db->addTrainee(m_db->groupB, QStringLiteral("Другой"), QStringLiteral("Из"), QStringLiteral("Группы"));
    // Each question takes the next answer, so a row with one answer expects exactly one question.
    for (bool a : answers)
        m_db->prompter.answers.enqueue(a);

    QCOMPARE(GroupActions::deleteGroup(m_db->db(), m_db->groupA, QStringLiteral("12-B")), gone);

    QStringList asked;
    // Only question boxes are compared here; message boxes are checked through messages().
    for (const FakePrompter::Box &b : m_db->prompter.boxes)
        if (b.kind == QLatin1String("question"))
            asked << b.caption + QLatin1Char('|') + b.text;
    QCOMPARE(asked, questions);
    QCOMPARE(m_db->prompter.messages(), messages);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM gruppa WHERE gruppa_id = ?"), {m_db->groupA}).toInt(),
             gone ? 0 : 1);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM student WHERE gruppa_id = ?"), {m_db->groupA}).toInt(),
             gone ? 0 : trainees);
    QVERIFY(!m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), other).isEmpty());
}

void TestListsCore::archiveMarksOnlyStudyingAndRestoreOnlyThose()
{
    const int a = m_db->addTrainee(m_db->groupA, QStringLiteral("Учится"), QStringLiteral("А"), QStringLiteral("А"));
    const int b = m_db->addTrainee(m_db->groupA, QStringLiteral("Учится"), QStringLiteral("Б"), QStringLiteral("Б"));
    const int expelled = m_db->addTrainee(m_db->groupA, QStringLiteral("Отчислен"), QStringLiteral("В"), QStringLiteral("В"),
                                          true, QStringLiteral("По собственному желанию"));
    const int elsewhere = m_db->addTrainee(m_db->groupB, QStringLiteral("Чужой"), QStringLiteral("Г"), QStringLiteral("Г"));
    // state gives "deleted|reason". A reason with no value reads as an empty string, so a studying
    // trainee gives "0|".
    const auto state = [this](int id) {
        const QVariantMap r = m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id);
        return QStringLiteral("%1|%2").arg(r.value(QStringLiteral("student_deleted")).toInt())
            .arg(r.value(QStringLiteral("student_del_why")).toString());
    };
    const QString graduated = QStringLiteral("1|В связи с окончанием обучения");

    m_db->prompter.answers.enqueue(true);
    QVERIFY(GroupActions::archive(m_db->db(), m_db->groupA, QStringLiteral("12-B")));
    QCOMPARE(m_db->prompter.boxes.first().caption, QStringLiteral("Перевести группу в архив?"));
    QCOMPARE(m_db->prompter.boxes.first().text,
             QStringLiteral("Группа 12-B будет переведена в архив. Студенты группы будут считаться завершившими "
                            "обучение в автошколе"));
    QCOMPARE(m_db->prompter.messages(), QStringList{QStringLiteral("Группа успешно перенесена в архив.")});
    QCOMPARE(m_db->value(QStringLiteral("SELECT gruppa_arhive FROM gruppa WHERE gruppa_id = ?"), {m_db->groupA}).toInt(), 1);
    // Archive marks only group A trainees still studying, with the graduation reason. The expelled
    // trainee keeps its own reason, and group B is untouched.
    QCOMPARE(state(a), graduated);
    QCOMPARE(state(b), graduated);
    QCOMPARE(state(expelled), QStringLiteral("1|По собственному желанию"));
    QCOMPARE(state(elsewhere), QStringLiteral("0|"));

    // clear() empties the boxes, so first() below is the restore question and not the archive one.
    m_db->prompter.clear();
    m_db->prompter.answers.enqueue(true);
    QVERIFY(GroupActions::restore(m_db->db(), m_db->groupA, QStringLiteral("12-B")));
    QCOMPARE(m_db->prompter.boxes.first().caption, QStringLiteral("Восстановить группу из архива?"));
    QCOMPARE(m_db->prompter.boxes.first().text, QStringLiteral("Группа 12-B будет восстановлена из архива. "));
    QCOMPARE(m_db->prompter.messages(), QStringList{QStringLiteral("Группа успешно восстановлена из архива.")});
    QCOMPARE(m_db->value(QStringLiteral("SELECT gruppa_arhive FROM gruppa WHERE gruppa_id = ?"), {m_db->groupA}).toInt(), 0);
    // Restore clears only trainees marked with the graduation reason; the expelled one stays
    // marked.
    QCOMPARE(state(a), QStringLiteral("0|"));
    QCOMPARE(state(b), QStringLiteral("0|"));
    QCOMPARE(state(expelled), QStringLiteral("1|По собственному желанию"));
}

void TestListsCore::answeringNoChangesNothing_data()
{
    // action holds a GroupActions::Action as an int. archived says whether the group starts in the
    // archive, which only restore needs.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("archived");
    QTest::newRow("delete") << int(GroupActions::Action::Delete) << false;
    QTest::newRow("archive") << int(GroupActions::Action::Archive) << false;
    QTest::newRow("restore") << int(GroupActions::Action::Restore) << true;
}

void TestListsCore::answeringNoChangesNothing()
{
    QFETCH(int, action);
    QFETCH(bool, archived);
    fillGroupA();
    m_db->exec(QStringLiteral("UPDATE gruppa SET gruppa_arhive = ? WHERE gruppa_id = ?"), {archived ? 1 : 0, m_db->groupA});
    // For restore, every trainee is first marked graduated, as an archive leaves them, so a
    // restore would have something to undo.
    if (archived)
        m_db->exec(QStringLiteral("UPDATE student SET student_deleted = 1, student_del_why = 'В связи с окончанием обучения'"));
    // Snapshots taken before the call: the whole group row by column, and id, deleted flag and
    // reason for every trainee. quote() keeps a missing reason distinct from an empty one.
    const QStringList group = m_db->storedRow(QStringLiteral("gruppa"), QStringLiteral("gruppa_id"), m_db->groupA);
    const QString students = m_db->value(QStringLiteral("SELECT group_concat(student_id || quote(student_deleted) || "
                                                        "quote(student_del_why)) FROM student")).toString();
    m_db->prompter.answers.enqueue(false);
    const QString number = QStringLiteral("12-B");
    bool changed = true;
    switch (GroupActions::Action(action)) {
    case GroupActions::Action::Delete: changed = GroupActions::deleteGroup(m_db->db(), m_db->groupA, number); break;
    case GroupActions::Action::Archive: changed = GroupActions::archive(m_db->db(), m_db->groupA, number); break;
    case GroupActions::Action::Restore: changed = GroupActions::restore(m_db->db(), m_db->groupA, number); break;
    // No data row uses Edit; if one did, changed would stay true and the check below would fail.
    case GroupActions::Action::Edit: break;
    }
    QVERIFY(!changed);
    // Exactly one question: its no ends the action before any second question or message.
    QCOMPARE(m_db->prompter.questions().size(), 1);
    QVERIFY(m_db->prompter.messages().isEmpty());
    QCOMPARE(m_db->storedRow(QStringLiteral("gruppa"), QStringLiteral("gruppa_id"), m_db->groupA), group);
    QCOMPARE(m_db->value(QStringLiteral("SELECT group_concat(student_id || quote(student_deleted) || "
                                        "quote(student_del_why)) FROM student")).toString(),
             students);
}

void TestListsCore::groupActionRollsBackWhole()
{
    fillGroupA();
    // The trainees' statement fails after the group's one succeeded.
    QVERIFY(m_db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON student BEGIN "
                                      "SELECT RAISE(ABORT, 'отказ'); END")));
    // The yes lets archive reach its statements. The trigger then aborts the trainees' update, and
    // the group flag must still read 0, so neither update stayed.
    m_db->prompter.answers.enqueue(true);
    QVERIFY(!GroupActions::archive(m_db->db(), m_db->groupA, QStringLiteral("12-B")));
    QCOMPARE(m_db->value(QStringLiteral("SELECT gruppa_arhive FROM gruppa WHERE gruppa_id = ?"), {m_db->groupA}).toInt(), 0);
    // The failure is shown in an error box carrying the trigger's message.
    QCOMPARE(m_db->prompter.boxes.last().caption, QStringLiteral("Ошибка!"));
    QVERIFY(m_db->prompter.boxes.last().text.contains(QStringLiteral("отказ")));

    // The trigger must be dropped before the manual updates below, which it would abort too; it is
    // then recreated so restore fails the same way.
    QVERIFY(m_db->exec(QStringLiteral("DROP TRIGGER refuse")));
    m_db->exec(QStringLiteral("UPDATE gruppa SET gruppa_arhive = 1 WHERE gruppa_id = ?"), {m_db->groupA});
    m_db->exec(QStringLiteral("UPDATE student SET student_deleted = 1, student_del_why = 'В связи с окончанием обучения'"));
    QVERIFY(m_db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON student BEGIN "
                                      "SELECT RAISE(ABORT, 'отказ'); END")));
    m_db->prompter.answers.enqueue(true);
    QVERIFY(!GroupActions::restore(m_db->db(), m_db->groupA, QStringLiteral("12-B")));
    // The flag is still 1: the failed restore left the group as archived.
    QCOMPARE(m_db->value(QStringLiteral("SELECT gruppa_arhive FROM gruppa WHERE gruppa_id = ?"), {m_db->groupA}).toInt(), 1);
}

void TestListsCore::deleteTrainee()
{
    StudentDraft d = m_db->adultDraft();
    d.fields.changeCategory = true;
    d.oldLicence.series = QStringLiteral("5101");
    d.oldLicence.number = QStringLiteral("777888");
    QString err;
    QVERIFY2(StudentStore(m_db->db()).save(d, &err), qPrintable(err));
    const int id = d.saved_student_id;
    const int neighbour = m_db->addTrainee(m_db->groupA, QStringLiteral("Сосед"), QStringLiteral("По"), QStringLiteral("Группе"));
    // Counts of the plan, payment and previous-licence tables are taken after the save, so any
    // rows it wrote must survive the deletion.
    const int plans = m_db->count(QStringLiteral("oplata"));
    const int payments = m_db->count(QStringLiteral("oplata_fact"));
    const int licences = m_db->count(QStringLiteral("prichina_zameny"));
    const QString fio = QStringLiteral("Смирнов Павел Андреевич");

    // A no keeps the trainee and makes run return false.
    m_db->prompter.answers.enqueue(false);
    QVERIFY(!TraineeDeletion::run(m_db->db(), id, fio));
    QVERIFY(!m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id).isEmpty());

    m_db->prompter.answers.enqueue(true);
    QVERIFY(TraineeDeletion::run(m_db->db(), id, fio));
    // Two boxes in all, one per run; the second run's question shows the full name as its text.
    QCOMPARE(m_db->prompter.boxes.size(), 2);
    QCOMPARE(m_db->prompter.boxes.at(1).caption, QStringLiteral("Удалить данные об обучающемся?"));
    QCOMPARE(m_db->prompter.boxes.at(1).text, fio);
    QVERIFY(m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), id).isEmpty());
    // The neighbour in the same group remains.
    QVERIFY(!m_db->row(QStringLiteral("student"), QStringLiteral("student_id"), neighbour).isEmpty());
    // The plan with its payment row and the previous licence stay on the books.
    QCOMPARE(m_db->count(QStringLiteral("oplata")), plans);
    QCOMPARE(m_db->count(QStringLiteral("oplata_fact")), payments);
    QCOMPARE(m_db->count(QStringLiteral("prichina_zameny")), licences);
    QVERIFY(!m_db->row(QStringLiteral("oplata"), QStringLiteral("oplata_id"), d.oplata_id_number).isEmpty());
}

// The LIKE wildcards % and _ and the backslash itself each get a backslash before them, then % is
// appended for a prefix match, so "10%" becomes "10\%%". A quote is left alone, and an empty entry
// gives "%", which matches everything.
void TestListsCore::prefixPattern_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("empty") << QString() << QStringLiteral("%");
    QTest::newRow("plain") << QStringLiteral("Иван") << QStringLiteral("Иван%");
    QTest::newRow("percent") << QStringLiteral("10%") << QStringLiteral("10\\%%");
    QTest::newRow("underscore") << QStringLiteral("a_b") << QStringLiteral("a\\_b%");
    QTest::newRow("escape itself") << QStringLiteral("a\\b") << QStringLiteral("a\\\\b%");
    QTest::newRow("quote") << QStringLiteral("О'Нил") << QStringLiteral("О'Нил%");
}

void TestListsCore::prefixPattern()
{
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QCOMPARE(TraineeSearch::prefixPattern(typed), pattern);
}

void TestListsCore::search_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inGroupB");
    QTest::addColumn<QStringList>("found");
    // Seven trainees, one in group B; found lists surnames in the order the model returns them.
    // Matching is a prefix match that ignores letter case for Cyrillic, and a typed % or _ matches
    // only itself.
    const QStringList everyone{QStringLiteral("Иванов"), QStringLiteral("иванова"), QStringLiteral("Ив_нов"),
                               QStringLiteral("Петров"), QStringLiteral("%Процентов"), QStringLiteral("О'Нил"),
                               QStringLiteral("ИВАНЕНКО")};
    QTest::newRow("empty field lists all") << Field::Family << QString() << false << everyone;
    QTest::newRow("lower case finds capitals") << Field::Family << QStringLiteral("иванов") << false
                                               << QStringList{QStringLiteral("Иванов"), QStringLiteral("иванова")};
    QTest::newRow("capitals find lower case") << Field::Family << QStringLiteral("ИВАН") << false
                                              << QStringList{QStringLiteral("Иванов"), QStringLiteral("иванова"),
                                                             QStringLiteral("ИВАНЕНКО")};
    QTest::newRow("typed percent is literal") << Field::Family << QStringLiteral("%") << false
                                              << QStringList{QStringLiteral("%Процентов")};
    QTest::newRow("typed underscore is literal") << Field::Family << QStringLiteral("ив_") << false
                                                 << QStringList{QStringLiteral("Ив_нов")};
    QTest::newRow("apostrophe") << Field::Family << QStringLiteral("о'н") << false << QStringList{QStringLiteral("О'Нил")};
    // "пёт" reaches the surname Петров through the name Пётр.
    QTest::newRow("by name") << Field::Name << QStringLiteral("пёт") << false << QStringList{QStringLiteral("Петров")};
    QTest::newRow("by patronymic") << Field::Otchestvo << QStringLiteral("ильи") << false
                                   << QStringList{QStringLiteral("Ив_нов")};
    // The text occurs inside a surname but not at its start, so nothing is found.
    QTest::newRow("prefix only") << Field::Family << QStringLiteral("ванов") << false << QStringList{};
    // inGroupB limits the search to group B; passing 0 as the group searches every group.
    QTest::newRow("within a group") << Field::Family << QStringLiteral("иван") << true
                                    << QStringList{QStringLiteral("ИВАНЕНКО")};
}

void TestListsCore::search()
{
    QFETCH(Field, field);
    QFETCH(QString, typed);
    QFETCH(bool, inGroupB);
    QFETCH(QStringList, found);
    const int a = m_db->groupA;
    m_db->addTrainee(a, QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral("Иванович"));
    m_db->addTrainee(a, QStringLiteral("иванова"), QStringLiteral("Анна"), QStringLiteral("Сергеевна"));
    m_db->addTrainee(a, QStringLiteral("Ив_нов"), QStringLiteral("Игорь"), QStringLiteral("Ильич"));
    m_db->addTrainee(a, QStringLiteral("Петров"), QStringLiteral("Пётр"), QStringLiteral("Петрович"));
    m_db->addTrainee(a, QStringLiteral("%Процентов"), QStringLiteral("Олег"), QStringLiteral("Олегович"));
    m_db->addTrainee(a, QStringLiteral("О'Нил"), QStringLiteral("Шон"), QStringLiteral("Патрикович"));
    m_db->addTrainee(m_db->groupB, QStringLiteral("ИВАНЕНКО"), QStringLiteral("Тарас"), QStringLiteral("Богданович"));

    SearchResultModel model;
    QVERIFY(model.search(m_db->db(), field, typed, inGroupB ? m_db->groupB : 0));
    QStringList got;
    for (int r = 0; r < model.rowCount(); ++r)
        got << model.data(model.index(r, SearchResultModel::Family)).toString();
    QCOMPARE(got, found);
    // Row 0's birthday is the date addTrainee stores, 15 January 2000, shown as dd.MM.yyyy. The
    // group column shows that row's group number.
    if (!got.isEmpty()) {
        QCOMPARE(model.headerData(SearchResultModel::Category, Qt::Horizontal).toString(), QStringLiteral("Категория ТС"));
        QCOMPARE(model.data(model.index(0, SearchResultModel::Birthday)).toString(), QStringLiteral("15.01.2000"));
        QCOMPARE(model.data(model.index(0, SearchResultModel::Group)).toString(),
                 inGroupB ? QStringLiteral("13/В") : QStringLiteral("12-B"));
    }
}

void TestListsCore::typeToMove()
{
    for (int i = 0; i < 600; ++i) // more than one fetch of the grid
        m_db->addTrainee(m_db->groupA, QStringLiteral("Мещанин%1").arg(i), QStringLiteral("Имя"), QStringLiteral("Отчество"));
    // Added last and in group B, this trainee is expected at row 600, after all group A rows, so
    // finding it means looking past the first fetch.
    const int late = m_db->addTrainee(m_db->groupB, QStringLiteral("Ёжиков"), QStringLiteral("Фрол"), QStringLiteral("Фомич"));
    SearchResultModel model;
    QVERIFY(model.listAll(m_db->db()));
    const int row = model.firstRowStartingWith(Field::Family, QStringLiteral("ёж"));
    QCOMPARE(row, 600);
    QCOMPARE(model.studentId(row), late);
    QCOMPARE(model.firstRowStartingWith(Field::Name, QStringLiteral("фр")), 600);
    // "мещанин1" matches Мещанин1 at row 1, the first of Мещанин1, Мещанин10 and so on, with
    // letter case ignored.
    QCOMPARE(model.firstRowStartingWith(Field::Family, QStringLiteral("мещанин1")), 1);
    // -1 when no row starts with the text.
    QCOMPARE(model.firstRowStartingWith(Field::Family, QStringLiteral("Нет такого")), -1);
    // Within one group the row counts only that group.
    QVERIFY(model.listGroup(m_db->db(), m_db->groupB));
    QCOMPARE(model.firstRowStartingWith(Field::Family, QStringLiteral("Ё")), 0);
    QCOMPARE(model.firstRowStartingWith(Field::Family, QStringLiteral("Мещ")), -1);
}

void TestListsCore::listsModels()
{
    // An archived group is listed only when reload is asked for archived groups: two rows without
    // it, three with it.
    const int archived = m_db->addGroup(QStringLiteral("Архивная"), true);
    // The end date is stored as a date-time at midnight, yet the model must still show only the
    // date.
    m_db->exec(QStringLiteral("UPDATE gruppa SET gruppa_start_date = ?, gruppa_end_date = ? WHERE gruppa_id = ?"),
               {QDate(2025, 2, 3), QDateTime(QDate(2025, 5, 30), QTime(0, 0)), m_db->groupA});
    ListGroupsModel groups;
    QVERIFY(groups.reload(m_db->db(), false));
    QCOMPARE(groups.rowCount(), 2);
    QCOMPARE(groups.rowOf(archived), -1);
    QCOMPARE(groups.data(groups.index(0, ListGroupsModel::Start)).toString(), QStringLiteral("03.02.2025"));
    QCOMPARE(groups.data(groups.index(0, ListGroupsModel::End)).toString(), QStringLiteral("30.05.2025"));
    QVERIFY(!groups.data(groups.index(0, ListGroupsModel::Category)).toString().isEmpty());
    QVERIFY(groups.reload(m_db->db(), true));
    QCOMPARE(groups.rowCount(), 3);
    const int r = groups.rowOf(archived);
    QCOMPARE(groups.data(groups.index(r, ListGroupsModel::Archived)).toString(), QStringLiteral("Да"));
    // Archived rows get a yellow background, while an active row has no background value at all.
    QCOMPARE(groups.data(groups.index(r, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    QVERIFY(!groups.data(groups.index(0, 0), Qt::BackgroundRole).isValid());
    QCOMPARE(groups.headerData(ListGroupsModel::Start, Qt::Horizontal).toString(), QStringLiteral("Начало обучение"));

    fillGroupA();
    // One trainee gets student_med_akpp = 1 and shows as «автоматическая»; the others have no
    // value there and show as «механическая».
    m_db->exec(QStringLiteral("UPDATE student SET student_med_akpp = 1, student_email = 'a@b.ru' WHERE student_family = 'Антонова'"));
    GroupTraineesModel trainees;
    QVERIFY(trainees.reload(m_db->db(), m_db->groupA));
    QStringList order;
    // Each row becomes "number surname gearbox"; the number counts from 1 in sorted order.
    for (int i = 0; i < trainees.rowCount(); ++i)
        order << trainees.data(trainees.index(i, GroupTraineesModel::Num)).toString() + QLatin1Char(' ')
                     + trainees.data(trainees.index(i, GroupTraineesModel::Family)).toString() + QLatin1Char(' ')
                     + trainees.data(trainees.index(i, GroupTraineesModel::Kpp)).toString();
    // By surname regardless of letter case, ё among е.
    QCOMPARE(order, (QStringList{QStringLiteral("1 Антонова автоматическая"), QStringLiteral("2 ёлкин механическая"),
                                 QStringLiteral("3 Яковлев механическая")}));
    // traineeAt gives the row's trainee; its full name joins surname, name and patronymic with
    // blanks.
    QCOMPARE(trainees.traineeAt(0)->_fio_student(), QStringLiteral("Антонова Мария Сергеевна"));
    QCOMPARE(trainees.data(trainees.index(0, GroupTraineesModel::Email)).toString(), QStringLiteral("a@b.ru"));
}

void TestListsCore::photoFallsBackToNoPhoto()
{
    const QString noPhoto = DataFolder::path(QStringLiteral("photo/no_photo.png"));
    // An empty file name and a file that is not there both give the data folder's no_photo.png.
    QCOMPARE(GroupTraineesModel::photoPath(QStringLiteral("12-B"), QString()), noPhoto);
    QCOMPARE(GroupTraineesModel::photoPath(QStringLiteral("12-B"), QStringLiteral("нет_файла.png")), noPhoto);
    // A file written at StudentPhoto::filePath for that group and name must be returned as is.
    const QString stored = StudentPhoto::filePath(QStringLiteral("12-B"), QStringLiteral("Есть_Фото_Да.png"));
    QDir().mkpath(QFileInfo(stored).path());
    QFile f(stored);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("png");
    f.close();
    QCOMPARE(GroupTraineesModel::photoPath(QStringLiteral("12-B"), QStringLiteral("Есть_Фото_Да.png")), stored);
}

void TestListsCore::loadAndSaveUnchanged_data()
{
    // Each row stores a settlement and education text that the form may not split or offer. Load
    // must give it back unchanged, and a save must write every column as it was except the row
    // version. imported uses a bare addTrainee row; the others use a fully saved draft.
    QTest::addColumn<QString>("punkt");
    QTest::addColumn<QString>("education");
    QTest::addColumn<bool>("imported"); // written with only a few columns, the rest without value
    QTest::newRow("enrolled") << QStringLiteral("г. Мурманск") << QStringLiteral("Высшее") << false;
    QTest::newRow("two-word settlement") << QStringLiteral("пгт Полярные Зори") << QStringLiteral("Среднее общее") << false;
    QTest::newRow("settlement without abbreviation") << QStringLiteral("Мурманск") << QStringLiteral("Среднее общее") << false;
    QTest::newRow("unknown first word") << QStringLiteral("Кола город") << QStringLiteral("Среднее общее") << false;
    QTest::newRow("education not offered") << QStringLiteral("г. Кола") << QStringLiteral("Профессиональное обучение") << false;
    QTest::newRow("old education text") << QStringLiteral("г. Кола") << QStringLiteral("Высшее профессиональное") << false;
    QTest::newRow("imported") << QStringLiteral("Апатиты") << QStringLiteral("Среднее профессиональное") << true;
}

void TestListsCore::loadAndSaveUnchanged()
{
    QFETCH(QString, punkt);
    QFETCH(QString, education);
    QFETCH(bool, imported);
    int id = 0;
    if (imported) {
        id = m_db->addTrainee(m_db->groupA, QStringLiteral("Импортов"), QStringLiteral("Иван"), QStringLiteral("Иванович"));
    } else {
        StudentDraft a = m_db->adultDraft();
        QString err;
        QVERIFY2(StudentStore(m_db->db()).save(a, &err), qPrintable(err));
        id = a.saved_student_id;
    }
    // Written directly, so the stored values need not be ones the form would produce.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE student SET student_live_punkt = ?, student_education = ? WHERE student_id = ?"),
                       {punkt, education, id}));
    const QStringList before = m_db->storedRow(QStringLiteral("student"), QStringLiteral("student_id"), id);

    StudentDraft e;
    QString err;
    // load receives the settlement abbreviations. livePunkt() must still give back the stored text
    // exactly, whether or not its first word is one of them.
    QVERIFY2(StudentStore(m_db->db()).load(e, id, m_db->abbreviations(), &err), qPrintable(err));
    QCOMPARE(e.fields.education, education);
    QCOMPARE(e.livePunkt(), punkt);
    QVERIFY2(StudentStore(m_db->db()).save(e, &err), qPrintable(err));
    // afterOneSave raises only quote(row_version) by one. Any other column the save rewrote, even
    // only in type, since quote() shows the type, fails here.
    QCOMPARE(m_db->storedRow(QStringLiteral("student"), QStringLiteral("student_id"), id), ListsFixture::afterOneSave(before));
}

void TestListsCore::admissionOrderReportsUnreadableData()
{
    fillGroupA();
    QString err;
    // A group id that is not in the table gives no order and a readable error.
    QVERIFY(!AdmissionOrder::build(m_db->db(), 987654, QDate(2025, 5, 7), &err));
    QCOMPARE(err, QStringLiteral("Группа не найдена."));

    // A school row that cannot be read gives no order, not one without the school.
    QVERIFY(m_db->exec(QStringLiteral("ALTER TABLE SCHOOL RENAME TO school_gone")));
    err.clear();
    QVERIFY(!AdmissionOrder::build(m_db->db(), m_db->groupA, QDate(2025, 5, 7), &err));
    QVERIFY2(err.contains(QStringLiteral("SCHOOL"), Qt::CaseInsensitive), qPrintable(err));
}

void TestListsCore::admissionOrderTable()
{
    fillGroupA();
    // A group B trainee must not appear in group A's order.
    m_db->addTrainee(m_db->groupB, QStringLiteral("Чужой"), QStringLiteral("Не"), QStringLiteral("Входит"));
    QVERIFY(m_db->exec(QStringLiteral("UPDATE school SET school_short_name = 'АНО ДПО «Автошкола Север»',"
                                      " school_ruk_dolj = 'Директор', school_ruk_f = 'Петров', school_ruk_n = 'Сергей',"
                                      " school_ruk_o = 'Иванович', school_nas_punkt = 'г. Мурманск' WHERE school_id = 1")));
    const QString relative = AdmissionOrder::Template;
    QDir().mkpath(QFileInfo(DataFolder::path(relative)).path());
    // The template is copied from the source tree into the data folder, where build is expected to
    // find it.
    QVERIFY(QFile::copy(QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + relative, DataFolder::path(relative)));

    QString err;
    std::optional<DocumentFill> doc = AdmissionOrder::build(m_db->db(), m_db->groupA, QDate(2025, 5, 7), &err);
    QVERIFY2(doc.has_value(), qPrintable(err));
    const QString out = m_db->folder.path(QStringLiteral("order.rtf"));
    QVERIFY2(doc->saveAs(out, &err), qPrintable(err));
    // Left beside the screenshots for a look at the page.
    QFile::remove(QDir::tempPath() + QStringLiteral("/tarvelin_admission_order.rtf"));
    QFile::copy(out, QDir::tempPath() + QStringLiteral("/tarvelin_admission_order.rtf"));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    RtfDocument read;
    QVERIFY(read.read(f.readAll(), &err));
    const QString text = read.text();
    // No '#' left means every marker was filled.
    QVERIFY2(!text.contains(u'#'), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("группы № 12-B")));
    // The group number appears exactly twice in the order.
    QCOMPARE(text.count(QStringLiteral("№ 12-B")), 2);
    QVERIFY(text.contains(QStringLiteral("07 мая 2025 г.")));
    QVERIFY(text.contains(QStringLiteral("АНО ДПО «Автошкола Север»")));
    QVERIFY(text.contains(QStringLiteral("Директор ")));
    QVERIFY(text.contains(QStringLiteral("Петров С. И.")));
    QVERIFY(text.contains(QStringLiteral("г. Мурманск ")));

    QCOMPARE(int(read.tables().size()), 1);
    const RtfDocument::Table &table = read.tables().front();
    QStringList rows;
    // Each cell's text is cut from the document text by its begin and end positions. Rows come
    // header first, then by surname regardless of letter case.
    for (const RtfDocument::Row &row : table.rows) {
        QStringList cells;
        for (const RtfDocument::Cell &c : row.cells)
            cells << text.mid(c.textBegin, c.textEnd - c.textBegin);
        rows << cells.join(u'|');
    }
    QCOMPARE(rows, (QStringList{QStringLiteral("№ п/п|Фамилия, имя и отчество обучающихся"),
                                QStringLiteral("1|Антонова Мария Сергеевна"), QStringLiteral("2|ёлкин Пётр Петрович"),
                                QStringLiteral("3|Яковлев Олег Ильич")}));
    // The name column is wider than the number column, about 1.2 to 0.25.
    const RtfDocument::Row &header = table.rows.front();
    QCOMPARE(int(header.cellx.size()), 2);
    // cellx holds each cell's right edge, so the first width is taken as cellx[0] and the second
    // as the difference. With 1.2 / 0.25 = 4.8, edges at 1000 and 5800 give 4800 / 1000 = 4.8,
    // within the 0.2 allowed.
    const double first = header.cellx[0];
    const double second = header.cellx[1] - header.cellx[0];
    QVERIFY2(qAbs(second / first - 1.2 / 0.25) < 0.2, qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
}

// Builds the group's order dated 7 May 2025 and returns the name cell of every row after the
// header. Any failure logs the error and returns the single entry "<no order>", so the caller's
// comparison fails and shows it instead of crashing.
QStringList TestListsCore::admissionOrderNames(int groupId)
{
    const QString relative = AdmissionOrder::Template;
    QDir().mkpath(QFileInfo(DataFolder::path(relative)).path());
    // QFile::copy does not overwrite and its result is not checked, so a template already in the
    // data folder is used as it stands.
    QFile::copy(QStringLiteral(TARVELIN_SOURCE_DIR "/templates/") + relative, DataFolder::path(relative));
    QString err;
    std::optional<DocumentFill> doc = AdmissionOrder::build(m_db->db(), groupId, QDate(2025, 5, 7), &err);
    const QString out = m_db->folder.path(QStringLiteral("order.rtf"));
    QFile f(out);
    RtfDocument read;
    if (!doc || !doc->saveAs(out, &err) || !f.open(QIODevice::ReadOnly) || !read.read(f.readAll(), &err)
        || read.tables().size() != 1) {
        qWarning("%s", qPrintable(err));
        return {QStringLiteral("<no order>")};
    }
    const QString text = read.text();
    QStringList names;
    const auto &rows = read.tables().front().rows;
    // Row 0 is the header; cell 1 holds the name.
    for (std::size_t i = 1; i < rows.size(); ++i)
        names << text.mid(rows[i].cells.at(1).textBegin, rows[i].cells.at(1).textEnd - rows[i].cells.at(1).textBegin);
    return names;
}

// deleted and why set the second trainee's stored state. inOrder says whether the order still
// lists them, marked whether the list paints the row yellow, and tooltip gives the expected
// tooltip on every cell. Leaving for any reason but graduation drops a trainee from the order;
// with no reason the tooltip falls back to a fixed text.
void TestListsCore::traineesWhoLeft_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("inOrder");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("studying") << false << QString() << true << false << QString();
    QTest::newRow("expelled") << true << QStringLiteral("Отчислен за неуспеваемость") << false << true
                              << QStringLiteral("Отчислен за неуспеваемость");
    QTest::newRow("transferred") << true << QStringLiteral("Переведен в группу 13-B") << false << true
                                 << QStringLiteral("Переведен в группу 13-B");
    QTest::newRow("left, no reason") << true << QString() << false << true << QStringLiteral("Выбыл из группы");
    // An archived group's order is printed again with its graduates.
    QTest::newRow("graduated") << true << GroupActions::GraduatedReason << true << false
                               << GroupActions::GraduatedReason;
}

void TestListsCore::traineesWhoLeft()
{
    QFETCH(bool, deleted);
    QFETCH(QString, why);
    QFETCH(bool, inOrder);
    QFETCH(bool, marked);
    QFETCH(QString, tooltip);
    // The first trainee's surname sorts before the second's, so the second is always row 1 of the
    // model and the order's last name.
    m_db->addTrainee(m_db->groupA, QStringLiteral("Антонова"), QStringLiteral("Мария"), QStringLiteral("Сергеевна"));
    m_db->addTrainee(m_db->groupA, QStringLiteral("Зайцев"), QStringLiteral("Илья"), QStringLiteral("Олегович"),
                     deleted, why);

    QStringList expected{QStringLiteral("Антонова Мария Сергеевна")};
    if (inOrder)
        expected << QStringLiteral("Зайцев Илья Олегович");
    QCOMPARE(admissionOrderNames(m_db->groupA), expected);

    GroupTraineesModel trainees;
    QVERIFY(trainees.reload(m_db->db(), m_db->groupA));
    QCOMPARE(trainees.rowCount(), 2);
    QCOMPARE(trainees.traineeAt(1)->family, QStringLiteral("Зайцев"));
    // Every column of the second row carries the mark and tooltip when expected; the studying
    // first row never carries either.
    for (int c = 0; c < GroupTraineesModel::ColumnCount; ++c) {
        const QVariant background = trainees.data(trainees.index(1, c), Qt::BackgroundRole);
        QCOMPARE(background.isValid(), marked);
        if (marked)
            QCOMPARE(background.value<QBrush>().color(), QColor(Qt::yellow));
        QCOMPARE(trainees.data(trainees.index(1, c), Qt::ToolTipRole).toString(), tooltip);
        QVERIFY(!trainees.data(trainees.index(0, c), Qt::BackgroundRole).isValid());
        QVERIFY(trainees.data(trainees.index(0, c), Qt::ToolTipRole).toString().isEmpty());
    }
    // The visible columns stay as they were.
    QCOMPARE(trainees.columnCount(), 7);
    // The number column still counts the trainee who left, giving 2.
    QCOMPARE(trainees.data(trainees.index(1, GroupTraineesModel::Num)).toInt(), 2);
}

QTEST_MAIN(TestListsCore)
#include "tst_lists_core.moc"
