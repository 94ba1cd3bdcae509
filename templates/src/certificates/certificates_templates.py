#!/usr/bin/env python3
"""Writes the templates of the certificate blank register:

  Окончание автошколы/шаблон/Журнал регистрации выдачи Свидетельсв.rtf
  Окончание автошколы/шаблон/Реестр выдачи свидетельств.rtf
  Окончание автошколы/шаблон/Приказ о выдаче свидетельств.rtf

Run from anywhere: python3 templates/src/certificates/certificates_templates.py
"""

from rtf_kit import Doc

FOLDER = "Окончание автошколы/шаблон/"


def journal() -> None:
    d = Doc("Журнал регистрации выдачи свидетельств")
    d.para("#назв_автош#", align="qc", bold=True, size=26, after=240)
    d.heading("ЖУРНАЛ", size=32, before=240, after=0)
    d.heading("регистрации выдачи свидетельств о профессии водителя", size=28, before=0, after=240)
    d.para("Свидетельства о профессии водителя выдаются лицам, успешно завершившим обучение по основной "
           "программе профессионального обучения и сдавшим квалификационный экзамен. Бланки свидетельств "
           "являются документами строгой отчётности; каждый выданный бланк записывается в журнал с указанием "
           "серии, номера и даты выдачи.", indent=709, after=240)
    d.para("#таблица#", align="ql")
    d.para("Журнал пронумерован, прошнурован и скреплён печатью #назв_автош#.", indent=709, before=240)
    d.para("Количество листов: ________", indent=709, before=120)
    d.signature("Ответственный за ведение журнала", "/________________/", before=480,
                note="подпись                расшифровка подписи")
    d.para("М. П.", align="ql", before=240)
    d.write(FOLDER + "Журнал регистрации выдачи Свидетельсв.rtf")


def register() -> None:
    d = Doc("Реестр выдачи свидетельств", landscape=True, left=1134, right=1134, top=851, bottom=851)
    # The first table of the document is the register itself: a header row
    # and one empty row that the program copies for every trainee.
    w = d.text_width
    widths = [600, 3300, 4200, 2200, 1400, 2870]
    widths[-1] = w - sum(widths[:-1])
    d.heading("РЕЕСТР", size=30, before=0, after=0)
    d.heading("выдачи бланков свидетельств о профессии водителя", size=26, before=0, after=240)
    d.table(widths, [
        ["№ п/п", "Фамилия, имя, отчество", "Адрес места жительства", "Серия и номер свидетельства",
         "Дата выдачи", "Номер и дата протокола квалификационного экзамена"],
        ["", "", "", "", "", ""],
    ], aligns=["qc", "ql", "ql", "qc", "qc", "qc"])
    d.para("Реестр составлен по данным журнала регистрации выдачи свидетельств о профессии водителя.",
           before=240)
    d.signature("#должность#", "#ФИО_рук#", before=480)
    d.para("М. П.", align="ql", before=240)
    d.write(FOLDER + "Реестр выдачи свидетельств.rtf")


def order() -> None:
    d = Doc("Приказ о выдаче свидетельств")
    d.para("#назв_школы#", align="qc", bold=True, size=26, after=120)
    d.para("ПРИКАЗ", align="qc", bold=True, size=32, before=240, after=240)
    d.para("«#date#» #month# #year# г.\t№ ______", align="ql", tab=True, after=60)
    d.para("#насел_пункт#", align="qc", after=240)
    d.para("О выдаче свидетельств о профессии водителя", align="ql", bold=True, after=240)
    d.para("В связи с завершением обучения по основной программе профессионального обучения водителей "
           "транспортных средств и успешной сдачей квалификационного экзамена обучающимися группы "
           "№ #Gruppa_number#", indent=709)
    d.para("ПРИКАЗЫВАЮ:", bold=True, before=120, after=120)
    d.para("1. Выдать свидетельства о профессии водителя следующим обучающимся:", indent=709, after=120)
    d.para("#таблица#", align="ql")
    d.para("2. Ответственным за выдачу свидетельств и записи в журнале регистрации выдачи свидетельств "
           "назначить: #ответственный#.", indent=709, before=120)
    d.para("3. Контроль за исполнением настоящего приказа оставляю за собой.", indent=709, before=60)
    d.signature("#должность#", "#ФИО_рук#", before=600)
    d.para("С приказом ознакомлен(а):\t_______________  «____» ____________ 20___ г.", align="ql",
           tab=True, before=360)
    d.write(FOLDER + "Приказ о выдаче свидетельств.rtf")


if __name__ == "__main__":
    journal()
    register()
    order()
