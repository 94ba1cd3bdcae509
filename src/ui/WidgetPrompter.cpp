#include "ui/WidgetPrompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QEventLoop>
#include <QPointer>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace {

QWidget *parentWidget()
{
    QWidget *w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    case Prompter::Icon::Critical: return QMessageBox::Critical;
    case Prompter::Icon::Question: return QMessageBox::Question;
    case Prompter::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A narrow box cuts its title; a question asked only there is repeated
// in the body.
QString bodyText(const QString &text, const QString &caption)
{
    if (text.trimmed().size() >= caption.trimmed().size())
        return text;
    return text.trimmed().isEmpty() ? caption : caption + QStringLiteral("\n") + text;
}

// A missing Pictures or Documents folder would make the dialog open its
// parent with the folder's name typed in as a file name.
QString startFolder(const QString &dir)
{
    if (dir.isEmpty() || QFileInfo::exists(dir))
        return dir;
    for (const auto location : {QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation}) {
        if (QDir::cleanPath(dir) == QDir::cleanPath(QStandardPaths::writableLocation(location))
            && QDir().mkpath(dir))
            return dir;
    }
    return dir;
}

} // namespace

void WidgetPrompter::message(const QString &text, const QString &caption, Icon icon)
{
    const QString title = caption.isEmpty() ? DefaultCaption : caption;
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, parentWidget());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

void WidgetPrompter::detailedMessage(const QString &text, const QString &detail, const QString &caption,
                                     Icon icon)
{
    QMessageBox box(boxIcon(icon), caption.isEmpty() ? DefaultCaption : caption, text, QMessageBox::Ok,
                    parentWidget());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setDetailedText(detail);
    box.exec();
}

bool WidgetPrompter::question(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption.isEmpty() ? DefaultCaption : caption,
                    bodyText(text, caption), QMessageBox::Yes | QMessageBox::No, parentWidget());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString WidgetPrompter::openFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentWidget(), caption, startFolder(dir), filter);
}

QString WidgetPrompter::saveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    // Overwriting is decided by the caller, which refuses or asks in its own words.
    return QFileDialog::getSaveFileName(parentWidget(), caption, dir, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString WidgetPrompter::directory(const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parentWidget(), caption, startFolder(dir));
}

bool WidgetPrompter::openExternally(const QString &pathOrUrl)
{
    const QUrl url = pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl)
                                                               : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

QString WidgetPrompter::inputText(const QString &caption, const QString &label, const QString &value,
                                  bool *ok)
{
    return QInputDialog::getText(parentWidget(), caption, label, QLineEdit::Normal, value, ok);
}

bool WidgetPrompter::withProgress(const QString &caption, const LongTask &work)
{
    QProgressDialog dialog(caption, QString(), 0, 0, parentWidget());
    dialog.setWindowTitle(DefaultCaption);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(300);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QPointer<QProgressDialog> shown(&dialog);
    bool ok = false;
    // The window keeps painting while the copy runs; the task opens its own
    // connection in its thread.
    QThread *thread = QThread::create([&] {
        ok = work([shown](int done, int total) {
            QMetaObject::invokeMethod(qApp, [shown, done, total] {
                if (!shown)
                    return;
                shown->setMaximum(qMax(total, 1));
                shown->setValue(qMin(done, qMax(total, 1)));
            }, Qt::QueuedConnection);
        });
    });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
    QCoreApplication::processEvents(); // the last queued progress calls see the dialog gone or done
    return ok;
}
