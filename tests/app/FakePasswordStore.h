/*
 * Keeps passwords in a map for tests and makes itself the PasswordStore instance from construction
 * until destruction, so code under test reaches it through the shared instance. Reads are counted,
 * and setting refuse makes writes fail with an error text.
 */
#pragma once

#include "db/PasswordStore.h"

#include <QMap>

// A secret store in memory, installed while it lives; it can be told to refuse.
class FakePasswordStore : public PasswordStore
{
public:
    FakePasswordStore() { PasswordStore::setInstance(this); }
    ~FakePasswordStore() override { PasswordStore::setInstance(nullptr); }

    // Counts every call, whether the key is found or not.
    std::optional<QString> read(const QString &key, QString *) override
    {
        ++reads;
        if (!kept.contains(key))
            return std::nullopt;
        return kept.value(key);
    }
    bool write(const QString &key, const QString &password, QString *error) override
    {
        if (refuse) {
            if (error)
                *error = QStringLiteral("store locked");
            return false;
        }
        kept.insert(key, password);
        return true;
    }
    bool remove(const QString &key, QString *) override
    {
        kept.remove(key);
        return true;
    }

    QMap<QString, QString> kept;
    int reads = 0;
    bool refuse = false;
};
