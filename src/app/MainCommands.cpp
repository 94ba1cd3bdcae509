#include "app/MainCommands.h"

using Navigator::Screen;
using Navigator::Show;

namespace {

const QString Quick = QStringLiteral("Быстрый доступ");
const QString Config = QStringLiteral("Конфигурация");
const QString Help = QStringLiteral("Помощь");

MainCommand screenCommand(const char *id, const QString &group, const QString &caption, const QString &header,
                          const QString &description, Screen screen, Show show = Show::Modal)
{
    MainCommand c;
    c.id = QLatin1String(id);
    c.page = Quick;
    c.group = group;
    c.caption = caption;
    c.header = header;
    c.description = description;
    c.icon = Navigator::screenIcon(screen);
    c.screen = screen;
    c.show = show;
    return c;
}

MainCommand command(const char *id, const QString &page, const QString &group, const QString &caption,
                    const QString &header, const QString &description, const char *icon,
                    const QKeySequence &shortcut = QKeySequence())
{
    MainCommand c;
    c.id = QLatin1String(id);
    c.page = page;
    c.group = group;
    c.caption = caption;
    c.header = header;
    c.description = description;
    c.icon = QLatin1String(icon);
    c.shortcut = shortcut;
    return c;
}

QList<MainCommand> make()
{
    const QString student = QStringLiteral("Обучающийся");
    const QString certificate = QStringLiteral("Свидетельство");
    const QString training = QStringLiteral("Организация учебного процесса");
    const QString reference = QStringLiteral("Справочники");
    const QString police = QStringLiteral("ГИБДД");

    QList<MainCommand> all;
    all << screenCommand("actAddStudent", student, QStringLiteral("Добавить обучающегося"),
                         QStringLiteral("Добавить обучающегося"), QStringLiteral("Добавить нового обучающегося в группу."),
                         Screen::Enrolment)
        << screenCommand("actStudentLists", student, QStringLiteral("Списки обучающихся"),
                         QStringLiteral("Списки обучающихся"),
                         QStringLiteral("Список студентов по группам. Печать основных документов."), Screen::StudentLists)
        << screenCommand("actAddGroup", student, QStringLiteral("Добавить группу"), QStringLiteral("Добавить группу"),
                         QStringLiteral("Добавить новую группу. Редактирование данных существующих групп."),
                         Screen::GroupEditor)
        << screenCommand("actPayments", student, QStringLiteral("Оплата"), QStringLiteral("Оплата"),
                         QStringLiteral("Сведения об оплате"), Screen::PaymentList, Show::NonModal)
        << screenCommand("actCertificateRegistry", certificate, QStringLiteral("Реестр свидетельств"),
                         QStringLiteral("Реестр свидетельств"),
                         QStringLiteral("Реестр свидетельств - внести данные о новых свидетельствах, списание, "
                                        "редактирование."),
                         Screen::CertificateRegistry)
        << screenCommand("actCertificatePrint", certificate, QStringLiteral("Печать свидетельства"),
                         QStringLiteral("Печать свидетельства"), QStringLiteral("Печать свидетельства о профессии водителя."),
                         Screen::CertificatePrint)
        << screenCommand("actTimetable", training, QStringLiteral("Расписание, журналы"),
                         QStringLiteral("Расписание занятий"),
                         QStringLiteral("Формирование расписания. Печать журнала учета занятий."), Screen::Timetable)
        << screenCommand("actDrivingSchedule", training, QStringLiteral("График учебного вождения"),
                         QStringLiteral("График учебного вождения"),
                         QStringLiteral("Формирование графика учебного вождения. Печать путевых листов."),
                         Screen::DrivingSchedule)
        << screenCommand("actExamResults", training, QStringLiteral("Результаты квалификационного экзамена"),
                         QStringLiteral("Результаты квалификационного экзамена"),
                         QStringLiteral("Просмотр и редактирование результатов квалификационного экзамена. "
                                        "Печать протоколов и выдача свидетельств."),
                         Screen::ExamResults)
        << screenCommand("actEmployees", reference, QStringLiteral("Сотрудники"), QStringLiteral("Сотрудники"),
                         QStringLiteral("Сводные данные о преподавателях и автоинструкторах. "
                                        "Добавить/редактировать сотрудника."),
                         Screen::Employees)
        << screenCommand("actVehicles", reference, QStringLiteral("Сведения о ТС"), QStringLiteral("Сведения о ТС"),
                         QStringLiteral("Сводные данные о ТС. Добавить/редактировать ТС."), Screen::VehicleList)
        << screenCommand("actPoliceExport", police, QStringLiteral("Выгрузка данных в ГИБДД"),
                         QStringLiteral("Выгрузка данных в ГИБДД"),
                         QStringLiteral("Выгрузка сведений об обучающихся группы в книгу Excel для ГИБДД."),
                         Screen::PoliceExport)
        << screenCommand("actPoliceRegistration", police, QStringLiteral("Заявление на регистрацию группы"),
                         QStringLiteral("Заявление на регистрацию группы"),
                         QStringLiteral("Заявление в ГИБДД о регистрации учебной группы."), Screen::PoliceRegistration);

    const QString database = QStringLiteral("База данных");
    all << command("actBackup", Config, database, QStringLiteral("Резервная копия базы данных"),
                   QStringLiteral("Сохранить как..."),
                   QStringLiteral("Сохранение копии базы данных. Рекомендуем в названии использовать дату создания."),
                   "backup", QKeySequence(Qt::CTRL | Qt::Key_S))
        << command("actOpenBase", Config, database, QStringLiteral("Открыть базу"), QStringLiteral("Открыть базу"),
                   QStringLiteral("Открытие архивной копии базы данных."), "open-database",
                   QKeySequence(Qt::CTRL | Qt::Key_O))
        << command("actCompact", Config, database, QStringLiteral("Сжать и восстановить базу данных"),
                   QStringLiteral("Сжать и восстановить базу данных"),
                   QStringLiteral("Процедура обслуживания базы данных для обеспечения целостности данных"), "compact",
                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C))
        << command("actRestoreBackup", QString(), QString(), QStringLiteral("Восстановить из резервной копии…"),
                   QStringLiteral("Восстановить из резервной копии"),
                   QStringLiteral("Возврат базы данных к одной из резервных копий; текущее содержимое сохраняется как "
                                  "копия."),
                   "backup")
        << command("actRestoreTemplates", Config, Config, QStringLiteral("Восстановить шаблоны"),
                   QStringLiteral("Восстановить шаблоны"),
                   QStringLiteral("Восстановление файлов-шаблонов к первоначальному виду."), "restore-templates");
    MainCommand import = command("actImportExcel", Config, QStringLiteral("Импорт"), QStringLiteral("Импорт из Excel"),
                                 QStringLiteral("Импорт из Excel"),
                                 QStringLiteral("Загрузка списка обучающихся группы из книги Excel."), "import");
    import.screen = Screen::ExcelImport;
    all << import;
    all << command("actServerTransfer", Config, database, QStringLiteral("Перенести базу на сервер…"),
                   QStringLiteral("Перенести базу на сервер"),
                   QStringLiteral("Перенос всей базы данных из файла в пустую базу данных на сервере PostgreSQL."),
                   "open-database");
    all.last().screen = Screen::ServerTransfer;

    const QString help = QStringLiteral("Справка");
    all << command("actHelp", Help, help, QStringLiteral("Справка"), QStringLiteral("Справка"),
                   QStringLiteral("Справка по работе с программой (файл в формате pdf)."), "help")
        << command("actVideo", Help, help, QStringLiteral("Просмотреть видео"), QStringLiteral("Просмотреть видео"),
                   QStringLiteral("Посмотреть видео о программе на канале Youtube"), "video")
        << command("actAbout", Help, help, QStringLiteral("О программе"), QStringLiteral("О программе"),
                   QStringLiteral("О программе."), "about")
        << command("actUpdate", Help, QStringLiteral("Интернет"), QStringLiteral("Обновить программу"),
                   QStringLiteral("Проверить обновления"),
                   QStringLiteral("Проверить наличие обновлений программы. (Переход на сайт разработчика программы)"),
                   "update")
        << command("actExit", QString(), QString(), QStringLiteral("Выход"), QStringLiteral("Выход"), QString(), "exit");
    return all;
}

} // namespace

const QList<MainCommand> &mainCommands()
{
    static const QList<MainCommand> all = make();
    return all;
}

QStringList applicationMenuCommands()
{
    return {QStringLiteral("actBackup"), QStringLiteral("actOpenBase"), QStringLiteral("actCompact"),
            QStringLiteral("actRestoreBackup"), QString(), QStringLiteral("actImportExcel"), QString(), QStringLiteral("actExit")};
}
