/*
 * Checks, row by row, how the theory grade and attempt number entered in the TfmExam_ocenka dialog
 * reach the dialog itself, the TfmExam results grid and the database. Each row sets up two
 * trainees in one group and selects the second one in the results window. It then plays the listed
 * steps on the dialog and compares the attempt field, its visibility, the grid's grade and attempt
 * cells with the cell colour, and the stored rows.
 */
#include "../certificates_registry/RegistryFixture.h"
#include "GuiTestKit.h"

#include "exam/forms/TfmExam.h"
#include "exam/forms/TfmExam_ocenka.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using GuiTestKit::child;

class TestExamScreens : public QObject
{
    Q_OBJECT
private slots:
    void gradeGridRules_data();
    void gradeGridRules();
};

// Steps on the entry dialog: "theory:<grade>" chooses a theory grade,
// "up"/"down" press the theory arrows.
void TestExamScreens::gradeGridRules_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("attempt"); // shown afterwards
    QTest::addColumn<bool>("attemptVisible");
    QTest::addColumn<QString>("cell"); // theory grade in the grid
    QTest::newRow("first grade") << QStringList { "theory:Хорошо" } << "1" << true << "Хорошо";
    QTest::newRow("up twice") << QStringList { "theory:Хорошо", "up", "up" } << "3" << true << "Хорошо";
    QTest::newRow("down stops at 1") << QStringList { "theory:Хорошо", "down" } << "1" << true << "Хорошо";
    QTest::newRow("grade cleared") << QStringList { "theory:Хорошо", "up", "theory:" } << "" << false << "";
    QTest::newRow("no grade, arrows do nothing") << QStringList { "up" } << "" << false << "";
}

void TestExamScreens::gradeGridRules()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, attempt);
    QFETCH(bool, attemptVisible);
    QFETCH(QString, cell);
    RegistryFixture f;
    QVERIFY(f.isValid());
    // Two trainees are added so that selecting the second, b, shows that the dialog follows the
    // selected trainee and not the first row of the group.
    const qint64 group = f.addGroup(QStringLiteral("11-В"));
    f.addTrainee(group, QStringLiteral("Андреев"));
    const qint64 b = f.addTrainee(group, QStringLiteral("Баранов"));

    TfmExam results;
    results.reloadGroups();
    results.selectStudent(b);
    TfmExam_ocenka dialog(&results);
    dialog.prepare(&results);
    // prepare takes its trainee from the results window, so the dialog must report the same id
    // that selectStudent was given.
    QCOMPARE(dialog.currentStudentId(), b);
    auto *theory = child<QComboBox>(&dialog, "cbTheory");
    QVERIFY(theory);
    for (const QString &step : steps) {
        // "theory:" is seven characters long, so mid(7) is the grade text. A bare "theory:" picks
        // the empty entry, which is how the "grade cleared" row takes the grade away again.
        if (step.startsWith(QLatin1String("theory:")))
            GuiTestKit::choose(theory, step.mid(7));
        else
            child<QToolButton>(&dialog, step == QLatin1String("up") ? "btTheoryUp" : "btTheoryDown")->click();
    }
    // Worked case "up twice": choosing a grade shows attempt 1, and two presses of up make it 3.
    // In "down stops at 1" a single press of down leaves it at 1.
    QCOMPARE(child<QLineEdit>(&dialog, "edTheoryAttempt")->text(), attempt);
    QCOMPARE(child<QWidget>(&dialog, "wTheoryAttempt")->isVisibleTo(&dialog), attemptVisible);
    // The results window shows what was written, on the same trainee.
    QCOMPARE(results.currentStudentId(), b);
    auto *grid = child<QTableView>(&results, "tvStudents");
    // The grid row is found from the view's current index, so the check reads the row of the
    // trainee that is still selected.
    const int row = grid->currentIndex().row();
    QCOMPARE(grid->model()->index(row, 3).data().toString(), cell);
    QCOMPARE(grid->model()->index(row, 4).data().toString(), attempt);
    // Column 3 holds the theory grade and column 4 the attempt. A graded cell must be pure green
    // and an ungraded one white.
    QCOMPARE(grid->model()->index(row, 3).data(Qt::BackgroundRole).value<QColor>(),
        cell.isEmpty() ? QColor(Qt::white) : QColor(0, 255, 0));
    // Only the trainee worked on got a row; row 1 stays empty.
    QCOMPARE(f.diplomaOf(f.value(QStringLiteral("SELECT student_id FROM student WHERE student_family = 'Андреев'")).toLongLong()), 1);
    // Together with the check above, this fails if working on Баранов also wrote anything to
    // another trainee's data.
    QVERIFY(f.rowOneUntouched());
}

QTEST_MAIN(TestExamScreens)
#include "tst_exam_screens.moc"
