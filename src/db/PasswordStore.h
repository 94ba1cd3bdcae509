#pragma once

#include <QString>

#include <optional>

struct ServerAddress;

// Where the password of a server database is kept between starts when the
// user asks for it: the desktop's secret store, never a settings file. The
// program sets the real store at start; without one the password is asked
// every time. Tests put a store of their own.
class PasswordStore
{
public:
    virtual ~PasswordStore() = default;

    // The password kept under key; nullopt when there is none or the store
    // could not be read (the reason in error).
    virtual std::optional<QString> read(const QString &key, QString *error = nullptr) = 0;
    virtual bool write(const QString &key, const QString &password, QString *error = nullptr) = 0;
    // True also when there was nothing under key.
    virtual bool remove(const QString &key, QString *error = nullptr) = 0;

    // The store in use, or nullptr.
    static PasswordStore *instance();
    static void setInstance(PasswordStore *store);

    // The key of an address: the address without its password.
    static QString keyOf(const ServerAddress &address);

    // The kept password of address, if a store is set and holds one.
    static std::optional<QString> recall(const ServerAddress &address);

    // After a successful connection: keeps the password when remember is
    // set, else forgets any kept one. False with the reason when the store
    // refused; without a store, true when there was nothing to keep.
    static bool keep(const ServerAddress &address, bool remember, QString *error = nullptr);
};
