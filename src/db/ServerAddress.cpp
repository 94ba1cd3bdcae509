#include "db/ServerAddress.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString decoded(const QString &part)
{
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// One named setting, the same in the query of a URI and in key=value words.
bool setPart(ServerAddress &a, const QString &key, const QString &value, QString *error)
{
    if (key == QLatin1String("host")) {
        a.host = value;
    } else if (key == QLatin1String("port")) {
        bool ok = false;
        const int p = value.toInt(&ok);
        if (!ok || p < 1 || p > 65535)
            return fail(error, QStringLiteral("Неверный номер порта сервера: «%1».").arg(value));
        a.port = p;
    } else if (key == QLatin1String("dbname")) {
        a.database = value;
    } else if (key == QLatin1String("user")) {
        a.user = value;
    } else if (key == QLatin1String("password")) {
        a.password = value;
    } else {
        // Unknown keys are refused rather than ignored, so a misspelt key is reported as an error.
        return fail(error, QStringLiteral("Неизвестный параметр подключения к серверу: «%1».").arg(key));
    }
    return true;
}

bool parseUri(const QString &text, ServerAddress &a, QString *error)
{
    // Everything after "://" is read as [user[:password]@]host[:port][/database][?query].
    QString rest = text.mid(text.indexOf(QLatin1String("://")) + 3);
    QString query;
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    QString authority = rest;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        authority = rest.left(slash);
        a.database = decoded(rest.mid(slash + 1));
    }
    // The last "@" ends the user part, so an unencoded "@" in a password stays in it. User and
    // password split at the first ":".
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0) {
        const QString who = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype colon = who.indexOf(u':');
        a.user = decoded(colon >= 0 ? who.left(colon) : who);
        if (colon >= 0)
            a.password = decoded(who.mid(colon + 1));
    }
    QString portText;
    // "[::1]:5432" gives host "::1" and port 5432. Any character after "]" other than ":" is
    // refused.
    if (authority.startsWith(u'[')) { // [::1]:5432
        const qsizetype close = authority.indexOf(u']');
        if (close < 0)
            return fail(error, QStringLiteral("Неверный адрес сервера: «%1».").arg(authority));
        a.host = authority.mid(1, close - 1);
        if (authority.size() > close + 1) {
            if (authority.at(close + 1) != u':')
                return fail(error, QStringLiteral("Неверный адрес сервера: «%1».").arg(authority));
            portText = authority.mid(close + 2);
        }
    } else {
        // The last ":" starts the port: "db.local:6543" gives host db.local and port 6543.
        const qsizetype colon = authority.lastIndexOf(u':');
        a.host = decoded(colon >= 0 ? authority.left(colon) : authority);
        if (colon >= 0)
            portText = authority.mid(colon + 1);
    }
    if (!portText.isEmpty() && !setPart(a, QStringLiteral("port"), portText, error))
        return false;
    // Query settings are applied after the authority, so "?port=6000" overrides a port written
    // after the host.
    if (!query.isEmpty()) {
        for (const QString &pair : query.split(u'&', Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(u'=');
            // A pair without "=", or with an empty key, is refused.
            if (eq <= 0)
                return fail(error, QStringLiteral("Неверный параметр подключения к серверу: «%1».").arg(pair));
            if (!setPart(a, decoded(pair.left(eq)), decoded(pair.mid(eq + 1)), error))
                return false;
        }
    }
    return true;
}

bool parseWords(const QString &text, ServerAddress &a, QString *error)
{
    static const QRegularExpression word(QStringLiteral(R"((\w+)\s*=\s*(?:'((?:[^'\\]|\\.)*)'|(\S+)))"));
    qsizetype at = 0;
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // at marks the end of the previous match, so any non-blank text between or after the pairs
        // makes the whole text invalid.
        if (!text.mid(at, m.capturedStart() - at).trimmed().isEmpty())
            return fail(error, QStringLiteral("Неверное описание подключения к серверу: «%1».").arg(text));
        QString value = m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3);
        value.replace(QStringLiteral("\\'"), QStringLiteral("'")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        if (!setPart(a, m.captured(1), value, error))
            return false;
        at = m.capturedEnd();
    }
    if (!text.mid(at).trimmed().isEmpty())
        return fail(error, QStringLiteral("Неверное описание подключения к серверу: «%1».").arg(text));
    return true;
}

bool hasScheme(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

} // namespace

bool ServerAddress::looksLikeServer(const QString &text)
{
    const QString t = text.trimmed();
    // Matches only when key=value words lead up to a dbname word, so a file path such as
    // "C:\base.db" is not taken for a server.
    static const QRegularExpression words(QStringLiteral(R"(^(\w+\s*=\s*\S+\s*)*\bdbname\s*=)"));
    return hasScheme(t) || words.match(t).hasMatch();
}

std::optional<ServerAddress> ServerAddress::parse(const QString &text, QString *error)
{
    const QString t = text.trimmed();
    ServerAddress a;
    if (!looksLikeServer(t)) {
        fail(error, QStringLiteral("«%1» не является адресом сервера баз данных (postgresql://…).").arg(t));
        return std::nullopt;
    }
    if (!(hasScheme(t) ? parseUri(t, a, error) : parseWords(t, a, error)))
        return std::nullopt;
    // Either form may leave out the database, so it is checked here after parsing.
    if (a.database.isEmpty()) {
        fail(error, QStringLiteral("В адресе сервера «%1» не указана база данных.").arg(t));
        return std::nullopt;
    }
    return a;
}

QString ServerAddress::toString() const
{
    auto enc = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    QString out = QStringLiteral("postgresql://");
    // Only the user is written before "@"; the password never appears in the result.
    if (!user.isEmpty())
        out += enc(user) + QLatin1Char('@');
    QStringList query;
    if (isSocketFolder()) {
        // The socket folder goes into the query with its "/" kept unencoded.
        query << QStringLiteral("host=") + QString::fromLatin1(QUrl::toPercentEncoding(host, "/"));
        if (port != DefaultPort)
            query << QStringLiteral("port=%1").arg(port);
    } else {
        // A host containing ":" is written in brackets, as "[::1]", so its colons are not read as
        // the port.
        out += host.contains(u':') ? QLatin1Char('[') + host + QLatin1Char(']') : enc(host);
        if (port != DefaultPort)
            out += QStringLiteral(":%1").arg(port);
    }
    out += QLatin1Char('/') + enc(database);
    if (!query.isEmpty())
        out += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return out;
}
