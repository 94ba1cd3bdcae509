#include "TestDataFolder.h"

#include "common/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// An installed program fills a new data folder from the templates installed
// beside it (share/tarvelin/templates), a program run from its build tree
// from the copy it carries.
class TestInstalledLayout : public QObject
{
    Q_OBJECT
private slots:
    void templatesFound_data();
    void templatesFound();
    void newDataFolderTakesTheInstalledTemplates();
};

void TestInstalledLayout::templatesFound_data()
{
    QTest::addColumn<QString>("made");    // folder made under the prefix
    QTest::addColumn<QString>("program"); // the program's folder under the prefix
    QTest::addColumn<QString>("found");   // relative to the prefix; ":" for the program's own copy

    QTest::newRow("installed in /usr") << "share/tarvelin/templates" << "bin" << "share/tarvelin/templates";
    QTest::newRow("installed elsewhere") << "opt/share/tarvelin/templates" << "opt/bin" << "opt/share/tarvelin/templates";
    QTest::newRow("build tree") << "" << "build" << ":";
    QTest::newRow("a file, not a folder") << "share/tarvelin/templates=file" << "bin" << ":";
    QTest::newRow("another program's share") << "share/other/templates" << "bin" << ":";
}

void TestInstalledLayout::templatesFound()
{
    QFETCH(QString, made);
    QFETCH(QString, program);
    QFETCH(QString, found);
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QVERIFY(QDir(prefix.path()).mkpath(program));
    if (made.endsWith(QStringLiteral("=file"))) {
        const QString file = prefix.filePath(made.chopped(5));
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (!made.isEmpty()) {
        QVERIFY(QDir(prefix.path()).mkpath(made));
    }
    const QString expected = found == QLatin1String(":") ? QStringLiteral(":/templates") : prefix.filePath(found);
    QCOMPARE(DataFolder::deliveredTemplates(prefix.filePath(program)), expected);
}

void TestInstalledLayout::newDataFolderTakesTheInstalledTemplates()
{
    TestDataFolder data;
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString rtf = QStringLiteral("Запись в автошколу/шаблон/Договор.rtf");
    const QString tree = prefix.filePath(QStringLiteral("share/tarvelin/templates"));
    QVERIFY(QDir(tree).mkpath(QStringLiteral("Запись в автошколу/шаблон")));
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))));
    {
        QFile f(tree + QLatin1Char('/') + rtf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 installed}");
    }
    QFile::setPermissions(tree + QLatin1Char('/') + rtf, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const QString source = DataFolder::deliveredTemplates(prefix.filePath(QStringLiteral("bin")));
    QCOMPARE(source, tree);
    QVERIFY(QDir().mkpath(DataFolder::root()));
    QCOMPARE(DataFolder::copyDelivered(source, DataFolder::root()), 1);
    QFile copied(DataFolder::path(rtf));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("{\\rtf1 installed}"));
    // Installed files are read-only; the user's copy must be editable.
    QVERIFY(copied.permissions() & QFileDevice::WriteOwner);
    // A second start leaves the user's edited copy alone.
    QCOMPARE(DataFolder::copyDelivered(source, DataFolder::root()), 0);
}

QTEST_MAIN(TestInstalledLayout)
#include "tst_installed_layout.moc"
