/*
 * Drives WordDocumentSession end to end: CreateWord opens a session, AddDoc loads an RTF template,
 * FindAndPasteTextDoc and the table, font and picture calls edit it, and VisibleWord, SaveDocAs or
 * PrintOutDoc hand the result out. Each test gets a fresh temporary data folder and a FakePrompter
 * that records files opened for the user and message boxes. init and cleanup save and restore PATH
 * so the printing tests can hide LibreOffice or put a fake one in its place. Results are checked
 * by re-reading the written RTF, and one test hashes the template copy to prove it is left
 * unchanged.
 */
#include "FakePrompter.h"
#include "WordTestSupport.h"

#include "common/DataFolder.h"
#include "documents/word/RtfPicture.h"
#include "documents/word/WordDocumentSession.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace WordTest;

namespace {

// SHA-256 of a file's bytes, compared before and after a session to detect any change.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Encodes a solid-colour image of the given size in the given format, so picture tests need no
// image files.
QByteArray image(const char *format, int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return data;
}

// The picture data written as hex in a \pict group, back as bytes.
QByteArray pictureBytes(const QByteArray &rtf)
{
    // Takes the hex data to start on the line after the \pict header and end at the group's
    // closing brace; newlines inside the hex are removed before decoding.
    const qsizetype start = rtf.indexOf("{\\pict");
    const qsizetype dataStart = rtf.indexOf('\n', start) + 1;
    const qsizetype end = rtf.indexOf('}', dataStart);
    QByteArray hex = rtf.mid(dataStart, end - dataStart);
    hex.replace('\n', QByteArray());
    return QByteArray::fromHex(hex);
}

} // namespace

class TestWordSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filledDocumentOpensFromANewTempFile();
    void templateIsNeverChanged();
    void addDocRefusesMissingAndDamagedFiles();
    void operationsNeedASessionAndADocument();
    void saveDocAsWritesTheTemplateInPlace();
    void tableThroughTheOperations();
    void selectionAndFont();
    void pictures_data();
    void pictures();
    void pictureAtThePhotoMarker();
    void printsWithLibreOfficeWhenInstalled();
    void withoutLibreOfficeTheUserPrints();

private:
    // Created in init and deleted in cleanup; DataFolder is rooted here, so temporary output lands
    // inside it.
    QTemporaryDir *m_home = nullptr;
    // Records the paths opened for the user and the message boxes shown during a test.
    FakePrompter *m_prompter = nullptr;
    // PATH as it was before the test, put back in cleanup after tests that replace it.
    QByteArray m_path;
};

void TestWordSession::init()
{
    m_home = new QTemporaryDir;
    QVERIFY(m_home->isValid());
    DataFolder::setRoot(m_home->path());
    m_prompter = new FakePrompter;
    m_path = qgetenv("PATH");
}

void TestWordSession::cleanup()
{
    qputenv("PATH", m_path);
    delete m_prompter;
    delete m_home;
}

void TestWordSession::filledDocumentOpensFromANewTempFile()
{
    WordDocumentSession word;
    QVERIFY(word.CreateWord());
    QVERIFY(word.AddDoc(fixturePath(QStringLiteral("word_cp1251.rtf"))));
    word.StartOfDoc();
    QVERIFY(word.FindAndPasteTextDoc(QStringLiteral("#ФИО_рук#"), QStringLiteral("Иванов П. С.")));
    // Each VisibleWord(1) writes the current document to a new temp file and opens it, so two
    // calls give two distinct paths.
    const QString first = word.VisibleWord(1);
    const QString second = word.VisibleWord(1);

    QCOMPARE(m_prompter->opened, (QStringList { first, second }));
    QVERIFY(first != second);
    for (const QString &path : { first, second }) {
        const QFileInfo info(path);
        QCOMPARE(info.absolutePath(), QDir(DataFolder::tempDir()).absolutePath());
        // The template's base name, 8 date digits, 6 time digits and an optional _N suffix, which
        // lets two files written within the same second differ.
        QVERIFY2(info.fileName().contains(
                     QRegularExpression(QStringLiteral("^word_cp1251_\\d{8}-\\d{6}(_\\d+)?\\.rtf$"))),
            qPrintable(info.fileName()));
        const RtfDocument back = reread(readFile(path));
        // Each shown copy already holds the replacement made before it.
        QVERIFY(back.text().startsWith(QStringLiteral("Руководитель: Иванов П. С.,")));
    }
    QVERIFY(m_prompter->messages().isEmpty());
    // VisibleWord(0) returns an empty path and opens nothing, so the opened list stays at two.
    QVERIFY(word.VisibleWord(0).isEmpty());
    QCOMPARE(m_prompter->opened.size(), 2);
}

void TestWordSession::templateIsNeverChanged()
{
    const QString copy = m_home->filePath(QStringLiteral("Приказ о зачислении.rtf"));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("lo_split_marker.rtf")), copy));
    // Hash of the template copy before any session work.
    const QByteArray before = fileHash(copy);
    WordDocumentSession word;
    word.CreateWord();
    QVERIFY(word.AddDoc(copy));
    // The marker is replaced with nothing, so the table is created at the marker's place.
    QVERIFY(word.FindAndPasteTextDoc(QStringLiteral("#таблица#"), QString()));
    QVERIFY(word.CreateTable(2, 2) > 0);
    const QString shownFile = word.VisibleWord(1);
    QVERIFY(QFileInfo(shownFile).fileName().startsWith(QStringLiteral("Приказ о зачислении_")));
    // Editing and showing write only temporary files; the template's bytes stay identical.
    QCOMPARE(fileHash(copy), before);
}

void TestWordSession::addDocRefusesMissingAndDamagedFiles()
{
    WordDocumentSession word;
    QVERIFY(word.CreateWord());
    const QString missing = m_home->filePath(QStringLiteral("нет.rtf"));
    // A missing file is refused with an error that names its path.
    QVERIFY(!word.AddDoc(missing));
    QVERIFY(word.lastError().contains(missing));

    const QString damaged = m_home->filePath(QStringLiteral("cut.rtf"));
    QFile f(damaged);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The first 3000 bytes of the fixture form a cut-off document and must be refused as one.
    f.write(fixture(QStringLiteral("word_cp1251.rtf")).left(3000));
    f.close();
    QVERIFY(!word.AddDoc(damaged));
    QVERIFY2(word.lastError().contains(QStringLiteral("оборван")), qPrintable(word.lastError()));

    const QString text = m_home->filePath(QStringLiteral("text.rtf"));
    QFile t(text);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("Just text #date#");
    t.close();
    QVERIFY(!word.AddDoc(text));
    QVERIFY(word.lastError().contains(QStringLiteral("не является документом RTF")));
    // Nothing was opened, so nothing can be shown.
    QVERIFY(word.VisibleWord(1).isEmpty());
    QVERIFY(m_prompter->opened.isEmpty());
}

void TestWordSession::operationsNeedASessionAndADocument()
{
    WordDocumentSession word;
    // AddDoc before CreateWord fails: there is no session yet.
    QVERIFY(!word.AddDoc(fixturePath(QStringLiteral("word_cp1251.rtf"))));
    QVERIFY(word.CreateWord());
    // With a session but no document, searches and SaveDocAs fail and CreateTable returns 0.
    QVERIFY(!word.FindAndPasteTextDoc(QStringLiteral("#date#"), QStringLiteral("1")));
    QCOMPARE(word.CreateTable(2, 2), 0);
    QVERIFY(!word.SaveDocAs(m_home->filePath(QStringLiteral("x.rtf"))));
    QVERIFY(word.AddDoc(fixturePath(QStringLiteral("word_cp1251.rtf"))));
    QVERIFY(word.FindAndPasteTextDoc(QStringLiteral("#date#"), QStringLiteral("1")));
    // CloseDoc drops the document, so the next search fails.
    word.CloseDoc();
    QVERIFY(!word.FindAndPasteTextDoc(QStringLiteral("#month#"), QStringLiteral("1")));
    QVERIFY(word.AddDoc(fixturePath(QStringLiteral("word_cp1251.rtf"))));
    // FreeMem_W ends the session itself: the document is gone and AddDoc fails again with an
    // error.
    word.FreeMem_W();
    QVERIFY(word.document() == nullptr);
    QVERIFY(!word.AddDoc(fixturePath(QStringLiteral("word_cp1251.rtf"))));
    QVERIFY(!word.lastError().isEmpty());
}

void TestWordSession::saveDocAsWritesTheTemplateInPlace()
{
    const QString copy = m_home->filePath(QStringLiteral("template.rtf"));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("word_cp1251.rtf")), copy));
    // Gives the copy owner write permission so SaveDocAs can overwrite it.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    WordDocumentSession word;
    word.CreateWord();
    QVERIFY(word.AddDoc(copy));
    // Saving over the template without edits writes back exactly the bytes that were loaded.
    QVERIFY(word.SaveDocAs(copy));
    QCOMPARE(readFile(copy), fixture(QStringLiteral("word_cp1251.rtf")));

    QVERIFY(word.FindAndPasteTextDoc(QStringLiteral("#должность#"), QStringLiteral("директор")));
    const QString other = m_home->filePath(QStringLiteral("filled.rtf"));
    QVERIFY(word.SaveDocAs(other));
    QVERIFY(reread(readFile(other)).text().contains(QStringLiteral("должность директор")));
    // A folder that does not exist makes SaveDocAs fail.
    QVERIFY(!word.SaveDocAs(m_home->filePath(QStringLiteral("no/such/folder/x.rtf"))));
}

void TestWordSession::tableThroughTheOperations()
{
    WordDocumentSession word;
    word.CreateWord();
    QVERIFY(word.AddDoc(fixturePath(QStringLiteral("word_cp1251.rtf"))));
    word.StartOfDoc();
    QVERIFY(word.FindAndPasteTextDoc(QStringLiteral("#таблица#"), QString()));
    // The marker stands before the template's own table, so the new table is number 1 and the
    // template's becomes 2.
    const int table = word.CreateTable(3, 4);
    QCOMPARE(table, 1);
    double height = -1, width = -1;
    QVERIFY(word.GetSizeTable(table, height, width));
    QCOMPARE(width, 2338.0); // (11906 - 1701 - 850) / 4
    // A freshly created table reports a height of 0.
    QCOMPARE(height, 0.0);
    // Column 1 becomes 0.4 x 2338 = 935.2, stored as 935; column 2 becomes 1.3 x 2338 = 3039.4,
    // stored as 3039.
    QVERIFY(word.SetWidthColumnTable(table, 1, width * 0.4));
    QVERIFY(word.SetWidthColumnTable(table, 2, width * 1.3));
    const QStringList header { "№ п/п", "Фамилия", "Дата рождения", "Адрес" };
    // Rows and columns are numbered from 1 in the session calls.
    for (int c = 1; c <= 4; ++c)
        QVERIFY(word.SetTextToTable(table, 1, c, header[c - 1]));
    for (int r = 2; r <= 3; ++r)
        QVERIFY(word.SetTextToTable(table, r, 1, QString::number(r - 1)));
    // Row 4 does not exist in a three-row table.
    QVERIFY(!word.SetTextToTable(table, 4, 1, QStringLiteral("x")));
    QVERIFY(word.AddRowTableDoc(2)); // the template's own list
    QVERIFY(word.SetTextToTable(2, 2, 2, QStringLiteral("Сидоров")));

    const RtfDocument back = reread(word.document()->toRtf());
    QCOMPARE(back.tables().size(), size_t(2));
    // Boundaries are running sums of the column widths: 935, 3974, 6312 and 8650 twips.
    QCOMPARE(back.tables()[0].rows[0].cellx,
        (std::vector<int> { 935, 935 + 3039, 935 + 3039 + 2338, 935 + 3039 + 4676 }));
    // RtfDocument indices count from 0: table 0, row 0, column 2 is the session's cell (1, 1, 3).
    QCOMPARE(cellText(back, 0, 0, 2), QStringLiteral("Дата рождения"));
    QCOMPARE(cellText(back, 0, 2, 0), QStringLiteral("2"));
    // The appended row is the template table's second row, 0-based row 1.
    QCOMPARE(cellText(back, 1, 1, 1), QStringLiteral("Сидоров"));
}

void TestWordSession::selectionAndFont()
{
    WordDocumentSession word;
    word.CreateWord();
    QVERIFY(word.AddDoc(fixturePath(QStringLiteral("lo_split_marker.rtf"))));
    QVERIFY(!word.SetFontSelection(true, 12)); // nothing selected yet
    QVERIFY(word.FindAndPasteTextDoc(QStringLiteral("#таблица#"), QString()));
    const int table = word.CreateTable(2, 2);
    QVERIFY(word.SetTextToTable(table, 1, 1, QStringLiteral("Итого")));
    // Row 3 and column 3 both lie outside the 2 x 2 table.
    QVERIFY(!word.SelectCell(table, 3, 1));
    QVERIFY(!word.SelectCell(table, 1, 3));
    QVERIFY(word.SelectCell(table, 1, 1));
    QVERIFY(word.SetFontSelection(true, 11, true));
    // Merging both cells of row 2 leaves that row with a single cell.
    QVERIFY(word.SetMergeCellsTable(table, 2, 1, 2, 2));
    const QByteArray out = word.document()->toRtf();
    QVERIFY2(
        out.contains("{\\fs22\\b\\i\\ulnone \\u1048?\\u1090?\\u1086?\\u1075?\\u1086?}"), out.constData());
    QCOMPARE(reread(out).tables()[0].rows[1].cells.size(), size_t(1));
}

void TestWordSession::pictures_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("blip");
    QTest::addColumn<bool>("sameBytes");
    QTest::addColumn<int>("goalWidth");
    QTest::addColumn<int>("goalHeight");
    // Fitted into 3 x 4 cm (1701 x 2268 twips) with the proportions kept.
    QTest::newRow("PNG portrait 3:4")
        << image("PNG", 300, 400) << QByteArray("\\pngblip") << true << 1701 << 2268;
    // 400 x 100 is limited by width: 1701 x 100 / 400 = 425.25, written as 425.
    QTest::newRow("JPEG landscape") << image("JPEG", 400, 100) << QByteArray("\\jpegblip") << true << 1701
                                    << 425;
    // 100 x 400 is limited by height: 2268 x 100 / 400 = 567; BMP data is re-encoded as PNG, so
    // the stored bytes differ from the input.
    QTest::newRow("BMP becomes PNG") << image("BMP", 100, 400) << QByteArray("\\pngblip") << false << 567
                                     << 2268;
}

void TestWordSession::pictures()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, blip);
    QFETCH(bool, sameBytes);
    QFETCH(int, goalWidth);
    QFETCH(int, goalHeight);

    RtfPicture picture;
    QVERIFY(picture.loadData(data));
    const QByteArray rtf = picture.toRtf();
    QVERIFY(rtf.startsWith("{\\pict" + blip));
    // \picw and \pich carry the pixel size, \picwgoal and \pichgoal the fitted size in twips.
    QVERIFY(rtf.contains("\\picw" + QByteArray::number(picture.pixelSize().width()) + "\\pich"
        + QByteArray::number(picture.pixelSize().height())));
    QVERIFY2(rtf.contains("\\picwgoal" + QByteArray::number(goalWidth) + "\\pichgoal"
                 + QByteArray::number(goalHeight)),
        rtf.left(100).constData());
    // PNG and JPEG data is embedded unchanged; any stored form must decode to the same pixel size.
    const QByteArray stored = pictureBytes(rtf);
    if (sameBytes)
        QCOMPARE(stored, data);
    QCOMPARE(QImage::fromData(stored).size(), picture.pixelSize());

    // Bytes that are no image, and a PNG signature with nothing after it, are both refused.
    QVERIFY(!picture.loadData("not a picture"));
    QVERIFY(!picture.loadData(QByteArray("\x89PNG\r\n\x1a\n", 8)));
}

void TestWordSession::pictureAtThePhotoMarker()
{
    const QString photo = m_home->filePath(QStringLiteral("photo.png"));
    QFile f(photo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(image("PNG", 30, 40));
    f.close();

    WordDocumentSession word;
    word.CreateWord();
    QVERIFY(word.AddDoc(fixturePath(QStringLiteral("word_cp1251.rtf"))));
    // The empty replacement leaves the insertion point at the marker, where the picture goes next.
    QVERIFY(word.FindAndPasteTextDoc(QStringLiteral("#date#"), QString()));
    QVERIFY(word.InsertPicture(photo));
    // A missing picture file is refused.
    QVERIFY(!word.InsertPicture(m_home->filePath(QStringLiteral("missing.png"))));
    const QByteArray out = word.document()->toRtf();
    // Right where the marker was, between the guillemets.
    QVERIFY2(
        out.contains("\\'ab{\\pict\\pngblip\\picw30\\pich40\\picwgoal1701\\pichgoal2268"), out.constData());
    // The picture adds no text, so the guillemets read as adjacent.
    QVERIFY(reread(out).text().contains(QStringLiteral("от «» #month#")));
}

void TestWordSession::printsWithLibreOfficeWhenInstalled()
{
#ifdef Q_OS_UNIX
    // A temporary folder for a shell script named libreoffice that logs its arguments, one per
    // line.
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("args.txt"));
    const QString fake = bin.filePath(QStringLiteral("libreoffice"));
    QFile script(fake);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Written aside and moved, so that the test never sees half a list.
    script.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
            .arg(log)
            .toUtf8());
    script.close();
    // The owner's execute bit lets the script be found and started through PATH.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.path().toUtf8() + ':' + m_path); // ahead of a real LibreOffice

    WordDocumentSession word;
    word.CreateWord();
    QVERIFY(word.AddDoc(fixturePath(QStringLiteral("word_cp1251.rtf"))));
    // Two copies are requested.
    QVERIFY(word.PrintOutDoc(2));
    // The script may finish after PrintOutDoc returns, so the log is polled until it has content.
    QTRY_VERIFY(QFileInfo(log).size() > 0);
    const QStringList args = QString::fromUtf8(readFile(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Expected arguments are --headless, -p and the temp file once per copy, so two copies give
    // four.
    QCOMPARE(args.size(), 4);
    QCOMPARE(args.mid(0, 2), (QStringList { "--headless", "-p" }));
    QVERIFY(args[2].startsWith(DataFolder::tempDir()));
    QCOMPARE(args[3], args[2]); // the second copy
    // The printed file is the unedited document, byte for byte.
    QCOMPARE(readFile(args[2]), fixture(QStringLiteral("word_cp1251.rtf")));
    // Printing through LibreOffice shows no message box.
    QVERIFY(m_prompter->boxes.isEmpty());
#else
    QSKIP("needs a shell script as a stand-in for LibreOffice");
#endif
}

void TestWordSession::withoutLibreOfficeTheUserPrints()
{
    QTemporaryDir empty;
    // With PATH on an empty folder, no libreoffice can be found.
    qputenv("PATH", empty.path().toUtf8());
    WordDocumentSession word;
    word.CreateWord();
    QVERIFY(word.AddDoc(fixturePath(QStringLiteral("word_cp1251.rtf"))));
    // Without LibreOffice printing fails, the document is opened for the user, and exactly one
    // message asks them to print it, under the document-printing caption.
    QVERIFY(!word.PrintOutDoc(1));
    QCOMPARE(m_prompter->opened.size(), 1);
    QVERIFY(QFileInfo::exists(m_prompter->opened.first()));
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY(m_prompter->messages().first().contains(QStringLiteral("напечатайте его")));
    QCOMPARE(m_prompter->boxes.last().caption, QStringLiteral("Печать документа"));
}

QTEST_MAIN(TestWordSession)
#include "tst_word_session.moc"
