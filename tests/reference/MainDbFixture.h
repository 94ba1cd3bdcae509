#pragma once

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
// folder, with a scripted prompter. The new database is made once per test
// program and copied for each fixture: creating it is the slow part.
class MainDbFixture
{
public:
    MainDbFixture()
    {
        static QTemporaryDir pristineDir;
        static const QString pristine = [] {
            const QString p = pristineDir.path() + QStringLiteral("/pristine.sqlite");
            QString err;
            if (!Database::create(p, Database::Kind::Main, &err))
                qWarning("cannot create the test database: %s", qPrintable(err));
            return p;
        }();
        path = folder.path(QStringLiteral("main.sqlite"));
        QString err;
        m_ok = QFile::copy(pristine, path)
               && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)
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
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!q.exec()) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }
    bool exec(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery q(db());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!q.exec()) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
        return true;
    }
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
