#!/usr/bin/env python3
"""Writes the templates of the examination protocols:

  ГИБДД/шаблон/Протокол квалификационного экзамена.rtf        (final attestation)
  ГИБДД/шаблон/Протокол квалификационного экзамена_новый.rtf  (examinations held)
  Результаты обучения/шаблон/Протокол промежуточной аттестации.rtf

Run from anywhere: python3 templates/src/exam/exam_templates.py
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "certificates"))
from rtf_kit import Doc  # noqa: E402


def final_protocol() -> None:
    d = Doc("Протокол квалификационного экзамена", landscape=True, left=1134, right=851, top=851, bottom=851)
    d.para("УТВЕРЖДАЮ", align="qr", bold=True)
    d.para("#должность#", align="qr")
    d.para("#назв_автошколы#", align="qr")
    d.para("_______________  #ФИО_рук#", align="qr", after=240)
    d.heading("ПРОТОКОЛ № #ном_прот#", size=30, before=0, after=0)
    d.heading("итоговой аттестации (квалификационного экзамена) обучающихся группы № #gruppa#", size=26,
              before=0, after=0)
    d.heading("по основной программе профессионального обучения водителей транспортных средств "
              "категории «#cat#»", size=26, before=0, after=240)
    d.para("#город#\t«#date#» #month# #year# г.", align="ql", tab=True, after=240)
    d.para("Экзаменационная комиссия в составе:", bold=True)
    d.para("председатель комиссии — #председатель#;", left=709)
    d.para("члены комиссии — #член_1#, #член_2#", left=709, after=120)
    d.para("провела квалификационный экзамен, состоящий из проверки теоретических знаний и практических навыков "
           "управления транспортным средством. Всего в группе #чел_всего# чел., отчислено в ходе обучения "
           "#чел_отч# чел., допущено к квалификационному экзамену #чел_доп# чел.", indent=709, after=120)
    d.para("Результаты квалификационного экзамена:", bold=True, after=120)
    d.para("#таблица#", align="ql")
    d.para("Решение комиссии: обучающимся, сдавшим квалификационный экзамен, выдать свидетельства о профессии "
           "водителя.", indent=709, before=120)
    d.signature("Председатель комиссии", "#председатель#", before=360)
    d.signature("Члены комиссии", "#член_1#", before=240)
    d.signature("", "#член_2#", before=240)
    d.write("ГИБДД/шаблон/Протокол квалификационного экзамена.rtf")


def exam_sheet() -> None:
    d = Doc("Протокол проведения экзаменов", landscape=True, left=1134, right=851, top=851, bottom=851)
    d.para("#назв_автошколы#", align="qc", bold=True, after=120)
    d.heading("ПРОТОКОЛ ПРОВЕДЕНИЯ ЭКЗАМЕНОВ № #ном_прот#", size=30, before=0, after=0)
    d.heading("квалификационного экзамена по основной программе профессионального обучения водителей "
              "транспортных средств", size=26, before=0, after=240)
    w = d.text_width
    d.table([4200, w - 4200], [
        ["Дата проведения экзамена", "#дата#"],
        ["Экзаменатор", "#фио_экзаменатора#"],
        ["Место проведения", "учебный класс, закрытая площадка (автодром), учебный маршрут"],
    ], header_rows=0, aligns=["ql", "ql"], size=24)
    # The second table lists the trainees: a header row and one empty row
    # that the program copies for every trainee.
    widths = [600, 4800, 1900, 2100, 2100, 1700]
    widths.append(w - sum(widths))
    d.table(widths, [
        ["№ п/п", "Фамилия, имя, отчество, дата рождения", "Категория (тип трансмиссии)",
         "Теоретический экзамен (сдал / не сдал)", "Практический экзамен (сдал / не сдал)",
         "Итоговая оценка", "Подпись экзаменатора"],
        ["", "", "", "", "", "", ""],
    ], aligns=["qc", "ql", "qc", "qc", "qc", "qc", "qc"])
    d.para("Обозначения: АТ — транспортное средство с автоматической трансмиссией, МТ — с механической "
           "трансмиссией.", size=20, before=60)
    d.signature("Экзаменатор", "/________________/", before=480, note="подпись                расшифровка подписи")
    d.write("ГИБДД/шаблон/Протокол квалификационного экзамена_новый.rtf")


def intermediate() -> None:
    d = Doc("Протокол промежуточной аттестации")
    d.para("#сокр_назв#", align="qc", bold=True, after=240)
    d.heading("ПРОТОКОЛ", size=30, before=0, after=0)
    d.heading("промежуточной аттестации", size=28, before=0, after=0)
    d.heading("по учебному предмету #предмет#", size=26, before=0, after=240)
    d.para("Дата проведения:\t#дата#", align="ql", tab=True)
    d.para("Учебная группа:\t№ #группа#", align="ql", tab=True)
    d.para("Программа обучения:\t#категория#", align="ql", tab=True)
    d.para("Преподаватель:\t#ФИО_преп#", align="ql", tab=True, after=120)
    d.para("Форма промежуточной аттестации — зачёт. Обучающиеся, получившие отметку «зачтено», считаются "
           "освоившими учебный предмет.", indent=709, after=240)
    d.para("#таблица#", align="ql")
    d.para("Всего аттестовано: ______ чел., из них получили «зачтено»: ______ чел.", before=240)
    d.signature("Преподаватель", "#ФИО_преп#", before=480)
    d.write("Результаты обучения/шаблон/Протокол промежуточной аттестации.rtf")


if __name__ == "__main__":
    final_protocol()
    exam_sheet()
    intermediate()
