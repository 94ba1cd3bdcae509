#include "FakePrompter.h"
#include "TestDataFolder.h"

#include "documents/DocumentFill.h"
#include "documents/word/RtfDocument.h"
#include "documents/word/TemplateMarkers.h"

#include <QFile>
#include <QtTest>

namespace {

// Plain RTF with every non-ASCII character as \uN?.
QByteArray rtf(const QString &body)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    for (QChar c : body) {
        if (c == QLatin1Char('\n'))
            out += "\\par ";
        else if (c.unicode() < 128)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode() > 32767 ? int(c.unicode()) - 65536 : int(c.unicode())) + '?';
    }
    return out + "\\par}";
}

QString cellText(const RtfDocument &doc, int table, int row, int column)
{
    const auto &cell = doc.tables().at(table).rows.at(row).cells.at(column);
    return doc.text().mid(cell.textBegin, cell.textEnd - cell.textBegin);
}

} // namespace

class TestDocumentFill : public QObject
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
    void fillsMarkersInOrderAndBuildsTable();
    void missingTemplateIsReported();
    void damagedTemplateIsReported();
    void showWritesIntoTempAndOpens();

private:
    QString put(const QString &relative, const QByteArray &bytes)
    {
        return m_folder->writeFile(QStringLiteral("data/") + relative, bytes);
    }
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<FakePrompter> m_prompter;
};

void TestDocumentFill::fillsMarkersInOrderAndBuildsTable()
{
    const QByteArray original = rtf(QStringLiteral("Приказ № #номер# от #date#\n#таблица#\n#ФИО_рук# и #ФИО_рук#\n#нет_значения#"));
    const QString tpl = put(QStringLiteral("t/шаблон/Приказ.rtf"), original);
    DocumentFill doc(QStringLiteral("t/шаблон/Приказ.rtf"));
    doc.fill(QStringLiteral("#номер#"), QStringLiteral("12-{к}"))
        .fill(QStringLiteral("#date#"), QStringLiteral("05 марта 2026"))
        .fill(QStringLiteral("#ФИО_рук#"), QStringLiteral("Иванов П. С."), 2)
        .fill(QStringLiteral("#нет_значения#"), QString())
        .table({QStringLiteral("#таблица#"),
                {QStringLiteral("№ п/п"), QStringLiteral("Фамилия, имя, отчество")},
                {{QStringLiteral("1"), QStringLiteral("Петров Пётр Петрович")},
                 {QStringLiteral("2"), QStringLiteral("Сидорова Анна #date#")}},
                {0.3, 2.0}});
    const QString out = m_folder->path(QStringLiteral("out.rtf"));
    QString err;
    QVERIFY2(doc.saveAs(out, &err), qPrintable(err));

    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    RtfDocument read;
    QVERIFY2(read.read(f.readAll(), &err), qPrintable(err));
    const QString text = read.text();
    QVERIFY2(text.contains(QStringLiteral("Приказ № 12-{к} от 05 марта 2026")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Иванов П. С. и Иванов П. С.")));
    // no marker of the template is left; the value that looks like a marker stays as typed
    const auto left = TemplateMarkers::list(text);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().marker, QStringLiteral("#date#"));
    QCOMPARE(int(read.tables().size()), 1);
    QCOMPARE(int(read.tables().at(0).rows.size()), 3);
    QCOMPARE(cellText(read, 0, 0, 1), QStringLiteral("Фамилия, имя, отчество"));
    QCOMPARE(cellText(read, 0, 2, 1), QStringLiteral("Сидорова Анна #date#"));
    // the template itself is untouched
    QFile t(tpl);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), original);
}

void TestDocumentFill::missingTemplateIsReported()
{
    DocumentFill doc(QStringLiteral("нет/шаблона.rtf"));
    QVERIFY(doc.show().isEmpty());
    QCOMPARE(m_prompter->boxes.size(), 1);
    QCOMPARE(m_prompter->boxes.first().text, QStringLiteral("Файл шаблона не найден!"));
    QCOMPARE(m_prompter->boxes.first().caption, QStringLiteral("Внимание!"));
    QVERIFY(m_prompter->opened.isEmpty());
}

void TestDocumentFill::damagedTemplateIsReported()
{
    put(QStringLiteral("broken.rtf"), "{\\rtf1\\ansi {unclosed");
    DocumentFill doc(QStringLiteral("broken.rtf"));
    doc.fill(QStringLiteral("#a#"), QStringLiteral("b"));
    QVERIFY(doc.show().isEmpty());
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY(!m_prompter->messages().first().isEmpty());
    QVERIFY(m_prompter->opened.isEmpty());
}

void TestDocumentFill::showWritesIntoTempAndOpens()
{
    put(QStringLiteral("Справка.rtf"), rtf(QStringLiteral("Выдана #кому#")));
    DocumentFill doc(QStringLiteral("Справка.rtf"));
    doc.fill(QStringLiteral("#кому#"), QStringLiteral("Петрову"));
    const QString out = doc.show();
    QVERIFY(!out.isEmpty());
    QVERIFY(out.startsWith(m_folder->path(QStringLiteral("data/temp/"))));
    QCOMPARE(m_prompter->opened, QStringList{out});
    QVERIFY(m_prompter->messages().isEmpty());
}

QTEST_GUILESS_MAIN(TestDocumentFill)
#include "tst_document_fill.moc"
