#!/usr/bin/env python3
"""Writes the act of services rendered signed at the end of training:

  Окончание автошколы/шаблон/Акт о выполнении услуг.rtf

The values come with their own blanks: "#место#", "#doc_ruk#", the licence
date pieces and "#сумма#" end with one, "#ФИО_рук#", "#кем_лицензия#",
"#срок_лицензии#", "#тел#" and "#обуч_email#" start with one, and the first
"#должность#" too; the text around them is written accordingly. The
telephone and e-mail lines go when their value is empty, so each stands in a
paragraph of its own.

Run from anywhere: python3 templates/src/act/act_template.py
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "certificates"))
from rtf_kit import Doc, enc  # noqa: E402

SIGN = "_______________"
DATE_LINE = "«____» ________________ #year# г."


def cell_table(d: Doc, widths, rows, *, size: int = 20) -> None:
    """A borderless table whose cells hold several paragraphs; a cell is a
    list of (text, bold) pairs, so that one line of it can go on its own.
    A row is never split over two pages."""
    for cells in rows:
        defs, right = [], 0
        for w in widths:
            right += w
            defs.append("\\clvertalt\\cellx%d" % right)
        d.parts.append("\\trowd\\trgaph108\\trleft0\\trkeep%s\n" % "".join(defs))
        for paragraphs in cells:
            for i, (text, bold) in enumerate(paragraphs):
                end = "\\cell" if i == len(paragraphs) - 1 else "\\par"
                d.parts.append("\\pard\\plain\\intbl\\ql\\sa20\\keepn\\f0\\fs%d%s %s%s\n"
                               % (size, "\\b" if bold else "", enc(text), end))
        d.parts.append("\\row\n")
    d.parts.append("\\pard\\plain\\f0\\fs12\\par\n")


def act() -> None:
    d = Doc("Акт об оказании образовательных услуг", left=1418, right=851, top=851, bottom=851)
    body = dict(indent=709, size=22, after=40)
    d.heading("АКТ", size=28, before=0, after=0)
    d.heading("об оказании образовательных услуг", size=24, before=0, after=0)
    d.heading("по основной программе профессионального обучения водителей транспортных средств", size=22,
              before=0, after=0)
    d.heading("#category#", size=22, before=0, after=200)
    d.para("#место#\t«#date#» #month# #year# г.", align="ql", tab=True, size=22, after=200)

    d.para("Исполнитель: #наименование_орг#. От имени Исполнителя действует#должность##ФИО_рук# на основании "
           "#doc_ruk#и лицензии на осуществление образовательной деятельности №\u00a0#lic_number# от "
           "#date_lic##month_lic##year_lic#г. (орган, выдавший лицензию:#кем_лицензия#; срок действия "
           "лицензии:#срок_лицензии#).", **body)
    d.para("Заказчик (Обучающийся): #ФИО_обуч#.", **body)
    d.para("Исполнитель и Заказчик, далее вместе именуемые «Стороны», составили настоящий акт о нижеследующем.",
           **body)

    d.para("1. Исполнитель оказал, а Заказчик принял платные образовательные услуги по основной программе "
           "профессионального обучения водителей транспортных средств (#category#) в следующем объёме:",
           **body)
    w = d.text_width
    d.table([700, w - 700 - 1800, 1800], [
        ["№ п/п", "Вид обучения", "Количество часов"],
        ["1", "Теоретическое обучение: учебные предметы программы, включая практические занятия, "
              "промежуточную и итоговую аттестацию", "#часов_теории#"],
        ["2", "Практическое обучение вождению транспортного средства", "#часов_практики#"],
        ["", "Всего по программе (#category#)", "#часов#"],
    ], aligns=["qc", "ql", "qc"], size=21)
    d.para("2. Стоимость оказанных услуг составляет #сумма#руб. (#сумма_прописью#).", **body)
    d.para("3. Услуги оказаны Исполнителем полностью, в установленные сроки и с надлежащим качеством, в "
           "соответствии с договором об оказании платных образовательных услуг и учебным планом программы.",
           **body)
    d.para("4. Заказчик претензий к Исполнителю по объёму, качеству и срокам оказания услуг не имеет. Стороны "
           "взаимных претензий друг к другу не имеют.", **body)
    d.para("5. Настоящий акт составлен в двух экземплярах, имеющих одинаковую юридическую силу, по одному "
           "экземпляру для каждой из Сторон.", **body)

    d.heading("Реквизиты и подписи Сторон", size=22, before=160, after=80)
    half = w // 2
    school = [
        ("Исполнитель", True),
        ("#кратко#", False),
        ("Юридический адрес: #adress_школа#", False),
        ("ИНН #inn#, КПП #kpp#", False),
        ("ОГРН #ogrn#, ОКТМО #oktmo#", False),
        ("р/с #r_s#", False),
        ("Банк: #bank#", False),
        ("БИК #bik#, к/с #k_s#", False),
        ("л/с #l_c#", False),
        ("Тел.: +7 #tel_1#", False),
        ("Эл. почта: #школа_email#", False),
    ]
    trainee = [
        ("Заказчик (Обучающийся)", True),
        ("#ФИО_обуч#", False),
        ("Дата рождения: #дата_рож#", False),
        ("Документ, удостоверяющий личность: #тип_документа# серия #серия# № #номер#", False),
        ("Кем выдан: #кем_выдан#", False),
        ("Дата выдачи: #дата_выд#", False),
        ("Адрес места жительства: #адрес_обуч#", False),
        ("Телефон: +7#тел#", False),
        ("Эл. почта:#обуч_email#", False),
    ]
    # The signatures have a row of their own, so that both lines stand level.
    school_sign = [("", False), ("#должность#" + SIGN + " #ФИ.О._ruk#", False), (DATE_LINE, False),
                   ("М. П.", False)]
    trainee_sign = [("", False), (SIGN + " #Ф_И_О_обуч#", False), (DATE_LINE, False)]
    cell_table(d, [half, w - half], [[school, trainee], [school_sign, trainee_sign]])
    d.para("Второй экземпляр акта получил(а): " + SIGN + "\t" + DATE_LINE, align="ql", tab=True, before=200,
           size=22)
    d.write("Окончание автошколы/шаблон/Акт о выполнении услуг.rtf")


if __name__ == "__main__":
    act()
