/*
 * Holds the group-list settings and the birth date format they use. Settings start from
 * defaults(), and load overlays keys from the INI section fmGruppaPrint, one key per field index
 * (Check_i, GridWidth_i, GridTitle_i, GridOrder_i). save writes every key back. formatDate turns a
 * stored date format, with months written as m, into a Russian date text. It first converts the
 * format to Qt's notation through qtDateFormat, then expands each run of d, M and y by its length.
 */
#include "group_documents/list/GroupListSettings.h"

#include "documents/TextForms.h"

#include <QFileInfo>
#include <QLocale>
#include <QSettings>

namespace GroupList {

namespace {

const char *const Section = "fmGruppaPrint";

const char *const Titles[FieldCount] = {
    "№ п/п",
    "Фамилия",
    "Имя",
    "Отчество",
    "Дата рождения",
    "Место рождения",
    "Гражданство",
    "Адрес",
    "Документ",
    "Реквизиты документа",
    "Мед. справка",
    "Разрешенные категории",
    "Сот. телефон",
    "Раб. телефон",
    "e-mail",
    "Образование",
    "Место работы",
    "Тип трансмиссии",
};

// Builds a per-field key: key("Check", 3) gives "Check_3".
QString key(const char *name, int i)
{
    return QLatin1String(name) + QLatin1Char('_') + QString::number(i);
}

const char *const ShortMonths[12]
    = { "янв", "фев", "мар", "апр", "мая", "июн", "июл", "авг", "сен", "окт", "ноя", "дек" };
const char *const ShortDays[7] = { "пн", "вт", "ср", "чт", "пт", "сб", "вс" };
const char *const LongDays[7]
    = { "понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье" };

// The run of the same letter starting at i.
int runLength(const QString &f, int i)
{
    int n = 1;
    // Example: in "dd.mm" at i = 0 the run is 2; at i = 2 ('.') it is 1.
    while (i + n < f.size() && f.at(i + n) == f.at(i))
        ++n;
    return n;
}

} // namespace

QString builtInTitle(int field)
{
    // Out-of-range fields get an empty title.
    return field >= 0 && field < FieldCount ? QString::fromUtf8(Titles[field]) : QString();
}

const QList<DateFormat> &dateFormats()
{
    static const QList<DateFormat> formats = {
        { QStringLiteral("01.01.16 (год - две цифры)"), QStringLiteral("dd.mm.yy") },
        { QStringLiteral("01.01.2016 (год - четыре цифры)"), QStringLiteral("dd.mm.yyyy") },
        { QStringLiteral("1.01.2016 (дата без нуля)"), QStringLiteral("d.mm.yyyy") },
        { QStringLiteral("01.1.2016 (месяц без нуля)"), QStringLiteral("dd.m.yyyy") },
        { QStringLiteral("1.1.2016 (дата, месяц без нулей)"), QStringLiteral("d.m.yyyy") },
        { QStringLiteral("2016 (только год)"), QStringLiteral("yyyy") },
        { QStringLiteral("01 Янв. 2016"), QStringLiteral("dd mmm. yyyy") },
        { QStringLiteral("01 Январь 2016"), QStringLiteral("dd mmmm yyyy") },
        { QStringLiteral("01 Январь 2016, Вс."), QStringLiteral("dd mmmm yyyy, ddd") },
        { QStringLiteral("01 Январь 2016, Воскресенье"), QStringLiteral("dd mmmm yyyy, dddd") },
    };
    return formats;
}

QString qtDateFormat(const QString &stored)
{
    QString out;
    bool quoted = false;
    // A single or double quote toggles quoting and is written as Qt's single quote. Only unquoted
    // m becomes M: "dd.mm.yyyy" gives "dd.MM.yyyy".
    for (QChar c : stored) {
        if (c == u'\'' || c == u'"') {
            quoted = !quoted;
            out += u'\'';
        } else {
            out += !quoted && c == u'm' ? QChar(u'M') : c;
        }
    }
    return out;
}

QString formatDate(const QDate &date, const QString &stored)
{
    if (!date.isValid())
        return QString();
    // A blank stored format falls back to dd.mm.yyyy.
    const QString f = qtDateFormat(stored.trimmed().isEmpty() ? QStringLiteral("dd.mm.yyyy") : stored);
    // A long month name after a day is written as Russian dates are, in the genitive.
    const bool withDay = f.contains(u'd');
    QString out;
    for (int i = 0; i < f.size();) {
        const QChar c = f.at(i);
        if (c == u'\'') {
            // A quote with no closing partner takes the rest of the format as literal text.
            const int end = f.indexOf(u'\'', i + 1);
            out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        const int n = runLength(f, i);
        if (c == u'd') {
            // dayOfWeek runs 1 (Monday) to 7, so wd indexes ShortDays from "пн"; 2016-01-01, a
            // Friday, gives wd 4, "пт".
            const int wd = date.dayOfWeek() - 1;
            out += n == 1 ? QString::number(date.day())
                : n == 2  ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'))
                : n == 3  ? QString::fromUtf8(ShortDays[wd])
                          : QString::fromUtf8(LongDays[wd]);
        } else if (c == u'M') {
            const int m = date.month();
            if (n == 1)
                out += QString::number(m);
            else if (n == 2)
                out += QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            else if (n == 3)
                out += QString::fromUtf8(ShortMonths[m - 1]);
            else
                out += withDay ? TextForms::monthGenitive(m)
                               : QLocale(QLocale::Russian).standaloneMonthName(m);
        } else if (c == u'y') {
            // One or two y both give two digits: 2016 gives "16". Three or more give the full
            // year.
            out += n <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                          : QString::number(date.year());
        } else {
            // Other characters, separators included, are copied as often as they repeat.
            out += QString(n, c);
        }
        i += n;
    }
    return out;
}

Settings Settings::defaults()
{
    Settings s;
    for (int i = 0; i < FieldCount; ++i) {
        // Fields 0 to 5 (Num to BirthPlace) are ticked.
        s.checked[i] = i <= 5;
        s.widths[i] = 100;
        s.titles[i] = builtInTitle(i);
        s.order[i] = i;
    }
    s.manual = QStringLiteral("мех.");
    s.automatic = QStringLiteral("авт.");
    s.citizenship = QStringLiteral("РОССИЙСКАЯ ФЕДЕРАЦИЯ");
    return s;
}

Settings Settings::load(const QString &iniPath)
{
    Settings s = defaults();
    // A missing file gives the defaults, not an empty INI.
    if (!QFileInfo(iniPath).isFile())
        return s;
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(Section));
    for (int i = 0; i < FieldCount; ++i) {
        s.checked[i] = ini.value(key("Check", i), s.checked[i]).toBool();
        bool ok = false;
        const int w = ini.value(key("GridWidth", i), s.widths[i]).toInt(&ok);
        // A width typed by hand into the file must not hide or swamp a column.
        s.widths[i] = ok ? qBound(20, w, 2000) : s.widths[i];
        const QString title = ini.value(key("GridTitle", i), s.titles[i]).toString();
        // A blank title keeps the built-in one.
        s.titles[i] = title.trimmed().isEmpty() ? s.titles[i] : title;
    }
    // An order is taken only when it names every field once.
    std::array<int, FieldCount> order {};
    std::array<bool, FieldCount> seen {};
    bool whole = true;
    for (int p = 0; p < FieldCount && whole; ++p) {
        bool ok = false;
        // A missing key reads as its position. If only some keys are present, a default can repeat
        // a stored field, and then the whole stored order is dropped.
        order[p] = ini.value(key("GridOrder", p), p).toInt(&ok);
        // The loop stops at the first bad or repeated field, and the default order 0…17 is kept.
        whole = ok && order[p] >= 0 && order[p] < FieldCount && !seen[order[p]];
        if (whole)
            seen[order[p]] = true;
    }
    if (whole)
        s.order = order;
    s.printDirect = ini.value(QStringLiteral("CheckBox1"), s.printDirect).toBool();
    s.manual = ini.value(QStringLiteral("s_mt"), s.manual).toString();
    s.automatic = ini.value(QStringLiteral("s_at"), s.automatic).toString();
    s.citizenship = ini.value(QStringLiteral("s_grajdan"), s.citizenship).toString();
    s.birthdayFormat = ini.value(QStringLiteral("s_date_birthday"), s.birthdayFormat).toString();
    return s;
}

bool Settings::save(const QString &iniPath, QString *error) const
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(Section));
    for (int i = 0; i < FieldCount; ++i) {
        ini.setValue(key("Check", i), checked[i]);
        ini.setValue(key("GridWidth", i), widths[i]);
        ini.setValue(key("GridTitle", i), titles[i]);
        ini.setValue(key("GridOrder", i), order[i]);
    }
    ini.setValue(QStringLiteral("CheckBox1"), printDirect);
    ini.setValue(QStringLiteral("s_mt"), manual);
    ini.setValue(QStringLiteral("s_at"), automatic);
    ini.setValue(QStringLiteral("s_grajdan"), citizenship);
    ini.setValue(QStringLiteral("s_date_birthday"), birthdayFormat);
    ini.endGroup();
    // sync flushes the file so status reports a write failure here, not later.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("Файл %1 не записан.").arg(iniPath);
        return false;
    }
    return true;
}

} // namespace GroupList
