/*
 * Holds the fixed Russian-language vocabulary for the demo school: first names with patronymics,
 * surnames, streets, employers, regions with their codes and institutions, school heads, school
 * names and legal forms. Each accessor builds its list once, in a function-local static, and
 * returns a const reference, so repeated calls share one copy whose order is fixed by the source
 * text. Two helpers turn data into text: feminineSurname derives a woman's surname from a male
 * one, and latin transliterates Cyrillic into lowercase Latin slugs. otherBirthPlaces reads
 * homeRegions while it is being built, so its tail follows whatever regions that list holds.
 */
#include "demo/DemoNames.h"

#include <QHash>

namespace DemoNames {

namespace {

// Splits UTF-8 text on single spaces, and SkipEmptyParts drops the empty pieces that doubled or
// trailing spaces would leave, so "Анна  Алла " gives exactly two entries. It suits only lists
// whose entries contain no space; multi-word entries must go through lines instead.
QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Turns each C string into one entry with its inner spaces kept, so "Маршала Жукова" stays a
// single street rather than two. Reserving the known count up front avoids regrowing the list
// while it is filled.
QStringList lines(std::initializer_list<const char *> items)
{
    QStringList out;
    out.reserve(int(items.size()));
    for (const char *s : items)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

// The lambda runs once, on the first call; C++ static initialisation makes that first run
// thread-safe, and later calls only return the stored list.
const QList<MaleName> &maleNames()
{
    static const QList<MaleName> list = [] {
        // name, son's and daughter's patronymic: the irregular ones are why this is a table
        const char *const rows[][3] = {
            { "Александр", "Александрович", "Александровна" },
            { "Алексей", "Алексеевич", "Алексеевна" },
            { "Анатолий", "Анатольевич", "Анатольевна" },
            { "Андрей", "Андреевич", "Андреевна" },
            { "Антон", "Антонович", "Антоновна" },
            { "Аркадий", "Аркадьевич", "Аркадьевна" },
            { "Артём", "Артёмович", "Артёмовна" },
            { "Артур", "Артурович", "Артуровна" },
            { "Богдан", "Богданович", "Богдановна" },
            { "Борис", "Борисович", "Борисовна" },
            { "Вадим", "Вадимович", "Вадимовна" },
            { "Валентин", "Валентинович", "Валентиновна" },
            { "Валерий", "Валерьевич", "Валерьевна" },
            { "Василий", "Васильевич", "Васильевна" },
            { "Виктор", "Викторович", "Викторовна" },
            { "Виталий", "Витальевич", "Витальевна" },
            { "Владимир", "Владимирович", "Владимировна" },
            { "Владислав", "Владиславович", "Владиславовна" },
            { "Вячеслав", "Вячеславович", "Вячеславовна" },
            { "Геннадий", "Геннадьевич", "Геннадьевна" },
            { "Георгий", "Георгиевич", "Георгиевна" },
            { "Глеб", "Глебович", "Глебовна" },
            { "Григорий", "Григорьевич", "Григорьевна" },
            { "Даниил", "Даниилович", "Данииловна" },
            { "Денис", "Денисович", "Денисовна" },
            { "Дмитрий", "Дмитриевич", "Дмитриевна" },
            { "Евгений", "Евгеньевич", "Евгеньевна" },
            { "Егор", "Егорович", "Егоровна" },
            { "Иван", "Иванович", "Ивановна" },
            { "Игорь", "Игоревич", "Игоревна" },
            { "Илья", "Ильич", "Ильинична" },
            { "Кирилл", "Кириллович", "Кирилловна" },
            { "Константин", "Константинович", "Константиновна" },
            { "Леонид", "Леонидович", "Леонидовна" },
            { "Максим", "Максимович", "Максимовна" },
            { "Матвей", "Матвеевич", "Матвеевна" },
            { "Михаил", "Михайлович", "Михайловна" },
            { "Никита", "Никитич", "Никитична" },
            { "Николай", "Николаевич", "Николаевна" },
            { "Олег", "Олегович", "Олеговна" },
            { "Павел", "Павлович", "Павловна" },
            { "Пётр", "Петрович", "Петровна" },
            { "Роман", "Романович", "Романовна" },
            { "Руслан", "Русланович", "Руслановна" },
            { "Семён", "Семёнович", "Семёновна" },
            { "Сергей", "Сергеевич", "Сергеевна" },
            { "Станислав", "Станиславович", "Станиславовна" },
            { "Степан", "Степанович", "Степановна" },
            { "Тимофей", "Тимофеевич", "Тимофеевна" },
            { "Тимур", "Тимурович", "Тимуровна" },
            { "Фёдор", "Фёдорович", "Фёдоровна" },
            { "Эдуард", "Эдуардович", "Эдуардовна" },
            { "Юрий", "Юрьевич", "Юрьевна" },
            { "Ярослав", "Ярославович", "Ярославовна" },
        };
        // The brace initialiser fills MaleName members in declaration order, so the three columns
        // must stay in the same order as those members.
        QList<MaleName> out;
        for (const auto &r : rows)
            out.append({ QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]) });
        return out;
    }();
    return list;
}

// Built with words because no name in it contains a space; a two-word name added here would be
// split into two entries.
const QStringList &femaleNames()
{
    static const QStringList list = words(
        "Анастасия Анна Алина Алёна Александра Алла Арина Валентина Валерия Варвара Вера Вероника "
        "Виктория Галина Дарья Диана Евгения Екатерина Елена Елизавета Жанна Ирина Карина Кристина "
        "Ксения Лариса Любовь Людмила Маргарита Марина Мария Милана Надежда Наталья Нина Оксана Олеся "
        "Ольга Полина Светлана Софья Татьяна Ульяна Юлия Яна");
    return list;
}

// Every entry is a masculine form; the feminine one is derived on demand by feminineSurname, so
// this list must not hold feminine surnames. All entries are single words, which words requires.
const QStringList &surnames()
{
    static const QStringList list = words(
        "Иванов Смирнов Кузнецов Попов Васильев Петров Соколов Михайлов Новиков Фёдоров Морозов Волков "
        "Алексеев Лебедев Семёнов Егоров Павлов Козлов Степанов Николаев Орлов Андреев Макаров Никитин "
        "Захаров Зайцев Соловьёв Борисов Яковлев Григорьев Романов Воробьёв Сергеев Кузьмин Фролов "
        "Александров Дмитриев Королёв Гусев Киселёв Ильин Максимов Поляков Сорокин Виноградов Ковалёв "
        "Белов Медведев Антонов Тарасов Жуков Баранов Филиппов Комаров Давыдов Беляев Герасимов Богданов "
        "Осипов Сидоров Матвеев Титов Марков Миронов Крылов Куликов Карпов Власов Мельников Денисов "
        "Гаврилов Тихонов Казаков Афанасьев Данилов Савельев Тимофеев Фомин Чернов Абрамов Мартынов "
        "Ефимов Федотов Щербаков Назаров Калинин Исаев Чернышёв Быков Маслов Родионов Коновалов Лазарев "
        "Воронин Климов Филатов Пономарёв Голубев Кудрявцев Прохоров Наумов Потапов Журавлёв Овчинников "
        "Трофимов Леонов Соболев Ермаков Колесников Гончаров Емельянов Никифоров Грачёв Котов Гришин "
        "Ефремов Архипов Громов Кириллов Малышев Панов Моисеев Румянцев Акимов Кондратьев Бирюков "
        "Горбунов Анисимов Ерёмин Тихомиров Галкин Лукьянов Михеев Скворцов Юдин Белоусов Нестеров "
        "Симонов Прокофьев Харитонов Князев Цветков Левин Митрофанов Воронов Аксёнов Мальцев Логинов "
        "Горшков Савин Краснов Майоров Демидов Елисеев Рыбаков Сафонов Плотников Хохлов Жданов Носов "
        "Рябов Синицын Птицын Покровский Успенский Воскресенский Островский Введенский Высоцкий "
        "Трубецкой Толстой Донской Шевченко Коваленко Бондаренко Ткаченко Кравченко Дорошенко Черных "
        "Седых Белых Ковальчук Мельничук");
    return list;
}

// Adjective-like endings drop their last two letters and take "ая": "Покровский" gives
// "Покровская", "Высоцкий" gives "Высоцкая", "Толстой" gives "Толстая". Possessive endings only
// gain "а": "Иванов" gives "Иванова", "Королёв" gives "Королёва", "Синицын" gives "Синицына". Any
// other ending comes back unchanged: "Шевченко", "Черных" and "Ковальчук" stay as they are. An
// already feminine input such as "Иванова" matches no rule, so it is returned as is instead of
// being changed again.
QString feminineSurname(const QString &m)
{
    if (m.endsWith(QStringLiteral("ский")) || m.endsWith(QStringLiteral("цкий"))
        || m.endsWith(QStringLiteral("ой")) || m.endsWith(QStringLiteral("ый")))
        return m.chopped(2) + QStringLiteral("ая");
    for (const char *end : { "ов", "ев", "ёв", "ин", "ын" })
        if (m.endsWith(QString::fromUtf8(end)))
            return m + QStringLiteral("а");
    return m; // -ко, -ых, -их, -ук do not change
}

// Lowercases first, so capital Cyrillic letters find the same table entries. Latin a–z and any
// character QChar::isDigit accepts pass through unchanged; spaces and hyphens become "-";
// everything else, such as dots or quotes, is dropped. Worked through: "г. Тверь" goes to "g", the
// dot is dropped, the space becomes "-", then "tver", with "ь" mapping to nothing, giving
// "g-tver". Repeated spaces give repeated hyphens, because nothing merges them.
QString latin(const QString &text)
{
    // The table is built once. from and to are paired by position, so both must keep the same
    // length (33) and the same alphabetical order; "ъ" and "ь" map to empty strings and so vanish
    // from the output.
    static const QHash<QChar, QString> map = [] {
        QHash<QChar, QString> h;
        const QString from = QString::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
        const QStringList to = { "a", "b", "v", "g", "d", "e", "e", "zh", "z", "i", "y", "k", "l", "m", "n",
            "o", "p", "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya" };
        for (int i = 0; i < from.size(); ++i)
            h.insert(from.at(i), to.at(i));
        return h;
    }();
    QString out;
    // The loop works on single UTF-16 units, which is enough here because every Cyrillic letter in
    // the table fits in one unit.
    for (const QChar c : text.toLower()) {
        const auto it = map.constFind(c);
        if (it != map.cend())
            out += *it;
        else if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit())
            out += c;
        else if (c == QLatin1Char(' ') || c == QLatin1Char('-'))
            out += QLatin1Char('-');
    }
    return out;
}

// Builds three regions field by field. Besides the plain names, each region stores declined forms
// (genitive region name, prepositional and genitive city) ready to drop into sentences, because
// these are irregular and are not derived anywhere in this file. The numeric codes and code
// strings are kept exactly as written.
const QList<Region> &homeRegions()
{
    static const QList<Region> list = [] {
        QList<Region> out;
        // Converts the pairs of locality and district into Settlements. Several towns are given an
        // empty district string. Names with spaces, such as "пгт Васильевский Мох", come through
        // here intact, unlike cityDistricts, which are split by words and so must stay single
        // words.
        auto settlements = [](std::initializer_list<std::pair<const char *, const char *>> rows) {
            QList<Settlement> s;
            for (const auto &[punkt, raion] : rows)
                s.append({ QString::fromUtf8(punkt), QString::fromUtf8(raion) });
            return s;
        };

        Region tver;
        tver.name = QStringLiteral("Тверская область");
        tver.genitive = QStringLiteral("Тверской области");
        tver.city = QStringLiteral("г. Тверь");
        tver.cityPrepositional = QStringLiteral("Твери");
        tver.cityGenitive = QStringLiteral("Твери");
        tver.okato = 28;
        tver.code = 69;
        tver.postcode = QStringLiteral("170");
        tver.phoneCode = QStringLiteral("4822");
        tver.oktmo = QStringLiteral("28701000");
        tver.taxOffice = QStringLiteral("6950");
        tver.bank = QStringLiteral("АО «Верхневолжский коммерческий банк»");
        tver.licenseAgency = QStringLiteral("Министерство образования Тверской области");
        tver.technicalUniversity = QStringLiteral("Тверской государственный технический университет");
        tver.university = QStringLiteral("Тверской государственный университет");
        tver.medicalCollege = QStringLiteral("Тверской медицинский колледж");
        tver.autoCollege = QStringLiteral("Тверской автомеханический колледж");
        // District names are stored already in the genitive adjective form ("Заволжского"), so
        // they can be placed straight into a phrase without further declension.
        tver.cityDistricts = words("Заволжского Московского Пролетарского Центрального");
        tver.settlements = settlements({ { "г. Ржев", "" }, { "г. Торжок", "" }, { "г. Кимры", "" },
            { "г. Конаково", "Конаковский район" }, { "г. Бежецк", "Бежецкий район" },
            { "пгт Редкино", "Конаковский район" }, { "пгт Васильевский Мох", "Калининский район" },
            { "пгт Рамешки", "Рамешковский район" }, { "с. Медное", "Калининский район" },
            { "с. Кушалино", "Рамешковский район" } });
        out << tver;

        Region yar;
        yar.name = QStringLiteral("Ярославская область");
        yar.genitive = QStringLiteral("Ярославской области");
        yar.city = QStringLiteral("г. Ярославль");
        yar.cityPrepositional = QStringLiteral("Ярославле");
        yar.cityGenitive = QStringLiteral("Ярославля");
        yar.okato = 78;
        yar.code = 76;
        yar.postcode = QStringLiteral("150");
        yar.phoneCode = QStringLiteral("4852");
        yar.oktmo = QStringLiteral("78701000");
        yar.taxOffice = QStringLiteral("7604");
        yar.bank = QStringLiteral("ПАО «Ярославский кредитный банк»");
        yar.licenseAgency = QStringLiteral("Министерство образования Ярославской области");
        yar.technicalUniversity = QStringLiteral("Ярославский государственный технический университет");
        yar.university = QStringLiteral("Ярославский государственный университет им. П. Г. Демидова");
        yar.medicalCollege = QStringLiteral("Ярославский медицинский колледж");
        yar.autoCollege = QStringLiteral("Ярославский автомеханический колледж");
        yar.cityDistricts
            = words("Дзержинского Заволжского Кировского Красноперекопского Ленинского Фрунзенского");
        yar.settlements = settlements(
            { { "г. Рыбинск", "" }, { "г. Переславль-Залесский", "" }, { "г. Тутаев", "Тутаевский район" },
                { "г. Ростов", "Ростовский район" }, { "г. Углич", "Угличский район" },
                { "г. Гаврилов-Ям", "Гаврилов-Ямский район" }, { "пгт Семибратово", "Ростовский район" },
                { "п. Красные Ткачи", "Ярославский район" }, { "с. Туношна", "Ярославский район" } });
        out << yar;

        Region vlad;
        vlad.name = QStringLiteral("Владимирская область");
        vlad.genitive = QStringLiteral("Владимирской области");
        vlad.city = QStringLiteral("г. Владимир");
        vlad.cityPrepositional = QStringLiteral("Владимире");
        vlad.cityGenitive = QStringLiteral("Владимира");
        vlad.okato = 17;
        vlad.code = 33;
        vlad.postcode = QStringLiteral("600");
        vlad.phoneCode = QStringLiteral("4922");
        vlad.oktmo = QStringLiteral("17701000");
        vlad.taxOffice = QStringLiteral("3328");
        vlad.bank = QStringLiteral("АО «Владимирский промышленный банк»");
        vlad.licenseAgency = QStringLiteral("Министерство образования Владимирской области");
        vlad.technicalUniversity
            = QStringLiteral("Владимирский государственный университет им. А. Г. и Н. Г. Столетовых");
        vlad.university = QStringLiteral("Владимирский государственный гуманитарный университет");
        vlad.medicalCollege = QStringLiteral("Владимирский базовый медицинский колледж");
        vlad.autoCollege = QStringLiteral("Владимирский авиамеханический колледж");
        vlad.cityDistricts = words("Ленинского Октябрьского Фрунзенского");
        vlad.settlements
            = settlements({ { "г. Ковров", "" }, { "г. Муром", "" }, { "г. Гусь-Хрустальный", "" },
                { "г. Александров", "Александровский район" }, { "г. Суздаль", "Суздальский район" },
                { "г. Собинка", "Собинский район" }, { "пгт Ставрово", "Собинский район" },
                { "п. Энергетик", "Петушинский район" }, { "с. Новоалександрово", "Суздальский район" } });
        out << vlad;
        return out;
    }();
    return list;
}

// Lists region and city pairs; both columns are filled even where they repeat, as with Moscow. The
// rows are followed by one entry per home region, its name paired with its city, so with three
// home regions the list has 27 + 3 = 30 entries. Calling homeRegions here makes that list
// initialise first if it has not yet done so.
const QList<BirthPlace> &otherBirthPlaces()
{
    static const QList<BirthPlace> list = [] {
        const char *const rows[][2] = {
            { "г. Москва", "г. Москва" },
            { "Московская область", "г. Подольск" },
            { "Московская область", "г. Балашиха" },
            { "г. Санкт-Петербург", "г. Санкт-Петербург" },
            { "Смоленская область", "г. Смоленск" },
            { "Новгородская область", "г. Великий Новгород" },
            { "Псковская область", "г. Великие Луки" },
            { "Ивановская область", "г. Иваново" },
            { "Костромская область", "г. Кострома" },
            { "Вологодская область", "г. Череповец" },
            { "Нижегородская область", "г. Нижний Новгород" },
            { "Рязанская область", "г. Рязань" },
            { "Тульская область", "г. Тула" },
            { "Калужская область", "г. Обнинск" },
            { "Брянская область", "г. Брянск" },
            { "Мурманская область", "г. Мурманск" },
            { "Республика Карелия", "г. Петрозаводск" },
            { "Республика Коми", "г. Ухта" },
            { "Архангельская область", "г. Северодвинск" },
            { "Краснодарский край", "г. Краснодар" },
            { "Ростовская область", "г. Таганрог" },
            { "Саратовская область", "г. Энгельс" },
            { "Республика Татарстан", "г. Набережные Челны" },
            { "Республика Башкортостан", "г. Уфа" },
            { "Свердловская область", "г. Нижний Тагил" },
            { "Новосибирская область", "г. Новосибирск" },
            { "Ханты-Мансийский автономный округ - Югра", "г. Сургут" },
        };
        QList<BirthPlace> out;
        for (const auto &r : rows)
            out.append({ QString::fromUtf8(r[0]), QString::fromUtf8(r[1]) });
        // Appended after the fixed rows, so adding a region to homeRegions also lengthens this
        // list and shifts nothing before it.
        for (const Region &r : homeRegions())
            out.append({ r.name, r.city });
        return out;
    }();
    return list;
}

// Street names without the kind: documents print them after "ул. ".
const QStringList &streets()
{
    static const QStringList list
        = lines({ "Советская", "Ленина", "Гагарина", "Мира", "Садовая", "Школьная", "Молодёжная", "Пушкина",
            "Лесная", "Московская", "Октябрьская", "Кирова", "Комсомольская", "Строителей", "Набережная",
            "Победы", "Чапаева", "Горького", "Заводская", "Южная", "Северная", "Первомайская", "Пролетарская",
            "Лермонтова", "Чехова", "Маяковского", "Рабочая", "Зелёная", "Новая", "Спортивная", "Юбилейная",
            "Дружбы", "Калинина", "Фрунзе", "Некрасова", "Крупской", "Суворова", "Гоголя", "Озёрная",
            "Вокзальная", "Железнодорожная", "Коминтерна", "Трудовая", "Энтузиастов", "Маршала Жукова" });
    return list;
}

// A shorter list for villages. Several names, such as "Школьная", "Лесная" and "Садовая", also
// appear in streets, so the same street name can come from either list.
const QStringList &villageStreets()
{
    static const QStringList list = lines({ "Центральная", "Школьная", "Лесная", "Садовая", "Новая",
        "Полевая", "Луговая", "Зелёная", "Молодёжная", "Набережная", "Речная" });
    return list;
}

// Goes through lines because entries contain spaces and nested guillemets; one entry is an
// individual entrepreneur with initials rather than an organisation name.
const QStringList &employers()
{
    static const QStringList list = lines({ "ООО «Техсервис»", "ООО «Стройинвест»", "ООО «Вектор»",
        "АО «Промтехника»", "МУП «Водоканал»", "ГБУЗ «Городская больница № 1»", "ООО «Торговый дом «Север»",
        "ООО «Логистик-Центр»", "МБОУ «Средняя общеобразовательная школа № 7»", "ООО «Агрофирма «Заречье»",
        "АО «Энергосбыт»", "ООО «Мебельная фабрика «Уют»", "ИП Смирнов А. В.", "ООО «Автоцентр»",
        "ГКУ «Центр занятости населения»", "ООО «Пекарня «Каравай»", "АО «Почта России»", "ООО «Строймаркет»",
        "ООО «Альфа-Сервис»" });
    return list;
}

// Lowercase job titles, some of them two words or hyphenated, so lines keeps each one whole.
const QStringList &positions()
{
    static const QStringList list = lines(
        { "менеджер", "инженер", "бухгалтер", "оператор", "слесарь", "продавец-консультант", "кладовщик",
            "электромонтёр", "медицинская сестра", "учитель", "программист", "экономист", "мастер участка",
            "администратор", "специалист", "сварщик", "повар", "охранник", "юрисконсульт" });
    return list;
}

// Organisation names with spaces and guillemets, kept one per entry by lines.
const QStringList &medicalOrganisations()
{
    static const QStringList list = lines({ "ГБУЗ «Городская поликлиника № 3»",
        "ГБУЗ «Областная клиническая больница»", "ООО «Медицинский центр «Здоровье»", "ООО «Медосмотр»",
        "ООО «Клиника «Доктор Плюс»", "ГБУЗ «Центральная районная больница»" });
    return list;
}

const QStringList &trainingCentres()
{
    static const QStringList list = lines({ "ЧОУ ДПО «Учебно-методический центр «Профессионал»",
        "АНО ДПО «Институт повышения квалификации «Перспектива»",
        "ЧОУ ДПО «Межрегиональный учебный центр»" });
    return list;
}

// Bare domain names without "@"; whatever builds an address joins the two parts itself.
const QStringList &emailDomains()
{
    static const QStringList list = lines(
        { "mail.ru", "yandex.ru", "gmail.com", "bk.ru", "list.ru", "inbox.ru", "rambler.ru", "ya.ru" });
    return list;
}

// Each row holds surname, first name, patronymic, a flag, and the full name already put in the
// genitive. The flag is true on exactly the rows with masculine names. The genitive is written out
// by hand because declining first names and patronymics needs more rules than feminineSurname
// covers; for example "Белова Ирина Сергеевна" becomes "Беловой Ирины Сергеевны".
const QList<SchoolHead> &schoolHeads()
{
    static const QList<SchoolHead> list = {
        { QStringLiteral("Соколов"), QStringLiteral("Андрей"), QStringLiteral("Викторович"), true,
            QStringLiteral("Соколова Андрея Викторовича") },
        { QStringLiteral("Белова"), QStringLiteral("Ирина"), QStringLiteral("Сергеевна"), false,
            QStringLiteral("Беловой Ирины Сергеевны") },
        { QStringLiteral("Кузнецов"), QStringLiteral("Павел"), QStringLiteral("Николаевич"), true,
            QStringLiteral("Кузнецова Павла Николаевича") },
        { QStringLiteral("Гаврилова"), QStringLiteral("Ольга"), QStringLiteral("Петровна"), false,
            QStringLiteral("Гавриловой Ольги Петровны") },
        { QStringLiteral("Тихомиров"), QStringLiteral("Игорь"), QStringLiteral("Александрович"), true,
            QStringLiteral("Тихомирова Игоря Александровича") },
        { QStringLiteral("Орлов"), QStringLiteral("Дмитрий"), QStringLiteral("Юрьевич"), true,
            QStringLiteral("Орлова Дмитрия Юрьевича") },
    };
    return list;
}

// Each slug equals latin() of its display name: "Зелёная волна" gives "zelenaya-volna", and
// "Магистраль" gives "magistral" because the soft sign maps to nothing. A new row should keep that
// match.
const QList<SchoolName> &schoolNames()
{
    static const QList<SchoolName> list = {
        { QStringLiteral("Магистраль"), QStringLiteral("magistral") },
        { QStringLiteral("Перекрёсток"), QStringLiteral("perekrestok") },
        { QStringLiteral("Зелёная волна"), QStringLiteral("zelenaya-volna") },
        { QStringLiteral("Автолидер"), QStringLiteral("avtolider") },
        { QStringLiteral("Светофор"), QStringLiteral("svetofor") },
        { QStringLiteral("Старт"), QStringLiteral("start") },
    };
    return list;
}

// Each row holds the full name of the legal form, its abbreviation and an eight-digit code string.
// The first two rows share the same code string, and only the ООО row has a different one.
const QList<LegalForm> &legalForms()
{
    static const QList<LegalForm> list = {
        { QStringLiteral("Автономная некоммерческая организация профессионального образования"),
            QStringLiteral("АНО ПО"), QStringLiteral("40703810") },
        { QStringLiteral("Частное образовательное учреждение дополнительного профессионального образования"),
            QStringLiteral("ЧОУ ДПО"), QStringLiteral("40703810") },
        { QStringLiteral("Общество с ограниченной ответственностью"), QStringLiteral("ООО"),
            QStringLiteral("40702810") },
    };
    return list;
}

} // namespace DemoNames
