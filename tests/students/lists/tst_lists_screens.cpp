/*
 * Qt Test cases that drive the trainee lists screen, the search screen and the enrolment form
 * through their widgets against a fixture database. Each test gets a fresh ListsFixture from
 * init(), which holds two working groups, one archived group and four trainees in all. Widgets are
 * looked up by object name, and every dialog goes through the fixture's prompter: an answer is
 * enqueued before the click that asks, and the recorded messages or questions are read back
 * afterwards. cleanup() deletes the screens returned by the fm* accessors, so the next call to an
 * accessor builds a new screen.
 */
#include "ListsFixture.h"

#include "common/DataFolder.h"
#include "students/forms/ListScreens.h"
#include "students/forms/StudentScreens.h"
#include "students/forms/TfmGruppa_spisok.h"
#include "students/forms/TfmPriem.h"
#include "students/forms/TfmSearch.h"
#include "students/StudentStore.h"
#include "training/forms/TfmNewGruppa.h"
#include "training/forms/TrainingScreens.h"
#include "ui/ScreenMemory.h"

#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace {
// Types text key by key; QTest::keyClicks takes Latin letters only.
void typeText(QWidget *w, const QString &text)
{
    // Each character is sent as one click whose key is Key_unknown and whose text is the
    // character, so the line edit inserts it as typed input, one keystroke at a time, and emits
    // its editing signals as a keyboard would.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
} // namespace

// The lists and the search screen wired to their models, the group actions
// and the enrolment form.
class TestListsScreens : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test, so each one starts from the same four trainees and no screen state
    // carried over.
    void init()
    {
        // A fixture that fails to set up stops the test here, before any screen touches it.
        m_db = std::make_unique<ListsFixture>();
        QVERIFY(m_db->isValid());
        // The placeholder photo is copied into the data folder because a trainee without a photo
        // is expected to show exactly this file.
        QDir().mkpath(DataFolder::path(QStringLiteral("photo")));
        QFile::copy(QStringLiteral(TARVELIN_SOURCE_DIR "/templates/photo/no_photo.png"),
                    DataFolder::path(QStringLiteral("photo/no_photo.png")));
        // The true flag marks the group as archived; the lists hide it until chArchive is ticked,
        // and search still counts its trainee.
        m_archived = m_db->addGroup(QStringLiteral("Архив-1"), true);
        // Only Иванов's id is kept. That leaves groupA with two trainees, groupB with one and the
        // archive with one, four in total.
        m_ivanov = m_db->addTrainee(m_db->groupA, QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral("Иванович"));
        m_db->addTrainee(m_db->groupA, QStringLiteral("Андреева"), QStringLiteral("Анна"), QStringLiteral("Андреевна"));
        m_db->addTrainee(m_db->groupB, QStringLiteral("Петров"), QStringLiteral("Пётр"), QStringLiteral("Петрович"));
        m_db->addTrainee(m_archived, QStringLiteral("Былой"), QStringLiteral("Выпускник"), QStringLiteral("Прежний"));
    }
    // The screens are deleted while the fixture they read from still exists, and only then is the
    // fixture released.
    void cleanup()
    {
        delete fmSearch();
        delete fmGruppa_spisok();
        delete fmPriem();
        m_db.reset();
    }

    void listsShowGroupsAndTrainees();
    void menusOfferOnlyReadyDocuments();
    void archiveFromTheScreen();
    void editedGroupShowsItsNewNumber();
    void selectAndEditTrainee();
    void searchScreen();
    void formSavesLoadedTraineeUnchanged();
    void traineeWhoLeftIsMarkedInTheGrid();
    void listsRememberSplitAndColumns();

private:
    // Recreated in every init(), so ids and prompter queues never leak between tests.
    std::unique_ptr<ListsFixture> m_db;
    int m_archived = 0;
    int m_ivanov = 0;
};

void TestListsScreens::listsRememberSplitAndColumns()
{
    // Must be installed before the first screen is built, so that both instances below save and
    // restore their layout.
    ScreenMemory::install();
    QList<int> split;
    {
        TfmGruppa_spisok *lists = fmGruppa_spisok();
        lists->show();
        QVERIFY(QTest::qWaitForWindowExposed(lists));
        auto *splitter = lists->findChild<QSplitter *>(QStringLiteral("splitGrids"));
        QVERIFY(splitter);
        QCOMPARE(splitter->orientation(), Qt::Vertical);
        auto *students = lists->findChild<QTableView *>(QStringLiteral("tvStudents"));
        QVERIFY(splitter->widget(1)->isAncestorOf(students));
        QVERIFY(splitter->widget(0)->isAncestorOf(lists->findChild<QTableView *>(QStringLiteral("tvGroups"))));
        // Headers read whole (the last column stretches anyway).
        QHeaderView *header = students->horizontalHeader();
        // The last column is skipped because it stretches to fill the view; every other visible
        // column must be at least as wide as its size hint.
        for (int i = 0; i + 1 < header->count(); ++i)
            QTRY_VERIFY2(header->isSectionHidden(i) || header->sectionSize(i) >= header->sectionSizeHint(i),
                         qPrintable(QString::number(i)));
        // For a total of 600 pixels the grids get 150 and 450, a split unlike the default, so a
        // restore can be told apart from a fresh layout.
        const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
        splitter->setSizes({total / 4, total - total / 4});
        // The sizes are read back rather than taken from the request, because the splitter may
        // adjust them to its handles and minimum sizes.
        split = splitter->sizes();
        students->setColumnWidth(1, 233);
        lists->hide();
        // Deleting the first instance makes fmGruppa_spisok() build a second one, which must read
        // the saved layout back.
        delete lists;
    }
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->show();
    QVERIFY(QTest::qWaitForWindowExposed(lists));
    // QTRY retries until it times out, so the restore may land after the window is shown.
    QTRY_COMPARE(lists->findChild<QSplitter *>(QStringLiteral("splitGrids"))->sizes(), split);
    QCOMPARE(lists->findChild<QTableView *>(QStringLiteral("tvStudents"))->columnWidth(1), 233);
}

void TestListsScreens::listsShowGroupsAndTrainees()
{
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->resize(1100, 700);
    lists->show();
    QCOMPARE(lists->windowTitle(), QStringLiteral("Списки обучающихся"));
    // Only groupA and groupB appear; the archived group stays out until the checkbox is ticked.
    QCOMPARE(lists->groups()->rowCount(), 2); // archived groups hidden at start
    auto *archive = lists->findChild<QCheckBox *>(QStringLiteral("chArchive"));
    QVERIFY(!archive->isChecked());
    // No group action is chosen yet, so OK stays disabled.
    QVERIFY(!lists->findChild<QPushButton *>(QStringLiteral("btOk"))->isEnabled());
    QCOMPARE(lists->currentGroupId(), m_db->groupA);
    QCOMPARE(lists->trainees()->rowCount(), 2);
    // Андреева is listed ahead of Иванов, and the name label follows the first listed trainee of
    // groupA.
    QCOMPARE(lists->findChild<QLabel *>(QStringLiteral("lbFio"))->text(), QStringLiteral("Андреева Анна Андреевна"));
    QCOMPARE(lists->shownPhoto(), DataFolder::path(QStringLiteral("photo/no_photo.png")));

    // A click in the group grid changes the trainees below.
    auto *grid = lists->findChild<QTableView *>(QStringLiteral("tvGroups"));
    // Clicks the centre of a cell in the second row to select groupB the way a user would.
    const QRect second = grid->visualRect(lists->groups()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(lists->currentGroupId(), m_db->groupB);
    QCOMPARE(lists->trainees()->rowCount(), 1);

    // Ticking the box refills the grid with three groups without losing the chosen one.
    archive->setChecked(true);
    QCOMPARE(lists->groups()->rowCount(), 3);
    QCOMPARE(lists->currentGroupId(), m_db->groupB); // the chosen group stays chosen
    QVERIFY(lists->selectGroup(m_archived));
    QCOMPARE(lists->trainees()->traineeAt(0)->family, QStringLiteral("Былой"));
    // The screenshot is written to the temp folder; the test only checks that saving it succeeds.
    QVERIFY(lists->grab().save(QDir::tempPath() + QStringLiteral("/tarvelin_gruppa_spisok.png")));
    lists->close();
}

void TestListsScreens::menusOfferOnlyReadyDocuments()
{
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->show();
    // Each action becomes its text prefixed with "+" if enabled and "-" if not, so one comparison
    // checks titles, order and enabled state together.
    const auto entries = [lists](const char *menu) {
        QStringList out;
        for (QAction *a : lists->findChild<QMenu *>(QLatin1String(menu))->actions())
            out << (a->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")) + a->text();
        return out;
    };
    QCOMPARE(entries("menuGroupDocs"),
             (QStringList{QStringLiteral("+Распечатать список группы"), QStringLiteral("+Приказ о зачислении на обучение"),
                          QStringLiteral("+Приказ О допуске к практическому вождению в условиях реального ДД"),
                          QStringLiteral("+Заявление на регистрацию группы в ГИБДД"),
                          QStringLiteral("+Приказ о выпуске учебной группы"),
                          QStringLiteral("+Приказ о допуске к квалификационному экзамену в ГИБДД")}));
    QCOMPARE(entries("menuDocs"),
             (QStringList{QStringLiteral("+Индивидуальная книжка учета вождения"), QStringLiteral("+Водительская карточка"),
                          QStringLiteral("+Отчислить/перевести/восстановить"), QStringLiteral("+Поиск"),
                          QStringLiteral("+Скопировать в другую группу")}));

    // Without the template the order is refused with the usual box.
    lists->findChild<QAction *>(QStringLiteral("actAdmissionOrder"))->trigger();
    // The prompter must hold exactly this one message; any other box raised on the way would make
    // the comparison fail.
    QCOMPARE(m_db->prompter.messages(), QStringList{QStringLiteral("Файл шаблона не найден!")});
    QCOMPARE(m_db->prompter.boxes.last().caption, QStringLiteral("Внимание!"));
}

void TestListsScreens::archiveFromTheScreen()
{
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->show();
    auto *action = lists->findChild<QComboBox *>(QStringLiteral("cbAction"));
    auto *ok = lists->findChild<QPushButton *>(QStringLiteral("btOk"));
    // The combo holds four actions; index 1 is the one that archives.
    QCOMPARE(action->count(), 4);
    action->setCurrentIndex(1); // "Перевести в архив"
    QVERIFY(ok->isEnabled());
    // Answers the confirmation that the OK click raises, before the click itself.
    m_db->prompter.answers.enqueue(true);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(m_db->prompter.messages(), QStringList{QStringLiteral("Группа успешно перенесена в архив.")});
    // The archived groupA leaves the grid, the action combo resets to no choice, which disables OK
    // again, and the selection moves to groupB.
    QCOMPARE(lists->groups()->rowOf(m_db->groupA), -1);
    QCOMPARE(lists->groups()->rowCount(), 1);
    QCOMPARE(action->currentIndex(), -1);
    QVERIFY(!ok->isEnabled());
    QCOMPARE(lists->currentGroupId(), m_db->groupB);
}

void TestListsScreens::editedGroupShowsItsNewNumber()
{
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->show();
    auto *action = lists->findChild<QComboBox *>(QStringLiteral("cbAction"));
    // Index 2 opens TfmNewGruppa for the current group, groupA.
    action->setCurrentIndex(2); // "Редактировать группу"
    QTest::mouseClick(lists->findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    TfmNewGruppa *editor = fmNewGruppa();
    QVERIFY(editor->isVisible());
    // What the editor's save does: the row changes, then the signal.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE gruppa SET gruppa_number = 'Переименована' WHERE gruppa_id = ?"),
                       {m_db->groupA}));
    // The test renames the row itself and then emits the signal; the lists must reload from the
    // table and show the new number.
    emit editor->groupsChanged();
    editor->close();
    // The row is found by id because the rename can move the group to a different row.
    const int row = lists->groups()->rowOf(m_db->groupA);
    QVERIFY(row >= 0);
    QCOMPARE(lists->groups()->groupAt(row)->number, QStringLiteral("Переименована"));
}

void TestListsScreens::selectAndEditTrainee()
{
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->show();
    auto *grid = lists->findChild<QTableView *>(QStringLiteral("tvStudents"));
    const int row = lists->trainees()->rowOf(m_ivanov);
    // Column 1 of Иванов's row is clicked so that selection goes through the view, not the model.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(lists->trainees()->index(row, 1)).center());
    QCOMPARE(lists->currentStudentId(), m_ivanov);
    QCOMPARE(lists->findChild<QLabel *>(QStringLiteral("lbFio"))->text(), QStringLiteral("Иванов Иван Иванович"));

    QTest::mouseClick(lists->findChild<QPushButton *>(QStringLiteral("btEdit")), Qt::LeftButton);
    TfmPriem *priem = fmPriem();
    QVERIFY(priem->isVisible());
    QCOMPARE(priem->draft().search_student_id, m_ivanov);
    // For a trainee who already exists, the save button reads "Обновить".
    QCOMPARE(priem->findChild<QPushButton *>(QStringLiteral("Button3"))->text(), QStringLiteral("Обновить"));
    QCOMPARE(priem->findChild<QLineEdit *>(QStringLiteral("edFamily"))->text(), QStringLiteral("Иванов"));

    // Meanwhile the trainee moved on the lists; closing the corrected
    // trainee brings the lists back to them.
    QVERIFY(lists->selectGroup(m_db->groupB));
    emit priem->editClosed(m_ivanov);
    QCOMPARE(lists->currentGroupId(), m_db->groupA);
    QCOMPARE(lists->currentStudentId(), m_ivanov);
    priem->close();

    // Confirms the delete question, whose text is the trainee's full name; afterwards groupA holds
    // only Андреева.
    m_db->prompter.answers.enqueue(true);
    QTest::mouseClick(lists->findChild<QPushButton *>(QStringLiteral("btDelete")), Qt::LeftButton);
    QCOMPARE(m_db->prompter.questions(), QStringList{QStringLiteral("Иванов Иван Иванович")});
    QCOMPARE(lists->trainees()->rowCount(), 1);
    QCOMPARE(lists->trainees()->rowOf(m_ivanov), -1);
}

void TestListsScreens::searchScreen()
{
    TfmSearch *search = fmSearch();
    search->show();
    QCOMPARE(search->windowTitle(), QStringLiteral("Поиск обучающегося"));
    // All four trainees are listed, including the one in the archived group, because "Отобразить
    // всех" starts ticked.
    QCOMPARE(search->result()->rowCount(), 4);
    QCOMPARE(search->Search_type(), QStringLiteral("Фамилия"));
    auto *all = search->findChild<QCheckBox *>(QStringLiteral("chAll"));
    auto *family = search->findChild<QLineEdit *>(QStringLiteral("edFamily"));
    auto *name = search->findChild<QLineEdit *>(QStringLiteral("edName"));
    auto *grid = search->findChild<QTableView *>(QStringLiteral("tvResult"));
    QVERIFY(all->isChecked());

    // Typing moves to the first match and empties the other fields.
    family->setText(QStringLiteral("x"));
    // "пёт" matches Пётр, so the search type becomes Имя and the current row moves to Петров.
    typeText(name, QStringLiteral("пёт"));
    QVERIFY(family->text().isEmpty());
    QCOMPARE(search->Search_type(), QStringLiteral("Имя"));
    QCOMPARE(search->result()->data(search->result()->index(grid->currentIndex().row(), SearchResultModel::Family)).toString(),
             QStringLiteral("Петров"));
    name->clear();
    typeText(family, QStringLiteral("ива"));
    QCOMPARE(search->Search_type(), QStringLiteral("Фамилия"));
    QCOMPARE(search->currentStudentId(), m_ivanov);
    // Return narrows the result to the single match and leaves the window open.
    QTest::keyClick(family, Qt::Key_Return);
    QCOMPARE(search->result()->rowCount(), 1);
    QVERIFY(search->isVisible()); // Enter searched, it did not close the screen

    // A group in the filter lists that group and unticks "Отобразить всех".
    auto *groups = search->findChild<QComboBox *>(QStringLiteral("cbGroup"));
    // All three groups are offered, the archived one included.
    QCOMPARE(groups->count(), 3);
    const int b = groups->findData(m_db->groupB);
    groups->setCurrentIndex(b);
    // Only Петров belongs to groupB, hence one row, and choosing a group unticks "Отобразить
    // всех".
    search->groupChosen(b);
    QVERIFY(!all->isChecked());
    QCOMPARE(search->result()->rowCount(), 1);
    family->clear();
    // An empty family with Return keeps the group filter in place instead of listing everyone.
    QTest::keyClick(family, Qt::Key_Return); // an empty field within the group
    QCOMPARE(search->result()->rowCount(), 1);
    // Ticking it again clears the group choice and brings back all four trainees.
    all->setChecked(true);
    QCOMPARE(groups->currentIndex(), -1);
    QCOMPARE(search->result()->rowCount(), 4);
    // Typing selects Иванов again, so editStudent() opens the form for him.
    typeText(family, QStringLiteral("ива"));
    QVERIFY(search->grab().save(QDir::tempPath() + QStringLiteral("/tarvelin_search.png")));

    search->editStudent();
    QVERIFY(fmPriem()->isVisible());
    QCOMPARE(fmPriem()->draft().search_student_id, m_ivanov);
    fmPriem()->close();
    search->close();
}

void TestListsScreens::formSavesLoadedTraineeUnchanged()
{
    StudentDraft a = m_db->adultDraft();
    QString err;
    // The err text is printed if saving fails, so the failure shows its cause.
    QVERIFY2(StudentStore(m_db->db()).save(a, &err), qPrintable(err));
    const int id = a.saved_student_id;
    // Stored values are changed behind the form so that the load and the save round-trip them as
    // they stand in the table.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE student SET student_live_punkt = 'Мурманск',"
                                      " student_education = 'Профессиональное обучение' WHERE student_id = ?"), {id}));
    // The row is captured in full before the form opens; after one save it must equal the
    // fixture's afterOneSave of this row.
    const QStringList before = m_db->storedRow(QStringLiteral("student"), QStringLiteral("student_id"), id);
    QVERIFY(openPriemForEdit(nullptr, id));
    auto *save = fmPriem()->findChild<QPushButton *>(QStringLiteral("Button3"));
    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // A successful save disables the button, so its state shows the save has run.
    QVERIFY(!save->isEnabled()); // saved
    QCOMPARE(m_db->storedRow(QStringLiteral("student"), QStringLiteral("student_id"), id), ListsFixture::afterOneSave(before));
    fmPriem()->close();
}

void TestListsScreens::traineeWhoLeftIsMarkedInTheGrid()
{
    // true marks Борисов as having left, with the reason text stored for him.
    m_db->addTrainee(m_db->groupA, QStringLiteral("Борисов"), QStringLiteral("Борис"), QStringLiteral("Борисович"), true,
                     QStringLiteral("Отчислен по собственному желанию"));
    TfmGruppa_spisok *lists = fmGruppa_spisok();
    lists->resize(1280, 800);
    lists->show();
    QVERIFY(lists->selectGroup(m_db->groupA));
    auto *grid = lists->findChild<QTableView *>(QStringLiteral("tvStudents"));
    QVERIFY(grid);
    const QAbstractItemModel *model = grid->model();
    // Борисов is listed at row 1, between Андреева and Иванов.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->data(model->index(1, GroupTraineesModel::Family)).toString(), QStringLiteral("Борисов"));
    // A trainee who left carries the reason as the tooltip and a background colour on the family
    // cell; row 0, Андреева, has no background.
    QCOMPARE(model->data(model->index(1, GroupTraineesModel::Family), Qt::ToolTipRole).toString(),
             QStringLiteral("Отчислен по собственному желанию"));
    QVERIFY(model->data(model->index(1, GroupTraineesModel::Family), Qt::BackgroundRole).isValid());
    QVERIFY(!model->data(model->index(0, GroupTraineesModel::Family), Qt::BackgroundRole).isValid());
    QVERIFY(lists->grab().save(QDir::tempPath() + QStringLiteral("/tarvelin_gruppa_spisok_left.png")));
    lists->close();
}

QTEST_MAIN(TestListsScreens)
#include "tst_lists_screens.moc"
