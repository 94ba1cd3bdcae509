/*
 * Tests the template library and the screens built on it. These cover the numbered template paths
 * and print_shablon, and the TfmShablon screen whose buttons open a template or a filled sample.
 * They also cover TfmNormativ, which opens a normative document or falls back to a web address
 * from the [fmNormativ] section of config.ini, and addNormativeSection, which appends the
 * delivered addresses to that file once. The police list of TfmShablonOpen and TemplateRestore
 * come last. Each test gets a new TestDataFolder and a FakePrompter that records message boxes,
 * questions and opened files or addresses. Widgets are found by object name and driven with QTest
 * clicks and current-item changes.
 */
#include "DbTestKit.h"
#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "common/DataFolder.h"
#include "db/Database.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"
#include "documents/SampleDocuments.h"
#include "documents/TemplateLibrary.h"
#include "documents/TemplateRestore.h"
#include "documents/forms/TfmNormativ.h"
#include "documents/forms/TfmShablon.h"
#include "documents/forms/TfmShablonOpen.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Lets Entry values travel through a QTest data column, as everyNormativeAnswers_data does.
Q_DECLARE_METATYPE(TemplateLibrary::Entry)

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
    void normativeWithoutFileOpensPublication_data();
    void normativeWithoutFileOpensPublication();
    void everyNormativeAnswers_data();
    void everyNormativeAnswers();
    void deliveredAddressesNameTheDocuments();
    void normativeSectionAppendedOnce_data();
    void normativeSectionAppendedOnce();
    void everyLibraryEntryAnswers_data();
    void everyLibraryEntryAnswers();
    void sampleFilledFromDemoTrainee_data();
    void sampleFilledFromDemoTrainee();
    void sampleFileOrNothing_data();
    void sampleFileOrNothing();
    void policeListOpensRtfInItsFolder();
    void restoreKeepsChangedFilesAndSkipsEqualOnes();
    void restoreAskedNoChangesNothing();

private:
    // The default bytes are a minimal RTF, enough for a file that only has to exist.
    QString put(const QString &relative, const QByteArray &bytes = "{\\rtf1 x}")
    {
        return m_folder->writeFile(QStringLiteral("data/") + relative, bytes);
    }
    // The document node of the tree, found by section and name.
    static QTreeWidgetItem *entryItem(QTreeWidget *tree, const QString &section, const QString &name)
    {
        // The tree has two levels, sections with documents below them. The first document matching
        // both names is returned, or nullptr when none matches.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *s = tree->topLevelItem(i);
            if (s->text(0) != section)
                continue;
            for (int j = 0; j < s->childCount(); ++j)
                if (s->child(j)->text(0) == name)
                    return s->child(j);
        }
        return nullptr;
    }
    // config.ini is written at the root of the data folder.
    void writeConfig(const QByteArray &body) { put(QStringLiteral("config.ini"), body); }
    // The folder a message names, as the user reads it.
    static QString shownFolder(const QString &relative)
    {
        // Messages show paths with the platform's separators, so expected folders are converted
        // the same way before they are searched for.
        return QDir::toNativeSeparators(DataFolder::path(relative));
    }
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
};

namespace {

// Visible text of an RTF file, empty with a failed check when unreadable.
QString rtfText(const QString &path)
{
    QFile f(path);
    // Returns empty on an open or parse failure; the error text is not used.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    RtfDocument doc;
    QString error;
    if (!doc.read(f.readAll(), &error))
        return {};
    return doc.text();
}

} // namespace

void TestTemplateLibrary::numberedTemplates_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");
    QTest::newRow("12") << 12 << "Запись в автошколу/шаблон/Заявление о приеме.rtf";
    QTest::newRow("17") << 17 << "Запись в автошколу/шаблон/трехсторонние/Договор на обучение в автошколе (трехсторонний).rtf";
    QTest::newRow("310") << 310 << "Окончание автошколы/шаблон/Приказ о выдаче свидетельств.rtf";
    // The path keeps the double blank found in the name.
    QTest::newRow("56 keeps the double blank") << 56 << "Теоретические занятия/шаблон/Учебный  план.rtf";
    QTest::newRow("611") << 611 << "Вождение/шаблон/Приказ о допуске к практическому вождению в условиях реального ДД.rtf";
    QTest::newRow("113") << 113 << "Справочники/Основные сведения об организации.rtf";
    // Unknown numbers give an empty path.
    QTest::newRow("unknown") << 11 << "";
}

void TestTemplateLibrary::numberedTemplates()
{
    QFETCH(int, number);
    QFETCH(QString, path);
    QCOMPARE(TemplateLibrary::numberedTemplate(number), path);
    // Checked in every row: 30 numbers are known.
    QCOMPARE(TemplateLibrary::templateNumbers().size(), 30);
}

void TestTemplateLibrary::printShablonOpensOrRefuses()
{
    // Without the file, print_shablon returns false, says exactly one sentence and opens nothing.
    QVERIFY(!TemplateLibrary::print_shablon(13));
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Файл не найден!")});
    QVERIFY(m_prompter->opened.isEmpty());

    const QString file = put(TemplateLibrary::numberedTemplate(13));
    // clear drops what the prompter recorded so far, so each part checks only its own calls.
    m_prompter->clear();
    QVERIFY(TemplateLibrary::print_shablon(13));
    QCOMPARE(m_prompter->opened, QStringList{file});
    QVERIFY(m_prompter->messages().isEmpty());

    // No program for the file: said, not silently ignored.
    m_prompter->clear();
    // The prompter now reports that opening failed. print_shablon must return false and say so in
    // one message that names the file with native separators.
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
    // Seven sections, the fifth of which holds 16 documents.
    QCOMPARE(tree->topLevelItemCount(), 7);
    QCOMPARE(tree->topLevelItem(4)->text(0), QStringLiteral("Теоретические занятия"));
    QCOMPARE(tree->topLevelItem(4)->childCount(), 16);
    QVERIFY(!edit->isEnabled());
    // With a section selected, rather than a document, both buttons stay disabled.
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(!edit->isEnabled() && !sample->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    QVERIFY(edit->isEnabled() && sample->isEnabled());

    // The second document of the first section resolves to this file under the section's шаблон
    // folder.
    const QString file = put(QStringLiteral("Запись в автошколу/шаблон/Договор оказания услуг.rtf"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(m_prompter->opened, QStringList{file});
}

void TestTemplateLibrary::templateScreenMessages()
{
    TfmShablon screen;
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvTemplates"));
    // No files exist in the data folder, so every button here ends in a message.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btEditTemplate")), Qt::LeftButton);
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btEditSample")), Qt::LeftButton);
    QTest::mouseClick(screen.findChild<QToolButton *>(QStringLiteral("btHelpSample")), Qt::LeftButton);
    const QStringList said = m_prompter->messages();
    // The three messages come in the order of the clicks: the missing template, the missing sample
    // with its folder on the lines after the first, then the help text.
    QCOMPARE(said.size(), 3);
    QCOMPARE(said.at(0), QStringLiteral("Файл шаблона не найден!"));
    QCOMPARE(said.at(1).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Файл не найден!"));
    QVERIFY2(said.at(1).contains(shownFolder(QStringLiteral("Учебные группы/образец"))), qPrintable(said.at(1)));
    QCOMPARE(said.at(2), QStringLiteral("Образец - не заполненный документ."));
    QVERIFY(m_prompter->opened.isEmpty());
}

void TestTemplateLibrary::normativeOpensByKind()
{
    TfmNormativ screen;
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvDocuments"));
    auto *open = screen.findChild<QPushButton *>(QStringLiteral("btOpen"));
    // Four groups, the first of which holds 30 documents.
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 30);
    QVERIFY(!open->isEnabled());
    // This entry is a PDF, so its file carries the .pdf extension.
    QTreeWidgetItem *pdf = tree->topLevelItem(0)->child(3);
    QCOMPARE(pdf->text(0), QStringLiteral("О наименовании образовательных учреждений"));
    const QString file = put(QStringLiteral("Нормативные документы/Постановления, приказы, распоряжения/"
                                            "О наименовании образовательных учреждений.pdf"));
    tree->setCurrentItem(pdf);
    QVERIFY(open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(m_prompter->opened, QStringList{file});
}

void TestTemplateLibrary::normativeWithoutFileOpensPublication_data()
{
    // a document of the first group
    QTest::addColumn<QString>("name");  // a document of the first group
    // config.ini as the user left it
    QTest::addColumn<QByteArray>("ini"); // config.ini as the user left it
    QTest::addColumn<bool>("localFile");
    // "file" for the local file, else the address, or empty
    QTest::addColumn<QString>("opened"); // "file" for the local file, else the address, or empty
    // parts of the one message shown ("<folder>": the document's
    QTest::addColumn<QStringList>("said"); // parts of the one message shown ("<folder>": the document's
                                           // folder); empty: none

    const QString pdf = QStringLiteral("О наименовании образовательных учреждений");
    const QString url = QStringLiteral("https://publication.pravo.gov.ru/document/0001201410280001");
    // One [fmNormativ] entry whose key is the document's name and whose value is its address.
    const QByteArray line = "[fmNormativ]\n" + pdf.toUtf8() + "=" + url.toUtf8() + "\n";
    const QString notFound = QStringLiteral("Файл не найден!\n");
    // When nothing can be opened, the message has to name the folder, config.ini and the section,
    // so the user knows where a file or an address can go.
    const QStringList whereItGoes{notFound, QStringLiteral("<folder>"), QStringLiteral("config.ini"),
                                  QStringLiteral("[fmNormativ]")};
    QTest::newRow("local file wins over the address") << pdf << line << true << "file" << QStringList();
    // With no local file, the address is opened after a message that names the missing file with
    // its extension, the folder and the address.
    QTest::newRow("no file: the publication, said first")
        << pdf << line << false << url
        << QStringList{pdf + QStringLiteral(".pdf"), QStringLiteral("<folder>"), url};
    // A key whose value is empty counts as no address.
    QTest::newRow("key left empty") << pdf << QByteArray("[fmNormativ]\n" + pdf.toUtf8() + "=\n") << false
                                    << QString() << whereItGoes;
    // The section of a school that has none is the delivered one.
    QTest::newRow("no config: none delivered for it") << pdf << QByteArray() << false << QString() << whereItGoes;
    // Without config.ini, the delivered section supplies this document's address. The name holds
    // two blanks in a row.
    QTest::newRow("no config: the delivered address")
        << QStringLiteral("Извлечение из  Закона об образовании") << QByteArray() << false
        << QStringLiteral("http://pravo.gov.ru/proxy/ips/?docbody=&nd=102162745")
        << QStringList{QStringLiteral("Извлечение из  Закона об образовании.rtf"),
                       QStringLiteral("http://pravo.gov.ru/proxy/ips/?docbody=&nd=102162745")};
    // Once the school's config.ini has its own [fmNormativ] section, the delivered addresses are
    // no longer consulted, even for a document that has one.
    QTest::newRow("the school's own section replaces the delivered one")
        << QStringLiteral("Извлечение из  Закона об образовании") << line << false << QString() << whereItGoes;
    // An address is used only for the document whose key it is.
    QTest::newRow("address of another document") << QStringLiteral("Приказ МинОбра об утверждении формы лицензии")
                                                 << line << false << QString() << whereItGoes;
    // A value without a scheme is refused: nothing opens, and the message quotes config.ini and
    // the value.
    QTest::newRow("not a web address")
        << pdf << QByteArray("[fmNormativ]\n" + pdf.toUtf8() + "=publication.pravo.gov.ru/document/1\n") << false
        << QString() << QStringList{QStringLiteral("config.ini"), QStringLiteral("publication.pravo.gov.ru/document/1")};
    // The name holds two blanks in a row; a key typed with one still belongs to it.
    QTest::newRow("blanks typed differently")
        << QStringLiteral("Извлечение из  Закона об образовании")
        << QByteArray("[fmNormativ]\nИзвлечение из Закона об образовании = https://example.org/a?x=1&y=2\n") << false
        << QStringLiteral("https://example.org/a?x=1&y=2") << QStringList{QStringLiteral("https://example.org/a?x=1&y=2")};
}

void TestTemplateLibrary::normativeWithoutFileOpensPublication()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, ini);
    QFETCH(bool, localFile);
    QFETCH(QString, opened);
    QFETCH(QStringList, said);

    const QString group = QStringLiteral("Постановления, приказы, распоряжения");
    // An empty ini column means that no config.ini is written at all.
    if (!ini.isEmpty())
        writeConfig(ini);
    TfmNormativ screen;
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvDocuments"));
    QTreeWidgetItem *item = entryItem(tree, group, name);
    QVERIFY(item);
    // The document's kind is stored in the item under Qt::UserRole + 1; together with the name it
    // yields the local path.
    const TemplateLibrary::Entry entry{name, item->data(0, Qt::UserRole + 1).toInt()};
    QString file;
    if (localFile)
        file = put(TemplateLibrary::normativePath(group, entry));
    tree->setCurrentItem(item);
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btOpen")), Qt::LeftButton);

    if (opened.isEmpty())
        QVERIFY(m_prompter->opened.isEmpty());
    else
        QCOMPARE(m_prompter->opened, QStringList{opened == QLatin1String("file") ? file : opened});
    if (said.isEmpty()) {
        QVERIFY(m_prompter->messages().isEmpty());
        return;
    }
    QCOMPARE(m_prompter->messages().size(), 1);
    const QString text = m_prompter->messages().first();
    const QString folder = shownFolder(QStringLiteral("Нормативные документы/") + group);
    for (QString part : said) {
        part.replace(QStringLiteral("<folder>"), folder);
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in: ") + text));
    }
    // A "not found" message must begin with that sentence, not merely contain it.
    if (said.first().startsWith(QStringLiteral("Файл не найден!")))
        QVERIFY2(text.startsWith(said.first()), qPrintable(text));
    // The sentence comes before the browser, so the user knows why a web page opens.
    if (!opened.isEmpty())
        QCOMPARE(m_prompter->boxes.first().kind, QStringLiteral("message"));
}

// The delivered addresses, as the school should find them.
static const QMap<QString, QString> &officialAddresses()
{
    // Only this one document ships with an address. Every other document must come back with an
    // empty one, as deliveredAddressesNameTheDocuments checks.
    static const QMap<QString, QString> map = {
        {QStringLiteral("Извлечение из  Закона об образовании"),
         QStringLiteral("http://pravo.gov.ru/proxy/ips/?docbody=&nd=102162745")},
    };
    return map;
}

void TestTemplateLibrary::everyNormativeAnswers_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<TemplateLibrary::Entry>("entry");
    QTest::addColumn<bool>("localFile");
    int n = 0;
    for (const TemplateLibrary::Section &g : TemplateLibrary::normativeGroups())
        for (const TemplateLibrary::Entry &e : g.entries) {
            // Numbers every document across all groups; the number keeps row names unique even
            // when names repeat.
            QTest::addRow("%d %s", ++n, qPrintable(e.name)) << g.title << e << false;
            // Rows 1, 8, 15 and so on also get a run with a local file, which must be opened
            // without any message.
            if (n % 7 == 1) // a local file opens, whatever the address
                QTest::addRow("%d %s, own file", n, qPrintable(e.name)) << g.title << e << true;
        }
}

void TestTemplateLibrary::everyNormativeAnswers()
{
    QFETCH(QString, group);
    QFETCH(TemplateLibrary::Entry, entry);
    QFETCH(bool, localFile);
    const QString file = localFile ? put(TemplateLibrary::normativePath(group, entry)) : QString();

    TfmNormativ screen; // a new data folder: config.ini gets the delivered addresses
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvDocuments"));
    tree->setCurrentItem(entryItem(tree, group, entry.name));
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btOpen")), Qt::LeftButton);

    // Empty for a document that ships with no address.
    const QString address = officialAddresses().value(entry.name);
    if (localFile) {
        QCOMPARE(m_prompter->opened, QStringList{file});
        QVERIFY(m_prompter->messages().isEmpty());
        return;
    }
    QCOMPARE(m_prompter->messages().size(), 1);
    const QString said = m_prompter->messages().first();
    // The message names the file by its name plus the extension of its kind, and gives the group's
    // folder.
    QVERIFY2(said.contains(entry.name + TemplateLibrary::extensionOf(entry.kind)), qPrintable(said));
    QVERIFY2(said.contains(shownFolder(QStringLiteral("Нормативные документы/") + group)), qPrintable(said));
    // Without an address, the message starts with the not-found sentence and nothing opens;
    // otherwise the message contains the address and that address is opened.
    if (address.isEmpty()) {
        QVERIFY2(said.startsWith(QStringLiteral("Файл не найден!\n")), qPrintable(said));
        QVERIFY(m_prompter->opened.isEmpty());
    } else {
        QVERIFY2(said.contains(address), qPrintable(said));
        QCOMPARE(m_prompter->opened, QStringList{address});
    }
}

void TestTemplateLibrary::deliveredAddressesNameTheDocuments()
{
    const QString ini = m_folder->path(QStringLiteral("delivered.ini"));
    QString error;
    // The section is written into a new file in the test folder, not into the data folder's
    // config.ini.
    QVERIFY2(TemplateLibrary::addNormativeSection(ini, &error), qPrintable(error));

    // Every key is a document of the list, every document has its key.
    QStringList names;
    for (const TemplateLibrary::Section &g : TemplateLibrary::normativeGroups())
        for (const TemplateLibrary::Entry &e : g.entries)
            names << e.name;
    QSettings settings(ini, QSettings::IniFormat);
    settings.beginGroup(QLatin1String(TemplateLibrary::NormativeSection));
    QStringList keys = settings.childKeys();
    keys.sort();
    names.sort();
    // The sorted lists must be equal, so no key is missing, extra or duplicated against the
    // document names.
    QCOMPARE(keys, names);

    // The address read back is the one delivered, and it is the state's own
    // publication, not a commercial legal database.
    int addresses = 0;
    for (const QString &name : names) {
        // unusable carries the text of a problem with the stored value; it must be empty for every
        // delivered entry.
        const TemplateLibrary::PublicationAddress a = TemplateLibrary::publicationAddress(name, ini);
        QVERIFY2(a.unusable.isEmpty(), qPrintable(name + QStringLiteral(": ") + a.unusable));
        QCOMPARE(a.url.toString(), officialAddresses().value(name));
        // Documents without a delivered address are skipped, so only real URLs are counted and
        // have their host checked.
        if (a.url.isEmpty())
            continue;
        ++addresses;
        const QString host = a.url.host();
        QVERIFY2(host == QLatin1String("pravo.gov.ru") || host == QLatin1String("publication.pravo.gov.ru"),
                 qPrintable(a.url.toString()));
    }
    // Exactly as many usable addresses as the expected map holds.
    QCOMPARE(addresses, officialAddresses().size());
}

void TestTemplateLibrary::normativeSectionAppendedOnce_data()
{
    QTest::addColumn<QByteArray>("before"); // config.ini as found; "<none>" for no file
    QTest::addColumn<bool>("appended");
    QTest::newRow("no file") << QByteArray("<none>") << true;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("other sections kept as typed")
        << QByteArray("; the school's note\n[Program]\nupdate=\n\n[fmOplata]\nperiod=30\n") << true;
    // A file whose last line has no line end still needs the section header on a new line.
    QTest::newRow("last line without its end") << QByteArray("[fmOplata]\nperiod=30") << true;
    // Any existing [fmNormativ] section stops the append, even an empty one.
    QTest::newRow("the school's own section, even empty") << QByteArray("[Program]\n[fmNormativ]\n") << false;
    QTest::newRow("the school's own addresses")
        << QByteArray("[fmNormativ]\nИзвлечение из  Закона об образовании=https://example.org/\n") << false;
}

void TestTemplateLibrary::normativeSectionAppendedOnce()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, appended);
    const QString ini = m_folder->path(QStringLiteral("config.ini"));
    if (before != "<none>")
        m_folder->writeFile(QStringLiteral("config.ini"), before);
    else
        before.clear();
    auto read = [&ini] {
        QFile f(ini);
        // A missing file reads as "<missing>", which no expected content starts with.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    QVERIFY(TemplateLibrary::addNormativeSection(ini));
    const QByteArray after = read();
    // The old bytes must stay as they were at the start of the file; the section may only be
    // appended.
    QVERIFY2(after.startsWith(before), after.constData());
    if (!appended) {
        QCOMPARE(after, before);
        return;
    }
    const QByteArray added = after.mid(before.size());
    QVERIFY2(added.contains("[fmNormativ]\n"), added.constData());
    QVERIFY(!added.startsWith("\n\n"));
    // The added part starts with exactly one line end when the file had content, and never with a
    // blank line of two; for an empty or missing file, it starts directly with the header.
    QCOMPARE(added.startsWith('\n'), !before.isEmpty()); // the header on a line of its own
    // The other sections still read as before.
    QSettings settings(ini, QSettings::IniFormat);
    if (before.contains("period=30"))
        QCOMPARE(settings.value(QStringLiteral("fmOplata/period")).toInt(), 30);
    // A second call finds the section and adds nothing.
    QVERIFY(TemplateLibrary::addNormativeSection(ini));
    QCOMPARE(read(), after);
}

void TestTemplateLibrary::sampleFilledFromDemoTrainee_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    const QString enrolment = QStringLiteral("Запись в автошколу");
    QTest::newRow("application") << enrolment << QStringLiteral("Заявление о приеме");
    QTest::newRow("contract") << enrolment << QStringLiteral("Договор оказания услуг");
    QTest::newRow("receipt") << enrolment << QStringLiteral("Квитанция об оплате");
    QTest::newRow("invoice") << enrolment << QStringLiteral("Счет на оплату");
    QTest::newRow("cash order") << enrolment << QStringLiteral("Приходно-кассовый ордер");
    QTest::newRow("admission to real traffic")
        << QStringLiteral("Вождение") << QStringLiteral("Приказ о допуске к практическому вождению в условиях реального ДД");
}

void TestTemplateLibrary::sampleFilledFromDemoTrainee()
{
    QFETCH(QString, section);
    QFETCH(QString, name);
    // Copies the delivered templates from the Qt resource folder into the data root; a positive
    // count means files arrived.
    QVERIFY(DataFolder::copyDelivered(QStringLiteral(":/templates"), DataFolder::root()) > 0);

    // The user's own register is open and must stay out of the sample.
    const QString userDb = m_folder->path(QStringLiteral("user.sqlite"));
    // A separate copy of the main database, opened under the main connection name, stands in as
    // the user's register while the sample is made.
    QVERIFY(DbTestKit::copyPristine(Database::Kind::Main, userDb));
    QString error;
    QVERIFY2(Database::open(QLatin1String(Database::MainConnection), userDb, Database::Kind::Main, &error),
             qPrintable(error));
    // Closes the user's database however the test ends, so later tests start without that
    // connection.
    auto closeUser = qScopeGuard([] { Database::close(QLatin1String(Database::MainConnection)); });
    QSqlDatabase user = Database::main();
    // One real group and one real trainee, whose surname must not appear in the sample.
    const qint64 group = DbTestKit::insert(user, QStringLiteral("INSERT INTO gruppa (gruppa_number) VALUES ('7-B-2025')"));
    QVERIFY(group > 0);
    QVERIFY(DbTestKit::insert(user,
                              QStringLiteral("INSERT INTO student (gruppa_id, student_family, student_name, student_otchestvo) "
                                             "VALUES (?, 'Настоящева', 'Ольга', 'Петровна')"),
                              {group})
            > 0);
    // Taken before the screen opens, to check afterwards that making the sample adds no
    // connection.
    const QStringList connections = QSqlDatabase::connectionNames();

    TfmShablon screen;
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvTemplates"));
    QTreeWidgetItem *item = entryItem(tree, section, name);
    QVERIFY(item);
    tree->setCurrentItem(item);
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btEditSample")), Qt::LeftButton);

    // One sample, in temp/, named after the document, opened for the user.
    QCOMPARE(m_prompter->opened.size(), 1);
    const QFileInfo sample(m_prompter->opened.first());
    // The sample is written into the data folder's temp directory.
    QCOMPARE(sample.absolutePath(), QFileInfo(DataFolder::tempDir()).absoluteFilePath());
    QVERIFY2(sample.fileName().startsWith(QStringLiteral("Образец - ") + name), qPrintable(sample.fileName()));
    QCOMPARE(sample.suffix(), QStringLiteral("rtf"));

    // The user is told the data are invented, and whose they are.
    QCOMPARE(m_prompter->messages().size(), 1);
    const QString said = m_prompter->messages().first();
    QVERIFY2(said.contains(QStringLiteral("вымышлен")), qPrintable(said));
    // Captures the three words after "обучающийся", up to a comma or a closing parenthesis; the
    // first of them, the surname, must appear in the sample.
    const QRegularExpressionMatch who
        = QRegularExpression(QStringLiteral("обучающийся (\\S+) (\\S+) (\\S+)[,)]")).match(said);
    QVERIFY2(who.hasMatch(), qPrintable(said));

    const QString text = rtfText(sample.absoluteFilePath());
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.contains(who.captured(1)), qPrintable(who.captured(1) + QStringLiteral(" not in\n") + text));
    // Every marker of the template was filled.
    QVERIFY2(TemplateMarkers::list(text).isEmpty(), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Настоящева")));

    // Nothing written into the user's register, no connection left behind.
    QCOMPARE(DbTestKit::value(user, QStringLiteral("SELECT COUNT(*) FROM student")).toInt(), 1);
    QCOMPARE(DbTestKit::value(user, QStringLiteral("SELECT COUNT(*) FROM gruppa")).toInt(), 1);
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
    // temp/ holds only the sample that was opened.
    QCOMPARE(QDir(DataFolder::tempDir()).entryList(QDir::Files), QStringList{sample.fileName()});
}

void TestTemplateLibrary::sampleFileOrNothing_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    // a sample of the school's own in образец/
    QTest::addColumn<bool>("sampleFile");   // a sample of the school's own in образец/
    // the delivered templates in place
    QTest::addColumn<bool>("templates");    // the delivered templates in place
    // parts of the one message; "<folder>": the образец folder
    QTest::addColumn<QStringList>("said");  // parts of the one message; "<folder>": the образец folder
    const QString enrolment = QStringLiteral("Запись в автошколу");
    const QString contract = QStringLiteral("Договор оказания услуг");
    // The school's own sample is opened as it is, with no message and nothing filled.
    QTest::newRow("own sample opens as it is") << enrolment << contract << true << true << QStringList();
    // Without templates there is nothing to fill from. The message names the sample folder and
    // file and the template file, and points to the restore command.
    QTest::newRow("template gone: nothing to fill")
        << enrolment << contract << false << false
        << QStringList{QStringLiteral("Файл не найден!\n"), QStringLiteral("<folder>"), contract + QStringLiteral(".rtf"),
                       QStringLiteral("Договор оказания услуг.rtf"), QStringLiteral("«Восстановить шаблоны»")};
    // This document has a template but no filler, so only a missing-sample message appears, with
    // the file name in «» quotes.
    QTest::newRow("a document the program does not fill")
        << QStringLiteral("Учебные группы") << QStringLiteral("Список группы") << false << true
        << QStringList{QStringLiteral("Файл не найден!\n"), QStringLiteral("<folder>"),
                       QStringLiteral("«Список группы.rtf»")};
}

void TestTemplateLibrary::sampleFileOrNothing()
{
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(bool, sampleFile);
    QFETCH(bool, templates);
    QFETCH(QStringList, said);

    if (templates)
        QVERIFY(DataFolder::copyDelivered(QStringLiteral(":/templates"), DataFolder::root()) > 0);
    QString file;
    if (sampleFile)
        file = put(TemplateLibrary::samplePath(section, {name, 0}));
    TfmShablon screen;
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvTemplates"));
    tree->setCurrentItem(entryItem(tree, section, name));
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btEditSample")), Qt::LeftButton);
    QCOMPARE(m_prompter->opened, file.isEmpty() ? QStringList() : QStringList{file});
    // No case here writes to temp/: it is either absent or empty.
    QVERIFY(!QFileInfo::exists(DataFolder::tempDir()) || QDir(DataFolder::tempDir()).isEmpty());
    if (said.isEmpty()) {
        QVERIFY(m_prompter->messages().isEmpty());
        return;
    }
    QCOMPARE(m_prompter->messages().size(), 1);
    const QString text = m_prompter->messages().first();
    // Every message in these rows starts with the first expected part.
    QVERIFY2(text.startsWith(said.first()), qPrintable(text));
    for (QString part : said) {
        part.replace(QStringLiteral("<folder>"), shownFolder(section + QStringLiteral("/образец")));
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" not in: ") + text));
    }
}

// The documents whose samples the program fills today; the others come with
// the commands that produce them.
static bool filledToday(const QString &section, const QString &name)
{
    static const QSet<QString> filled = {
        QStringLiteral("Запись в автошколу/Заявление о приеме"),
        QStringLiteral("Запись в автошколу/Договор оказания услуг"),
        QStringLiteral("Запись в автошколу/Квитанция об оплате"),
        QStringLiteral("Запись в автошколу/Счет на оплату"),
        QStringLiteral("Запись в автошколу/Приходно-кассовый ордер"),
        QStringLiteral("Вождение/Приказ о допуске к практическому вождению в условиях реального ДД"),
    };
    // Keys are built as section, slash and name.
    return filled.contains(section + QLatin1Char('/') + name);
}

void TestTemplateLibrary::everyLibraryEntryAnswers_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    int n = 0;
    for (const TemplateLibrary::Section &s : TemplateLibrary::templateSections())
        for (const TemplateLibrary::Entry &e : s.entries)
            QTest::addRow("%d %s", ++n, qPrintable(e.name)) << s.title << e.name;
    // The template library lists 52 documents in all.
    QCOMPARE(n, 52);
}

void TestTemplateLibrary::everyLibraryEntryAnswers()
{
    QFETCH(QString, section);
    QFETCH(QString, name);
    QVERIFY(DataFolder::copyDelivered(QStringLiteral(":/templates"), DataFolder::root()) > 0);
    TfmShablon screen;
    auto *tree = screen.findChild<QTreeWidget *>(QStringLiteral("tvTemplates"));
    QTreeWidgetItem *item = entryItem(tree, section, name);
    QVERIFY(item);
    tree->setCurrentItem(item);

    // "Редактировать шаблон": the delivered template, or the plain refusal.
    const QString tmpl = DataFolder::path(TemplateLibrary::templatePath(section, {name, 0}));
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btEditTemplate")), Qt::LeftButton);
    if (QFileInfo(tmpl).isFile())
        QCOMPARE(m_prompter->opened, QStringList{tmpl});
    else
        QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Файл шаблона не найден!")});
    // Every document the program fills has its template in the library.
    if (filledToday(section, name))
        QVERIFY2(QFileInfo(DataFolder::path(SampleDocuments::templateFor(section, name))).isFile(), qPrintable(name));

    // Cleared between the two clicks so that only the sample button's results are checked.
    m_prompter->clear();
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("btEditSample")), Qt::LeftButton);
    // Exactly one message either way: the notice about invented data when a sample is made, or the
    // missing-sample message.
    QCOMPARE(m_prompter->messages().size(), 1);
    const QString said = m_prompter->messages().first();
    if (filledToday(section, name)) {
        QCOMPARE(m_prompter->opened.size(), 1);
        QVERIFY2(QFileInfo(m_prompter->opened.first()).fileName().startsWith(QStringLiteral("Образец - ") + name),
                 qPrintable(m_prompter->opened.first()));
        QVERIFY2(said.contains(QStringLiteral("вымышленными данными")), qPrintable(said));
    } else {
        QVERIFY(m_prompter->opened.isEmpty());
        QVERIFY2(said.startsWith(QStringLiteral("Файл не найден!\n")), qPrintable(said));
        QVERIFY2(said.contains(shownFolder(section + QStringLiteral("/образец"))), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("«") + name + QStringLiteral(".rtf»")), qPrintable(said));
    }
}

void TestTemplateLibrary::policeListOpensRtfInItsFolder()
{
    TfmShablonOpen screen;
    // Switches the screen to the police list before its widgets are used.
    screen.showPolice();
    auto *list = screen.findChild<QListWidget *>(QStringLiteral("lbDocuments"));
    auto *open = screen.findChild<QPushButton *>(QStringLiteral("btOpen"));
    // Twelve documents, with Open disabled until one is selected.
    QCOMPARE(list->count(), 12);
    QVERIFY(!open->isEnabled());
    list->setCurrentRow(5);
    QVERIFY(open->isEnabled());
    // The sixth document's file does not exist yet, so the first click only reports it; after put,
    // the same click opens it.
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(m_prompter->messages(), QStringList{QStringLiteral("Файл не найден!")});
    const QString file = put(QStringLiteral("doc/ГИБДД/шаблон/экзаменационный_лист_А4.rtf"));
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(m_prompter->opened, QStringList{file});
}

void TestTemplateLibrary::restoreKeepsChangedFilesAndSkipsEqualOnes()
{
    // A delivered tree and a data tree hold three cases: an equal file, a changed file and a
    // missing file.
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
    // restored counts the overwritten changed file and the newly copied missing one; the equal
    // file counts as unchanged and is not touched.
    QCOMPARE(r.restored, 2);
    QCOMPARE(r.unchanged, 1);
    QCOMPARE(r.backups.size(), 1);
    // The backup keeps the changed file's name and suffix and adds the passed time:
    // year-month-day, then hour-minute-second joined by hyphens.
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
    // The same time again would give the same backup name. The new backup must get a different
    // name and leave the first backup's content intact.
    const TemplateRestore::Result again = TemplateRestore::restore(delivered, data, now);
    QCOMPARE(again.backups.size(), 1);
    QVERIFY(again.backups.first() != backup);
    QCOMPARE(read(again.backups.first()), QByteArray("edited again"));
    QCOMPARE(read(backup), QByteArray("edited by user"));
}

void TestTemplateLibrary::restoreAskedNoChangesNothing()
{
    // Queues a "no" for the one question that restoreWithQuestion asks.
    m_prompter->answers.enqueue(false);
    QVERIFY(!TemplateRestore::restoreWithQuestion());
    QCOMPARE(m_prompter->questions().size(), 1);
    QCOMPARE(m_prompter->boxes.first().caption, QStringLiteral("Восстановить шаблоны"));
    // Declining changes nothing: the call returns false and shows no message after the question.
    QVERIFY(m_prompter->messages().isEmpty());
}

// Needs a full QApplication because the screens create widgets.
QTEST_MAIN(TestTemplateLibrary)
#include "tst_template_library.moc"
