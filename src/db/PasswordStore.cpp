#include "db/PasswordStore.h"

#include "db/ServerAddress.h"

namespace {
PasswordStore *g_store = nullptr;
}

PasswordStore *PasswordStore::instance() { return g_store; }

void PasswordStore::setInstance(PasswordStore *store) { g_store = store; }

QString PasswordStore::keyOf(const ServerAddress &address)
{
    ServerAddress bare = address;
    bare.password.clear();
    return bare.toString();
}

std::optional<QString> PasswordStore::recall(const ServerAddress &address)
{
    if (!g_store)
        return std::nullopt;
    return g_store->read(keyOf(address));
}

bool PasswordStore::keep(const ServerAddress &address, bool remember, QString *error)
{
    if (!g_store) {
        if (remember && !address.password.isEmpty()) {
            if (error)
                *error = QStringLiteral("Хранилище паролей рабочего стола недоступно.");
            return false;
        }
        return true;
    }
    // An empty password is nothing to keep: the server lets the user in without one.
    if (remember && !address.password.isEmpty())
        return g_store->write(keyOf(address), address.password, error);
    return g_store->remove(keyOf(address), error);
}
