#!/usr/bin/env python3
"""Writes the trainee's application to the traffic police for a driving
licence and the examination sheet, each on A4 and on A5 paper:

  doc/ГИБДД/шаблон/Заявление_в_ГИБДД_выдача_ВУ_А4.rtf
  doc/ГИБДД/шаблон/Заявление_в_ГИБДД_выдача_ВУ_А5.rtf
  doc/ГИБДД/шаблон/экзаменационный_лист_А4.rtf
  doc/ГИБДД/шаблон/экзаменационный_лист_А5.rtf

Every value goes in as it is stored (nominative), so each marker stands
after a label or in a cell of its own. The application holds each of its
markers once; the sheet repeats the candidate in each of its three parts,
which the examiners fill and sign one after another.

Run from anywhere: python3 templates/src/police/licence/licence_templates.py
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent.parent / "certificates"))
from rtf_kit import Doc, enc  # noqa: E402

A5_SHORT = 8391  # twips
A5_LONG = 11906
FOLDER = "doc/ГИБДД/шаблон/"


class Paper:
    """Sizes of one format: A5 gets narrower margins and smaller type."""

    def __init__(self, a5: bool):
        self.a5 = a5
        self.name = "А5" if a5 else "А4"
        self.text = 18 if a5 else 24  # half-points
        self.small = 13 if a5 else 16
        self.cell = 16 if a5 else 22
        self.heading = 22 if a5 else 30
        self.line = "_" * (11 if a5 else 15)  # a line to sign on

    def doc(self, title: str) -> Doc:
        if not self.a5:
            return Doc(title, left=1418, right=851, top=680, bottom=567)
        d = Doc(title, left=851, right=567, top=567, bottom=567)
        d.width, d.height = A5_SHORT, A5_LONG
        d.text_width = d.width - d.left - d.right
        return d


def page_break(d: Doc) -> None:
    d.parts.append("\\pard\\plain\\page\n")


def signatures(d: Doc, p: Paper, cells, widths=(3, 2, 3)) -> None:
    """A row without borders: each cell a line to sign on and the small
    italic note under it (what goes there)."""
    total = sum(widths)
    defs, right = [], 0
    for k in widths:
        right += d.text_width * k // total
        defs.append("\\clvertalb\\cellx%d" % right)
    d.parts.append("\\trowd\\trgaph70\\trleft0\\trkeep%s\n" % "".join(defs))
    for n, (line, note) in enumerate(cells):
        align = "ql" if n == 0 else "qc"
        body = enc(line)
        if note:
            body += "\\line {\\i\\fs%d %s}" % (p.small, enc(note))
        d.parts.append("\\pard\\plain\\intbl\\%s\\f0\\fs%d %s\\cell\n" % (align, p.text, body))
    d.parts.append("\\row\n\\pard\\plain\\f0\\fs12\\par\n")


def application(p: Paper) -> None:
    d = p.doc("Заявление в ГИБДД о выдаче водительского удостоверения")
    w = d.text_width
    half = w // 3 if p.a5 else w * 2 // 5
    s, small = p.text, p.small
    d.para("Начальнику", align="ql", left=half, size=s)
    d.para("#куда#", align="ql", left=half, size=s)
    d.para("(наименование подразделения Госавтоинспекции)", align="qc", left=half, size=small, italic=True,
           after=60)
    d.para("Заявитель: #кого#", align="ql", left=half, size=s, after=120 if p.a5 else 240)
    d.heading("ЗАЯВЛЕНИЕ", size=p.heading, before=0, after=60 if p.a5 else 120)
    d.para("Прошу выдать российское национальное водительское удостоверение на право управления "
           "транспортными средствами категории «#категор#» в связи #причина#.", indent=567, size=s,
           after=60 if p.a5 else 120)
    d.para("Сведения о заявителе:", bold=True, size=s, after=40)
    label = 2600 if p.a5 else 3900
    d.table([label, w - label], [
        ["Дата рождения", "#дата_рожд#"],
        ["Место рождения", "#место_рожд#"],
        ["Страховой номер индивидуального лицевого счёта (СНИЛС)", "#снилс#"],
        ["Адрес места жительства (пребывания)", "#адрес_прожив#"],
        ["Документ, удостоверяющий личность: серия", "#серия#"],
        ["номер", "#номер#"],
        ["дата выдачи, кем выдан", "#выдан#"],
        ["Мобильный телефон", "#моб_тел#"],
        ["Адрес электронной почты", "#e-mail#"],
        ["Имеющееся водительское удостоверение (серия, номер, категории, кем и когда выдано)",
         "#вод_удостоверение#"],
    ], header_rows=0, aligns=["ql", "ql"], size=p.cell)
    d.para("К заявлению прилагаю: #прилагаю#", size=s, after=60)
    d.para("Достоверность представленных сведений подтверждаю. В соответствии с Федеральным законом "
           "от 27 июля 2006 г. № 152-ФЗ «О персональных данных» даю согласие на обработку моих персональных "
           "данных, указанных в заявлении и прилагаемых документах, в целях оказания государственной услуги "
           "по выдаче водительского удостоверения.", indent=567, size=small + 2)
    d.para("", size=small, before=60 if p.a5 else 120)
    signatures(d, p, [("«____» " + p.line + " 20____ г.", ""), ("", ""),
                      (p.line + "________", "(подпись заявителя)")], widths=(4, 1, 3))
    d.para("ОТМЕТКИ ПОДРАЗДЕЛЕНИЯ ГОСАВТОИНСПЕКЦИИ", align="qc", bold=True, size=s, before=60, after=60,
           keep_next=True)
    d.para("Документы приняты: #принято#", size=s, after=40)
    d.para("Заключение должностного лица: #заключение_лица#", size=s, after=40)
    d.para("Заявителю выдано: #выдано#", size=s, after=40)
    d.para("", size=small, before=60 if p.a5 else 120)
    signatures(d, p, [("Должностное лицо", ""), (p.line, "(подпись)"),
                      (p.line + "________", "(фамилия, инициалы)")])
    d.para("«____» " + p.line + " 20____ г.", align="ql", size=s, before=60)
    d.write(FOLDER + "Заявление_в_ГИБДД_выдача_ВУ_%s.rtf" % p.name)


SECTIONS = [
    ("I. ТЕОРЕТИЧЕСКИЙ ЭКЗАМЕН", "Количество ошибок"),
    ("II. ПРАКТИЧЕСКИЙ ЭКЗАМЕН НА ЗАКРЫТОЙ ПЛОЩАДКЕ", "Штрафные баллы"),
    ("III. ЭКЗАМЕН В УСЛОВИЯХ ДОРОЖНОГО ДВИЖЕНИЯ", "Штрафные баллы"),
]


def sheet(p: Paper) -> None:
    d = p.doc("Экзаменационный лист")
    w = d.text_width
    s, small = p.text, p.small
    d.heading("ЭКЗАМЕНАЦИОННЫЙ ЛИСТ", size=p.heading, before=0, after=0)
    d.para("кандидата в водители транспортных средств категории (подкатегории) «#катег#»", align="qc", size=s,
           after=120)
    for n, (title, errors) in enumerate(SECTIONS):
        # On A5 the third part goes on a page of its own, not split across two.
        if n == 2 and p.a5:
            page_break(d)
        d.para(title + " (категория «#категор#»)", align="qc", bold=True, size=s - 2,
               before=0 if n in (0, 2) and p.a5 or n == 0 else 160, after=60, keep_next=True)
        a = 1500 if p.a5 else 1700
        b = 1300 if p.a5 else 1700
        d.table([a, w // 2 - a, b, w - w // 2 - b], [
            ["Фамилия", "#фамилия#", "Дата рождения", "#дата_рожд#"],
            ["Имя", "#имя#", "Категория", "#катег#"],
            ["Отчество", "#отчество#", "Трансмиссия", "#тип_тс#"],
        ], header_rows=0, aligns=["ql", "ql", "ql", "ql"], size=p.cell)
        widths = [850, 1300, 1500, 1600] if p.a5 else [1100, 1600, 1900, 2000]
        widths.append(w - sum(widths))
        rows = [["Попытка", "Дата", errors, "Результат (сдал / не сдал)", "Экзаменатор: подпись, фамилия"]]
        rows += [[str(k), " \n ", "", "", ""] for k in (1, 2, 3)]
        d.table(widths, rows, aligns=["qc", "qc", "qc", "qc", "ql"], size=p.cell)
        d.para("Решение экзаменатора по категории «#категория#»: сдал / не сдал (нужное подчеркнуть).", size=s,
               after=40)
        signatures(d, p, [("С результатом ознакомлен(а): #ФИО#", ""), (p.line, "(подпись кандидата)")],
                   widths=(3, 1))
    d.write(FOLDER + "экзаменационный_лист_%s.rtf" % p.name)


if __name__ == "__main__":
    for paper in (Paper(False), Paper(True)):
        application(paper)
        sheet(paper)
