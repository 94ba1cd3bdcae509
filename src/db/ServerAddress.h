#pragma once

#include <QString>

#include <optional>

// Where a database server holds the school's database: written as
// postgresql://user@host:port/dbname, a socket folder as
// postgresql://user@/dbname?host=/run/folder, or as libpq's key=value words
// (host=/run/folder dbname=school user=office). The password is only ever
// held in memory: toString() leaves it out.
struct ServerAddress
{
    static constexpr int DefaultPort = 5432;

    QString host; // a name, an address, or a socket folder (starts with "/"); empty: the local default
    int port = DefaultPort;
    QString database;
    QString user;
    QString password;

    // True when the text is meant as a server address rather than a file path.
    static bool looksLikeServer(const QString &text);

    // nullopt with a Russian reason in error when the text is not a usable address.
    static std::optional<ServerAddress> parse(const QString &text, QString *error = nullptr);

    // The address without the password, in the postgresql:// form.
    QString toString() const;

    bool isSocketFolder() const { return host.startsWith(QLatin1Char('/')); }

    bool operator==(const ServerAddress &other) const = default;
};
