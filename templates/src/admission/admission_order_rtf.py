#!/usr/bin/env python3
"""Writes "Вождение/шаблон/Приказ о допуске к практическому вождению в условиях реального ДД.rtf".

Plain RTF in code page 1251, so that any word processor opens and saves it.
Every marker is one run of text with no control word inside it, so the
filler finds it however the user reformats the paragraph. The list of
trainees is built at "#таблица#". Run from the repository root:

    python3 templates/src/admission/admission_order_rtf.py
"""

from pathlib import Path

OUT = (Path(__file__).resolve().parent.parent.parent / "Вождение" / "шаблон"
       / "Приказ о допуске к практическому вождению в условиях реального ДД.rtf")

PAGE_WIDTH = 11906   # A4, twips
PAGE_HEIGHT = 16838
MARGIN_LEFT = 1701   # 3 cm, room for the binding of the order book
MARGIN_RIGHT = 850   # 1.5 cm
TEXT_WIDTH = PAGE_WIDTH - MARGIN_LEFT - MARGIN_RIGHT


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


def para(text: str, *, align: str = "qj", bold: bool = False, size: int = 28,
         indent: int = 0, before: int = 0, after: int = 0, tab: bool = False,
         keep_next: bool = False) -> str:
    """One paragraph; with tab=True a right tab stop at the text's edge
    splits the text at "\\t" (date and place, position and signature)."""
    head = "\\pard\\plain\\%s\\fi%d\\sb%d\\sa%d\\sl276\\slmult1" % (align, indent, before, after)
    if keep_next:
        # The signature never stands alone at the top of a page.
        head += "\\keepn"
    if tab:
        head += "\\tqr\\tx%d" % TEXT_WIDTH
    body = "\\tab ".join(enc(part) for part in text.split("\t"))
    return "%s\\f0\\fs%d%s %s\\par\n" % (head, size, "\\b" if bold else "", body)


def main() -> None:
    parts = [
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\n",
        "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}}\n",
        "{\\colortbl;\\red0\\green0\\blue0;}\n",
        "{\\info{\\title %s}}\n" % enc("Приказ о допуске к практическому вождению в условиях реального ДД"),
        "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt1134\\margb1134\n"
        % (PAGE_WIDTH, PAGE_HEIGHT, MARGIN_LEFT, MARGIN_RIGHT),
        para("#название_школы#", align="qc", bold=True, after=240),
        para("ПРИКАЗ", align="qc", bold=True, size=32, after=240),
        para("#date##month# #year# г.\t#насел_пункт#", align="ql", tab=True, after=240),
        para("О допуске к практическому вождению в условиях реального дорожного движения "
             "обучающихся учебной группы №#номер_группы#", align="qc", bold=True, after=240),
        para("В соответствии с программой профессионального обучения водителей транспортных "
             "средств и на основании результатов промежуточной аттестации по первоначальному "
             "обучению вождению на закрытой площадке (автодроме),", indent=709),
        para("ПРИКАЗЫВАЮ:", align="ql", bold=True, before=120, after=120),
        para("1. Допустить к практическому вождению в условиях реального дорожного движения "
             "обучающихся учебной группы №#номер_группы#, освоивших первоначальные навыки "
             "управления транспортным средством, согласно списку:", indent=709, after=120),
        para("#таблица#", align="ql"),
        para("2. Обучение практическому вождению в условиях реального дорожного движения "
             "проводить мастерам производственного обучения вождению на учебных транспортных "
             "средствах, оборудованных дополнительными педалями привода сцепления и тормоза, "
             "по учебным маршрутам, утвержденным руководителем организации.", indent=709, before=240),
        para("3. Мастерам производственного обучения вождению перед каждым занятием проводить "
             "инструктаж обучающихся по мерам безопасности с отметкой в индивидуальной книжке "
             "учета обучения вождению.", indent=709),
        para("4. Контроль за исполнением настоящего приказа оставляю за собой.", indent=709,
             after=720, keep_next=True),
        para("#должность#\t_______________ #Ф_И_О#", align="ql", tab=True),
        "}\n",
    ]
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes("".join(parts).encode("ascii"))


if __name__ == "__main__":
    main()
