#pragma once

#include "db/PasswordStore.h"

// The desktop's secret store (the Secret Service, KWallet, the Windows
// credential store) through QtKeychain. Never falls back to a plain file.
class KeychainPasswordStore : public PasswordStore
{
public:
    std::optional<QString> read(const QString &key, QString *error = nullptr) override;
    bool write(const QString &key, const QString &password, QString *error = nullptr) override;
    bool remove(const QString &key, QString *error = nullptr) override;

    static const QString Service;
};
