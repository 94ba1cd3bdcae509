/*
 * Edits one trainee's results and steps through the results window's list. It holds a pointer to
 * that window and an index into its results(). Each grade, attempt or overall choice is written at
 * once through ExamResults::setPart or setOverall. written() then reloads the window, reselects
 * the trainee, finds his index again by student id and redraws. prepare must run before exec;
 * until then currentStudentId is 0 and every write returns early.
 */
#include "exam/forms/TfmExam_ocenka.h"

#include "ui_TfmExam_ocenka.h"

#include "common/Prompter.h"
#include "db/Database.h"
#include "exam/forms/TfmExam.h"

using ExamResults::Part;

TfmExam_ocenka::TfmExam_ocenka(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfmExam_ocenka>())
{
    ui->setupUi(this);
    // Each box starts with the empty entry, so index 0 means no grade.
    for (QComboBox *box : { ui->cbTheory, ui->cbPractice, ui->cbOverall })
        box->addItems(ExamResults::grades());
    // activated fires only on a choice made by the user, so showCurrent filling the boxes writes
    // nothing.
    connect(ui->cbTheory, &QComboBox::activated, this, [this] { gradeChosen(Part::Theory); });
    connect(ui->cbPractice, &QComboBox::activated, this, [this] { gradeChosen(Part::Practice); });
    connect(ui->cbOverall, &QComboBox::activated, this, &TfmExam_ocenka::overallChosen);
    connect(ui->btTheoryUp, &QToolButton::clicked, this, [this] { stepAttempt(Part::Theory, true); });
    connect(ui->btTheoryDown, &QToolButton::clicked, this, [this] { stepAttempt(Part::Theory, false); });
    connect(ui->btPracticeUp, &QToolButton::clicked, this, [this] { stepAttempt(Part::Practice, true); });
    connect(ui->btPracticeDown, &QToolButton::clicked, this, [this] { stepAttempt(Part::Practice, false); });
    connect(ui->btFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(ui->btPrior, &QToolButton::clicked, this, [this] { moveTo(m_index - 1); });
    connect(ui->btNext, &QToolButton::clicked, this, [this] { moveTo(m_index + 1); });
    connect(ui->btLast, &QToolButton::clicked, this, [this] {
        if (m_results)
            moveTo(int(m_results->results().size()) - 1);
    });
    // Results are written as they are chosen; ОК only closes.
    connect(ui->btOk, &QPushButton::clicked, this, &QDialog::accept);
}

TfmExam_ocenka::~TfmExam_ocenka() = default;

void TfmExam_ocenka::prepare(TfmExam *results)
{
    m_results = results;
    m_index = -1;
    const qint64 student = results->currentStudentId();
    const auto &list = results->results();
    // The index is found by student id; when no row matches it stays -1 and the form shows empty.
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).studentId == student)
            m_index = i;
    showCurrent();
}

qint64 TfmExam_ocenka::currentStudentId() const
{
    return m_results && m_index >= 0 ? m_results->results().value(m_index).studentId : 0;
}

int TfmExam_ocenka::attemptShown(Part part) const
{
    // Empty or non-numeric text gives 0, which attemptFor and stepAttempt treat as no attempt
    // shown.
    return (part == Part::Theory ? ui->edTheoryAttempt : ui->edPracticeAttempt)->text().toInt();
}

void TfmExam_ocenka::showCurrent()
{
    // value(-1) gives a default Row, so a missing trainee shows blank.
    const ExamResults::Row r = m_results ? m_results->results().value(m_index) : ExamResults::Row();
    ui->lbName->setText(r.fullName());
    ui->lbGroup->setText(m_results ? m_results->currentGroupNumber() : QString());
    auto pick = [](QComboBox *box, const QString &grade) {
        const QSignalBlocker block(box);
        const int at = box->findText(grade);
        // A stored grade not in the list shows as index 0, the empty entry.
        box->setCurrentIndex(at >= 0 ? at : 0);
    };
    pick(ui->cbTheory, r.theory);
    pick(ui->cbPractice, r.practice);
    pick(ui->cbOverall, r.overall);
    ui->edTheoryAttempt->setText(r.theoryAttempt > 0 ? QString::number(r.theoryAttempt) : QString());
    ui->edPracticeAttempt->setText(r.practiceAttempt > 0 ? QString::number(r.practiceAttempt) : QString());
    refreshAttempts();
}

void TfmExam_ocenka::refreshAttempts()
{
    // The attempt controls are hidden while a part has no grade.
    ui->wTheoryAttempt->setVisible(!ui->cbTheory->currentText().isEmpty());
    ui->wPracticeAttempt->setVisible(!ui->cbPractice->currentText().isEmpty());
}

void TfmExam_ocenka::moveTo(int index)
{
    if (!m_results || m_results->results().isEmpty())
        return;
    // The index is clamped: with 5 trainees, 7 becomes 4 and -1 becomes 0. The window's selection
    // follows the move.
    m_index = qBound(0, index, int(m_results->results().size()) - 1);
    m_results->selectStudent(currentStudentId());
    showCurrent();
}

void TfmExam_ocenka::written(bool ok, const QString &error)
{
    // The id is taken before the reload, which rebuilds the list. The reload runs even after a
    // failure, so the form shows what is actually stored.
    const qint64 student = currentStudentId();
    if (!ok)
        prompter().failure(QStringLiteral("Результат экзамена не записан; данные остались прежними."), error);
    m_results->reloadStudents();
    m_results->selectStudent(student);
    const auto &list = m_results->results();
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).studentId == student)
            m_index = i;
    showCurrent();
}

void TfmExam_ocenka::gradeChosen(Part part)
{
    const qint64 student = currentStudentId();
    if (!student)
        return;
    const QString grade = (part == Part::Theory ? ui->cbTheory : ui->cbPractice)->currentText();
    QString error;
    const bool ok = ExamResults::setPart(Database::main(), student, part, grade,
        ExamResults::attemptFor(grade, attemptShown(part)), nullptr, &error);
    written(ok, error);
}

void TfmExam_ocenka::stepAttempt(Part part, bool up)
{
    const qint64 student = currentStudentId();
    const QString grade = (part == Part::Theory ? ui->cbTheory : ui->cbPractice)->currentText();
    // Without a grade there is nothing to step. For example, shown 3 with down writes the same
    // grade with attempt 2.
    if (!student || grade.isEmpty())
        return;
    QString error;
    const bool ok = ExamResults::setPart(Database::main(), student, part, grade,
        ExamResults::stepAttempt(attemptShown(part), up), nullptr, &error);
    written(ok, error);
}

void TfmExam_ocenka::overallChosen()
{
    const qint64 student = currentStudentId();
    if (!student)
        return;
    QString error;
    const bool ok = ExamResults::setOverall(Database::main(), student, ui->cbOverall->currentText(), nullptr, &error);
    written(ok, error);
}
