#include "documents/TemplateLibrary.h"

#include "common/DataFolder.h"
#include "common/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>

namespace TemplateLibrary {

namespace {

QList<Entry> rtf(std::initializer_list<const char *> names)
{
    QList<Entry> out;
    for (const char *n : names)
        out.append({QString::fromUtf8(n), 0});
    return out;
}

} // namespace

QString extensionOf(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral(".xls");
    case 2: return QStringLiteral(".pdf");
    default: return QStringLiteral(".rtf");
    }
}

const QList<Section> &templateSections()
{
    static const QList<Section> sections = {
        {QStringLiteral("Запись в автошколу"),
         rtf({"Заявление о приеме", "Договор оказания услуг", "Квитанция об оплате", "Счет на оплату",
              "Приходно-кассовый ордер"})},
        {QStringLiteral("Учебные группы"), rtf({"Приказ о зачислении на обучение", "Список группы"})},
        {QStringLiteral("Окончание автошколы"),
         rtf({"Водительская карточка", "Журнал регистрации выдачи Свидетельсв",
              "АКТ О списании бланков строгой отчетности (Свидетельств)", "Акт о выполнении услуг",
              "Заявление о расторжении договора", "Приказ о выпуске учебной группы",
              "Приказ об отчислении из автошколы", "Приказ о выдаче свидетельств"})},
        {QStringLiteral("ГИБДД"),
         rtf({"Заявление на регистрацию группы", "Заявление_в_ГИБДД_выдача_ВУ_новое",
              "Заявление_в_ГИБДД_выдача_ВУ", "Протокол квалификационного экзамена",
              "Приказ о допуске к квалификационному экзамену в ГИБДД", "Экзаменационный лист"})},
        {QStringLiteral("Теоретические занятия"),
         rtf({"Календарный учебный график", "Учебный  план_В_В1", "Учебный план_С_С1", "Учебный план_D_D1",
              "Расписание занятий", "Журнал учета занятий_А", "Журнал учета занятий_А1",
              "Журнал учета занятий_M", "Журнал учета занятий_В", "Журнал учета занятий_В1",
              "Журнал учета занятий_С", "Журнал учета занятий_С1", "Журнал учета занятий_D",
              "Журнал учета занятий_D1", "Журнал учета занятий_BE", "Журнал учета занятий (все категории)"})},
        {QStringLiteral("Вождение"),
         rtf({"График учебного вождения (групповой)", "График учебного вождения (индивидуальный)",
              "Лист регистрации инструктажа", "Путевой лист (ТС принад. образов. организ.)",
              "Путевой лист (арендованное ТС)",
              "Приказ о допуске к практическому вождению в условиях реального ДД",
              "Индивидуальная книжка учета вождения_А_А1_М_В1", "Индивидуальная книжка учета вождения_B",
              "Индивидуальная книжка учета вождения_ВЕ_СЕ_С1Е", "Индивидуальная книжка учета вождения_С_С1",
              "Индивидуальная книжка учета вождения_D_DE", "Индивидуальная книжка учета вождения_D1_D1E",
              "Журнал медицинского осмотра  инструкторов автошкол"})},
        {QStringLiteral("Результаты обучения"),
         rtf({"Приказ-положение о промежут. аттестации и квалиф. экзамене",
              "Протокол промежуточной аттестации"})},
    };
    return sections;
}

const QList<Section> &normativeGroups()
{
    struct Doc {
        const char *name;
        int kind;
        const char *address = ""; // official publication, where known
    };
    auto docs = [](std::initializer_list<Doc> list) {
        QList<Entry> out;
        for (const Doc &d : list)
            out.append({QString::fromUtf8(d.name), d.kind, QString::fromUtf8(d.address)});
        return out;
    };
    static const QList<Section> groups = {
        {QStringLiteral("Постановления, приказы, распоряжения"),
         docs({{"Извлечение из  Закона об образовании", 0, "http://pravo.gov.ru/proxy/ips/?docbody=&nd=102162745"},
               {"Требования к структуре официального сайта", 0},
               {"Положение о лицензировании (с коммент)", 0},
               {"О наименовании образовательных учреждений", 2},
               {"Изменения в ФЗ о БД от 13_11_2013", 0},
               {"Приказ МинОбра об утверждении формы лицензии", 2},
               {"Общероссийский классификатор профессий (извлечение)", 2},
               {"Об утверждении номенклатуры должностей педагогических", 2},
               {"Об утверждении Правил оказания платных образовательных услуг", 2},
               {"О допуске к управлению транспортными средствами (Постановление Правительства РФ)", 2},
               {"Об утверждении Правил возврата водительского удостоверения (Правительство РФ)", 2},
               {"ГУОБДД МВД_О контроле за внесением изменений в конструкцию ТС", 2},
               {"Акт обследования ГИБДД учебной база автошкол", 0},
               {"Об утверждении порядка проведения самообследования ОУ", 2},
               {"Метод_рекомендации по проведению независимой системы оценки качества работы ОУ", 2},
               {"Виды ответственности водителей за совершение ДТП", 0},
               {"Изменения в закон об  ОСАГО", 0},
               {"Приказ о введении новых водительских удостоверений", 0},
               {"Административный регламент МВД РФ по регистрации ТС и прицепов к ним", 2},
               {"О продолжительности рабочего времени педагогических работников", 2},
               {"Об особенностях работы по совместительству (Постановление Правительства РФ)", 2},
               {"Об утверждении обязательных реквизитов и порядка заполнения путевых листов", 2},
               {"Об утверждении порядка проведения медицинских осмотров", 2},
               {"Ужесточение наказания за повторную езду в состоянии опьянения", 0},
               {"Приказ_835н_15_12_2014_Минздрава о предрейсов_мед_осмотрах", 0},
               {"Изменения_введенные ФЗ_143_06_2015_эвакуация_новые_знаки", 0},
               {"Об утверждении прим_программ_переподготовки (Приказ Минобра N486 от12_05_2015)", 2},
               {"О внесении изменений в Положение лицензирования (Пост_Праввительства N1313 от 03_12_2015)", 2},
               {"Приказ о внесении изменений в ТС оснащаемых тахографами (МинТранс N16 от 28_01_2016)", 2},
               {"Об утверждении регламента МВД по проведению экзаменов и выдаче ВУ", 2}})},
        {QStringLiteral("Методические материалы"),
         docs({{"Примерные программы (Приказ 1408 от 26_12_2013)", 2},
               {"Образовательная  программа (категория В)", 0},
               {"Положение о комиссии по урегулированию споров", 0}})},
        {QStringLiteral("Методические рекомендации"),
         docs({{"Разнесения минобрауки РФ о требованиях к педагогическим работникам", 2},
               {"Рекомендации Минобрнауки по разработке, заполнению, учету и хранению бланков свидетельств", 0},
               {"Рекомендации ГИБДД по согласованию программ подготовки  водителей и выдаче заключений", 2},
               {"Разъяснения минобра _Об особенностях реализации примерных программ_", 2},
               {"Метод рекомен_по внесению измен. в Примерные программы_04_2015", 2}})},
        {QStringLiteral("Инструкции по охране труда"),
         docs({{"Инструкция для обучаемых", 0},
               {"Инструкция для обучаемых (вводный инструктаж)", 0},
               {"Инструкция для педагогич. состава", 0},
               {"Инструкция для преподавателя", 0},
               {"Инструкция по охране труда для автоинструктора", 0},
               {"Охрана труда обучащихся на раб. месте при провед. практ. занят. по вождению", 0}})},
    };
    return groups;
}

QString policeTitle() { return QStringLiteral("ГИБДД"); }

QString policeFolder() { return QStringLiteral("doc/ГИБДД/шаблон/"); }

const QStringList &policeDocuments()
{
    static const QStringList list = {
        QStringLiteral("Заявление на регистрацию группы"),
        QStringLiteral("Приказ о допуске к квалификационному экзамену в ГИБДД"),
        QStringLiteral("Протокол квалификационного экзамена"),
        QStringLiteral("Заявление_в_ГИБДД_выдача_ВУ_А4"),
        QStringLiteral("Заявление_в_ГИБДД_выдача_ВУ_А5"),
        QStringLiteral("экзаменационный_лист_А4"),
        QStringLiteral("экзаменационный_лист_А5"),
        QStringLiteral("Заявление на прием экзаменов"),
        QStringLiteral("Заявление о проведении оценки результатов экзамена и направлении экзаменатора"),
        QStringLiteral("Сведения о лицах обучающихся по программе"),
        QStringLiteral("Сведения о кандидатах направляемых для сдачи экзаменов"),
        QStringLiteral("Оценка результатов сдачи экзаменов"),
    };
    return list;
}

namespace {
const QMap<int, QString> &numbered()
{
    static const QMap<int, QString> map = {
        {12, QStringLiteral("Запись в автошколу/шаблон/Заявление о приеме")},
        {13, QStringLiteral("Запись в автошколу/шаблон/Договор оказания услуг")},
        {14, QStringLiteral("Запись в автошколу/шаблон/Квитанция об оплате")},
        {15, QStringLiteral("Запись в автошколу/шаблон/Счет на оплату")},
        {16, QStringLiteral("Запись в автошколу/шаблон/Приходно-кассовый ордер")},
        {17, QStringLiteral("Запись в автошколу/шаблон/трехсторонние/Договор на обучение в автошколе (трехсторонний)")},
        {18, QStringLiteral("Запись в автошколу/шаблон/трехсторонние/Заявление о приеме в автошколу (родитель)")},
        {22, QStringLiteral("Учебные группы/шаблон/Приказ о зачислении на обучение")},
        {23, QStringLiteral("Учебные группы/шаблон/Список группы")},
        {33, QStringLiteral("Окончание автошколы/шаблон/Акт о выполнении услуг")},
        {34, QStringLiteral("Окончание автошколы/шаблон/АКТ О списании бланков строгой отчетности (Свидетельств)")},
        {35, QStringLiteral("Окончание автошколы/шаблон/Водительская карточка")},
        {36, QStringLiteral("Окончание автошколы/шаблон/Журнал регистрации выдачи Свидетельсв")},
        {37, QStringLiteral("Окончание автошколы/шаблон/Заявление о расторжении договора")},
        {38, QStringLiteral("Окончание автошколы/шаблон/Приказ о выпуске учебной группы")},
        {39, QStringLiteral("Окончание автошколы/шаблон/Приказ об отчислении из автошколы")},
        {310, QStringLiteral("Окончание автошколы/шаблон/Приказ о выдаче свидетельств")},
        {53, QStringLiteral("Теоретические занятия/шаблон/Календарный учебный график_A_M_A1_B1")},
        {54, QStringLiteral("Теоретические занятия/шаблон/Календарный учебный график")},
        {55, QStringLiteral("Теоретические занятия/шаблон/Расписание занятий")},
        {56, QStringLiteral("Теоретические занятия/шаблон/Учебный  план")},
        {66, QStringLiteral("Вождение/шаблон/График учебного вождения (групповой)")},
        {67, QStringLiteral("Вождение/шаблон/Лист регистрации инструктажа")},
        {68, QStringLiteral("Вождение/шаблон/Путевой лист (арендованное ТС)")},
        {69, QStringLiteral("Вождение/шаблон/Путевой лист (ТС принад. образов. организ.)")},
        {611, QStringLiteral("Вождение/шаблон/Приказ о допуске к практическому вождению в условиях реального ДД")},
        {72, QStringLiteral("ГИБДД/шаблон/Протокол квалификационного экзамена")},
        {74, QStringLiteral("Результаты обучения/шаблон/Протокол промежуточной аттестации")},
        {75, QStringLiteral("ГИБДД/шаблон/Протокол квалификационного экзамена_новый")},
        {113, QStringLiteral("Справочники/Основные сведения об организации")},
    };
    return map;
}
} // namespace

QString numberedTemplate(int number)
{
    const QString rel = numbered().value(number);
    return rel.isEmpty() ? QString() : rel + QStringLiteral(".rtf");
}

QList<int> templateNumbers() { return numbered().keys(); }

QString templatePath(const QString &section, const Entry &entry)
{
    return section + QStringLiteral("/шаблон/") + entry.name + QStringLiteral(".rtf");
}

QString samplePath(const QString &section, const Entry &entry)
{
    return section + QStringLiteral("/образец/") + entry.name + extensionOf(entry.kind);
}

QString normativePath(const QString &group, const Entry &entry)
{
    return QStringLiteral("Нормативные документы/") + group + QLatin1Char('/') + entry.name
           + extensionOf(entry.kind);
}

bool openForEditing(const QString &absolutePath, const QString &missingText)
{
    if (!QFileInfo(absolutePath).isFile()) {
        prompter().message(missingText.isEmpty() ? QStringLiteral("Файл не найден!") : missingText);
        return false;
    }
    if (prompter().openExternally(absolutePath))
        return true;
    // As printing does: the user learns where the file is instead of nothing happening.
    prompter().message(QStringLiteral("Не найдена программа, которая открывает файл %1. Откройте его в текстовом "
                                      "редакторе вручную.")
                           .arg(QDir::toNativeSeparators(absolutePath)),
                       QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    return false;
}

PublicationAddress publicationAddress(const QString &name, const QString &iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QLatin1String(NormativeSection));
    QString key = name;
    if (!ini.contains(key)) {
        // Several names hold two blanks in a row that nobody types.
        const QString wanted = name.simplified();
        key.clear();
        for (const QString &k : ini.childKeys())
            if (k.simplified() == wanted) {
                key = k;
                break;
            }
        if (key.isEmpty())
            return {};
    }
    // An address with a comma comes back as a list from an INI file.
    const QVariant v = ini.value(key);
    const QString text = (v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                                 : v.toString())
                             .trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {QUrl(), text};
    return {url, QString()};
}

QString deliveredNormativeSection()
{
    QString text = QStringLiteral(
        "\n[%1]\n"
        "; Нормативные документы: адрес официальной публикации документа. Он открывается,\n"
        "; когда файла документа нет в папке «Нормативные документы». Ключ — название\n"
        "; документа, как в списке программы; пустое значение — адреса нет.\n")
                       .arg(QLatin1String(NormativeSection));
    for (const Section &g : normativeGroups())
        for (const Entry &e : g.entries)
            text += e.name + QLatin1Char('=') + e.address + QLatin1Char('\n');
    return text;
}

bool addNormativeSection(const QString &iniPath, QString *error)
{
    // Looked for as text: a header with no keys below it is the school's
    // choice too, and QSettings does not report an empty section.
    const QString header = QLatin1Char('[') + QLatin1String(NormativeSection) + QLatin1Char(']');
    QFile f(iniPath);
    if (f.open(QIODevice::ReadOnly)) {
        while (!f.atEnd())
            if (QString::fromUtf8(f.readLine()).trimmed() == header)
                return true;
        f.close();
    }
    // Appended as text: QSettings would rewrite the whole file and drop the
    // comments, and the user's own sections stay exactly as they were.
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QByteArray bytes = deliveredNormativeSection().toUtf8();
    if (f.size() == 0)
        bytes.remove(0, 1); // no blank line at the top of a new file
    if (f.write(bytes) != bytes.size()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool openNormative(const QString &group, const Entry &entry)
{
    const QString file = DataFolder::path(normativePath(group, entry));
    if (QFileInfo(file).isFile())
        return openForEditing(file);
    const QString fileName = entry.name + extensionOf(entry.kind);
    const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    const QString ini = QDir::toNativeSeparators(DataFolder::configIni());
    const PublicationAddress address = publicationAddress(entry.name, DataFolder::configIni());
    if (!address.unusable.isEmpty()) {
        prompter().message(QStringLiteral("Файл «%1» не найден. Адрес официальной публикации документа в файле "
                                          "настроек %2 (раздел [%3]) не является адресом веб-страницы: %4")
                               .arg(fileName, ini, QLatin1String(NormativeSection), address.unusable),
                           QStringLiteral("Внимание!"), Prompter::Icon::Warning);
        return false;
    }
    if (address.url.isEmpty()) {
        prompter().message(QStringLiteral("Файл не найден!\n\nПоложите документ «%1» в папку %2 или укажите адрес "
                                          "его официальной публикации в файле настроек %3, раздел [%4].")
                               .arg(fileName, folder, ini, QLatin1String(NormativeSection)));
        return false;
    }
    const QString url = address.url.toString();
    prompter().message(QStringLiteral("Файла «%1» нет в папке %2, поэтому открывается официальная публикация "
                                      "документа: %3")
                           .arg(fileName, folder, url),
                       QStringLiteral("Нормативные документы"), Prompter::Icon::Information);
    if (prompter().openExternally(url))
        return true;
    prompter().message(QStringLiteral("Не удалось открыть адрес %1. Откройте его в браузере вручную.").arg(url),
                       QStringLiteral("Внимание!"), Prompter::Icon::Warning);
    return false;
}

bool print_shablon(int number)
{
    const QString rel = numberedTemplate(number);
    if (rel.isEmpty())
        return false;
    return openForEditing(DataFolder::path(rel));
}

} // namespace TemplateLibrary
