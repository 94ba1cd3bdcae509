#pragma once

#include "DbTestKit.h"
#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "db/Database.h"

#include <QFile>
#include <QTest>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

// A fresh main database opened as the main connection, in a throw-away data
// folder, with a scripted prompter.
class MainDbFixture
{
public:
    MainDbFixture()
    {
        path = folder.path(QStringLiteral("main.sqlite"));
        QString err;
        m_ok = DbTestKit::copyPristine(Database::Kind::Main, path)
               && Database::open(QLatin1String(Database::MainConnection), path, Database::Kind::Main, &err);
        if (!m_ok)
            qWarning("cannot open the test database: %s", qPrintable(err));
    }
    ~MainDbFixture() { Database::close(QLatin1String(Database::MainConnection)); }

    bool isValid() const { return m_ok; }
    QSqlDatabase db() const { return Database::main(); }

    // First column of the first row; an invalid value when there is none.
    QVariant value(const QString &sql, const QVariantList &binds = {}) const
    {
        return DbTestKit::value(db(), sql, binds);
    }
    bool exec(const QString &sql, const QVariantList &binds = {}) const { return DbTestKit::exec(db(), sql, binds); }
    int count(const QString &table) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    TestDataFolder folder;
    FakePrompter prompter;
    QString path;

private:
    bool m_ok = false;
};

// Types text key by key; QTest::keyClicks takes only ASCII.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
