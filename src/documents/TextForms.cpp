#include "documents/TextForms.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

constexpr qint64 kMaxKopecks = 99999999999LL; // 999 999 999,99

const char *const kHundreds[] = { "", "сто ", "двести ", "триста ", "четыреста ", "пятьсот ", "шестьсот ",
    "семьсот ", "восемьсот ", "девятьсот " };
const char *const kTeens[] = { "десять ", "одиннадцать ", "двенадцать ", "тринадцать ", "четырнадцать ",
    "пятнадцать ", "шестнадцать ", "семнадцать ", "восемнадцать ", "девятнадцать " };
const char *const kTens[] = { "", "", "двадцать ", "тридцать ", "сорок ", "пятьдесят ", "шестьдесят ",
    "семьдесят ", "восемьдесят ", "девяносто " };
const char *const kUnits[]
    = { "", "один ", "два ", "три ", "четыре ", "пять ", "шесть ", "семь ", "восемь ", "девять " };

enum class Group { Millions, Thousands, Units };

// The word after a group: one, two-to-four and many forms.
QString groupWord(Group group, int units, int value)
{
    static const char *const words[3][3] = { { "миллион ", "миллиона ", "миллионов " },
        { "тысяча ", "тысячи ", "тысяч " }, { "рубль ", "рубля ", "рублей " } };
    const auto &forms = words[int(group)];
    if (units == 1)
        return QString::fromUtf8(forms[0]);
    if (units >= 2 && units <= 4)
        return QString::fromUtf8(forms[1]);
    // A zero thousands group says nothing ("один миллион рублей").
    if (group == Group::Thousands && value == 0)
        return {};
    return QString::fromUtf8(forms[2]);
}

QString groupInWords(Group group, int value)
{
    QString words = QString::fromUtf8(kHundreds[value / 100]);
    const int lastTwo = value % 100;
    if (lastTwo >= 10 && lastTwo <= 19)
        return words + QString::fromUtf8(kTeens[lastTwo - 10]) + groupWord(group, 0, value);
    words += QString::fromUtf8(kTens[lastTwo / 10]);
    const int units = lastTwo % 10;
    // Thousand is feminine: "одна тысяча", "две тысячи".
    if (group == Group::Thousands && units == 1)
        words += QStringLiteral("одна ");
    else if (group == Group::Thousands && units == 2)
        words += QStringLiteral("две ");
    else
        words += QString::fromUtf8(kUnits[units]);
    return words + groupWord(group, units, value);
}

QString kopecksInWords(int k)
{
    if (k == 0)
        return QStringLiteral("00 копеек");
    const QString digits = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
    const int last = k % 10;
    if (last == 1 && k != 11)
        return digits + QStringLiteral(" копейка");
    if (last >= 2 && last <= 4 && (k < 5 || k > 14))
        return digits + QStringLiteral(" копейки");
    return digits + QStringLiteral(" копеек");
}

bool isDigitSeparator(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

} // namespace

std::optional<Kopecks> parseKopecks(const QString &amount)
{
    const QString text = amount.trimmed();
    qint64 whole = 0;
    int wholeDigits = 0; // significant ones, to stop before overflow
    bool anyDigit = false;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            if (whole > 0 || c != u'0')
                ++wholeDigits;
            if (wholeDigits <= 12)
                whole = whole * 10 + (c.unicode() - u'0');
        } else if (isDigitSeparator(c) && anyDigit) {
            continue;
        } else {
            break;
        }
    }
    QString fraction;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            fraction.append(text[i]);
        anyDigit = anyDigit || !fraction.isEmpty();
    }
    if (i != text.size() || !anyDigit || wholeDigits > 12)
        return std::nullopt;

    const QString firstTwo = (fraction + QStringLiteral("00")).left(2);
    qint64 kopecks = whole * 100 + firstTwo.toInt();
    const QString rest = fraction.mid(2);
    if (!rest.isEmpty()) {
        const QChar first = rest[0];
        bool laterDigits = false;
        for (qsizetype k = 1; k < rest.size(); ++k)
            laterDigits = laterDigits || rest[k] != u'0';
        const bool beyondHalf = first > u'5' || (first == u'5' && laterDigits);
        const bool exactHalf = first == u'5' && !laterDigits;
        // Half to even, so that a column of rounded sums does not drift upwards.
        if (beyondHalf || (exactHalf && kopecks % 2 == 1))
            ++kopecks;
    }
    return Kopecks { kopecks };
}

std::optional<Kopecks> toKopecks(double amount)
{
    if (!std::isfinite(amount) || amount < 0)
        return std::nullopt;
    if (amount >= 1e12)
        return std::nullopt; // spares a 300-digit text
    return parseKopecks(QString::number(amount, 'f', QLocale::FloatingPointShortest));
}

std::optional<QString> SumNumToFull(Kopecks amount)
{
    if (amount.value < 0 || amount.value > kMaxKopecks)
        return std::nullopt;
    const qint64 roubles = amount.value / 100;
    const int kopecks = int(amount.value % 100);
    const int millions = int(roubles / 1000000);
    const int thousands = int(roubles / 1000 % 1000);
    const int units = int(roubles % 1000);

    QString words;
    if (millions > 0)
        words += groupInWords(Group::Millions, millions);
    if (millions > 0 || thousands > 0)
        words += groupInWords(Group::Thousands, thousands);
    if (roubles > 0)
        words += groupInWords(Group::Units, units);
    return words + kopecksInWords(kopecks);
}

std::optional<QString> SumNumToFull(const QString &amount)
{
    const std::optional<Kopecks> kopecks = parseKopecks(amount);
    return kopecks ? SumNumToFull(*kopecks) : std::nullopt;
}

std::optional<QString> SumNumToFull(double amount)
{
    const std::optional<Kopecks> kopecks = toKopecks(amount);
    return kopecks ? SumNumToFull(*kopecks) : std::nullopt;
}

QString Monthstr(const QString &kind, const QDate &date)
{
    if (!date.isValid())
        return {};
    if (kind == QLatin1String("day"))
        return QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    if (kind == QLatin1String("month"))
        return TextForms::monthGenitive(date.month());
    if (kind == QLatin1String("year"))
        return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    if (kind == QLatin1String("year_2"))
        return QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
    return {};
}

QString Copy_categ(const QString &name)
{
    const QString tail = name.right(7);
    const qsizetype open = tail.lastIndexOf(u'«');
    if (open < 0)
        return {};
    const qsizetype close = tail.indexOf(u'»', open + 1);
    if (close < 0)
        return {};
    return tail.mid(open + 1, close - open - 1);
}

QString Copy_categ_full(const QString &name)
{
    if (name.startsWith(u'К') || name.startsWith(u'П'))
        return name.left(1).toLower() + name.mid(1);
    return name;
}

namespace TextForms {

QString monthGenitive(int month)
{
    static const char *const names[] = { "января", "февраля", "марта", "апреля", "мая", "июня", "июля",
        "августа", "сентября", "октября", "ноября", "декабря" };
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString headShortName(const QString &family, const QString &name, const QString &patronymic)
{
    QStringList parts;
    if (!family.trimmed().isEmpty())
        parts.append(family.trimmed());
    for (const QString &part : { name.trimmed(), patronymic.trimmed() }) {
        if (!part.isEmpty())
            parts.append(part.left(1) + u'.');
    }
    return parts.join(u' ');
}

QString positionText(const QString &position)
{
    return position.isEmpty() ? QString() : position + u' ';
}

QString fullName(const QString &family, const QString &name, const QString &patronymic)
{
    QStringList parts;
    for (const QString &part : { family.trimmed(), name.trimmed(), patronymic.trimmed() }) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u' ');
}

QString addressLine(const Address &a)
{
    // Joined rather than each part carrying its comma, so a missing house or
    // a building without a house leaves no ", " at the end or ", , " inside.
    QStringList parts;
    auto add = [&parts](const QString &prefix, const QString &part) {
        if (!part.trimmed().isEmpty())
            parts << prefix + part.trimmed();
    };
    add(QString(), a.region);
    add(QString(), a.district);
    add(QString(), a.settlement);
    add(QStringLiteral("ул. "), a.street);
    add(QStringLiteral("д. "), a.house);
    add(QStringLiteral("корп. "), a.building);
    add(QStringLiteral("кв. "), a.flat);
    return parts.join(QStringLiteral(", "));
}

QString addressLineWithPhone(const Address &address, const QString &phone)
{
    const QString line = addressLine(address);
    return phone.trimmed().isEmpty() ? line : line + QStringLiteral(", тел. ") + phone.trimmed();
}

QString dayList(const std::array<bool, 7> &days)
{
    static const char *const names[]
        = { "понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье" };
    QStringList set;
    for (int i = 0; i < 7; ++i) {
        if (days[size_t(i)])
            set.append(QString::fromUtf8(names[i]));
    }
    return set.join(QStringLiteral(", "));
}

QString lessonTime(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString();
}

QString lessonTime(const QDateTime &moment)
{
    return moment.isValid() ? lessonTime(moment.time()) : QString();
}

QString shortDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString longDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2 %3 г.")
        .arg(Monthstr(QStringLiteral("day"), date), monthGenitive(date.month()),
            Monthstr(QStringLiteral("year"), date));
}

} // namespace TextForms
