#include "maintenance/forms/TfmServerTransfer.h"

#include "ui_TfmServerTransfer.h"

#include "common/AppState.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/ServerAddress.h"
#include "db/ServerTransfer.h"
#include "db/SqlDialect.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString Caption = QStringLiteral("Перенос базы данных на сервер");
}

TfmServerTransfer::TfmServerTransfer(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfmServerTransfer>())
{
    m_ui->setupUi(this);
    // A database already on a server has no file to move.
    const QSqlDatabase open = Database::main();
    if (!(open.isValid() && SqlDialect::isServer(open)))
        m_source = AppState::instance().FilePath;
    connect(m_ui->btTransfer, &QPushButton::clicked, this, &TfmServerTransfer::transfer);
    connect(m_ui->btClose, &QPushButton::clicked, this, &TfmServerTransfer::reject);
    showSource();
}

TfmServerTransfer::~TfmServerTransfer() = default;

void TfmServerTransfer::setSource(const QString &path)
{
    m_source = path;
    showSource();
}

void TfmServerTransfer::showSource()
{
    m_ui->lbSource->setText(m_source.isEmpty()
            ? QStringLiteral("Открыта база данных на сервере или не открыта никакая: переносить нечего. "
                             "Откройте файл базы данных, который нужно перенести.")
            : QStringLiteral("Файл базы данных: %1").arg(QDir::toNativeSeparators(m_source)));
    m_ui->btTransfer->setEnabled(!m_source.isEmpty() && !m_busy);
}

bool TfmServerTransfer::transfer()
{
    if (m_busy || m_source.isEmpty())
        return false;
    QString why;
    std::optional<ServerAddress> address = ServerAddress::parse(m_ui->leAddress->text().trimmed(), &why);
    if (!address) {
        prompter().message(why, Caption, Prompter::Icon::Warning);
        m_ui->leAddress->setFocus();
        return false;
    }
    address->password = m_ui->lePassword->text();

    m_busy = true;
    m_stop = false;
    m_ui->btTransfer->setEnabled(false);
    m_ui->leAddress->setEnabled(false);
    m_ui->lePassword->setEnabled(false);
    m_ui->btClose->setText(QStringLiteral("Остановить"));
    m_ui->pbProgress->setValue(0);
    m_ui->lbResult->setText(QStringLiteral("Идёт перенос…"));
    int shown = -1;
    const ServerTransfer::Outcome out = ServerTransfer::copy(m_source, *address, [&](qint64 done, qint64 total) {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        // Repainting for every row would take longer than the row.
        if (percent != shown) {
            shown = percent;
            m_ui->pbProgress->setValue(percent);
            QCoreApplication::processEvents();
        }
        return !m_stop;
    });
    m_busy = false;
    m_ui->btClose->setText(QStringLiteral("Закрыть"));
    m_ui->leAddress->setEnabled(true);
    m_ui->lePassword->setEnabled(true);
    showSource();

    if (!out.ok) {
        m_ui->pbProgress->setValue(0);
        m_ui->lbResult->setText(out.error);
        if (out.cancelled)
            prompter().message(out.error, Caption, Prompter::Icon::Information);
        else
            prompter().failure(QStringLiteral("База данных не перенесена на сервер."), out.error);
        return false;
    }
    qint64 rows = 0;
    for (const qint64 n : out.rows)
        rows += n;
    m_ui->pbProgress->setValue(100);
    const QString text = QStringLiteral("База данных перенесена на сервер в %1: %2 записей в %3 таблицах, "
                                        "число записей каждой таблицы совпало с файлом. Чтобы работать с ней, "
                                        "выберите этот сервер в окне «Соединение с базой данных».")
                             .arg(address->toString())
                             .arg(rows)
                             .arg(out.rows.size());
    m_ui->lbResult->setText(text);
    prompter().message(text, Caption, Prompter::Icon::Information);
    return true;
}

void TfmServerTransfer::reject()
{
    if (m_busy) {
        m_stop = true;
        return;
    }
    QDialog::reject();
}
