#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "common/DataFolder.h"
#include "documents/TemplateLibrary.h"
#include "documents/TemplateRestore.h"
#include "documents/forms/TfmNormativ.h"
#include "documents/forms/TfmShablon.h"
#include "documents/forms/TfmShablonOpen.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

class TestTemplateLibrary : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_folder = std::make_unique<TestDataFolder>();
        m_prompter = std::make_unique<FakePrompter>();
    }
    void cleanup()
    {
        m_prompter.reset();
        m_folder.reset();
    }

    void numberedTemplates_data();
    void numberedTemplates();
    void printShablonOpensOrRefuses();
    void templateScreenButtonsFollowSelection();
    void templateScreenMessages();
    void normativeOpensByKind();
    void policeListOpensRtfInItsFolder();
    void restoreKeepsChangedFilesAndSkipsEqualOnes();
    void restoreAskedNoChangesNothing();

private:
    QString put(const QString &relative, const QByteArray &bytes = "{\\rtf1 x}")
    {
        return m_folder->writeFile(QStringLiteral("data/") + relative, bytes);
    }
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
};

void TestTemplateLibrary::numberedTemplates_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");
    QTest::newRow("12") << 12 << "Запись в автошколу/шаблон/Заявление о приеме.rtf";
    QTest::newRow("17") << 17 << "Запись в автошколу/шаблон/трехсторонние/Договор на обучение в автошколе (трехсторонний).rtf";
    QTest::newRow("310") << 310 << "Окончание автошколы/шаблон/Приказ о выдаче свидетельств.rtf";
    QTest::newRow("56 keeps the double blank") << 56 << "Теоретические занятия/шаблон/Учебный  план.rtf";
    QTest::newRow("611") << 611 << "Вождение/шаблон/Приказ о допуске к практическому вождению в условиях реального ДД.rtf";
    QTest::newRow("113") << 113 << "Справочники/Основные сведения об организации.rtf";
    QTest::newRow("unknown") << 11 << "";
}

void TestTemplateLibrary::numberedTemplates()
{
    QFETCH(int, number);
    QFETCH(QString, path);
    QCOMPARE(TemplateLibrary::numberedTemplate(number), path);
    QCOMPARE(TemplateLibrary::templateNumbers().size(), 30);
}

void TestTemplateLibrary::printShablonOpensOrRefuses()
{
    QVERIFY(!TemplateLibrary::print_shablon(13));
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Файл не найден!")});
    QVERIFY(m_prompter->opened.isEmpty());

    const QString file = put(TemplateLibrary::numberedTemplate(13));
    m_prompter->clear();
    QVERIFY(TemplateLibrary::print_shablon(13));
    QCOMPARE(m_prompter->opened, QStringList{file});
    QVERIFY(m_prompter->messages().isEmpty());

    // No program for the file: said, not silently ignored.
    m_prompter->clear();
    m_prompter->openSucceeds = false;
    QVERIFY(!TemplateLibrary::print_shablon(13));
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY2(m_prompter->messages().first().contains(QDir::toNativeSeparators(file)),
             qPrintable(m_prompter->messages().first()));
}

void TestTemplateLibrary::templateScreenButtonsFollowSelection()
{
    TfmShablon screen;
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvTemplates"));
    auto *edit = screen.findChild<QPushButton *>(QStringLiteral("btEditTemplate"));
    auto *sample = screen.findChild<QPushButton *>(QStringLiteral("btEditSample"));
    QCOMPARE(tree->topLevelItemCount(), 7);
    QCOMPARE(tree->topLevelItem(4)->text(0), QStringLiteral("Теоретические занятия"));
    QCOMPARE(tree->topLevelItem(4)->childCount(), 16);
    QVERIFY(!edit->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(!edit->isEnabled() && !sample->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    QVERIFY(edit->isEnabled() && sample->isEnabled());

    const QString file = put(QStringLiteral("Запись в автошколу/шаблон/Договор оказания услуг.rtf"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(m_prompter->opened, QStringList{file});
}

void TestTemplateLibrary::templateScreenMessages()
{
    TfmShablon screen;
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvTemplates"));
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btEditTemplate")), Qt::LeftButton);
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btEditSample")), Qt::LeftButton);
    QTest::mouseClick(screen.findChild<QToolButton *>(QStringLiteral("btHelpSample")), Qt::LeftButton);
    QCOMPARE(m_prompter->messages(),
             (QStringList{QStringLiteral("Файл шаблона не найден!"), QStringLiteral("Файл не найден!"),
                          QStringLiteral("Образец - не заполненный документ.")}));
    QVERIFY(m_prompter->opened.isEmpty());
}

void TestTemplateLibrary::normativeOpensByKind()
{
    TfmNormativ screen;
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvDocuments"));
    auto *open = screen.findChild<QPushButton *>(QStringLiteral("btOpen"));
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 30);
    QVERIFY(!open->isEnabled());
    QTreeWidgetItem *pdf = tree->topLevelItem(0)->child(3);
    QCOMPARE(pdf->text(0), QStringLiteral("О наименовании образовательных учреждений"));
    const QString file = put(QStringLiteral("Нормативные документы/Постановления, приказы, распоряжения/"
                                            "О наименовании образовательных учреждений.pdf"));
    tree->setCurrentItem(pdf);
    QVERIFY(open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(m_prompter->opened, QStringList{file});
}

void TestTemplateLibrary::policeListOpensRtfInItsFolder()
{
    TfmShablonOpen screen;
    screen.showPolice();
    auto *list = screen.findChild<QListWidget *>(QStringLiteral("lbDocuments"));
    auto *open = screen.findChild<QPushButton *>(QStringLiteral("btOpen"));
    QCOMPARE(list->count(), 12);
    QVERIFY(!open->isEnabled());
    list->setCurrentRow(5);
    QVERIFY(open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Файл не найден!")});
    const QString file = put(QStringLiteral("doc/ГИБДД/шаблон/экзаменационный_лист_А4.rtf"));
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(m_prompter->opened, QStringList{file});
}

void TestTemplateLibrary::restoreKeepsChangedFilesAndSkipsEqualOnes()
{
    const QString delivered = m_folder->path(QStringLiteral("delivered"));
    m_folder->writeFile(QStringLiteral("delivered/A/шаблон/one.rtf"), "one");
    m_folder->writeFile(QStringLiteral("delivered/A/шаблон/two.rtf"), "two");
    m_folder->writeFile(QStringLiteral("delivered/B/three.rtf"), "three");
    const QString data = m_folder->path(QStringLiteral("data"));
    put(QStringLiteral("A/шаблон/one.rtf"), "one");           // untouched
    put(QStringLiteral("A/шаблон/two.rtf"), "edited by user"); // changed
    // three.rtf is missing
    const QDateTime now(QDate(2026, 12, 12), QTime(22, 30, 5));
    const TemplateRestore::Result r = TemplateRestore::restore(delivered, data, now);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.restored, 2);
    QCOMPARE(r.unchanged, 1);
    QCOMPARE(r.backups.size(), 1);
    const QString backup = data + QStringLiteral("/A/шаблон/two (до восстановления 2026-12-12 22-30-05).rtf");
    QCOMPARE(r.backups.first(), backup);
    auto read = [](const QString &p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    QCOMPARE(read(backup), QByteArray("edited by user"));
    QCOMPARE(read(data + QStringLiteral("/A/шаблон/two.rtf")), QByteArray("two"));
    QCOMPARE(read(data + QStringLiteral("/B/three.rtf")), QByteArray("three"));

    // a second change at the same second gets its own copy
    put(QStringLiteral("A/шаблон/two.rtf"), "edited again");
    const TemplateRestore::Result again = TemplateRestore::restore(delivered, data, now);
    QCOMPARE(again.backups.size(), 1);
    QVERIFY(again.backups.first() != backup);
    QCOMPARE(read(again.backups.first()), QByteArray("edited again"));
    QCOMPARE(read(backup), QByteArray("edited by user"));
}

void TestTemplateLibrary::restoreAskedNoChangesNothing()
{
    m_prompter->answers.enqueue(false);
    QVERIFY(!TemplateRestore::restoreWithQuestion());
    QCOMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(m_prompter->boxes.first().caption, QStringLiteral("Восстановить шаблоны"));
    QVERIFY(m_prompter->messages().isEmpty());
}

QTEST_MAIN(TestTemplateLibrary)
#include "tst_template_library.moc"
