#include "stats/forms/TfmCalc.h"

#include "stats/PlanningCalculator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace PC = PlanningCalculator;

namespace {

const QString Captions[4] = {QStringLiteral("Число необходимых помещений = "), QStringLiteral("Общее число групп = "),
                             QStringLiteral("Количество автотранспортных средств = "),
                             QStringLiteral("Количество обучающихся в год = ")};

QLabel *formula(const QString &heading, const QString &text)
{
    auto *l = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(heading, text));
    l->setWordWrap(true);
    l->setTextFormat(Qt::RichText);
    return l;
}

QLabel *resultLine(int index)
{
    auto *l = new QLabel(Captions[index]);
    l->setObjectName(QStringLiteral("result%1").arg(index + 1));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *problemLine(int tab)
{
    auto *l = new QLabel;
    l->setObjectName(QStringLiteral("problem%1").arg(tab + 1));
    l->setStyleSheet(QStringLiteral("color: #b00000"));
    l->setWordWrap(true);
    return l;
}

} // namespace

TfmCalc::TfmCalc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCalc"));
    setWindowTitle(QStringLiteral("Калькулятор"));
    setMinimumWidth(560);

    // Classrooms
    auto *rooms = new QWidget;
    auto *roomsLayout = new QVBoxLayout(rooms);
    roomsLayout->addWidget(formula(
        QStringLiteral("Расчетная формула для определения общего числа учебных кабинетов для теоретического обучения:"),
        QStringLiteral("П = Р × Н / (0,75 × Ф), где Р — учебное время теоретического обучения, ч; Н — общее число "
                       "групп; Ф — фонд времени использования помещения, ч; 0,75 — плановый коэффициент загрузки.")));
    auto *box1 = new QGroupBox(QStringLiteral("Число необходимых помещений"));
    auto *f1 = new QFormLayout(box1);
    addField(f1, QStringLiteral("P1"), QStringLiteral("Учебное время теоретического обучения"), 6);
    addField(f1, QStringLiteral("G1"), QStringLiteral("Общее число групп"), 3);
    addField(f1, QStringLiteral("F1"), QStringLiteral("Фонд времени использования помещения"), 6);
    f1->addRow(m_lines[0] = resultLine(0));
    roomsLayout->addWidget(box1);
    auto *box2 = new QGroupBox(QStringLiteral("Число групп для имеющихся помещений"));
    auto *f2 = new QFormLayout(box2);
    addField(f2, QStringLiteral("R2"), QStringLiteral("Введите число помещений"), 4);
    addField(f2, QStringLiteral("P2"), QStringLiteral("Учебное время теоретического обучения"), 6);
    addField(f2, QStringLiteral("F2"), QStringLiteral("Фонд времени использования помещения"), 6);
    f2->addRow(m_lines[1] = resultLine(1));
    roomsLayout->addWidget(box2);
    roomsLayout->addWidget(m_problems[0] = problemLine(0));
    roomsLayout->addStretch();

    // Vehicles
    auto *cars = new QWidget;
    auto *carsLayout = new QVBoxLayout(cars);
    carsLayout->addWidget(formula(
        QStringLiteral("Расчетная формула для определения общего числа автотранспортных средств"),
        QStringLiteral("N = Т × К / (t × 24,5 × 12) + 1, где Т — количество часов вождения на одного обучающегося; "
                       "К — количество обучающихся в год; t — время работы одного ТС в день, ч; 24,5 — среднее "
                       "количество рабочих дней в месяц; 12 — количество месяцев в году; 1 — резервное ТС.")));
    auto *box3 = new QGroupBox(QStringLiteral("Количество ТС"));
    auto *f3 = new QFormLayout(box3);
    addField(f3, QStringLiteral("T1"), QStringLiteral("Количество часов вождения"), 6);
    addField(f3, QStringLiteral("K1"), QStringLiteral("Кол-во обучающихся"), 3);
    m_t1 = new QComboBox;
    m_t1->setObjectName(QStringLiteral("t1"));
    m_t1->addItems(PC::workingTimes());
    f3->addRow(QStringLiteral("Время работы одного ТС"), m_t1);
    f3->addRow(m_lines[2] = resultLine(2));
    carsLayout->addWidget(box3);
    auto *box4 = new QGroupBox(QStringLiteral("Количество обучающихся в год"));
    auto *f4 = new QFormLayout(box4);
    addField(f4, QStringLiteral("N2"), QStringLiteral("Количество ТС"), 6);
    addField(f4, QStringLiteral("T2"), QStringLiteral("Количество часов вождения"), 4);
    m_t2 = new QComboBox;
    m_t2->setObjectName(QStringLiteral("t2"));
    m_t2->addItems(PC::workingTimes());
    f4->addRow(QStringLiteral("Время работы одного ТС"), m_t2);
    f4->addRow(m_lines[3] = resultLine(3));
    carsLayout->addWidget(box4);
    carsLayout->addWidget(m_problems[1] = problemLine(1));
    carsLayout->addStretch();

    m_tabs = new QTabWidget;
    m_tabs->addTab(rooms, QStringLiteral("Число учебных кабинетов"));
    m_tabs->addTab(cars, QStringLiteral("Число ТС"));
    auto *close = new QPushButton(QStringLiteral("Закрыть"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(m_t1, &QComboBox::currentIndexChanged, this, &TfmCalc::recompute);
    connect(m_t2, &QComboBox::currentIndexChanged, this, &TfmCalc::recompute);
}

QLineEdit *TfmCalc::addField(QFormLayout *form, const QString &name, const QString &caption, int digits)
{
    auto *e = new QLineEdit(QStringLiteral("0"));
    e->setObjectName(name);
    e->setMaxLength(digits);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    e->setMaximumWidth(120);
    e->setAlignment(Qt::AlignRight);
    form->addRow(caption, e);
    connect(e, &QLineEdit::textChanged, this, [this, e](const QString &text) {
        if (text.isEmpty()) {
            e->setText(QStringLiteral("0")); // comes back here
            e->selectAll();
            return;
        }
        recompute();
    });
    return e;
}

QLineEdit *TfmCalc::field(const QString &name) const { return findChild<QLineEdit *>(name); }

void TfmCalc::recompute()
{
    auto text = [this](const char *name) { return field(QLatin1String(name))->text(); };
    const PC::Result results[4] = {PC::rooms(text("P1"), text("G1"), text("F1")),
                                   PC::groups(text("R2"), text("P2"), text("F2")),
                                   PC::vehicles(text("T1"), text("K1"), m_t1->currentText()),
                                   PC::trainees(text("N2"), text("T2"), m_t2->currentText())};
    QString problems[2];
    for (int i = 0; i < 4; ++i) {
        if (results[i].ok)
            m_lines[i]->setText(Captions[i] + QString::number(results[i].value));
        else if (problems[i / 2].isEmpty())
            problems[i / 2] = results[i].problem;
    }
    for (int tab = 0; tab < 2; ++tab)
        m_problems[tab]->setText(problems[tab]);
}
