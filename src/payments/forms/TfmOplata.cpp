#include "payments/forms/TfmOplata.h"
#include "ui_TfmOplata.h"

#include "common/DataFolder.h"
#include "db/Database.h"
#include "payments/PaymentDocuments.h"
#include "payments/forms/TfmOplata_stud.h"

#include <QEvent>
#include <QPixmap>
#include <QSettings>

namespace {

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QString dateText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

void navigate(QTableWidget *grid, int row)
{
    if (row >= 0 && row < grid->rowCount())
        grid->setCurrentCell(row, 0);
}

} // namespace

const QList<QColor> &TfmOplata::palette()
{
    static const QList<QColor> colours = {
        QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),     QColor(128, 128, 0),
        QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128),   QColor(128, 128, 128),
        QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),     QColor(255, 255, 0),
        QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255),   QColor(255, 255, 255),
        QColor(192, 220, 192), QColor(166, 202, 240), QColor(255, 251, 240), QColor(160, 160, 164)};
    return colours;
}

TfmOplata::TfmOplata(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmOplata>())
{
    ui->setupUi(this);
    ui->gridGroups->setHorizontalHeaderLabels({QStringLiteral("Номер группы"), QStringLiteral("Категория"),
                                               QStringLiteral("Начало обучения"), QStringLiteral("Окончание обучения"),
                                               QStringLiteral("Группа в архиве?")});
    ui->gridStudents->setHorizontalHeaderLabels(
        {QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
         QStringLiteral("Стоимость обучения"), QStringLiteral("Дата крайнего платежа"), QStringLiteral("Оплачено"),
         QStringLiteral("Осталось"), QStringLiteral("Просрочено")});
    ui->gridStudents->setColumnHidden(7, true);
    for (QComboBox *box : {ui->comboSelect, ui->comboDebtor, ui->comboDeleted}) {
        for (const QColor &c : palette()) {
            QPixmap swatch(40, 14);
            swatch.fill(c);
            box->addItem(QIcon(swatch), QString(), c);
        }
        box->setIconSize(QSize(40, 14));
        connect(box, &QComboBox::currentIndexChanged, this, [this] { paint(); });
    }
    readColours();

    // The wheel over the groups would jump groups under the user's hand.
    ui->gridGroups->viewport()->installEventFilter(this);

    m_stud = new TfmOplata_stud(m_sel, this);
    connect(m_stud, &TfmOplata_stud::recordsChanged, this, [this](int planId) { refreshAfterChange(planId); });

    connect(ui->chkArchive, &QCheckBox::toggled, this, [this] { reloadGroups(); });
    connect(ui->chkExpelled, &QCheckBox::toggled, this, [this](bool on) { reloadTrainees(on); });
    connect(ui->gridGroups, &QTableWidget::currentCellChanged, this, [this](int row, int, int prev) {
        if (row != prev)
            selectGroup(row);
    });
    connect(ui->gridStudents, &QTableWidget::currentCellChanged, this, [this] { paint(); });
    connect(ui->btnView, &QPushButton::clicked, this, [this] { openRecords(); });
    connect(ui->btnPrintList, &QPushButton::clicked, this, [this] { printList(false); });
    connect(ui->btnPrintDebtors, &QPushButton::clicked, this, [this] { printList(true); });

    QTableWidget *g = ui->gridGroups, *s = ui->gridStudents;
    connect(ui->btnGroupFirst, &QToolButton::clicked, this, [g] { navigate(g, 0); });
    connect(ui->btnGroupPrior, &QToolButton::clicked, this, [g] { navigate(g, g->currentRow() - 1); });
    connect(ui->btnGroupNext, &QToolButton::clicked, this, [g] { navigate(g, g->currentRow() + 1); });
    connect(ui->btnGroupLast, &QToolButton::clicked, this, [g] { navigate(g, g->rowCount() - 1); });
    connect(ui->btnStudFirst, &QToolButton::clicked, this, [s] { navigate(s, 0); });
    connect(ui->btnStudPrior, &QToolButton::clicked, this, [s] { navigate(s, s->currentRow() - 1); });
    connect(ui->btnStudNext, &QToolButton::clicked, this, [s] { navigate(s, s->currentRow() + 1); });
    connect(ui->btnStudLast, &QToolButton::clicked, this, [s] { navigate(s, s->rowCount() - 1); });
}

TfmOplata::~TfmOplata() = default;

void TfmOplata::showEvent(QShowEvent *event)
{
    if (!m_sized) {
        m_sized = true;
        resize(ui->gridGroups->width() + ui->gridStudents->width() + 200, height());
    }
    reloadGroups();
    QDialog::showEvent(event);
}

void TfmOplata::hideEvent(QHideEvent *event)
{
    writeColours();
    QDialog::hideEvent(event);
}

bool TfmOplata::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->gridGroups->viewport() && event->type() == QEvent::Wheel)
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfmOplata::reloadGroups()
{
    const int keep = ui->gridGroups->currentRow() >= 0 && ui->gridGroups->currentRow() < m_groups.size()
                         ? m_groups.at(ui->gridGroups->currentRow()).id
                         : 0;
    m_groups = PaymentBook::groups(Database::main(), ui->chkArchive->isChecked());
    {
        QSignalBlocker block(ui->gridGroups);
        ui->gridGroups->setRowCount(int(m_groups.size()));
        for (int r = 0; r < m_groups.size(); ++r) {
            const PaymentBook::GroupRow &g = m_groups.at(r);
            ui->gridGroups->setItem(r, 0, cell(g.number));
            ui->gridGroups->setItem(r, 1, cell(g.category));
            ui->gridGroups->setItem(r, 2, cell(dateText(g.start)));
            ui->gridGroups->setItem(r, 3, cell(dateText(g.end)));
            ui->gridGroups->setItem(r, 4, cell(g.archived ? QStringLiteral("Да") : QString()));
        }
        int row = m_groups.isEmpty() ? -1 : 0;
        for (int r = 0; r < m_groups.size(); ++r)
            if (m_groups.at(r).id == keep)
                row = r;
        ui->gridGroups->setCurrentCell(row, 0);
        ui->gridGroups->resizeColumnsToContents();
    }
    selectGroup(ui->gridGroups->currentRow());
}

void TfmOplata::selectGroup(int row)
{
    const bool has = row >= 0 && row < m_groups.size();
    m_sel.groupId = has ? m_groups.at(row).id : 0;
    m_sel.groupNumber = has ? m_groups.at(row).number : QString();
    reloadTrainees(ui->chkExpelled->isChecked());
}

void TfmOplata::reloadTrainees(bool withExpelled)
{
    m_trainees = m_sel.groupId ? PaymentBook::trainees(Database::main(), m_sel.groupId, withExpelled)
                               : QList<PaymentBook::TraineeRow>();
    QSignalBlocker block(ui->gridStudents);
    ui->gridStudents->setRowCount(int(m_trainees.size()));
    for (int r = 0; r < m_trainees.size(); ++r) {
        const PaymentBook::TraineeRow &t = m_trainees.at(r);
        const QStringList values = {t.family, t.name, t.patronymic, QString::number(t.price), dateText(t.endDate),
                                    QString::number(t.figures.paid), QString::number(t.figures.remaining),
                                    QString::number(t.figures.overdue)};
        for (int c = 0; c < values.size(); ++c)
            ui->gridStudents->setItem(r, c, cell(values.at(c)));
    }
    ui->gridStudents->setCurrentCell(m_trainees.isEmpty() ? -1 : 0, 0);
    ui->gridStudents->resizeColumnsToContents();
    const bool any = !m_trainees.isEmpty();
    ui->btnView->setEnabled(any);
    paint();
}

void TfmOplata::refreshAfterChange(int planId)
{
    reloadTrainees(true);
    for (int r = 0; r < m_trainees.size(); ++r)
        if (m_trainees.at(r).planId == planId)
            ui->gridStudents->setCurrentCell(r, 0);
    paint();
}

void TfmOplata::openRecords()
{
    const int row = ui->gridStudents->currentRow();
    if (row < 0 || row >= m_trainees.size())
        return;
    const PaymentBook::TraineeRow &t = m_trainees.at(row);
    m_sel.studentId = t.studentId;
    m_sel.planId = t.planId;
    m_sel.recordId = 0;
    m_sel.fullName = t.fullName();
    m_stud->start();
    m_stud->show();
}

void TfmOplata::printList(bool debtorsOnly)
{
    QPushButton *button = debtorsOnly ? ui->btnPrintDebtors : ui->btnPrintList;
    button->setEnabled(false);
    PaymentDocuments::ListData data;
    data.groupNumber = m_sel.groupNumber;
    data.rows = m_trainees;
    data.school = PaymentDocuments::schoolRow(Database::main());
    data.today = QDate::currentDate();
    PaymentDocuments::makeList(debtorsOnly ? PaymentDocuments::ListKind::Debtors : PaymentDocuments::ListKind::Group,
                               data);
    navigate(ui->gridStudents, 0);
    button->setEnabled(true);
}

QColor TfmOplata::colourOf(const QComboBox *box) const
{
    return box->currentData().value<QColor>();
}

QColor TfmOplata::groupColor(int row) const
{
    if (row < 0 || row >= m_groups.size())
        return {};
    if (m_groups.at(row).archived)
        return colourOf(ui->comboDeleted);
    return row == ui->gridGroups->currentRow() ? colourOf(ui->comboSelect) : QColor(Qt::white);
}

QColor TfmOplata::traineeColor(int row) const
{
    if (row < 0 || row >= m_trainees.size())
        return {};
    if (row == ui->gridStudents->currentRow())
        return colourOf(ui->comboSelect);
    if (m_trainees.at(row).expelled)
        return colourOf(ui->comboDeleted);
    if (m_trainees.at(row).figures.isOverdue())
        return colourOf(ui->comboDebtor);
    return Qt::white;
}

void TfmOplata::paint()
{
    for (int r = 0; r < ui->gridGroups->rowCount(); ++r)
        for (int c = 0; c < ui->gridGroups->columnCount(); ++c)
            if (auto *item = ui->gridGroups->item(r, c))
                item->setBackground(groupColor(r));
    for (int r = 0; r < ui->gridStudents->rowCount(); ++r)
        for (int c = 0; c < ui->gridStudents->columnCount(); ++c)
            if (auto *item = ui->gridStudents->item(r, c))
                item->setBackground(traineeColor(r));
}

void TfmOplata::readColours()
{
    QSettings ini(DataFolder::configIni(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("fmOplata"));
    auto pick = [&](QComboBox *box, const char *key, int fallback) {
        const int i = ini.value(QLatin1String(key), fallback).toInt();
        box->setCurrentIndex(i >= 0 && i < palette().size() ? i : fallback);
    };
    pick(ui->comboSelect, "color_select", DefaultSelect);
    pick(ui->comboDebtor, "Color_doljnik", DefaultDebtor);
    pick(ui->comboDeleted, "color_del", DefaultDeleted);
}

void TfmOplata::writeColours() const
{
    QSettings ini(DataFolder::configIni(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("fmOplata"));
    ini.setValue(QStringLiteral("color_select"), ui->comboSelect->currentIndex());
    ini.setValue(QStringLiteral("Color_doljnik"), ui->comboDebtor->currentIndex());
    ini.setValue(QStringLiteral("color_del"), ui->comboDeleted->currentIndex());
}
