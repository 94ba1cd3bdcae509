/*
 * One data-driven test of FormatDateAsWindows. Its rows cover the Russian genitive month, numeric
 * fields, an invalid date giving an empty string, and a 300-character picture cut to 255
 * characters.
 */
#include "maintenance/DateFormat.h"

#include <QtTest>

class TestDateFormat : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
};

void TestDateFormat::format_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("genitive month") << "dd MMMM yyyy г." << QDate(2015, 3, 5) << "05 марта 2015 г.";
    QTest::newRow("May") << "dd MMMM yyyy г." << QDate(2017, 5, 31) << "31 мая 2017 г.";
    QTest::newRow("digits") << "dd.MM.yyyy" << QDate(2016, 12, 1) << "01.12.2016";
    QTest::newRow("invalid date") << "dd MMMM yyyy г." << QDate() << "";
    QTest::newRow("long picture is cut") << QString(300, QChar(u'г')) << QDate(2015, 3, 5) << QString(255, QChar(u'г'));
}

void TestDateFormat::format()
{
    QFETCH(QString, picture);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    // whatever the desktop's language
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(FormatDateAsWindows(picture, date), text);
}

QTEST_GUILESS_MAIN(TestDateFormat)
#include "tst_date_format.moc"
