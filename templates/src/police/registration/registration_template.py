#!/usr/bin/env python3
"""Writes the application to the traffic police to register a training group:

    ГИБДД/шаблон/Заявление на регистрацию группы.rtf

Values that come with a leading blank (" подготовка", " вторник, четверг")
stand after a label and a colon, so every value reads in the nominative.
Each teacher and each instructor is one row of its table: the program fills
the rows in document order and deletes the rows of staff not chosen, so an
application for two instructors has exactly two instructor rows. The
further-training cell holds "#…_дата#, #…_оу#(#…_квал#)": the organisation
comes with its own trailing blank, and without further training the program
removes ", #…_оу#" and "(#…_квал#)", leaving only "-".

Run from anywhere: python3 templates/src/police/registration/registration_template.py
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent.parent / "certificates"))
from rtf_kit import Doc, enc  # noqa: E402

TEACHERS = 3
INSTRUCTORS = 10
ADDRESSEE = 4820  # left edge of the addressee block, twips
SIGN_AT = 4300  # where the signature line starts
NAME_AT = 6500  # where the name line starts


def tabbed(d: Doc, text: str, stops, *, size: int = 24, italic: bool = False, before: int = 0,
           after: int = 0, keep_next: bool = False) -> None:
    """A paragraph split at "\\t" on tab stops ("l" left, "c" centred, "r"
    right, position in twips), so that lines and captions stand in columns
    without runs of blanks."""
    head = "\\pard\\plain\\ql\\li0\\fi0\\sb%d\\sa%d\\sl264\\slmult1" % (before, after)
    if keep_next:
        head += "\\keepn"
    for kind, at in stops:
        head += {"l": "", "c": "\\tqc", "r": "\\tqr"}[kind] + "\\tx%d" % at
    body = "\\tab ".join(enc(part) for part in text.split("\t"))
    d.parts.append("%s\\f0\\fs%d%s %s\\par\n" % (head, size, "\\i" if italic else "", body))


def signature(d: Doc, position: str, *, size: int = 24, before: int = 360) -> None:
    """Position, signature line and name line, with their captions beneath."""
    tabbed(d, position + "\t_______________\t/______________________/", [("l", SIGN_AT), ("l", NAME_AT)],
           size=size, before=before, keep_next=True)
    tabbed(d, "\tподпись\tрасшифровка подписи", [("c", SIGN_AT + 900), ("c", NAME_AT + 1450)], size=16,
           italic=True, keep_next=True)


def addressee(d: Doc) -> None:
    def line(text, **kw):
        d.para(text, align="ql", left=ADDRESSEE, **kw)

    line("Начальнику регистрационно-экзаменационного подразделения Госавтоинспекции")
    line("______________________________________")
    line("(наименование подразделения)", size=16, italic=True, after=120)
    line("от #назв_организации#", bold=True)
    line("Юридический адрес:#address#")
    line("Телефон#tel#")
    line("Сайт в сети «Интернет»:#www#", after=360)


def group_details(d: Doc) -> None:
    d.heading("ЗАЯВЛЕНИЕ", size=30, before=0, after=0)
    d.heading("о регистрации учебной группы", size=26, before=0, after=240)
    d.para("Прошу зарегистрировать учебную группу № #gruppa#, сформированную для профессионального "
           "обучения водителей транспортных средств, со следующими сведениями:", indent=709, after=60)
    items = [
        "вид обучения:#gruppa_vid#;",
        "программа обучения (категория, подкатегория транспортных средств):#category#;",
        "срок обучения: с «#date1#» #month1# #year1# г. по «#date2#» #month2# #year2# г.;",
        "дни занятий:#дни#;",
        "время занятий: с #time1# до#time4#.",
    ]
    for text in items:
        d.para(text, indent=709)
    d.para("Образовательная деятельность осуществляется на основании лицензии на осуществление "
           "образовательной деятельности №#lic_number# от «#date_lic#» #month_lic##year_lic#г.; "
           "орган, выдавший лицензию:#кем_лицензия#; срок действия лицензии:#срок_лицензии#.",
           indent=709, before=120, after=120)


def teachers(d: Doc) -> None:
    d.para("Сведения о преподавателях учебных предметов:", bold=True, keep_next=True, after=60)
    w = d.text_width
    widths = [2450, 2500, 2150]
    widths.append(w - sum(widths))
    rows = [["Фамилия, имя, отчество, дата рождения", "Учебные предметы",
             "Образование, квалификация по документу об образовании",
             "Повышение квалификации: дата, организация, программа"]]
    subjects = ["#предмет#", "#предмет#", "«Первая помощь при дорожно-транспортном происшествии»"]
    for k in range(TEACHERS):
        rows.append(["#ФИО_препод#, #преп_др#", subjects[k], "#обр_препод#\n#спец_препод#",
                     "#квал_пр_дата#, #квал_пр_оу#(#квал_пр_квал#)"])
    d.table(widths, rows, size=20, aligns=["ql", "ql", "ql", "ql"])


def instructors(d: Doc) -> None:
    d.para("Сведения о мастерах производственного обучения вождению:", bold=True, keep_next=True,
           before=120, after=60)
    w = d.text_width
    widths = [1700, 1850, 1500, 1450, 1150]
    widths.append(w - sum(widths))
    rows = [["Фамилия, имя, отчество, дата рождения", "Образование",
             "Водительское удостоверение: серия, номер; стаж с",
             "Разрешённые категории", "Стаж вождения, лет",
             "Повышение квалификации: дата, организация, программа"]]
    for _ in range(INSTRUCTORS):
        rows.append(["#ФИО_мастер#, #мастер_др#", "#обр_мастер#", "#номер_ву#", "#категории#", "#стаж#",
                     "#квал_мас_дата#, #квал_мас_оу#(#квал_мас_квал#)"])
    d.table(widths, rows, size=20, aligns=["ql", "ql", "ql", "qc", "qc", "ql"])


def closing(d: Doc) -> None:
    d.para("Приложение: список учебной группы на ____ л. в 1 экз.", indent=709, before=120)
    d.para("Достоверность представленных сведений подтверждаю.", indent=709, before=120, after=120)
    signature(d, "Руководитель организации")
    d.para("М. П.\t«____» _______________ 20____ г.", align="ql", tab=True, before=120, after=240,
           keep_next=True)
    d.para("Отметка о регистрации учебной группы: зарегистрирована «____» _______________ 20____ г., "
           "регистрационный № ____________", align="ql", size=20, before=120, keep_next=True)
    signature(d, "Должностное лицо Госавтоинспекции", size=20, before=240)


def main() -> None:
    d = Doc("Заявление на регистрацию группы", left=1418, right=851, top=851, bottom=851)
    addressee(d)
    group_details(d)
    teachers(d)
    instructors(d)
    closing(d)
    d.write("ГИБДД/шаблон/Заявление на регистрацию группы.rtf")


if __name__ == "__main__":
    main()
