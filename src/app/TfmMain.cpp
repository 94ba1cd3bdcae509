#include "app/TfmMain.h"

#include "common/AppSettings.h"
#include "common/AppState.h"
#include "common/Prompter.h"
#include "db/Database.h"
#include "db/SharedDataSets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlQueryModel>
#include <QVBoxLayout>

TfmMain::TfmMain(QWidget *parent)
    : QMainWindow(parent), m_dataSets(new SharedDataSets(this)), m_summary(new QLabel(this))
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("ТАРВЕЛИН (версия 1.6)"));
    AppSettings().writeProgramInfo(QCoreApplication::applicationDirPath());
    AppState::instance().obrazec_id = 0;

    m_summary->setObjectName(QStringLiteral("lbSummary"));
    m_summary->setAlignment(Qt::AlignCenter);
    m_summary->setTextFormat(Qt::RichText);
    setCentralWidget(m_summary);

    if (Database::main().isOpen()) {
        const QStringList errors = m_dataSets->open();
        for (const QString &e : errors)
            prompter().message(e, QStringLiteral("Ошибка!"), Prompter::Icon::Warning);
    }
    refreshSummary();
}

TfmMain::~TfmMain()
{
    const AppState &state = AppState::instance();
    if (!state.demo && !state.FilePath.isEmpty()) {
        AppSettings settings;
        settings.setPath(state.FilePath);
        settings.sync();
    }
}

void TfmMain::refreshSummary()
{
    auto count = [](const char *sql) {
        QSqlQuery q(Database::main());
        return q.exec(QString::fromLatin1(sql)) && q.next() ? q.value(0).toInt() : 0;
    };
    const QString school =
        m_dataSets->school()->rowCount() > 0
            ? m_dataSets->school()->record(0).value(QStringLiteral("school_short_name")).toString()
            : QString();
    m_summary->setText(
        QStringLiteral("<h2>%1</h2><p>База данных: %2</p><p>Учебных групп: %3, обучающихся: %4</p>")
            .arg(school.isEmpty() ? QStringLiteral("Автошкола") : school.toHtmlEscaped(),
                 QDir::toNativeSeparators(AppState::instance().FilePath).toHtmlEscaped())
            .arg(count("SELECT COUNT(*) FROM gruppa"))
            .arg(count("SELECT COUNT(*) FROM student")));
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    m_dataSets->close();
    QMainWindow::closeEvent(event);
}
