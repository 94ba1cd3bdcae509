#include "documents/forms/TfmProcess.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfmProcess::TfmProcess(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmProcess"));
    setWindowTitle(QStringLiteral("Ожидайте, идет формирование документа"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    auto *attention = new QLabel(QStringLiteral("ВНИМАНИЕ"), this);
    attention->setAlignment(Qt::AlignCenter);
    attention->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt; color: #b00000;"));
    auto *text = new QLabel(QStringLiteral("идет формирование документа"), this);
    text->setAlignment(Qt::AlignCenter);
    auto *note = new QLabel(QStringLiteral("в некоторых случаях может потребоваться время до нескольких минут"), this);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    auto *close = new QPushButton(QStringLiteral("OK"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(attention);
    layout->addWidget(text);
    layout->addWidget(note);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pbProcess"));
    m_bar->hide(); // only for work that reports its steps
    layout->addWidget(m_bar);
    layout->addWidget(close, 0, Qt::AlignCenter);
}

void TfmProcess::start()
{
    show();
    raise();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmProcess::progress(int done, int total)
{
    m_bar->setRange(0, qMax(1, total));
    m_bar->setValue(qBound(0, done, qMax(1, total)));
    m_bar->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmProcess::finish() { close(); }
