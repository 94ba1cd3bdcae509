#!/usr/bin/env python3
"""Writes the payment templates under templates/oplata/.

Each template is plain RTF in code page 1251, so any word processor opens and
edits it. Every marker is one run of plain text (no control word or group
inside), so the filler finds it however the user reformats around it. The
tables are ordinary RTF rows whose cells may differ from row to row; that is
how the bank forms get their boxes without nested tables. Run from the
repository root:

    python3 templates/src/payments/payment_templates.py
"""

from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "oplata"

PAGE_W, PAGE_H = 11906, 16838          # A4 portrait, twips
ML, MR, MT, MB = 1134, 567, 567, 567   # 2 cm binding margin on the left
TW = PAGE_W - ML - MR                  # text width


def enc(text: str) -> str:
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\t":
            # the gap between two fields of a line: a tab, never a run of blanks
            out.append("\\tab ")
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.append("".join("\\'%02x" % b for b in ch.encode("cp1251")))
    return "".join(out)


def header(landscape: bool = False) -> str:
    w, h = (PAGE_H, PAGE_W) if landscape else (PAGE_W, PAGE_H)
    return ("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
            "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}{\\f1\\fswiss\\fcharset204 Arial;}}"
            "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green128\\blue128;}"
            "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d%s\n"
            % (w, h, ML, MR, MT, MB, "\\landscape" if landscape else ""))


def fmt(size=10, bold=False, italic=False, font=0):
    return "\\f%d\\fs%d%s%s" % (font, int(size * 2), "\\b" if bold else "", "\\i" if italic else "")


def para(text="", align="l", size=10, bold=False, italic=False, sb=0, sa=0, font=0, keep=False):
    return "\\pard\\plain\\q%s\\sb%d\\sa%d%s%s %s\\par\n" % (
        align, sb, sa, "\\keepn" if keep else "", fmt(size, bold, italic, font), enc(text))


def page_break():
    return "\\pard\\plain\\page\n"


B = "\\brdrs\\brdrw10"
D = "\\brdrdash\\brdrw10"


class C:
    """One cell: width in twips, lines of text, borders ("tlbr"), alignment."""

    def __init__(self, width, text="", borders="", align="l", size=9, bold=False,
                 italic=False, valign="t", dashed="", font=0):
        self.width, self.text, self.borders = width, text, borders
        self.align, self.size, self.bold, self.italic = align, size, bold, italic
        self.valign, self.dashed, self.font = valign, dashed, font


def row(cells, height=0, exact=False):
    total = sum(c.width for c in cells)
    assert total <= TW + 2, (total, TW)
    defs, right = [], 0
    for c in cells:
        right += c.width
        b = "".join("\\clbrdr%s%s" % (s, B) for s in c.borders)
        b += "".join("\\clbrdr%s%s" % (s, D) for s in c.dashed)
        defs.append("%s\\clvertal%s\\cellx%d" % (b, c.valign, right))
    rh = "\\trrh%d" % (-height if exact else height) if height else ""
    out = ["\\trowd\\trgaph57\\trleft0\\trpaddl57\\trpaddr57\\trpaddfl3\\trpaddfr3%s%s\n" % (rh, "".join(defs))]
    for c in cells:
        lines = c.text.split("\n") if isinstance(c.text, str) else c.text
        body = []
        for i, line in enumerate(lines):
            end = "\\cell" if i == len(lines) - 1 else "\\par"
            size, bold, italic, align = c.size, c.bold, c.italic, c.align
            # "~" starts a small caption line under a field, as on the bank forms
            if line.startswith("~"):
                line, size, italic, align = line[1:], 6.5, False, "c"
            body.append("\\pard\\plain\\intbl\\q%s%s %s%s" % (align, fmt(size, bold, italic, c.font), enc(line), end))
        out.append("\n".join(body) + "\n")
    out.append("\\row\n")
    return "".join(out)


def write(name, body, landscape=False):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / name).write_bytes((header(landscape) + body + "}").encode("ascii"))


# ---------------------------------------------------------------- receipt

def receipt_half(title):
    left = 2700
    right = TW - left
    lines = [
        "#получатель#",
        "~(наименование получателя платежа)",
        "ИНН #INN#, КПП #kpp#, р/с #SCHET#",
        "~(ИНН и КПП получателя платежа, номер счета получателя платежа)",
        "в #BANK#, БИК #BIK#",
        "~(наименование банка получателя платежа)",
        "к/с #k_s#\tл/с #l_s#",
        "КБК #kbk#\tОКТМО #oktmo#",
        "Плательщик (Ф. И. О.): #FIO_STUDENT#",
        "Адрес плательщика: #ADRESS_STUDENT#",
        "Назначение платежа: #назначение_платежа#",
        "Сумма платежа: #SUMMA# руб. 00 коп.\tСумма платы за услуги: ______ руб. ___ коп.",
        "Итого: ________ руб. ___ коп.\t\t«#date#»#month# #year# г.",
        "С условиями приема указанной в платежном документе суммы, в т. ч. с суммой взимаемой "
        "платы за услуги банка, ознакомлен и согласен.",
        "Подпись плательщика: ____________________",
    ]
    return row([
        C(left, [title, "", "", "", "", "", "", "", "", "", "", "", "", "", "Кассир"],
          borders="tlbr", align="c", size=10, bold=True),
        C(right, lines, borders="tlbr", size=9),
    ])


def kvitancia():
    body = para("Форма № ПД-4", "r", 8, italic=True, sa=60)
    body += receipt_half("ИЗВЕЩЕНИЕ")
    body += receipt_half("КВИТАНЦИЯ")
    body += para("", sa=0)
    body += para("Линия отреза — по границе извещения и квитанции. Извещение остается в банке, "
                 "квитанция возвращается плательщику.", "l", 7, italic=True, sb=60)
    write("Квитанция.rtf", body)


# ---------------------------------------------------------- payment order

def platejka():
    w = TW
    s = []
    s.append(row([C(2000, ["", "~Поступ. в банк плат."], borders="b", size=8), C(400, ""),
                  C(2000, ["", "~Списано со сч. плат."], borders="b", size=8),
                  C(w - 2000 - 400 - 2000 - 1200, ""), C(1200, "0401060", borders="tlbr", align="c", size=9)]))
    s.append(para("", size=4))
    s.append(row([C(4100, "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ № ______", size=11, bold=True, valign="b"),
                  C(1800, ["#date##month# #year# г.", "~Дата"], borders="", align="c", size=9),
                  C(300, ""),
                  C(2000, ["", "~Вид платежа"], size=9, align="c"),
                  C(w - 3300 - 2600 - 300 - 2000 - 500, ""),
                  C(500, "", borders="tlbr", size=9)]))
    s.append(para("", size=4))
    s.append(row([C(1400, ["Сумма", "прописью"], borders="tbr", size=9),
                  C(w - 1400, "#сумма_прописью#", borders="tb", size=9)], height=560))
    # Payer, banks and recipient: the left block 5900 wide, then 900 and the rest.
    L, M = 5900, 900
    R = w - L - M
    s.append(row([C(L // 2, "ИНН", borders="tlbr"), C(L - L // 2, "КПП", borders="tlbr"),
                  C(M, "Сумма", borders="tlbr"), C(R, "#SUMMA#=", borders="tlb", bold=True)]))
    s.append(row([C(L, ["Плательщик: #FIO_STUDENT#, #ADRESS_STUDENT#", "", "~Плательщик"], borders="lbr"),
                  C(M, "Сч. №", borders="tlbr"), C(R, "", borders="tlb")], height=840))
    s.append(row([C(L, ["", "~Банк плательщика"], borders="lbr"), C(M, ["БИК", "Сч. №"], borders="lbr"),
                  C(R, ["", ""], borders="lb")], height=560))
    s.append(row([C(L, ["#BANK#", "~Банк получателя"], borders="tlbr"), C(M, ["БИК", "Сч. №"], borders="tlbr"),
                  C(R, ["#BIK#", "#k_s#"], borders="tlb")], height=560))
    s.append(row([C(L // 2, "ИНН #INN#", borders="tlbr"), C(L - L // 2, "КПП #kpp#", borders="tlbr"),
                  C(M, "Сч. №", borders="tlbr"), C(R, "#SCHET#", borders="tlb")]))
    s.append(row([C(L, ["#получатель#\tл/с #l_s#", "", "~Получатель"], borders="lbr"),
                  C(M, ["Вид оп.", "Наз. пл.", "Код"], borders="tlbr"),
                  C(R // 3, ["01", "", ""], borders="tlbr"),
                  C(R // 3, ["Срок плат.", "Очер. плат.", "Рез. поле"], borders="tlbr"),
                  C(R - 2 * (R // 3), ["", "5", ""], borders="tlb")], height=840))
    widths = [2900, 1500, 700, 1400, 1200, 1300]
    widths.append(w - sum(widths))
    vals = ["#kbk#", "#oktmo#", "", "", "", "", ""]
    s.append(row([C(wd, v, borders="tlbr", align="c") for wd, v in zip(widths, vals)], height=300))
    s.append(row([C(w, ["#назначение_платежа#. Сумма #SUMMA# руб.", "",
                        "~Назначение платежа"], borders="tb")], height=900))
    s.append(row([C(3000, ["", "", "М. П."], align="c"),
                  C(3400, ["Подписи", "", "______________________", "", "______________________"], align="c"),
                  C(w - 6400, ["Отметки банка"], align="c")], height=1500))
    s.append(para("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -",
                  "c", 8, sb=120, sa=120))
    # The invoice the trainee takes to the bank together with the order.
    s.append(para("#сокр_наименование#", "l", 10, bold=True))
    s.append(para("ИНН #INN#, КПП #kpp#, адрес: #юр_адрес#", "l", 9, sa=80))
    s.append(row([C(6000, ["#BANK#", "~Банк получателя"], borders="tlbr"), C(900, "БИК", borders="tlbr"),
                  C(w - 6900, "#BIK#", borders="tlbr")]))
    s.append(row([C(6000, ["Получатель: #получатель#", "ОКТМО #oktmo#\tКБК #kbk#\tл/с #l_s#"], borders="tlbr"),
                  C(900, ["Сч. №", "Сч. №"], borders="tlbr"), C(w - 6900, ["#k_s#", "#SCHET#"], borders="tlbr")]))
    s.append(para("СЧЕТ НА ОПЛАТУ № ______ от «#date#»#month# #year# г.", "c", 12, bold=True, sb=160, sa=80))
    s.append(para("Плательщик: #FIO_STUDENT#, #ADRESS_STUDENT#", "l", 10, sa=80))
    cols = [500, 5300, 800, 900, 1350]
    cols.append(w - sum(cols))
    heads = ["№", "Наименование услуги", "Кол-во", "Ед.", "Цена, руб.", "Сумма, руб."]
    s.append(row([C(c, h, borders="tlbr", align="c", bold=True) for c, h in zip(cols, heads)]))
    vals = ["1", "#назначение_платежа#", "1", "усл.", "#SUMMA#", "#SUMMA#"]
    s.append(row([C(c, v, borders="tlbr", align="l" if i == 1 else "c") for i, (c, v) in enumerate(zip(cols, vals))]))
    s.append(para("Итого: #SUMMA# руб.", "r", 10, bold=True, sb=60))
    s.append(para("Без налога (НДС)", "r", 10))
    s.append(para("Всего к оплате: #SUMMA# руб.", "r", 10, bold=True, sa=200))
    s.append(para("#должность# ____________________#Ф_И_О#", "l", 10, sb=120))
    write("Платежное поручение.rtf", "".join(s))


# ----------------------------------------------------- cash receipt order

def prihodnik():
    w = TW
    CUT = 280                       # the tear line between order and receipt
    RW = 3250                       # receipt width
    LW = w - CUT - RW               # order width

    def line(left_cells, right_text="", right_bold=False, right_size=8.5, right_align="l", height=0):
        cells = list(left_cells)
        used = sum(c.width for c in cells)
        if used < LW:
            cells.append(C(LW - used, ""))
        cells.append(C(CUT, "", dashed="r"))
        cells.append(C(RW, right_text, size=right_size, bold=right_bold, align=right_align))
        return row(cells, height)

    # КБК and л/с are empty for most schools: they end the text, each after a tab.
    bank = ["ИНН #INN#, КПП #kpp#, р/с #SCHET# в #BANK#, БИК #BIK#, к/с #k_s#; получатель #получатель#, "
            "ОКТМО #oktmo#", "КБК #kbk#\tл/с #l_s#"]
    s = []
    s.append(line([C(LW, ["Унифицированная форма № КО-1", "Утверждена постановлением Госкомстата",
                          "России от 18.08.98 № 88"], align="r", size=7)],
                  ["", "#сокр_наименование#", "~(организация)"], right_size=9, right_bold=True))
    s.append(line([C(LW - 2600, ""), C(1500, "", size=8), C(1100, "Код", borders="tlbr", align="c", size=8)],
                  ["", *bank], right_size=7))
    s.append(line([C(LW - 2600, ""), C(1500, "Форма по ОКУД", align="r", size=8),
                   C(1100, "0310001", borders="tlbr", align="c", size=8)],
                  ["", "КВИТАНЦИЯ"], right_bold=True, right_size=11, right_align="c"))
    s.append(line([C(LW - 2600, ["#сокр_наименование#", "~(организация)"], borders="b", size=9, bold=True),
                   C(1500, "по ОКПО", align="r", size=8), C(1100, "#okpo#", borders="tlbr", align="c", size=8)],
                  "к приходному кассовому ордеру № ______", right_align="c"))
    s.append(line([C(LW, ["#юр_адрес#", *bank], size=7)],
                  "от «#date#»#month# #year# г.", right_align="c"))
    s.append(line([C(LW - 2600, "ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР", bold=True, size=11, valign="b"),
                   C(1300, ["Номер", "документа"], borders="tlbr", align="c", size=7),
                   C(1300, ["Дата", "составления"], borders="tlbr", align="c", size=7)],
                  ["Принято от #FIO_STUDENT#", "#ADRESS_STUDENT#"]))
    s.append(line([C(LW - 2600, ""), C(1300, "", borders="tlbr", align="c", size=8),
                   C(1300, "#дата#", borders="tlbr", align="c", size=8)]))
    cw = [800, 1050, 1150, 1100, 1250, 950]
    cw.append(LW - sum(cw))
    heads = ["Дебет", "код структур-ного подраз-деления", "корреспон-дирующий счет, субсчет",
             "код аналити-ческого учета", "Сумма, руб. коп.", "Код целе-вого назна-чения", ""]
    s.append(line([C(cw[0], "", borders="tlr", size=7)] +
                  [C(1050 + 1150 + 1100, "Кредит", borders="tlbr", align="c", size=7)] +
                  [C(cw[4], "", borders="tlr", size=7), C(cw[5], "", borders="tlr", size=7),
                   C(cw[6], "", borders="tlr", size=7)],
                  "Основание: #назначение_платежа#"))
    s.append(line([C(c, h, borders="lbr" if i in (0, 4, 5, 6) else "tlbr", align="c", size=7)
                   for i, (c, h) in enumerate(zip(cw, heads))]))
    vals = ["50.01", "", "62.01", "", "#SUMMA#", "", ""]
    s.append(line([C(c, v, borders="tlbr", align="c", size=8) for c, v in zip(cw, vals)],
                  "Сумма #SUMMA# руб. 00 коп.", right_bold=True))
    s.append(line([C(LW, ["Принято от #FIO_STUDENT#", "#ADRESS_STUDENT#"], size=9)],
                  "~(цифрами)"))
    s.append(line([C(LW, "Основание: #назначение_платежа#", size=9)],
                  ["_________________________________", "~(прописью)"]))
    s.append(line([C(LW, ["Сумма #сумма_прописью#", "~(прописью)"], size=9)],
                  "В том числе: оплата обучения #SUMMA# руб., без налога (НДС)"))
    s.append(line([C(LW, "В том числе: оплата обучения #SUMMA# руб., без налога (НДС)", size=9)],
                  "Итого принято: #SUMMA# руб. 00 коп.", right_bold=True))
    s.append(line([C(LW, "Итого принято: #SUMMA# руб. 00 коп.", size=9, bold=True)],
                  "«#date#»#month# #year# г.", right_align="c"))
    s.append(line([C(LW, "Приложение: договор об оказании платных образовательных услуг", size=9)],
                  ["М. П. (штампа)"], right_align="c"))
    s.append(line([C(LW, ["", "#должность# ______________#Ф_И_О#", "~(подпись, расшифровка подписи)"],
                     size=9)],
                  ["", "Главный бухгалтер ______________", "~(подпись, расшифровка подписи)"]))
    s.append(line([C(LW, ["Получил кассир ______________ ____________________",
                          "~(подпись, расшифровка подписи)"], size=9)],
                  ["Кассир ______________", "~(подпись, расшифровка подписи)"]))
    s.append(line([C(LW, ["Внес ______________ #фамилия# #имя# #отчество#", "~(подпись плательщика)"],
                     size=9)]))
    write("Приходно-кассовый ордер.rtf", "".join(s))


# ------------------------------------------------------------------ lists

def group_list(debtors):
    s = []
    s.append(para("#сокр_наименование#", "c", 12, bold=True, sa=120))
    if debtors:
        s.append(para("СПИСОК ДОЛЖНИКОВ ПО ОПЛАТЕ ЗА ОБУЧЕНИЕ", "c", 13, bold=True))
    else:
        s.append(para("СПИСОК ОПЛАТЫ ЗА ОБУЧЕНИЕ", "c", 13, bold=True))
    s.append(para("учебная группа № #Gruppa_number#", "c", 12, sa=120))
    s.append(para("по состоянию на «#date#» #month##year# г.", "r", 10, sa=120))
    s.append(para("#таблица#", "l", 9))
    s.append(para("Суммы указаны в рублях.", "l", 8, italic=True, sb=60, sa=360))
    s.append(para("#должность#____________________ #ФИО_рук#", "l", 11))
    name = "Список должников по оплате.rtf" if debtors else "Список по оплате.rtf"
    write(name, "".join(s))


if __name__ == "__main__":
    kvitancia()
    platejka()
    prihodnik()
    group_list(False)
    group_list(True)
