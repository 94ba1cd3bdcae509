/*
 * Checks the text-formatting helpers used for documents against tables of expected
 * Russian-language output. Each check is a pair of Qt Test slots: the _data slot builds a table of
 * named rows, and the plain slot fetches one row at a time, calls the helper and compares the
 * result. Covered are parts of dates, licence category codes and labels, short and full person
 * names, address lines with an optional phone, lists of weekdays, lesson times and long dates.
 * Many rows pin down edge cases: blank or empty input, invalid dates and malformed names.
 */
#include "documents/TextForms.h"

#include <QtTest>

using TextForms::Address;
using Days = std::array<bool, 7>;
// Address and the Days array must be registered as metatypes so addColumn and QFETCH can carry
// them in a row's QVariant; the Days alias exists because the comma in std::array<bool, 7> would
// split the macro argument.
Q_DECLARE_METATYPE(Address)
Q_DECLARE_METATYPE(Days)

class TestTextForms : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each slot once per row added by its matching _data slot, reporting failures
    // under the row's name.
    void monthstr_data();
    void monthstr();
    void copyCateg_data();
    void copyCateg();
    void copyCategFull_data();
    void copyCategFull();
    void headShortName_data();
    void headShortName();
    void fullNameAndPosition_data();
    void fullNameAndPosition();
    void addressLine_data();
    void addressLine();
    void dayList_data();
    void dayList();
    void timesAndLongDates_data();
    void timesAndLongDates();
};

void TestTextForms::monthstr_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("day of the 3rd") << "day" << QDate(2016, 5, 3) << "03";
    QTest::newRow("day of the 17th") << "day" << QDate(2016, 5, 17) << "17";
    const char *months[] = { "января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа",
        "сентября", "октября", "ноября", "декабря" };
    // Day 28 exists in every month, so each of the twelve dates is valid; m is 1-based while the
    // name array is 0-based, hence m - 1.
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("month %d", m) << "month" << QDate(2016, m, 28) << QString::fromUtf8(months[m - 1]);
    QTest::newRow("year") << "year" << QDate(2016, 1, 5) << "2016";
    // Year 987 must still come out as four digits, padded with a leading zero.
    QTest::newRow("early year has four digits") << "year" << QDate(987, 1, 5) << "0987";
    QTest::newRow("year_2") << "year_2" << QDate(2016, 1, 5) << "16";
    // The two-digit year keeps its leading zero: 2005 gives "05", not "5".
    QTest::newRow("year_2 keeps its zero") << "year_2" << QDate(2005, 1, 5) << "05";
    // Any kind other than exactly "day", "month", "year" or "year_2" yields an empty string, as
    // does an invalid date with a valid kind.
    QTest::newRow("unknown kind") << "week" << QDate(2016, 1, 5) << "";
    QTest::newRow("kind is case sensitive") << "Day" << QDate(2016, 1, 5) << "";
    QTest::newRow("invalid date") << "day" << QDate() << "";
}

void TestTextForms::monthstr()
{
    QFETCH(QString, kind);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(Monthstr(kind, date), text);
}

void TestTextForms::copyCateg_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");

    // The expected code is the text inside the guillemets, whether Latin, Cyrillic or mixed with
    // digits.
    QTest::newRow("category") << "Категория «B»" << "B";
    QTest::newRow("subcategory") << "Подкатегория «C1E»" << "C1E";
    QTest::newRow("two letters") << "Категория «BE»" << "BE";
    QTest::newRow("Cyrillic letter") << "Категория «М»" << "М";
    // With two pairs, only the final pair is taken, so "«A» «B»" gives B.
    QTest::newRow("the last guillemets count") << "«A» «B»" << "B";
    QTest::newRow("name shorter than seven") << "«D»" << "D";
    QTest::newRow("empty pair") << "Категория «»" << "";
    QTest::newRow("no guillemets") << "Категория B" << "";
    // These rows expect nothing when the pair does not end the name, when either guillemet is
    // missing, or when the closing one comes first.
    QTest::newRow("guillemets before the last seven") << "«A» категория" << "";
    QTest::newRow("text after the code") << "Категория «B» (АКПП)" << "";
    QTest::newRow("no closing guillemet") << "Категория «B" << "";
    QTest::newRow("closing before opening") << "ab»c«d" << "";
    QTest::newRow("empty") << "" << "";
}

void TestTextForms::copyCateg()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QCOMPARE(Copy_categ(name), code);
}

void TestTextForms::copyCategFull_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Only the leading capital of Категория or Подкатегория is lowered; other names and the Latin
    // K are returned unchanged.
    QTest::newRow("Категория") << "Категория «B»" << "категория «B»";
    QTest::newRow("Подкатегория") << "Подкатегория «A1»" << "подкатегория «A1»";
    QTest::newRow("already lower") << "категория «B»" << "категория «B»";
    QTest::newRow("other letters stay") << "Трамвай «Tm»" << "Трамвай «Tm»";
    QTest::newRow("Latin K stays") << "Kategorie" << "Kategorie";
    QTest::newRow("empty") << "" << "";
}

void TestTextForms::copyCategFull()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(Copy_categ_full(name), text);
}

void TestTextForms::headShortName_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("patronymic");
    QTest::addColumn<QString>("text");

    // Initials follow the family name, each as a letter and a point, with one space between parts;
    // any missing part is dropped without leaving spaces.
    QTest::newRow("all parts") << "Иванов" << "Пётр" << "Сергеевич" << "Иванов П. С.";
    QTest::newRow("no patronymic") << "Иванов" << "Пётр" << "" << "Иванов П.";
    QTest::newRow("no first name") << "Иванов" << "" << "Сергеевич" << "Иванов С.";
    QTest::newRow("family only") << "Иванов" << "" << "" << "Иванов";
    // Parts made only of blanks count as empty and the others are trimmed, so " Иванов " with "  "
    // as the first name gives "Иванов С.".
    QTest::newRow("blanks are empty") << " Иванов " << "  " << " Сергеевич" << "Иванов С.";
    QTest::newRow("no family name") << "" << "Пётр" << "Сергеевич" << "П. С.";
    QTest::newRow("nothing") << "" << "" << "" << "";
}

void TestTextForms::headShortName()
{
    QFETCH(QString, family);
    QFETCH(QString, name);
    QFETCH(QString, patronymic);
    QFETCH(QString, text);
    QCOMPARE(TextForms::headShortName(family, name, patronymic), text);
}

void TestTextForms::fullNameAndPosition_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("position");

    // The full name joins the non-empty trimmed parts with single spaces, so a missing middle part
    // leaves no double space.
    QTest::newRow("three parts") << QStringList { "Иванов", "Пётр", "Сергеевич" } << "Иванов Пётр Сергеевич"
                                 << "Иванов ";
    QTest::newRow("no patronymic") << QStringList { "Смит", "Джон", "" } << "Смит Джон" << "Смит ";
    QTest::newRow("middle part missing") << QStringList { "Иванов", "", "Сергеевич" } << "Иванов Сергеевич"
                                         << "Иванов ";
    QTest::newRow("blanks trimmed") << QStringList { " Иванов", "Пётр  ", " " } << "Иванов Пётр" << " Иванов ";
    QTest::newRow("nothing") << QStringList { "", "", "" } << "" << "";
}

void TestTextForms::fullNameAndPosition()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, fullName);
    QFETCH(QString, position);
    QCOMPARE(TextForms::fullName(parts[0], parts[1], parts[2]), fullName);
    // The position is written as stored, with exactly one blank after it.
    QCOMPARE(TextForms::positionText(parts[0]), position);
}

void TestTextForms::addressLine_data()
{
    QTest::addColumn<Address>("address");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("withPhone");

    // Address is filled by position: region, district, town, street, house, building, flat, as the
    // expected lines show; the helper adds "ул.", "д.", "корп." and "кв." while the first three
    // parts stay as given.
    const Address full { "Московская обл.", "Клинский р-н", "г. Клин", "Ленина", "5", "2", "17" };
    QTest::newRow("every part") << full << "8-900-000-00-00"
        << "Московская обл., Клинский р-н, г. Клин, ул. Ленина, д. 5, корп. 2, кв. 17"
        << "Московская обл., Клинский р-н, г. Клин, ул. Ленина, д. 5, корп. 2, кв. 17, тел. 8-900-000-00-00";
    QTest::newRow("town, street, house") << Address { "", "", "г. Клин", "Ленина", "5", "", "" } << ""
                                         << "г. Клин, ул. Ленина, д. 5" << "г. Клин, ул. Ленина, д. 5";
    QTest::newRow("house and flat") << Address { "", "", "", "", "5", "", "17" } << "12-34" << "д. 5, кв. 17"
                                    << "д. 5, кв. 17, тел. 12-34";
    // A blank phone adds no phone suffix, just like an empty one.
    QTest::newRow("blank parts skipped") << Address { " ", "", "с. Ивановка", " ", "12а", "", " " } << " "
                                         << "с. Ивановка, д. 12а" << "с. Ивановка, д. 12а";
    // No comma is left behind a missing house, nor doubled before a building.
    QTest::newRow("region only") << Address { "Тверская обл.", "", "", "", "", "", "" } << "" << "Тверская обл."
                                 << "Тверская обл.";
    QTest::newRow("street, building, no house") << Address { "", "", "г. Клин", "Ленина", "", "2", "" } << ""
                                                << "г. Клин, ул. Ленина, корп. 2" << "г. Клин, ул. Ленина, корп. 2";
    // A default Address gives an empty line with or without a phone.
    QTest::newRow("nothing") << Address {} << "" << "" << "";
}

void TestTextForms::addressLine()
{
    QFETCH(Address, address);
    QFETCH(QString, phone);
    QFETCH(QString, line);
    QFETCH(QString, withPhone);
    QCOMPARE(TextForms::addressLine(address), line);
    QCOMPARE(TextForms::addressLineWithPhone(address, phone), withPhone);
}

void TestTextForms::dayList_data()
{
    QTest::addColumn<Days>("days");
    QTest::addColumn<QString>("text");

    // Index 0 is Monday and index 6 is Sunday; the names of the set days are joined by ", " in
    // week order.
    QTest::newRow("none") << Days {} << "";
    QTest::newRow("Monday, Wednesday, Friday")
        << Days { true, false, true, false, true, false, false } << "понедельник, среда, пятница";
    QTest::newRow("Sunday only") << Days { false, false, false, false, false, false, true } << "воскресенье";
    QTest::newRow("all week") << Days { true, true, true, true, true, true, true }
                              << "понедельник, вторник, среда, четверг, пятница, суббота, воскресенье";
}

void TestTextForms::dayList()
{
    QFETCH(Days, days);
    QFETCH(QString, text);
    QCOMPARE(TextForms::dayList(days), text);
}

void TestTextForms::timesAndLongDates_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("longDate");

    // Seconds are dropped, not rounded, so 09:05:59 gives "09:05"; the long date pads the day to
    // two digits.
    QTest::newRow("morning") << QDateTime(QDate(2016, 1, 5), QTime(9, 5, 59)) << "09:05" << "05 января 2016 г.";
    QTest::newRow("evening") << QDateTime(QDate(2023, 5, 31), QTime(18, 30)) << "18:30" << "31 мая 2023 г.";
    QTest::newRow("midnight") << QDateTime(QDate(2024, 12, 1), QTime(0, 0)) << "00:00" << "01 декабря 2024 г.";
    // An invalid moment gives empty strings from every helper.
    QTest::newRow("invalid") << QDateTime() << "" << "";
}

void TestTextForms::timesAndLongDates()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, time);
    QFETCH(QString, longDate);
    QCOMPARE(TextForms::lessonTime(moment), time);
    // The QDateTime and QTime overloads of lessonTime must agree for each row.
    QCOMPARE(TextForms::lessonTime(moment.time()), time);
    QCOMPARE(TextForms::longDate(moment.date()), longDate);
}

// The test runs with a console application object, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTextForms)
#include "tst_textforms.moc"
