/*
 * Checks the helpers behind the update check: comparing and parsing dotted version strings,
 * decoding downloaded text of unknown encoding, taking the first line of a downloaded body, and
 * reading update and home page addresses from the data folder's config.ini. Each _data function
 * feeds rows to its test slot through QFETCH, so adding a case means adding one newRow. The config
 * test writes its own config.ini into a temporary data folder before MakerInfo::load runs, so it
 * relies on that order.
 */
#include "TestDataFolder.h"

#include "common/DataFolder.h"
#include "maintenance/MakerInfo.h"
#include "maintenance/TextDecoding.h"
#include "maintenance/UpdateCheck.h"
#include "maintenance/Version.h"

#include <QStringDecoder>
#include <QtTest>

class TestVersion : public QObject
{
    Q_OBJECT
private slots:
    void isNewer_data();
    void isNewer();
    void parse_data();
    void parse();
    void decode_data();
    void decode();
    void ownCodePageTableMatchesTheSystemConverter();
    void firstLine_data();
    void firstLine();
    void makerAddressesFromConfig_data();
    void makerAddressesFromConfig();
};

void TestVersion::isNewer_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("newer");
    QTest::newRow("1.7 over 1.6") << "1.7" << "1.6" << true;
    QTest::newRow("same") << "1.6" << "1.6" << false;
    QTest::newRow("1.10 over 1.6") << "1.10" << "1.6" << true;
    QTest::newRow("2 over 1.6") << "2" << "1.6" << true;
    QTest::newRow("older") << "1.5" << "1.6" << false;
    QTest::newRow("1.6 under 1.10") << "1.6" << "1.10" << false;
    QTest::newRow("third component") << "1.6.1" << "1.6" << true;
    QTest::newRow("trailing zero is equal") << "1.6.0" << "1.6" << false;
    QTest::newRow("10 over 9.9") << "10" << "9.9" << true;
    QTest::newRow("leading zero") << "1.06" << "1.6" << false;
    // An installed value of false is older than 1.1 but not older than 1.0; these two rows pin
    // that boundary.
    QTest::newRow("never written: any release") << "1.1" << "false" << true;
    QTest::newRow("never written: 1.0") << "1.0" << "false" << false;
    QTest::newRow("empty") << "" << "1.6" << false;
    QTest::newRow("line break") << "1.7\n" << "1.6" << false;
    QTest::newRow("letters") << "v1.7" << "1.6" << false;
    QTest::newRow("double dot") << "1..7" << "1.6" << false;
    QTest::newRow("trailing dot") << "1.7." << "1.6" << false;
    QTest::newRow("suffix") << "1.7 beta" << "1.6" << false;
    QTest::newRow("negative") << "-2" << "1.6" << false;
    // Eleven nines exceed the largest int on common platforms (2147483647), so such a component is
    // expected to be refused rather than wrap.
    QTest::newRow("overlong component") << "1.99999999999" << "1.6" << false;
}

void TestVersion::isNewer()
{
    QFETCH(QString, published);
    QFETCH(QString, installed);
    QFETCH(bool, newer);
    QCOMPARE(Version::isNewer(published, installed), newer);
}

// Only ASCII digits count. A blank after a dot, or digits from another script, makes the whole
// text unparseable.
void TestVersion::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("parts"); // empty: not a version
    QTest::newRow("1.6") << "1.6" << QList<int>{1, 6};
    QTest::newRow("1.10") << "1.10" << QList<int>{1, 10};
    QTest::newRow("2") << "2" << QList<int>{2};
    QTest::newRow("2.0.15") << "2.0.15" << QList<int>{2, 0, 15};
    QTest::newRow("blank inside") << "1. 6" << QList<int>{};
    QTest::newRow("false") << "false" << QList<int>{};
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١.٦") << QList<int>{};
}

void TestVersion::parse()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, parts);
    const auto v = Version::parse(text);
    // Comparing has_value first means a wrong empty or non-empty result fails plainly before the
    // list is dereferenced.
    QCOMPARE(v.has_value(), !parts.isEmpty());
    if (v)
        QCOMPARE(*v, parts);
}

// Every row carries the same phrase in a different encoding and expects the same QString back. A
// byte order mark selects UTF-8 or UTF-16, and text without a mark that is not plain ASCII is
// expected to be read as Windows-1251. The ASCII row checks that CR LF comes back unchanged.
void TestVersion::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString russian = QStringLiteral("Версия 1.7: «печать» — №5, ёлка");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + russian.toUtf8() << russian;
    // An encoder created without the WriteBom flag writes no mark, so the marks are prepended by
    // hand in the rows below.
    QStringEncoder le(QStringConverter::Utf16LE), be(QStringConverter::Utf16BE);
    QTest::newRow("UTF-16LE with mark") << QByteArray("\xFF\xFE") + QByteArray(le.encode(russian)) << russian;
    QTest::newRow("UTF-16BE with mark") << QByteArray("\xFE\xFF") + QByteArray(be.encode(russian)) << russian;
    // "Версия 1.7: «печать» — №5, ёлка" in Windows-1251, written out byte by byte
    QTest::newRow("Windows-1251 without mark")
        << QByteArray("\xC2\xE5\xF0\xF1\xE8\xFF 1.7: \xAB\xEF\xE5\xF7\xE0\xF2\xFC\xBB \x97 \xB9" "5, \xB8\xEB\xEA\xE0") << russian;
    QTest::newRow("plain ASCII") << QByteArray("1.7\r\n") << QStringLiteral("1.7\r\n");
}

void TestVersion::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(TextDecoding::decode(bytes), text);
}

// Checks the built-in single-byte table against Qt's own converter, one byte at a time.
void TestVersion::ownCodePageTableMatchesTheSystemConverter()
{
    QStringDecoder system("windows-1251");
    // A Qt built without this codec gives an invalid decoder; the test is then skipped instead of
    // failing.
    if (!system.isValid())
        QSKIP("this Qt has no Windows-1251 converter to compare with");
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) // unassigned in the code page; converters differ in what they put there
            continue;
        const QByteArray one(1, char(b));
        // A new decoder for each byte keeps state left by one byte from reaching the next
        // comparison.
        QStringDecoder d("windows-1251");
        QCOMPARE(TextDecoding::fromWindows1251Table(one), d.decode(one).operator QString());
    }
    // Byte 0x98 is pinned on its own: the table must give U+FFFD, the replacement character.
    QCOMPARE(TextDecoding::fromWindows1251Table(QByteArray("\x98")), QString(QChar(0xFFFD)));
}

// Rows expect the body cut at the first CR or LF and at 80 characters; an empty body gives an
// empty string.
void TestVersion::firstLine_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("line");
    QTest::newRow("one line") << QByteArray("1.7") << "1.7";
    QTest::newRow("line break after") << QByteArray("1.7\n") << "1.7";
    QTest::newRow("Windows line end") << QByteArray("1.7\r\nnotes") << "1.7";
    QTest::newRow("80 characters at most") << QByteArray(100, '9') << QString(80, QLatin1Char('9'));
    QTest::newRow("empty") << QByteArray() << "";
}

void TestVersion::firstLine()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, line);
    QCOMPARE(UpdateCheck::firstLine(body), line);
}

void TestVersion::makerAddressesFromConfig_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("versionFile");
    QTest::addColumn<QString>("changeLog");
    QTest::addColumn<QString>("homePage");
    // Nothing is built in: without the section there is no address at all.
    QTest::newRow("no section: nothing") << QByteArray("[fmOplata]\ncolor=1\n") << QString() << QString() << QString();
    // UpdateUrl is a base. version.txt and changelog.txt are appended to it, and a slash is added
    // when the base lacks one, as the next row shows.
    QTest::newRow("base with slash") << QByteArray("[Program]\nUpdateUrl=http://mirror.local/tv/\n")
                                     << "http://mirror.local/tv/version.txt" << "http://mirror.local/tv/changelog.txt"
                                     << QString();
    QTest::newRow("base without slash") << QByteArray("[Program]\nUpdateUrl=http://mirror.local/tv\nHomePage=https://avtoshkola.example/\n")
                                        << "http://mirror.local/tv/version.txt" << "http://mirror.local/tv/changelog.txt"
                                        << QStringLiteral("https://avtoshkola.example/");
    // Only web addresses are accepted. An ftp base yields no update addresses, and a home page
    // given as plain text yields an empty URL.
    QTest::newRow("not a web address") << QByteArray("[Program]\nUpdateUrl=ftp://mirror.local/\nHomePage=школа\n")
                                       << QString() << QString() << QString();
}

// Besides the three addresses, hasUpdateAddress must follow exactly whether a version file address
// was built.
void TestVersion::makerAddressesFromConfig()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, versionFile);
    QFETCH(QString, changeLog);
    QFETCH(QString, homePage);
    TestDataFolder folder;
    const QString path = folder.writeFile(QStringLiteral("data/config.ini"), ini);
    // Confirms the file landed at DataFolder::configIni, the file MakerInfo::load is expected to
    // read; otherwise a wrong path would show only as empty addresses.
    QCOMPARE(path, DataFolder::configIni());
    const MakerInfo m = MakerInfo::load();
    QCOMPARE(m.versionFileUrl().toString(), versionFile);
    QCOMPARE(m.changeLogUrl().toString(), changeLog);
    QCOMPARE(m.homePage.toString(), homePage);
    QCOMPARE(m.hasUpdateAddress(), !versionFile.isEmpty());
    // No contact or page of anyone's is made up.
    QVERIFY(m.email.isEmpty());
    QVERIFY(m.phone.isEmpty());
    QVERIFY(m.videoPage.isEmpty());
    QVERIFY(m.videoChannel.isEmpty());
}

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
