/*
 * Turns a SQLite schema script into a PostgreSQL one by cutting it into statements, parsing each
 * CREATE TABLE into columns and table constraints, and rewriting each column type through a fixed
 * map, while other statements pass through unchanged. statements(), topLevelParts() and tableOf()
 * form the parse shared by translateSchema() and identityColumns(). isAutoKey() marks the INTEGER
 * PRIMARY KEY AUTOINCREMENT columns that become identity columns. sequenceResets() builds on
 * identityColumns() to move each identity past rows copied in with explicit keys.
 */
#include "db/PostgresSchema.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

struct Column
{
    QString name;
    // Upper-cased by tableOf(), so "text" and "TEXT" find the same entry of the type map.
    QString type;
    QString rest; // what follows the type: DEFAULT, PRIMARY KEY …
};

struct Table
{
    QString name;
    QList<Column> columns;
    QStringList constraints; // table constraints, kept as written
};

// Statements of a script, without their ";" and with comments removed.
QStringList statements(const QString &script)
{
    QStringList out;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // Inside a quoted literal or identifier every character is kept as is, so a ";" or "--"
        // there neither ends the statement nor starts a comment. Only the same quote character
        // closes it.
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        // A "--" comment is skipped up to its newline, and a newline is kept in its place so the
        // words on either side stay apart.
        if (c == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
            while (i < script.size() && script.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        if (c == u';') {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

// Splits at the commas that are not inside parentheses or quotes.
QStringList topLevelParts(const QString &body)
{
    QStringList out;
    QString current;
    int depth = 0;
    QChar quote;
    // Depth counts parentheses, so "NUMERIC(10,2)" or "CHECK (a IN (1,2))" stays one part. Parts
    // come back with their whitespace collapsed.
    for (const QChar c : body) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            out << current.simplified();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.simplified().isEmpty())
        out << current.simplified();
    return out;
}

// The CREATE TABLE statement parsed; nullopt for any other statement.
std::optional<Table> tableOf(const QString &statement)
{
    // Only a statement that starts with CREATE TABLE, then a bare name and "(", is treated as a
    // table.
    static const QRegularExpression head(QStringLiteral(R"(^CREATE\s+TABLE\s+(\w+)\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(statement);
    if (!m.hasMatch())
        return std::nullopt;
    // The body runs up to the last ")" of the statement, so a statement without one after the head
    // is not treated as a table.
    const qsizetype close = statement.lastIndexOf(u')');
    if (close < m.capturedEnd())
        return std::nullopt;
    Table t;
    t.name = m.captured(1);
    static const QRegularExpression constraint(QStringLiteral(R"(^(CONSTRAINT|PRIMARY|UNIQUE|CHECK|FOREIGN)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // A column part is its name, one word of type and whatever follows; "amount NUMERIC(10,2)
    // DEFAULT 0" gives type NUMERIC and rest "(10,2) DEFAULT 0".
    static const QRegularExpression column(QStringLiteral(R"(^(\w+)\s+(\w+)\s*(.*)$)"));
    const QString body = statement.mid(m.capturedEnd(), close - m.capturedEnd());
    for (const QString &part : topLevelParts(body)) {
        if (constraint.match(part).hasMatch()) {
            t.constraints << part;
            continue;
        }
        const QRegularExpressionMatch c = column.match(part);
        if (!c.hasMatch()) {
            t.constraints << part; // a column without a type: left to the server to judge
            continue;
        }
        t.columns << Column { c.captured(1), c.captured(2).toUpper(), c.captured(3) };
    }
    return t;
}

bool isAutoKey(const Column &c)
{
    static const QRegularExpression autoKey(
        QStringLiteral(R"(^PRIMARY\s+KEY\s+AUTOINCREMENT\b)"), QRegularExpression::CaseInsensitiveOption);
    // Only this key form becomes an identity; a plain INTEGER PRIMARY KEY keeps its rest as
    // written.
    return c.type == QLatin1String("INTEGER") && autoKey.match(c.rest).hasMatch();
}

} // namespace

namespace PostgresSchema {

QString collation() { return QStringLiteral("tarvelin_ru"); }

QString collationStatement()
{
    return QStringLiteral("CREATE COLLATION IF NOT EXISTS %1 (provider = icu, locale = 'ru-RU')").arg(collation());
}

QString translateSchema(const QString &sqliteSchema, QString *error)
{
    static const QMap<QString, QString> types {
        { QStringLiteral("INTEGER"), QStringLiteral("integer") },
        { QStringLiteral("TEXT"), QStringLiteral("text COLLATE ") + collation() },
        { QStringLiteral("DATE"), QStringLiteral("date") },
        { QStringLiteral("DATETIME"), QStringLiteral("timestamp") },
        { QStringLiteral("BOOLEAN"), QStringLiteral("smallint") },
        { QStringLiteral("NUMERIC"), QStringLiteral("numeric") },
        { QStringLiteral("REAL"), QStringLiteral("double precision") },
    };
    // The collation comes first because the TEXT columns below name it.
    QStringList out { collationStatement() + QLatin1Char(';') };
    for (const QString &statement : statements(sqliteSchema)) {
        const std::optional<Table> t = tableOf(statement);
        if (!t) {
            // Any other statement is copied with its ";" restored.
            out << statement + QLatin1Char(';');
            continue;
        }
        QStringList lines;
        for (const Column &c : t->columns) {
            const auto type = types.constFind(c.type);
            // One unknown type rejects the whole script, so no half-translated text is returned.
            if (type == types.cend()) {
                if (error)
                    *error = QStringLiteral("Неизвестный тип столбца %1.%2: %3").arg(t->name, c.name, c.type);
                return QString();
            }
            // For example, "id INTEGER PRIMARY KEY AUTOINCREMENT" becomes "id integer GENERATED BY
            // DEFAULT AS IDENTITY PRIMARY KEY". BY DEFAULT still accepts explicit keys on insert.
            const QString rest = isAutoKey(c) ? QStringLiteral("GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                              : c.rest;
            lines << (QStringLiteral("  ") + c.name + QLatin1Char(' ') + *type
                + (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest));
        }
        // Table constraints follow all the columns, whatever their place in the source.
        for (const QString &constraint : t->constraints)
            lines << QStringLiteral("  ") + constraint;
        out << QStringLiteral("CREATE TABLE %1 (\n%2\n);").arg(t->name, lines.join(QStringLiteral(",\n")));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QMap<QString, QString> identityColumns(const QString &sqliteSchema)
{
    QMap<QString, QString> out;
    for (const QString &statement : statements(sqliteSchema)) {
        const std::optional<Table> t = tableOf(statement);
        if (!t)
            continue;
        for (const Column &c : t->columns)
            if (isAutoKey(c))
                out.insert(t->name.toLower(), c.name.toLower());
    }
    return out;
}

QString sequenceResets(const QString &sqliteSchema)
{
    QStringList out;
    const QMap<QString, QString> keys = identityColumns(sqliteSchema);
    // With false as the third argument, the next generated value is exactly MAX+1: a table whose
    // largest key is 41 next gets 42, and an empty table gets 1.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        out << QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                              "COALESCE((SELECT MAX(%2) FROM %1), 0) + 1, false);")
                   .arg(it.key(), it.value());
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace PostgresSchema
