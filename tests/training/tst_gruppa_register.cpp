/*
 * Checks the group register's rules without any window: GroupEditor validation and saving,
 * GroupRegister's weekday and class-time rows, GroupDeletion's questions and rollback, the
 * GroupListModel grid and the CalendarSchedule setup. Each test runs on a fresh MainDbFixture
 * created in init. addGroup seeds groups through the editor as the form would, appending days and
 * hours rows first so save has keys to store. Boxes are not shown but recorded by the fixture's
 * prompter, and its queued answers reply to the deletion questions. Most checks read back through
 * GroupRegister::load or direct SQL, so what was stored is compared, not what the editor holds.
 */
#include "MainDbFixture.h"

#include "training/CalendarSchedule.h"
#include "training/GroupDeletion.h"
#include "training/GroupEditor.h"
#include "training/GroupListModel.h"
#include "training/GroupRegister.h"

#include <QtTest>

// The group register's rules without windows: checks, saving with the
// weekday and class-time rows, deletion, the grid and the calendar setup.
class TestGruppaRegister : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_db = std::make_unique<MainDbFixture>(); QVERIFY(m_db->isValid()); }
    void cleanup() { m_db.reset(); }

    void refusals_data();
    void refusals();
    void createStoresGroupWithItsRows();
    void categoryIsTheRealKey();
    void updateKeepsRowsUnlessRedefined();
    void confirmingDaysTwiceAppendsTwoRows();
    void definitionsOutliveASave();
    void storedKindOutsideTheListLoadsAsNoChoice();
    void classTimes_data();
    void classTimes();
    void deleteAsks_data();
    void deleteAsks();
    void deleteIsAllOrNothing();
    void removeLeavesGroupThatGainedTrainees();
    void gridShowsGroups();
    void calendarSetup_data();
    void calendarSetup();

private:
    // A group "12-В" of category 2 with days and hours rows; returns its key.
    int addGroup(const QString &number = QStringLiteral("12-В"));
    // Inserts count bare student rows for the group, which makes deletion ask its second question.
    void addStudents(int groupId, int count);
    // An input that passes every check; tests start from it and change the field under test.
    GroupInput validInput() const;
    std::unique_ptr<MainDbFixture> m_db;
};

// Number 15-В, category 2, February to May 2025, evening type and max 25.
GroupInput TestGruppaRegister::validInput() const
{
    GroupInput in;
    in.number = QStringLiteral("15-В");
    in.categoryId = 2;
    in.start = QDate(2025, 2, 3);
    in.end = QDate(2025, 5, 30);
    in.vid = QStringLiteral("подготовка");
    in.type = QStringLiteral("Вечерняя");
    in.max = QStringLiteral("25");
    return in;
}

int TestGruppaRegister::addGroup(const QString &number)
{
    GroupEditor e;
    // The days and hours rows come first because save refuses an editor without keys for them.
    e.Number_days = GroupRegister::appendDays(m_db->db(), {true, false, true, false, true, false, false});
    e.Number_hours = GroupRegister::appendHours(m_db->db(), QTime(18, 0), QTime(19, 30), QTime(19, 40), QTime(21, 10));
    GroupInput in = validInput();
    in.number = number;
    QString why;
    const int id = e.save(m_db->db(), in, &why);
    // A refused save returns 0; the reason is logged so a failed seed shows why, and callers
    // compare the key against 0.
    if (id == 0)
        qWarning("%s", qPrintable(why));
    return id;
}

void TestGruppaRegister::addStudents(int groupId, int count)
{
    // QVERIFY in a void helper returns only from the helper on failure, but the test is still
    // marked failed.
    for (int i = 0; i < count; ++i)
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO student (gruppa_id, student_family) VALUES (?, ?)"),
                           {groupId, QStringLiteral("Слушатель %1").arg(i)}));
}

void TestGruppaRegister::refusals_data()
{
    // Each row gives one input and the message validation should return, or an empty string when
    // the input is accepted. The all-empty first row shows the category is checked before anything
    // else; the other rows break one field each.
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("category");
    QTest::addColumn<QDate>("start"); // invalid: unticked
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("vid");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("max");
    // hours and days say whether the editor holds class-time and weekday row keys.
    QTest::addColumn<bool>("hours");
    QTest::addColumn<bool>("days");
    QTest::addColumn<QString>("message");

    const QDate a(2025, 2, 3), b(2025, 5, 30);
    const QString v = QStringLiteral("подготовка"), t = QStringLiteral("Дневная");
    QTest::newRow("all empty: programme first") << "" << 0 << QDate() << QDate() << "" << "" << "" << false << false
                                                << "Выберите программу обучения!";
    QTest::newRow("no number") << "" << 2 << a << b << v << t << "0" << true << true << "Введите номер группы!";
    // Blanks alone count as no number, since the number is trimmed before it is checked.
    QTest::newRow("blank number") << "   " << 2 << a << b << v << t << "0" << true << true << "Введите номер группы!";
    QTest::newRow("no start") << "15" << 2 << QDate() << b << v << t << "0" << true << true
                              << "Выберите дату начала обучения!";
    QTest::newRow("no end") << "15" << 2 << a << QDate() << v << t << "0" << true << true
                            << "Выберите дату окончания обучения!";
    QTest::newRow("same day") << "15" << 2 << a << a << v << t << "0" << true << true
                              << "Совпадают даты начала и окончания обучения!";
    QTest::newRow("end before start") << "15" << 2 << b << a << v << t << "0" << true << true
                                      << "Дата окончания обучения не может быть раньше даты начала обучения!";
    QTest::newRow("no kind") << "15" << 2 << a << b << "" << t << "0" << true << true << "Выберите вид группы!";
    // A kind that is not in the fixed list of kinds is refused like a missing one.
    QTest::newRow("kind not in list") << "15" << 2 << a << b << "курсы" << t << "0" << true << true
                                      << "Выберите вид группы!";
    QTest::newRow("no type") << "15" << 2 << a << b << v << "" << "0" << true << true << "Выберите тип группы!";
    const QString badMax = QStringLiteral(
        "Введите максимальное число обучающихся от 0 до 9999 (0 - число обучаемых в группе неограниченно)!");
    // max must be 0 to 9999 written in digits: empty, "2a" and the five-digit 10000 are refused; 0
    // means unlimited and 9999 is accepted.
    QTest::newRow("max empty") << "15" << 2 << a << b << v << t << "" << true << true << badMax;
    QTest::newRow("max not a number") << "15" << 2 << a << b << v << t << "2a" << true << true << badMax;
    QTest::newRow("max too long") << "15" << 2 << a << b << v << t << "10000" << true << true << badMax;
    QTest::newRow("no class times") << "15" << 2 << a << b << v << t << "0" << false << true
                                    << "Определите время проведения занятий";
    QTest::newRow("no weekdays") << "15" << 2 << a << b << v << t << "0" << true << false
                                 << "Определите дни проведения занятий";
    // refusals seeds 12-В first, so this number clashes; the next row shows the check trims and
    // ignores case and quotes the trimmed input.
    QTest::newRow("number taken") << "12-В" << 2 << a << b << v << t << "0" << true << true
                                  << "Группа с номером «12-В» уже есть в базе! Введите другой номер группы.";
    QTest::newRow("number taken, other case and blanks") << " 12-в " << 2 << a << b << v << t << "0" << true << true
                                  << "Группа с номером «12-в» уже есть в базе! Введите другой номер группы.";
    QTest::newRow("accepted, unlimited") << "15" << 2 << a << b << v << t << "0" << true << true << "";
    QTest::newRow("accepted, 9999") << "15" << 2 << a << b << v << t << "9999" << true << true << "";
}

void TestGruppaRegister::refusals()
{
    QFETCH(QString, number);
    QFETCH(int, category);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, vid);
    QFETCH(QString, type);
    QFETCH(QString, max);
    QFETCH(bool, hours);
    QFETCH(bool, days);
    QFETCH(QString, message);

    // The 12-В group must exist for the number-taken rows.
    QVERIFY(addGroup() != 0);
    const int groupsBefore = m_db->count(QStringLiteral("gruppa"));
    GroupEditor e;
    // A key of 1 satisfies the class-time and weekday checks, while 0 makes them fail.
    e.Number_hours = hours ? 1 : 0;
    e.Number_days = days ? 1 : 0;
    GroupInput in;
    in.number = number;
    in.categoryId = category;
    // An invalid QDate leaves the optional empty, as an unticked picker does.
    if (start.isValid())
        in.start = start;
    if (end.isValid())
        in.end = end;
    in.vid = vid;
    in.type = type;
    in.max = max;

    // validate and save must agree: on refusal save returns 0 with the same text in why and adds
    // no row, otherwise it adds exactly one row.
    QCOMPARE(e.validate(m_db->db(), in), message);
    QString why;
    const int id = e.save(m_db->db(), in, &why);
    QCOMPARE(id != 0, message.isEmpty());
    QCOMPARE(m_db->count(QStringLiteral("gruppa")), groupsBefore + (message.isEmpty() ? 1 : 0));
    if (!message.isEmpty())
        QCOMPARE(why, message);
}

void TestGruppaRegister::createStoresGroupWithItsRows()
{
    GroupEditor e;
    QString why;
    // why receives an append failure's reason for the QVERIFY2 message.
    e.Number_days = GroupRegister::appendDays(m_db->db(), {true, false, true, false, false, true, false}, &why);
    e.Number_hours = GroupRegister::appendHours(m_db->db(), QTime(9, 0), QTime(10, 30), QTime(10, 40), QTime(12, 10), &why);
    QVERIFY2(e.Number_days && e.Number_hours, qPrintable(why));
    QCOMPARE(e.saveCaption(), QStringLiteral("Создать группу"));

    GroupInput in = validInput();
    // The padded number is stored trimmed as "15-В".
    in.number = QStringLiteral(" 15-В ");
    const int id = e.save(m_db->db(), in, &why);
    QVERIFY2(id != 0, qPrintable(why));
    // save returns the new row's key, which is the highest gruppa_id.
    QCOMPARE(id, m_db->value(QStringLiteral("SELECT MAX(gruppa_id) FROM gruppa")).toInt());

    const std::optional<GroupRegister::Group> g = GroupRegister::load(m_db->db(), id);
    QVERIFY(g);
    QCOMPARE(g->number, QStringLiteral("15-В"));
    QCOMPARE(g->categoryId, 2);
    QCOMPARE(g->start, QDate(2025, 2, 3));
    QCOMPARE(g->end, QDate(2025, 5, 30));
    QCOMPARE(g->vid, QStringLiteral("подготовка"));
    QCOMPARE(g->type, QStringLiteral("Вечерняя"));
    QCOMPARE(g->max, 25);
    QCOMPARE(g->daysId, e.Number_days);
    QCOMPARE(g->hoursId, e.Number_hours);
    // A new group starts unarchived.
    QVERIFY(!g->archived);
    // Dates carry no time of day.
    QCOMPARE(m_db->value(QStringLiteral("SELECT gruppa_start_date FROM gruppa WHERE gruppa_id = ?"), {id}).toString(),
             QStringLiteral("2025-02-03"));

    const auto days = GroupRegister::days(m_db->db(), g->daysId);
    QVERIFY(days);
    QCOMPARE(*days, (std::array<bool, 7>{true, false, true, false, false, true, false}));
    const QDateTime start1 =
        m_db->value(QStringLiteral("SELECT hours_01_start FROM hours WHERE hours_id = ?"), {g->hoursId}).toDateTime();
    QCOMPARE(start1.time(), QTime(9, 0));
    // Class times are stored on the fixed date 1899-12-30, and only the time part carries meaning.
    QCOMPARE(start1.date(), QDate(1899, 12, 30));
    QCOMPARE(m_db->value(QStringLiteral("SELECT hours_02_end FROM hours WHERE hours_id = ?"), {g->hoursId})
                 .toDateTime().time(), QTime(12, 10));
    // Creating a group does not put the editor into update mode.
    QVERIFY(!e.updateMode());
}

void TestGruppaRegister::categoryIsTheRealKey()
{
    // A user's file without categories 8 and 9: list positions and keys differ.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM category_tc WHERE category_tc_id IN (8, 9)")));
    // With two categories removed 24 remain and position 7 holds key 10, so storing the index 7
    // would point at the wrong category.
    const QList<GroupRegister::Category> list = GroupRegister::categories(m_db->db());
    QCOMPARE(list.size(), 24);
    QCOMPARE(list[7].id, 10);
    QCOMPARE(list[7].name, QStringLiteral("Категория «M»"));

    GroupEditor e;
    e.Number_days = 1;
    e.Number_hours = 1;
    GroupInput in = validInput();
    in.categoryId = list[7].id;
    const int id = e.save(m_db->db(), in);
    QVERIFY(id);
    QCOMPARE(GroupRegister::load(m_db->db(), id)->categoryId, 10);
    QCOMPARE(GroupRegister::load(m_db->db(), id)->categoryName, QStringLiteral("Категория «M»"));
    // edit also returns the stored key, not a list position.
    QCOMPARE(e.edit(m_db->db(), id)->categoryId, 10);
}

void TestGruppaRegister::updateKeepsRowsUnlessRedefined()
{
    const int id = addGroup();
    const std::optional<GroupRegister::Group> before = GroupRegister::load(m_db->db(), id);

    GroupEditor e;
    e.Number_days = 77; // whatever was defined earlier is cleared by loading
    std::optional<GroupInput> in = e.edit(m_db->db(), id);
    QVERIFY(in);
    QVERIFY(e.updateMode());
    QCOMPARE(e.saveCaption(), QStringLiteral("Обновить данные о группе"));
    // The pending days key is gone, so saving without a new days dialog keeps the group's stored
    // row.
    QCOMPARE(e.Number_days, 0);
    QCOMPARE(in->number, QStringLiteral("12-В"));
    QCOMPARE(*in->start, QDate(2025, 2, 3));
    // max comes back as text, ready for the edit field.
    QCOMPARE(in->max, QStringLiteral("25"));

    // Its own number is not "taken"; no sub-dialog is needed to update.
    in->type = QStringLiteral("Группа выходного дня");
    in->end = QDate(2025, 6, 20);
    QString why;
    QCOMPARE(e.save(m_db->db(), *in, &why), id);
    std::optional<GroupRegister::Group> after = GroupRegister::load(m_db->db(), id);
    QCOMPARE(after->type, QStringLiteral("Группа выходного дня"));
    QCOMPARE(after->end, QDate(2025, 6, 20));
    QCOMPARE(after->daysId, before->daysId);
    QCOMPARE(after->hoursId, before->hoursId);
    QCOMPARE(m_db->count(QStringLiteral("gruppa")), 1);
    // A successful update leaves update mode, so the group must be loaded again before the second
    // update below.
    QVERIFY(!e.updateMode());

    // New weekdays defined after loading replace the old ones.
    in = e.edit(m_db->db(), id);
    e.Number_days = GroupRegister::appendDays(m_db->db(), {false, true, false, true, false, false, false});
    QCOMPARE(e.save(m_db->db(), *in, &why), id);
    after = GroupRegister::load(m_db->db(), id);
    // Only the redefined days key changes; the hours key stays as it was.
    QCOMPARE(after->daysId, e.Number_days);
    QCOMPARE(after->hoursId, before->hoursId);
}

void TestGruppaRegister::confirmingDaysTwiceAppendsTwoRows()
{
    const int daysBefore = m_db->count(QStringLiteral("days"));
    GroupEditor e;
    // Each appendDays call adds a row, an empty set included, with keys increasing; save uses only
    // the key the editor holds.
    const int first = GroupRegister::appendDays(m_db->db(), {true, true, false, false, false, false, false});
    e.Number_days = GroupRegister::appendDays(m_db->db(), {});
    e.Number_hours = GroupRegister::appendHours(m_db->db(), QTime(10, 0), QTime(11, 30), QTime(11, 45), QTime(13, 15));
    QVERIFY(first && e.Number_days > first);
    QCOMPARE(m_db->count(QStringLiteral("days")), daysBefore + 2);

    const int id = e.save(m_db->db(), validInput());
    QCOMPARE(GroupRegister::load(m_db->db(), id)->daysId, e.Number_days);
    // No weekday ticked is a valid set.
    QCOMPARE(*GroupRegister::days(m_db->db(), e.Number_days), (std::array<bool, 7>{}));
    QVERIFY(GroupRegister::days(m_db->db(), first)); // left unreferenced, not removed
}

void TestGruppaRegister::definitionsOutliveASave()
{
    GroupEditor e;
    e.Number_days = GroupRegister::appendDays(m_db->db(), {true, false, false, false, false, false, false});
    e.Number_hours = GroupRegister::appendHours(m_db->db(), QTime(10, 0), QTime(11, 30), QTime(11, 45), QTime(13, 15));
    // The editor keeps its days and hours keys after a save, so a second group saved from it
    // shares the same rows.
    const int first = e.save(m_db->db(), validInput());
    GroupInput next = validInput();
    next.number = QStringLiteral("16-В");
    const int second = e.save(m_db->db(), next);
    QVERIFY(first && second);
    QCOMPARE(GroupRegister::load(m_db->db(), second)->daysId, GroupRegister::load(m_db->db(), first)->daysId);
    QCOMPARE(GroupRegister::load(m_db->db(), second)->hoursId, GroupRegister::load(m_db->db(), first)->hoursId);
}

void TestGruppaRegister::storedKindOutsideTheListLoadsAsNoChoice()
{
    const int id = addGroup();
    // Writing the kind straight into the table bypasses the form's list.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE gruppa SET gruppa_vid = 'курсы' WHERE gruppa_id = ?"), {id}));
    GroupEditor e;
    const std::optional<GroupInput> in = e.edit(m_db->db(), id);
    // edit loads the value unchanged, and validate then refuses it like an empty kind.
    QVERIFY(!GroupRegister::kinds().contains(in->vid));
    QCOMPARE(e.validate(m_db->db(), *in), QStringLiteral("Выберите вид группы!"));
}

void TestGruppaRegister::classTimes_data()
{
    QTest::addColumn<QTime>("s1");
    QTest::addColumn<QTime>("e1");
    QTest::addColumn<QTime>("s2");
    QTest::addColumn<QTime>("e2");
    QTest::addColumn<QStringList>("messages");
    // Each class is checked on its own: a start equal to its end passes, and a start later than
    // its end gives one message for that class, in class order.
    const QString first = QStringLiteral("Проверьте время начала и окончания 1-го занятия!! ");
    const QString second = QStringLiteral("Проверьте время начала и окончания 2-го занятия!! ");
    QTest::newRow("defaults") << QTime(10, 0) << QTime(11, 30) << QTime(11, 45) << QTime(13, 15) << QStringList();
    QTest::newRow("equal times accepted") << QTime(10, 0) << QTime(10, 0) << QTime(11, 0) << QTime(11, 0) << QStringList();
    QTest::newRow("first backwards") << QTime(11, 30) << QTime(10, 0) << QTime(11, 45) << QTime(13, 15) << QStringList{first};
    QTest::newRow("second backwards") << QTime(10, 0) << QTime(11, 30) << QTime(13, 15) << QTime(11, 45) << QStringList{second};
    QTest::newRow("both backwards") << QTime(11, 30) << QTime(10, 0) << QTime(13, 15) << QTime(11, 45)
                                    << QStringList{first, second};
}

void TestGruppaRegister::classTimes()
{
    QFETCH(QTime, s1);
    QFETCH(QTime, e1);
    QFETCH(QTime, s2);
    QFETCH(QTime, e2);
    QFETCH(QStringList, messages);
    QCOMPARE(GroupRegister::checkClassTimes(s1, e1, s2, e2), messages);
}

void TestGruppaRegister::deleteAsks_data()
{
    QTest::addColumn<int>("students");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("gone");
    // The second question is asked only for a group with trainees and states their count; a no to
    // the first question stops before it, and the group goes only when every question asked was
    // answered yes.
    const QString second = QStringLiteral("В группе 2 обучающихся! Они также будут удалены из базы!");
    QTest::newRow("empty group, yes") << 0 << QList<bool>{true} << QStringList{"12-В"} << true;
    QTest::newRow("empty group, no") << 0 << QList<bool>{false} << QStringList{"12-В"} << false;
    QTest::newRow("trainees, yes yes") << 2 << QList<bool>{true, true} << QStringList{"12-В", second} << true;
    QTest::newRow("trainees, yes no") << 2 << QList<bool>{true, false} << QStringList{"12-В", second} << false;
    QTest::newRow("trainees, no") << 2 << QList<bool>{false} << QStringList{"12-В"} << false;
}

void TestGruppaRegister::deleteAsks()
{
    QFETCH(int, students);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, gone);
    const int id = addGroup();
    // A second group with one trainee shows that deletion touches only the chosen group.
    const int other = addGroup(QStringLiteral("13-В"));
    addStudents(id, students);
    addStudents(other, 1);
    // The days and hours counts are kept to show deletion leaves those rows alone.
    const int days = m_db->count(QStringLiteral("days")), hours = m_db->count(QStringLiteral("hours"));

    for (bool a : answers)
        m_db->prompter.answers.enqueue(a);
    // run returns true only when the group was deleted.
    QCOMPARE(GroupDeletion::run(m_db->db(), id, QStringLiteral("12-В")), gone);
    QCOMPARE(m_db->prompter.questions(), questions);
    QCOMPARE(m_db->prompter.boxes[0].caption, QStringLiteral("Удалить группу?"));
    if (questions.size() > 1)
        QCOMPARE(m_db->prompter.boxes[1].caption, QStringLiteral("Внимание!"));
    // Neither path shows an error or warning box.
    QVERIFY(m_db->prompter.messages().isEmpty());

    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM gruppa WHERE gruppa_id = ?"), {id}).toInt(), gone ? 0 : 1);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM student WHERE gruppa_id = ?"), {id}).toInt(),
             gone ? 0 : students);
    // Other groups and the weekday and time rows stay.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM student WHERE gruppa_id = ?"), {other}).toInt(), 1);
    QCOMPARE(m_db->count(QStringLiteral("days")), days);
    QCOMPARE(m_db->count(QStringLiteral("hours")), hours);
}

void TestGruppaRegister::deleteIsAllOrNothing()
{
    const int id = addGroup();
    addStudents(id, 3);
    // The group row refuses to go after the trainees went: the trainees must come back.
    QVERIFY(DbTestKit::refuse(m_db->db(), QStringLiteral("keep_group"), QStringLiteral("gruppa"),
                              QStringLiteral("DELETE"), QStringLiteral("locked")));
    // Both questions are answered yes so deletion gets as far as the group row.
    m_db->prompter.answers << true << true;
    QVERIFY(!GroupDeletion::run(m_db->db(), id, QStringLiteral("12-В")));
    // The trainees are back, the group remains, and one error box reports the unchanged data with
    // "locked" in its detail.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM student WHERE gruppa_id = ?"), {id}).toInt(), 3);
    QCOMPARE(m_db->count(QStringLiteral("gruppa")), 1);
    const QStringList messages = m_db->prompter.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0], QStringLiteral("Группа не удалена. Данные в базе остались прежними."));
    QVERIFY(m_db->prompter.boxes.last().detail.contains(QStringLiteral("locked")));
    QCOMPARE(m_db->prompter.boxes.last().caption, QStringLiteral("Ошибка!"));
    // The connection is usable afterwards: no transaction was left open.
    QVERIFY(m_db->db().transaction());
    QVERIFY(m_db->db().commit());
}

void TestGruppaRegister::removeLeavesGroupThatGainedTrainees()
{
    const int id = addGroup();
    addStudents(id, 1);
    QString why;
    // With false as its third argument, remove refuses a group that has trainees, returns
    // HasStudents and deletes nothing.
    QCOMPARE(GroupRegister::remove(m_db->db(), id, false, &why), GroupRegister::RemoveResult::HasStudents);
    QCOMPARE(m_db->count(QStringLiteral("gruppa")), 1);
    QCOMPARE(m_db->count(QStringLiteral("student")), 1);
}

void TestGruppaRegister::gridShowsGroups()
{
    const int a = addGroup();
    const int b = addGroup(QStringLiteral("13-В"));
    // Group b is archived and moved to category 17, so its row shows another category name and the
    // archive flag.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE gruppa SET gruppa_arhive = 1, category_tc_id = 17 WHERE gruppa_id = ?"), {b}));
    GroupListModel model;
    QVERIFY(model.reload(m_db->db()));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 8);
    const QStringList headers{"Номер группы", "Категория ТС", "Начало занятий", "Окончание занятий", "Вид группы",
                              "Тип группы", "Мах. число обучающихся", "Группа в архиве?"};
    for (int c = 0; c < 8; ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), headers[c]);
    // cell reads a cell's display text.
    auto cell = [&model](int r, int c) { return model.data(model.index(r, c)).toString(); };
    QCOMPARE(cell(0, 0), QStringLiteral("12-В"));
    QCOMPARE(cell(0, 1), QStringLiteral("Категория «B»"));
    // Dates show as day.month.year; an unarchived group has an empty archive cell and an archived
    // one shows "Да".
    QCOMPARE(cell(0, 2), QStringLiteral("03.02.2025"));
    QCOMPARE(cell(0, 3), QStringLiteral("30.05.2025"));
    QCOMPARE(cell(0, 4), QStringLiteral("подготовка"));
    QCOMPARE(cell(0, 5), QStringLiteral("Вечерняя"));
    QCOMPARE(cell(0, 6), QStringLiteral("25"));
    QCOMPARE(cell(0, 7), QString());
    QCOMPARE(cell(1, 1), QStringLiteral("Переподготовка водителей с категории «B» на категорию «C»"));
    QCOMPARE(cell(1, 7), QStringLiteral("Да"));
    // idAt and rowOf map rows to gruppa_id and back, and IdRole gives the same key through data.
    QCOMPARE(model.idAt(1), b);
    QCOMPARE(model.rowOf(a), 0);
    QCOMPARE(model.data(model.index(1, 0), GroupListModel::IdRole).toInt(), b);
}

void TestGruppaRegister::calendarSetup_data()
{
    // Of these categories only 2 and 13 show city driving and the city exam.
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("cityDriving");
    QTest::newRow("A") << 1 << false;
    QTest::newRow("B") << 2 << true;
    QTest::newRow("M") << 10 << false;
    QTest::newRow("A1") << 11 << false;
    QTest::newRow("B1") << 12 << false;
    QTest::newRow("C1") << 13 << true;
}

void TestGruppaRegister::calendarSetup()
{
    QFETCH(int, category);
    QFETCH(bool, cityDriving);
    const int id = addGroup();
    // The category is set directly so one seeded group serves every row.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE gruppa SET category_tc_id = ? WHERE gruppa_id = ?"), {category, id}));
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Instruktor (Instruktor_family, Instruktor_name, Instruktor_otchestvo)"
                                      " VALUES ('Сидоров', 'Олег', 'Ильич')")));
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO prepod (prepod_family, prepod_name, prepod_otchestvo)"
                                      " VALUES ('Петрова', 'Анна', 'Викторовна')")));
    CalendarSchedule s;
    // load fails for a key with no group and fills the schedule for an existing one.
    QVERIFY(!CalendarSchedule::load(m_db->db(), id + 100, &s));
    QVERIFY(CalendarSchedule::load(m_db->db(), id, &s));
    // The prepod row comes before the Instruktor row, each joined as family, name and otchestvo.
    QCOMPARE(s.people, (QStringList{"Петрова Анна Викторовна", "Сидоров Олег Ильич"}));
    QCOMPARE(s.first, QDate(2025, 2, 3));
    QCOMPARE(s.last, QDate(2025, 5, 30));
    QCOMPARE(s.showsMilestone(CalendarSchedule::CityDriving), cityDriving);
    QCOMPARE(s.showsMilestone(CalendarSchedule::CityExam), cityDriving);
    // The other three milestones show for every category.
    QVERIFY(s.showsMilestone(CalendarSchedule::FirstDriving));
    QVERIFY(s.showsMilestone(CalendarSchedule::TheoryExam));
    QVERIFY(s.showsMilestone(CalendarSchedule::GroundExam));
    // First and city driving are preset to the group's start date, theory and city exams to its
    // end date.
    QCOMPARE(s.presetDate(CalendarSchedule::FirstDriving), s.first);
    QCOMPARE(s.presetDate(CalendarSchedule::CityDriving), s.first);
    QCOMPARE(s.presetDate(CalendarSchedule::TheoryExam), s.last);
    QCOMPARE(s.presetDate(CalendarSchedule::CityExam), s.last);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, since no widget is created.
QTEST_GUILESS_MAIN(TestGruppaRegister)
#include "tst_gruppa_register.moc"
