#include "app/KeychainPasswordStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

const QString KeychainPasswordStore::Service = QStringLiteral("tarvelin");

namespace {

// The jobs answer through the event loop; the dialog waits for the answer.
bool runJob(QKeychain::Job &job, QString *error)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError)
        return true;
    if (error)
        *error = QStringLiteral("Хранилище паролей: %1").arg(job.errorString());
    return false;
}

} // namespace

std::optional<QString> KeychainPasswordStore::read(const QString &key, QString *error)
{
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(key);
    if (!runJob(job, error))
        return std::nullopt;
    return job.textData();
}

bool KeychainPasswordStore::write(const QString &key, const QString &password, QString *error)
{
    QKeychain::WritePasswordJob job(Service);
    job.setKey(key);
    job.setTextData(password);
    return runJob(job, error);
}

bool KeychainPasswordStore::remove(const QString &key, QString *error)
{
    QKeychain::DeletePasswordJob job(Service);
    job.setKey(key);
    QString why;
    if (runJob(job, &why) || job.error() == QKeychain::EntryNotFound)
        return true;
    if (error)
        *error = why;
    return false;
}
