#!/usr/bin/env python3
"""Writes "Справочники/Основные сведения об организации.rtf".

The template is plain RTF in code page 1251 so that any word processor opens
it and the user can edit it. Every marker is one run of text: no control word
or group inside it, so the filler finds it however the user reformats the
paragraph around it. Run from the repository root:

    python3 templates/src/school_summary_rtf.py
"""

from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "Справочники" / "Основные сведения об организации.rtf"

PAGE_WIDTH = 11906   # A4, twips
MARGIN_LEFT = 1418   # 2.5 cm
MARGIN_RIGHT = 850   # 1.5 cm
TEXT_WIDTH = PAGE_WIDTH - MARGIN_LEFT - MARGIN_RIGHT
LABEL_WIDTH = 3969   # 7 cm


def enc(text: str) -> str:
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            b = ch.encode("cp1251")
            out.append("".join("\\'%02x" % x for x in b))
    return "".join(out)


BORDER = "\\brdrs\\brdrw10\\brdrcf1"


def cell_def(right: int, shaded: bool = False) -> str:
    s = "".join("\\clbrdr%s%s" % (side, BORDER) for side in "tlbr")
    if shaded:
        s += "\\clcbpat2"
    return s + "\\clvertalc\\cellx%d" % right


def row_start() -> str:
    return "\\trowd\\trgaph85\\trleft0\\trpaddl85\\trpaddr85\\trpaddfl3\\trpaddfr3"


def para(text: str, bold: bool = False) -> str:
    return "\\pard\\plain\\intbl\\ql\\sb30\\sa30\\f0\\fs22%s %s\\cell" % (
        "\\b" if bold else "", enc(text))


def section(title: str) -> str:
    return "%s%s\n%s\n\\row\n" % (row_start(), cell_def(TEXT_WIDTH, True), para(title, True))


def line(label: str, value: str) -> str:
    return "%s%s%s\n%s\n%s\n\\row\n" % (
        row_start(), cell_def(LABEL_WIDTH), cell_def(TEXT_WIDTH), para(label), para(value))


ROWS = [
    section("Наименование и руководство"),
    line("Полное наименование организации", "#полное_наименование#"),
    line("Сокращенное наименование организации", "#сокр_наименование#"),
    line("Должность руководителя", "#должность#"),
    line("Фамилия, имя, отчество #должность#", "#ФИО#"),
    line("Действует на основании", "#документ_рук#"),
    section("Адреса"),
    line("Юридический адрес", "#юр_адрес#"),
    line("Фактический адрес", "#факт_адрес#"),
    section("Регистрационные данные"),
    line("ОГРН", "#огрн#"),
    line("ИНН", "#инн#"),
    line("КПП", "#кпп#"),
    line("ОКПО", "#окпо#"),
    line("ОКТМО", "#октмо#"),
    line("ОКВЭД", "#оквэд#"),
    section("Банковские реквизиты"),
    line("Наименование банка", "#банк#"),
    line("Расчетный счет", "#р_с#"),
    line("Корреспондентский счет", "#к_с#"),
    line("БИК банка", "#бик#"),
    section("Реквизиты для безналичных платежей"),
    line("Получатель платежа", "#получатель_платежа#"),
    line("КБК", "#кбк#"),
    line("ОКТМО", "#октмо#"),
    section("Контактная информация"),
    line("Телефон", "#тел#"),
    line("Факс", "#факс#"),
    line("Электронная почта", "#e-mail#"),
    line("Адрес сайта", "#www#"),
    section("Лицензия на осуществление образовательной деятельности"),
    "%s%s\n%s\n\\row\n" % (row_start(), cell_def(TEXT_WIDTH), para("#лицензия#")),
]


def document() -> str:
    head = (
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\n"
        "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red235\\green235\\blue235;}\n"
        "{\\info{\\title %s}}\n"
        "\\paperw%d\\paperh16838\\margl%d\\margr%d\\margt851\\margb851\n"
        "\\widowctrl\\viewkind1\\lang1049\n"
        % (enc("Основные сведения об организации"), PAGE_WIDTH, MARGIN_LEFT, MARGIN_RIGHT))
    title = (
        "\\pard\\plain\\qc\\sa120\\f0\\fs28\\b %s\\par\n"
        "\\pard\\plain\\qc\\sa240\\f0\\fs24 %s\\par\n"
        % (enc("ОСНОВНЫЕ СВЕДЕНИЯ ОБ ОРГАНИЗАЦИИ"), enc("#название_организации#")))
    body = "".join(ROWS)
    sign_tabs = "\\tx4536\\tqr\\tx%d" % TEXT_WIDTH
    footer = (
        "\\pard\\plain\\sb600%s\\f0\\fs24 %s\\tab ________________________\\tab%s\\par\n"
        "\\pard\\plain\\tqc\\tx5976\\f0\\fs16\\tab %s\\par\n"
        "\\pard\\plain\\sb360\\tqr\\tx%d\\f0\\fs24 %s\\tab %s\\par\n"
        % (sign_tabs, enc("#должность#"), enc("#Ф_И_О#"), enc("(подпись)"),
           TEXT_WIDTH, enc("М.П."), enc("«____» ____________________ 20____ г.")))
    return head + title + body + footer + "}\n"


def main() -> None:
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(document().encode("ascii"))
    print(OUT)


if __name__ == "__main__":
    main()
