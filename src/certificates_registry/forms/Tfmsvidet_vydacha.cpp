#include "certificates_registry/forms/Tfmsvidet_vydacha.h"

#include "ui_Tfmsvidet_vydacha.h"

#include "certificates_registry/CertificateDocuments.h"
#include "certificates_registry/DiplomaRegistry.h"
#include "certificates_registry/TextTableModel.h"
#include "certificates_registry/forms/RegisterCommon.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "documents/TextForms.h"
#include "training/GroupRegister.h"

#include <QShowEvent>

Tfmsvidet_vydacha::Tfmsvidet_vydacha(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::Tfmsvidet_vydacha>())
    , m_issued(new TextTableModel({ QStringLiteral("Фамилия"), QStringLiteral("Имя"), QStringLiteral("Отчество"),
                                     QStringLiteral("Серия св-ва"), QStringLiteral("Номер св-ва"),
                                     QStringLiteral("Дата выдачи св-ва") },
          this))
{
    ui->setupUi(this);
    ui->tvIssued->setModel(m_issued);
    RegisterCommon::setUpGrid(ui->tvIssued);
    connect(ui->cbGroup, &QComboBox::currentIndexChanged, this, &Tfmsvidet_vydacha::reloadIssued);
    connect(ui->cbResponsible, &QComboBox::activated, this, &Tfmsvidet_vydacha::reloadIssued);
    connect(ui->btFirst, &QToolButton::clicked, this, [this] { move(0); });
    connect(ui->btPrior, &QToolButton::clicked, this, [this] { move(ui->tvIssued->currentIndex().row() - 1); });
    connect(ui->btNext, &QToolButton::clicked, this, [this] { move(ui->tvIssued->currentIndex().row() + 1); });
    connect(ui->btLast, &QToolButton::clicked, this, [this] { move(m_issued->rowCount() - 1); });
    connect(ui->btPrint, &QPushButton::clicked, this, &Tfmsvidet_vydacha::printOrder);
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::close);
}

Tfmsvidet_vydacha::~Tfmsvidet_vydacha() = default;

void Tfmsvidet_vydacha::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        reloadLists();
}

void Tfmsvidet_vydacha::reloadLists()
{
    const qint64 group = ui->cbGroup->currentData().toLongLong();
    const QString responsible = ui->cbResponsible->currentText();
    QString error;
    const QList<GroupRegister::Group> groups = GroupRegister::all(Database::main(), &error);
    if (!error.isEmpty())
        prompter().failure(QStringLiteral("Список групп не прочитан."), error);
    {
        const QSignalBlocker block(ui->cbGroup);
        ui->cbGroup->clear();
        for (const GroupRegister::Group &g : groups)
            if (!g.archived)
                ui->cbGroup->addItem(g.number, g.id);
        ui->cbGroup->setCurrentIndex(ui->cbGroup->findData(group));
    }
    error.clear();
    QStringList teachers;
    if (!Sql::forEach(Database::main(),
            QStringLiteral("SELECT prepod_family, prepod_name, prepod_otchestvo FROM prepod ORDER BY prepod_id"), {},
            [&](const Sql::Query &q) {
                teachers << TextForms::headShortName(q.text(QStringLiteral("prepod_family")),
                    q.text(QStringLiteral("prepod_name")), q.text(QStringLiteral("prepod_otchestvo")));
            },
            &error))
        prompter().failure(QStringLiteral("Список преподавателей не прочитан."), error);
    {
        const QSignalBlocker block(ui->cbResponsible);
        ui->cbResponsible->clear();
        ui->cbResponsible->addItems(teachers);
        ui->cbResponsible->setCurrentIndex(ui->cbResponsible->findText(responsible));
    }
    reloadIssued();
}

void Tfmsvidet_vydacha::reloadIssued()
{
    QList<QStringList> rows;
    QList<qint64> ids;
    if (const qint64 group = ui->cbGroup->currentData().toLongLong()) {
        QString error;
        const auto list = CertificateDocuments::trainees(Database::main(), group, CertificateDocuments::Which::Issued, &error);
        if (!list)
            prompter().failure(QStringLiteral("Список выданных свидетельств не прочитан."), error);
        for (const auto &t : list.value_or(QList<CertificateDocuments::TraineeBlank>())) {
            rows << QStringList { t.family, t.name, t.otchestvo, t.series, DiplomaRegistry::paddedNumber(t.number),
                t.date.toString(QStringLiteral("dd.MM.yyyy")) };
            ids << t.studentId;
        }
    }
    m_issued->setRows(rows, ids);
    move(0);
    ui->btPrint->setEnabled(ui->cbGroup->currentIndex() >= 0);
}

void Tfmsvidet_vydacha::move(int row)
{
    if (m_issued->rowCount() == 0)
        return;
    row = qBound(0, row, m_issued->rowCount() - 1);
    ui->tvIssued->setCurrentIndex(m_issued->index(row, 0));
}

void Tfmsvidet_vydacha::printOrder()
{
    const qint64 group = ui->cbGroup->currentData().toLongLong();
    if (!group || !RegisterCommon::checkTemplate(CertificateDocuments::OrderTemplate))
        return;
    QString error;
    RegisterCommon::showDocument(CertificateDocuments::issueOrder(Database::main(), group, ui->cbResponsible->currentText(),
                                     QDate::currentDate(), &error),
        QStringLiteral("Приказ о выдаче свидетельств не сформирован."), error);
}
