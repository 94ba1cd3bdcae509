#!/usr/bin/env python3
"""Writes the trainee's application to end the contract for paid training:

  Окончание автошколы/шаблон/Заявление о расторжении договора.rtf

Values come with their own blanks: «#ФИО_обуч#» and «#должность#» end with
one, «#month#» and «#year#» begin with one. So a word or a bracket follows
those markers directly, never a blank or a comma. Each marker is present
once.

Run from anywhere: python3 templates/src/expulsion/expulsion_templates.py
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "certificates"))
from rtf_kit import Doc  # noqa: E402

LINE = "_" * 78


def termination_application() -> None:
    d = Doc("Заявление о расторжении договора", left=1418, right=851, top=1134, bottom=1134)
    # The addressee block on the right half of the page.
    block = 4536
    d.para("Кому: #должность##сокр_название#", align="ql", left=block)
    d.para("#ФИО_рук#", align="ql", left=block, after=120)
    d.para("Заявитель: #ФИО_обуч#(обучающийся учебной группы № #Gruppa_number#)", align="ql", left=block,
           after=120)
    d.para("Адрес, телефон: ________________________", align="ql", left=block)
    d.para("________________________________________", align="ql", left=block)

    d.heading("ЗАЯВЛЕНИЕ", size=28, before=360, after=0)
    d.heading("о расторжении договора об оказании платных образовательных услуг", size=26, before=0, after=240)

    d.para("Прошу расторгнуть заключённый со мной договор об оказании платных образовательных услуг по "
           "основной программе профессионального обучения водителей транспортных средств и отчислить меня "
           "из автошколы досрочно по моей инициативе (пункт 1 части 2 статьи 61 Федерального закона "
           "от 29.12.2012 № 273-ФЗ «Об образовании в Российской Федерации»).", indent=709, after=120)
    d.para("Причина расторжения договора:", indent=709)
    d.para(LINE, align="ql")
    d.para(LINE, align="ql", after=120)
    d.para("В соответствии со статьёй 782 Гражданского кодекса Российской Федерации и статьёй 32 Закона "
           "Российской Федерации от 07.02.1992 № 2300-1 «О защите прав потребителей» прошу вернуть "
           "внесённые мной в оплату обучения денежные средства за вычетом стоимости фактически оказанных "
           "образовательных услуг и фактически понесённых исполнителем расходов (нужное подчеркнуть):",
           indent=709)
    d.para("— наличными денежными средствами в кассе;", left=709)
    d.para("— переводом на счёт по реквизитам: _______________________________________", left=709)
    d.para(LINE, align="ql", after=120)
    d.para("Учебные материалы, полученные во временное пользование, обязуюсь вернуть в день расторжения "
           "договора.", indent=709, after=360)

    d.para("«#date#»#month##year# г.\t_______________ / #Ф_И_О#", align="ql", tab=True)
    d.para("\t(подпись, фамилия и инициалы заявителя)", align="ql", tab=True, size=16, italic=True, after=480)

    d.para("Отметка о принятии заявления", align="ql", bold=True, before=240)
    d.para("Заявление принято «___» ______________ 20___ г., входящий № ________", align="ql", before=120)
    d.para("Принял: ______________________________ / _______________", align="ql", before=120)
    d.para("(должность, фамилия и инициалы, подпись)", align="ql", size=16, italic=True, left=1300)
    d.para("Решение руководителя: ___________________________________________________", align="ql",
           before=240)
    d.para(LINE, align="ql")
    d.write("Окончание автошколы/шаблон/Заявление о расторжении договора.rtf")


if __name__ == "__main__":
    termination_application()
