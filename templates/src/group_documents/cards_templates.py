#!/usr/bin/env python3
"""Writes the papers of one trainee:

    Окончание автошколы/шаблон/Водительская карточка.rtf
    Вождение/шаблон/Индивидуальная книжка учета вождения_<categories>.rtf (six books)

The photograph goes in at "#фото#", which stands alone in a 3 x 4 cm cell.
The certificate fields of the card stay empty for a trainee without one,
so they stand in cells of their own. The driving books differ by their
categories and by the number of lessons their programmes give driving.
Run from anywhere:

    python3 templates/src/group_documents/cards_templates.py
"""

from orders_kit import Doc

PHOTO_W = 1900  # a 3 x 4 cm photograph and a little margin, twips


def driver_card() -> None:
    d = Doc("Водительская карточка", left=1134, right=850)
    w = d.text_width
    d.para("#category#", align="qc", size=24, after=60)
    d.para("ВОДИТЕЛЬСКАЯ КАРТОЧКА", align="qc", bold=True, size=32, before=120, after=240)
    right = w - PHOTO_W
    d.table([PHOTO_W, 2400, right - 2400], [
        ["#фото#", "Фамилия", "#Фамилия#"],
        ["", "Имя", "#Имя#"],
        ["", "Отчество", "#Отчество#"],
        ["", "Дата рождения", "#Дата_рождения#"],
        ["", "Место рождения", "#место_рождения#"],
    ], size=24, header=False, aligns=["qc", "ql", "ql"], row_height=460, merge_first_column=True)
    d.table([3600, w - 3600], [
        ["Адрес места жительства", "#adress#"],
        ["Паспорт: серия", "#пас_сер#"],
        ["Паспорт: номер", "#пас_ном#"],
        ["Паспорт: когда и кем выдан", "#пас_выдан#"],
        ["Медицинское заключение: организация, номер, дата", "#med#"],
        ["Учебная группа №", "#номер_группы#"],
    ], size=24, header=False, row_height=400)
    d.para("Свидетельство о профессии водителя", align="ql", bold=True, before=120, after=60, keep_next=True)
    d.table([2400, 2400, w - 4800], [
        ["Серия", "Номер", "Дата выдачи"],
        ["#серия_свид#", "#номер_свид#", "#date##month# #year#"],
    ], size=24, row_height=400)
    d.para("Водительское удостоверение", align="ql", bold=True, before=120, after=60, keep_next=True)
    d.table([2400, 2400, 2400, w - 7200], [
        ["Серия и номер", "Дата выдачи", "Категории", "Кем выдано"],
        ["", "", "", ""],
    ], size=24, row_height=400)
    d.para("Учет нарушений Правил дорожного движения и дорожно-транспортных происшествий", align="ql",
           bold=True, before=120, after=60, keep_next=True)
    rows = [["Дата", "Содержание нарушения (происшествия)", "Принятые меры", "Отметка"]]
    rows += [["", "", "", ""] for _ in range(4)]
    d.table([1500, w - 5100, 2200, 1400], rows, size=24, row_height=400)
    d.para("Карточку заполнил: _______________ /__________________/ «____» __________ 20____ г.",
           align="ql", before=240)
    d.write("Окончание автошколы/шаблон/Водительская карточка.rtf")


# Book suffix, categories in words, driving lessons of two hours each.
BOOKS = [
    ("А_А1_М_В1", "«A», «A1», «M», «B1»", 9),
    ("B", "«B»", 28),
    ("С_С1", "«C», «C1»", 36),
    ("D_DE", "«D», «DE»", 28),
    ("ВЕ_СЕ_С1Е", "«BE», «CE», «C1E»", 8),
    ("D1_D1E", "«D1», «D1E»", 28),
]


def driving_book(suffix: str, categories: str, lessons: int) -> None:
    d = Doc("Индивидуальная книжка учета вождения_" + suffix, left=1134, right=850)
    w = d.text_width
    d.para("#назв_организации#", align="qc", bold=True, after=240)
    d.para("ИНДИВИДУАЛЬНАЯ КНИЖКА", align="qc", bold=True, size=32, before=240)
    d.para("учета обучения вождению транспортного средства категории #cat#", align="qc", bold=True)
    d.para("(для программ категорий и подкатегорий " + categories + ")", align="qc", size=22, after=240)
    d.table([PHOTO_W, 3400, w - PHOTO_W - 3400], [
        ["#фото#", "Обучающийся", "#ФИО_обучаемого#"],
        ["", "Телефон", "#телефон#"],
        ["", "Учебная группа №", "#номер_группы#"],
        ["", "Срок обучения", "с#дата_начало# по#дата_конец#"],
    ], size=24, header=False, aligns=["qc", "ql", "ql"], row_height=580, merge_first_column=True)
    d.para("Обучение на транспортном средстве с #трансмиссия# трансмиссией.", before=120)
    d.para("Мастер производственного обучения вождению:#ФИО_инструктора#")
    d.para("Учебное транспортное средство:#машина#, государственный регистрационный знак:#номер_ТС#.",
           after=240)
    d.para("Книжку выдал:", align="ql")
    d.signature("#должность#", "#ФИО_рук#", before=120)
    d.para("М. П.", align="ql", before=120)

    d.para("Учет занятий по вождению", align="qc", bold=True, page_break=True, after=120)
    rows = [["№", "Дата", "Тема занятия (упражнение)", "Часов", "Оценка", "Подпись мастера п/о",
             "Подпись обучающегося"]]
    rows += [[str(i), "", "", "2", "", "", ""] for i in range(1, lessons + 1)]
    d.table([500, 1200, w - 6500, 800, 1000, 1500, 1500], rows, size=20,
            aligns=["qc", "qc", "ql", "qc", "qc", "qc", "qc"], row_height=340)
    d.para("Инструктаж по мерам безопасности при обучении вождению проведен:", align="ql", before=240,
           keep_next=True)
    d.para("«____» __________ 20____ г., мастер п/о ____________, обучающийся ____________",
           align="ql", after=120)
    d.para("Итоговая отметка: обучающийся выполнил программу обучения вождению транспортного средства "
           "категории #cat# и допускается к квалификационному экзамену.", before=240, keep_next=True)
    d.signature("Руководитель организации", "#ФИО_рук#", before=360)
    d.write("Вождение/шаблон/Индивидуальная книжка учета вождения_" + suffix + ".rtf")


def main() -> None:
    driver_card()
    for book in BOOKS:
        driving_book(*book)


if __name__ == "__main__":
    main()
