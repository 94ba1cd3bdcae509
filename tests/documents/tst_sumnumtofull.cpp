/*
 * Tests the conversion of money amounts into Russian words and the parsing of typed amounts into
 * whole kopecks. SumNumToFull is called with text, with a double and with Kopecks, and each
 * overload returns nullopt when it refuses an amount. The tables fix the accepted range, 0 to 999
 * 999 999.99, and the Russian endings. They also fix the rule that rouble words are left out when
 * there are no roubles, and that kopecks are always two digits. Rounding to whole kopecks is half
 * to even on the decimal value the text or double stands for.
 */
#include "documents/TextForms.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestSumNumToFull : public QObject
{
    Q_OBJECT

private slots:
    void inWords_data();
    void inWords();
    void wholeKopecks_data();
    void wholeKopecks();
    void amountText_data();
    void amountText();
    void unusualDoubles_data();
    void unusualDoubles();
};

// One table for the sum in words: every amount is given as decimal text and
// must come out the same through the text and the double overloads. An
// empty expectation means the amount is refused.
void TestSumNumToFull::inWords_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");

    QTest::newRow("1 250,00") << "1250" << "одна тысяча двести пятьдесят рублей 00 копеек";
    QTest::newRow("2 000 000,00") << "2000000" << "два миллиона рублей 00 копеек";
    QTest::newRow("15,21") << "15.21" << "пятнадцать рублей 21 копейка";
    // When there are no roubles, only the kopecks are written.
    QTest::newRow("0,50: no rouble words") << "0.50" << "50 копеек";
    // Zero is still a valid amount and gives "00 копеек".
    QTest::newRow("0") << "0" << "00 копеек";
    QTest::newRow("0,05") << "0.05" << "05 копеек";
    QTest::newRow("11,11") << "11.11" << "одиннадцать рублей 11 копеек";
    // Thousands take feminine forms, so 1 000 is "одна тысяча" and 21 000 is "двадцать одна
    // тысяча".
    QTest::newRow("1 001 000") << "1001000" << "один миллион одна тысяча рублей 00 копеек";
    QTest::newRow("21 000") << "21000" << "двадцать одна тысяча рублей 00 копеек";
    QTest::newRow("5 000") << "5000" << "пять тысяч рублей 00 копеек";
    QTest::newRow("111") << "111" << "сто одиннадцать рублей 00 копеек";
    QTest::newRow("112") << "112" << "сто двенадцать рублей 00 копеек";
    // A group of zero thousands between millions and units adds no words.
    QTest::newRow("1 000 000: empty thousands") << "1000000" << "один миллион рублей 00 копеек";
    QTest::newRow("1 000 001") << "1000001" << "один миллион один рубль 00 копеек";
    QTest::newRow("1 000") << "1000" << "одна тысяча рублей 00 копеек";
    QTest::newRow("2 000") << "2000" << "две тысячи рублей 00 копеек";
    // Teen counts take the genitive plural, like 5 and above, not the singular that 1 takes.
    QTest::newRow("11 000: teen thousands") << "11000" << "одиннадцать тысяч рублей 00 копеек";
    QTest::newRow("14 000 000: teen millions") << "14000000" << "четырнадцать миллионов рублей 00 копеек";
    QTest::newRow("300 000") << "300000" << "триста тысяч рублей 00 копеек";
    QTest::newRow("every group") << "12345678.12"
        << "двенадцать миллионов триста сорок пять тысяч шестьсот семьдесят восемь рублей 12 копеек";
    QTest::newRow("1,01") << "1.01" << "один рубль 01 копейка";
    QTest::newRow("2,02") << "2.02" << "два рубля 02 копейки";
    QTest::newRow("5,14") << "5.14" << "пять рублей 14 копеек";
    QTest::newRow("22,22") << "22.22" << "двадцать два рубля 22 копейки";
    QTest::newRow("101,11") << "101.11" << "сто один рубль 11 копеек";
    QTest::newRow("90,10") << "90.1" << "девяносто рублей 10 копеек";
    QTest::newRow("1,15: 114.999… in binary") << "1.15" << "один рубль 15 копеек";
    QTest::newRow("4,35: 434.999… in binary") << "4.35" << "четыре рубля 35 копеек";
    QTest::newRow("0,29: 28.999… in binary") << "0.29" << "29 копеек";
    // 0.995 is 99.5 kopecks, which rounds to even, 100 kopecks, and so carries into one rouble.
    QTest::newRow("0,995: half to even carries") << "0.995" << "один рубль 00 копеек";
    // 98.5 kopecks rounds to the even 98; in the next row, 97.5 rounds up to the even 98.
    QTest::newRow("0,985: half to even stays") << "0.985" << "98 копеек";
    QTest::newRow("0,975: half to even rises") << "0.975" << "98 копеек";
    // Any digit beyond the tie decides it: 98.51 kopecks becomes 99.
    QTest::newRow("0,9851: above half") << "0.9851" << "99 копеек";
    QTest::newRow("0,004: below half") << "0.004" << "00 копеек";
    QTest::newRow("largest") << "999999999.99"
                             << "девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч "
                                "девятьсот девяносто девять рублей 99 копеек";
    // 99 999 999 999.5 kopecks rounds to the even 100 000 000 000 kopecks, one milliard roubles,
    // which is outside the range and refused.
    QTest::newRow("rounds to a milliard") << "999999999.995" << "";
    QTest::newRow("a milliard") << "1000000000" << "";
    QTest::newRow("negative") << "-1" << "";
    // Even a negative amount smaller than one kopeck is refused rather than rounded to zero.
    QTest::newRow("negative kopecks") << "-0.01" << "";
}

void TestSumNumToFull::inWords()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);

    // The text and the double overloads must give identical answers for every row.
    const std::optional<QString> fromText = SumNumToFull(amount);
    bool ok = false;
    const double number = amount.toDouble(&ok);
    QVERIFY(ok);
    const std::optional<QString> fromDouble = SumNumToFull(number);
    // An empty expectation means that both overloads refuse the amount.
    if (words.isEmpty()) {
        QVERIFY(!fromText);
        QVERIFY(!fromDouble);
        return;
    }
    QVERIFY(fromText);
    QVERIFY(fromDouble);
    QCOMPARE(*fromText, words);
    QCOMPARE(*fromDouble, words);
}

void TestSumNumToFull::wholeKopecks_data()
{
    QTest::addColumn<qint64>("kopecks");
    QTest::addColumn<QString>("words");

    // 125000 kopecks are 1250 roubles 00 kopecks; 99999999999 kopecks are the largest amount
    // accepted.
    QTest::newRow("125000") << qint64(125000) << "одна тысяча двести пятьдесят рублей 00 копеек";
    QTest::newRow("1") << qint64(1) << "01 копейка";
    QTest::newRow("largest") << qint64(99999999999)
                             << "девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч "
                                "девятьсот девяносто девять рублей 99 копеек";
    QTest::newRow("one above") << qint64(100000000000) << "";
    QTest::newRow("negative") << qint64(-1) << "";
    // The largest qint64 must be refused like any other amount above the range.
    QTest::newRow("int64 max") << std::numeric_limits<qint64>::max() << "";
}

void TestSumNumToFull::wholeKopecks()
{
    QFETCH(qint64, kopecks);
    QFETCH(QString, words);
    // value_or maps a refusal to the empty string that the table uses for it.
    QCOMPARE(SumNumToFull(Kopecks { kopecks }).value_or(QString()), words);
}

// Text as users and databases write amounts; -1 means refused.
void TestSumNumToFull::amountText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("kopecks");

    // A space between digit groups and a comma as the decimal separator are accepted.
    QTest::newRow("comma and group blank") << "1 250,00" << qint64(125000);
    // A no-break space also counts as a group separator.
    QTest::newRow("no-break blank") << QString("1\u00A0250.5") << qint64(125050);
    QTest::newRow("outer blanks") << "  15,21 " << qint64(1521);
    // Either side of the separator may be missing, as long as at least one digit is present.
    QTest::newRow("no roubles") << ",5" << qint64(50);
    QTest::newRow("no kopecks") << "12." << qint64(1200);
    QTest::newRow("leading zeros") << "000012" << qint64(1200);
    // 12.5 kopecks is a tie and goes to the even 12, while 13.5 goes up to the even 14.
    QTest::newRow("tie to even, down") << "0.125" << qint64(12);
    QTest::newRow("tie to even, up") << "0.135" << qint64(14);
    // Any nonzero digit after the tie breaks it upwards, while trailing zeros still leave an exact
    // tie.
    QTest::newRow("just above the tie") << "0.1250001" << qint64(13);
    QTest::newRow("trailing zeros after a tie") << "0.12500" << qint64(12);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("letters") << "сто" << qint64(-1);
    QTest::newRow("two separators") << "1,2,3" << qint64(-1);
    QTest::newRow("exponent") << "1e3" << qint64(-1);
    QTest::newRow("minus") << "-5" << qint64(-1);
    QTest::newRow("lone point") << "." << qint64(-1);
    // A blank is accepted only between digit groups, not after the fraction's first digit.
    QTest::newRow("blank before digits only") << " ,5 5" << qint64(-1);
    // Thirteen whole digits are refused by the parser itself, before any conversion to words.
    QTest::newRow("thirteen digits") << "1234567890123" << qint64(-1);
}

void TestSumNumToFull::amountText()
{
    QFETCH(QString, text);
    QFETCH(qint64, kopecks);
    const std::optional<Kopecks> parsed = parseKopecks(text);
    // Valid results are never negative, so -1 can stand for nullopt in the comparison.
    QCOMPARE(parsed ? parsed->value : qint64(-1), kopecks);
}

void TestSumNumToFull::unusualDoubles_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");

    // Negative zero counts as zero, and 1e-300 rounds to zero kopecks.
    QTest::newRow("negative zero") << -0.0 << "00 копеек";
    QTest::newRow("tiny") << 1e-300 << "00 копеек";
    // NaN, infinity and 1e300 are refused.
    QTest::newRow("not a number") << std::nan("") << "";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("huge") << 1e300 << "";
    // 0.1 + 0.2 is stored as 0.30000000000000004, and must still give 30 kopecks.
    QTest::newRow("sum of thirds") << 0.1 + 0.2 << "30 копеек";
}

void TestSumNumToFull::unusualDoubles()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(SumNumToFull(amount).value_or(QString()), words);
}

QTEST_GUILESS_MAIN(TestSumNumToFull)
#include "tst_sumnumtofull.moc"
