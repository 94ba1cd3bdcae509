#include "stats/forms/TfmCalc.h"

#include "ui_TfmCalc.h"

#include "stats/PlanningCalculator.h"

#include <QRegularExpressionValidator>

#include <algorithm>

namespace PC = PlanningCalculator;

namespace {

// Indexed like results in recompute.
const QString Captions[4] = {QStringLiteral("Число необходимых помещений = "), QStringLiteral("Общее число групп = "),
                             QStringLiteral("Количество автотранспортных средств = "),
                             QStringLiteral("Количество обучающихся в год = ")};

} // namespace

TfmCalc::TfmCalc(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmCalc>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    for (QComboBox *t : {ui->t1, ui->t2})
        t->addItems(PC::workingTimes());

    for (QLineEdit *e : {ui->P1, ui->G1, ui->F1, ui->R2, ui->P2, ui->F2, ui->T1, ui->K1, ui->N2, ui->T2}) {
        // The pattern admits digits only but also the empty text, which the handler below
        // replaces.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        connect(e, &QLineEdit::textChanged, this, [this, e](const QString &text) {
            if (text.isEmpty()) {
                // setText emits textChanged again with "0", which then reaches recompute; the
                // selection lets the next key overwrite the zero.
                e->setText(QStringLiteral("0")); // comes back here
                e->selectAll();
                return;
            }
            recompute();
        });
    }
    connect(ui->t1, &QComboBox::currentIndexChanged, this, &TfmCalc::recompute);
    connect(ui->t2, &QComboBox::currentIndexChanged, this, &TfmCalc::recompute);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfmCalc::~TfmCalc() = default;

QLineEdit *TfmCalc::field(const QString &name) const { return findChild<QLineEdit *>(name); }
// 1 gives t1; any other value gives t2.
QComboBox *TfmCalc::hours(int which) const { return which == 1 ? ui->t1 : ui->t2; }

QLabel *TfmCalc::line(int index) const
{
    QLabel *const lines[4] = {ui->result1, ui->result2, ui->result3, ui->result4};
    // index is used unchecked and must lie in 0..3.
    return lines[index];
}

// 0 gives the first tab's label; any other value gives the second.
QLabel *TfmCalc::problem(int tab) const { return tab == 0 ? ui->problem1 : ui->problem2; }

void TfmCalc::recompute()
{
    const PC::Result results[4] = {PC::rooms(ui->P1->text(), ui->G1->text(), ui->F1->text()),
                                   PC::groups(ui->R2->text(), ui->P2->text(), ui->F2->text()),
                                   PC::vehicles(ui->T1->text(), ui->K1->text(), ui->t1->currentText()),
                                   PC::trainees(ui->N2->text(), ui->T2->text(), ui->t2->currentText())};
    // A line whose fields all still hold nothing but zeros is not begun:
    // it keeps quiet rather than scold a tab the user has not touched.
    const QList<QLineEdit *> inputs[4] = {
        {ui->P1, ui->G1, ui->F1}, {ui->R2, ui->P2, ui->F2}, {ui->T1, ui->K1}, {ui->N2, ui->T2}};
    const auto begun = [](const QList<QLineEdit *> &fields) {
        // Begun means at least one field holds a non-zero digit; "000" still counts as untouched.
        static const QRegularExpression zeros(QStringLiteral("^0*$"));
        return std::any_of(fields.begin(), fields.end(),
                           [](const QLineEdit *e) { return !zeros.match(e->text()).hasMatch(); });
    };
    QString problems[2];
    for (int i = 0; i < 4; ++i) {
        if (results[i].ok)
            line(i)->setText(Captions[i] + QString::number(results[i].value));
        else if (problems[i / 2].isEmpty() && begun(inputs[i]))
            problems[i / 2] = results[i].problem;
    }
    // A tab without a problem has its label cleared.
    for (int tab = 0; tab < 2; ++tab)
        problem(tab)->setText(problems[tab]);
}
