#!/usr/bin/env python3
"""Writes the templates of the group list, the enrolment order and the
instruction register:

    Учебные группы/шаблон/Список группы.rtf
    Учебные группы/шаблон/Приказ о зачислении на обучение.rtf
    Вождение/шаблон/Лист регистрации инструктажа.rtf

Plain RTF in code page 1251, so that any word processor opens and saves it.
Every marker is one run of text with no control word inside it, so the
filler finds it however the user reformats the paragraph. Lists of trainees
are built at "#таблица#"; the enrolment order holds ten rows for pairs of
instructor and vehicle, and the program deletes the rows not used. Run from
the repository root:

    python3 templates/src/group_documents/list_templates.py
"""

from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent

A4_SHORT = 11906  # twips
A4_LONG = 16838


def enc(text: str) -> str:
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.append("".join("\\'%02x" % b for b in ch.encode("cp1251")))
    return "".join(out)


class Page:
    def __init__(self, title: str, landscape: bool = False, left: int = 1701, right: int = 850):
        self.title = title
        self.landscape = landscape
        self.width, self.height = (A4_LONG, A4_SHORT) if landscape else (A4_SHORT, A4_LONG)
        self.left, self.right = left, right
        self.text_width = self.width - left - right
        self.parts = []

    def para(self, text: str, *, align: str = "qj", bold: bool = False, size: int = 28,
             indent: int = 0, before: int = 0, after: int = 0, tab: bool = False,
             keep_next: bool = False) -> None:
        """One paragraph; with tab=True a right tab stop at the text's edge
        splits the text at "\\t" (date and number, position and signature)."""
        head = "\\pard\\plain\\%s\\fi%d\\sb%d\\sa%d\\sl276\\slmult1" % (align, indent, before, after)
        if keep_next:
            head += "\\keepn"
        if tab:
            head += "\\tqr\\tx%d" % self.text_width
        body = "\\tab ".join(enc(part) for part in text.split("\t"))
        self.parts.append("%s\\f0\\fs%d%s %s\\par\n" % (head, size, "\\b" if bold else "", body))

    def table(self, widths, rows, *, size: int = 24, header_bold: bool = True) -> None:
        """A bordered table; the first row is the header."""
        border = "\\brdrs\\brdrw10"
        for r, cells in enumerate(rows):
            defs, right = [], 0
            for w in widths:
                right += w
                defs.append("".join("\\clbrdr%s%s" % (s, border) for s in "tlbr") + "\\clvertalc\\cellx%d" % right)
            self.parts.append("\\trowd\\trgaph57\\trleft0\\trkeep%s\n" % "".join(defs))
            for c, text in enumerate(cells):
                bold = "\\b" if r == 0 and header_bold else ""
                align = "qc" if r == 0 or c == 0 else "ql"
                self.parts.append("\\pard\\plain\\intbl\\%s\\f0\\fs%d%s %s\\cell\n" % (align, size, bold, enc(text)))
            self.parts.append("\\row\n")

    def write(self, relative: str) -> None:
        out = ROOT / relative
        head = [
            "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\n",
            "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}}\n",
            "{\\colortbl;\\red0\\green0\\blue0;}\n",
            "{\\info{\\title %s}}\n" % enc(self.title),
            "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt1134\\margb1134%s\n"
            % (self.width, self.height, self.left, self.right, "\\landscape" if self.landscape else ""),
        ]
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_bytes("".join(head + self.parts + ["}\n"]).encode("ascii"))


def group_list() -> None:
    # Landscape: the list may carry many of its eighteen columns.
    p = Page("Список группы", landscape=True, left=1134, right=1134)
    p.para("СПИСОК", align="qc", bold=True, size=28)
    p.para("обучающихся учебной группы № #Gruppa_number#", align="qc", bold=True, size=28, after=240)
    # The table takes the font of its marker: 10 pt leaves room for many columns.
    p.para("#таблица#", align="ql", size=20)
    p.para("Список составлен «#date#» #month##year# г.", align="ql", size=24, before=360, after=480,
           keep_next=True)
    p.para("#должность#\t_______________ #ФИО_рук#", align="ql", size=24, tab=True)
    p.write("Учебные группы/шаблон/Список группы.rtf")


def enrolment_order() -> None:
    p = Page("Приказ о зачислении на обучение")
    p.para("#назв_школы#", align="qc", bold=True, after=240)
    p.para("ПРИКАЗ", align="qc", bold=True, size=32, after=120)
    p.para("«#date#» #month# #year# г.\t№ ________", align="ql", tab=True)
    p.para("#насел_пункт#", align="qc", size=24, after=240)
    p.para("О зачислении на обучение", align="qc", bold=True, after=240)
    p.para("На основании личных заявлений обучающихся и заключенных с ними договоров об оказании "
           "платных образовательных услуг, в соответствии с программой профессионального обучения "
           "водителей транспортных средств,", indent=709)
    p.para("ПРИКАЗЫВАЮ:", align="ql", bold=True, before=120, after=120)
    p.para("1. Зачислить с «#date#» #month# #year# г. в учебную группу № #Gruppa_number# для обучения "
           "по программе профессионального обучения водителей транспортных средств лиц согласно "
           "списку (пункт 5 настоящего приказа). Установить для группы:", indent=709)
    p.para("программа обучения — #category#;", indent=709)
    p.para("вид обучения —#вид#;", indent=709)
    p.para("форма группы —#группа_тип#;", indent=709)
    p.para("срок обучения — с «#date1#» #month1# #year1# г. по «#date2#» #month2# #year2# г.;", indent=709)
    p.para("дни теоретических занятий — #дни#;", indent=709)
    p.para("время теоретических занятий — с #time1# до #time4#.", indent=709)
    p.para("2. Назначить ведущим преподавателем группы: #преподаватель#.", indent=709)
    p.para("3. Закрепить за обучающимися группы мастеров производственного обучения вождению и "
           "учебные транспортные средства:", indent=709, after=120)
    widths = [700, 3500, 3155, 2000]  # 9355 twips of text width
    rows = [["№ п/п", "Мастер производственного обучения вождению", "Учебное транспортное средство",
             "Коробка передач"]]
    for k in range(1, 11):
        rows.append(["%d" % k, "#master#", "#машина#", "#трансмиссия#"])
    p.table(widths, rows)
    p.para("4. Мастерам производственного обучения вождению проводить обучение вождению по "
           "графикам учебного вождения, утвержденным руководителем организации.", indent=709, before=240)
    p.para("5. Список обучающихся, зачисленных в учебную группу:", indent=709, after=120)
    p.para("#таблица#", align="ql", size=24)
    p.para("6. Контроль за исполнением настоящего приказа оставляю за собой.", indent=709, before=240,
           after=720, keep_next=True)
    p.para("#должность#\t_______________ #ФИО_рук#", align="ql", tab=True)
    p.write("Учебные группы/шаблон/Приказ о зачислении на обучение.rtf")


def instruction_register() -> None:
    p = Page("Лист регистрации инструктажа")
    p.para("ЛИСТ РЕГИСТРАЦИИ ИНСТРУКТАЖА", align="qc", bold=True, size=30)
    p.para("по охране труда и мерам безопасности при обучении практическому вождению", align="qc",
           bold=True, after=240)
    p.para("Учебная группа № #Gruppa_number#", align="ql")
    p.para("Срок обучения: с «#day_01#» #month_01# #year_01# г. по «#day_02#» #month_02# #year_02# г.",
           align="ql")
    p.para("Дата проведения инструктажа: «#date#» #month# #year# г.", align="ql", after=240)
    p.para("С инструкцией по охране труда для обучающихся вождению ознакомлены, инструктаж прошли, "
           "требования безопасности обязуемся выполнять:", indent=709, after=120)
    p.para("#таблица#", align="ql", size=24)
    p.para("Инструктаж провел:\t_______________ / ______________________", align="ql", tab=True,
           before=480, keep_next=True)
    p.para("(должность, подпись, фамилия и инициалы)", align="qc", size=18)
    p.write("Вождение/шаблон/Лист регистрации инструктажа.rtf")


def main() -> None:
    group_list()
    enrolment_order()
    instruction_register()


if __name__ == "__main__":
    main()
