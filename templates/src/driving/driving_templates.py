#!/usr/bin/env python3
"""Writes the driving schedule and waybill templates of "Вождение/шаблон/":

* "График учебного вождения (групповой).rtf": the week of one driving
  instructor, eight slot lines (#time_<n>#) with a trainee per weekday
  (#pon_<n># … #vos_<n>#); the instructor's own schedule and a trainee's
  are both printed from it.
* "График учебного вождения (индивидуальный).rtf": the same week with a
  line for the trainee's name, for a school that prefers it for trainees.
* "Путевой лист (арендованное ТС).rtf" and "Путевой лист (ТС принад.
  образов. организ.).rtf": the weekly waybill of a training vehicle with
  the details a waybill must carry (owner, vehicle, driver, period,
  departure and return with odometer readings, medical examinations and
  the technical check, signatures), and on its second page the record of
  driving lessons: 36 lines (#gr_<p>#, #ФИО_<p>#, #дата_<p>#, #начало_<p>#,
  #конец_<p>#, #время_<p>#) and the week's total (#час#, #мин#).

Plain RTF in code page 1251; every marker is one run of plain text, so the
filler finds it however the user reformats around it. Run from anywhere:

    python3 templates/src/driving/driving_templates.py
"""

from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[2]
OUT = REPO / "templates" / "Вождение" / "шаблон"

A4_W, A4_H = 11906, 16838
SLOT_LINES = 8
LESSON_LINES = 36
DAYS = ["pon", "vto", "sre", "che", "fri", "sub", "vos"]
DAY_TITLES = ["Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье"]
BORDER = "\\brdrs\\brdrw5"


def enc(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\t":
            out.append("\\tab ")
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.append("".join("\\'%02x" % b for b in ch.encode("cp1251")))
    return "".join(out)


class Page:
    def __init__(self, landscape, ml=1134, mr=567, mt=567, mb=567):
        self.w, self.h = (A4_H, A4_W) if landscape else (A4_W, A4_H)
        self.landscape = landscape
        self.ml, self.mr, self.mt, self.mb = ml, mr, mt, mb
        self.tw = self.w - ml - mr

    def header(self):
        return ("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
                "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"
                "{\\colortbl;\\red0\\green0\\blue0;}"
                "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d%s\\widowctrl\n"
                % (self.w, self.h, self.ml, self.mr, self.mt, self.mb, "\\landscape" if self.landscape else ""))


def fmt(size=11, bold=False, italic=False):
    return "\\f0\\fs%d%s%s" % (int(size * 2), "\\b" if bold else "", "\\i" if italic else "")


def para(text="", align="l", size=11, bold=False, italic=False, sb=0, sa=0, keep=False, li=0, tabs=()):
    tab = "".join("\\tx%d" % t for t in tabs)
    return "\\pard\\plain\\q%s\\sb%d\\sa%d\\li%d%s%s%s %s\\par\n" % (
        align, sb, sa, li, "\\keepn" if keep else "", tab, fmt(size, bold, italic), enc(text))


def page_break():
    return "\\pard\\plain\\fs2\\par\n\\pard\\plain\\fs2\\page\\par\n"


class C:
    def __init__(self, width, text="", align="l", size=10, bold=False, italic=False, borders=True, valign="c"):
        self.width, self.text, self.align, self.size = width, text, align, size
        self.bold, self.italic, self.borders, self.valign = bold, italic, borders, valign


def row(cells, height=0, header=False):
    defs, right = [], 0
    for i, c in enumerate(cells):
        right += c.width
        sides = ("t" if header else "") + ("l" if i == 0 else "") + "br"
        b = "".join("\\clbrdr%s%s" % (s, BORDER) for s in sides) if c.borders else ""
        defs.append("%s\\clvertal%s\\cellx%d" % (b, c.valign, right))
    rh = "\\trrh%d" % height if height else ""
    out = ["\\trowd\\trgaph60\\trleft0%s%s%s\n" % ("\\trhdr" if header else "", rh, "".join(defs))]
    for c in cells:
        lines = c.text.split("\n") if c.text else [""]
        body = []
        for i, line in enumerate(lines):
            end = "\\cell" if i == len(lines) - 1 else "\\par"
            body.append("\\pard\\plain\\intbl\\q%s%s %s%s" % (c.align, fmt(c.size, c.bold, c.italic), enc(line), end))
        out.append("".join(body) + "\n")
    out.append("\\row\n")
    return "".join(out)


def write(name, page, body):
    path = OUT / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes((page.header() + body + "}").encode("ascii"))


# ------------------------------------------------------------- schedule

def schedule(name, trainee_line):
    page = Page(landscape=True, ml=851, mr=567, mt=567, mb=567)
    b = []
    # approval of the head, to be signed by hand
    b.append(para("УТВЕРЖДАЮ", "l", 11, li=page.tw - 4300))
    b.append(para("Руководитель", "l", 11, li=page.tw - 4300))
    b.append(para("_______________ / _______________", "l", 11, li=page.tw - 4300, sb=120))
    b.append(para("«____» _______________ 20___ г.", "l", 11, li=page.tw - 4300, sb=60, sa=120))
    b.append(para("ГРАФИК", "c", 14, bold=True))
    b.append(para("учебного вождения мастера производственного обучения вождению#ФИО_инструктора#", "c", 12, bold=True))
    b.append(para("на период с «#дата1#»#месяц1# по «#дата2#»#месяц2##год#", "c", 12, sa=60))
    b.append(para("Учебное транспортное средство: #ТС_марка#", "c", 11, sa=0 if trainee_line else 160))
    if trainee_line:
        b.append(para("Обучающийся: ____________________________________, группа № ________", "c", 11, sb=60, sa=160))
    first = 1800
    day = (page.tw - first) // 7
    b.append(row([C(first, "Время занятия", "c", 10, True)] + [C(day, t, "c", 10, True) for t in DAY_TITLES],
                 400, header=True))
    for n in range(1, SLOT_LINES + 1):
        b.append(row([C(first, "#time_%d#" % n, "c", 10)] + [C(day, "#%s_%d#" % (d, n), "c", 10) for d in DAYS], 560))
    b.append(para("", sb=200))
    b.append(para("Мастер производственного обучения вождению\t_______________\t#ФИО_инструктора#", "l", 11,
                  tabs=(6200, 9000), sb=120))
    b.append(para("\t(подпись)", "l", 8, italic=True, tabs=(6700,)))
    b.append(para("С графиком ознакомлены обучающиеся согласно записям в графике.", "l", 10, sb=120))
    b.append(para("Дата составления: #дата#", "l", 11, sb=120))
    write(name, page, "".join(b))


# -------------------------------------------------------------- waybill

def line(label, value, page, size=11, sb=60):
    return para(label + value, "l", size, sb=sb)


def signed(who):
    """Date and time of a check and the signature of who made it."""
    return (para("Дата, время: «____» ____________ 20___ г. ____ ч. ____ мин.", "l", 10, sb=60)
            + para(who + ":\t__________ / ____________________ /", "l", 10, sb=60, tabs=(4300,)))


def waybill(name, rented):
    page = Page(landscape=False, ml=1134, mr=567, mt=567, mb=567)
    tw = page.tw
    b = []
    b.append(para("ПУТЕВОЙ ЛИСТ № ________", "c", 14, bold=True))
    b.append(para("учебного транспортного средства", "c", 12, bold=True))
    b.append(para("Срок действия: с «#дата1#»#месяц1# по «#дата2#»#месяц2##год#", "c", 11, sa=160))

    b.append(para("1. Сведения о собственнике (владельце) транспортного средства", "l", 11, bold=True, sb=60))
    b.append(line("Наименование: ", "#сокр_название#", page))
    b.append(line("Адрес: ", "#юр_адрес#", page))
    b.append(line("Телефон: ", "#тел1#; факс: #факс#", page))
    if rented:
        b.append(line("Основание владения: ", "договор аренды транспортного средства № ________ от «____» "
                      "_______________ 20___ г.", page))
        b.append(line("Арендодатель (собственник): ", "________________________________________________", page))
    else:
        b.append(line("Основание владения: ", "транспортное средство принадлежит образовательной организации "
                      "на праве собственности.", page))

    b.append(para("2. Сведения о транспортном средстве", "l", 11, bold=True, sb=160))
    b.append(line("Марка, модель: ", "#авто_марка#", page))
    b.append(line("Государственный регистрационный номер: ", "#рег_номер#", page))
    b.append(line("Вид перевозки: ", "учебная езда с обучающимися (практическое обучение вождению).", page))

    b.append(para("3. Сведения о водителе", "l", 11, bold=True, sb=160))
    b.append(line("Мастер производственного обучения вождению:", "#Ф_И_О#", page))
    b.append(line("Водительское удостоверение № ", "#вод_уд#", page))

    b.append(para("4. Выезд и возвращение", "l", 11, bold=True, sb=160, sa=60, keep=True))
    w = [3000, 1500, 1500, 1900]
    w.append(tw - sum(w))
    b.append(row([C(w[0], "Операция", "c", 9, True), C(w[1], "Дата", "c", 9, True), C(w[2], "Время, ч. мин.", "c", 9, True),
                  C(w[3], "Показания одометра, км", "c", 9, True),
                  C(w[4], "Подпись лица, ответственного за выпуск ТС", "c", 9, True)], 400, header=True))
    for what in ("Выезд с места стоянки", "Возвращение на место стоянки"):
        b.append(row([C(w[0], what, "l", 10)] + [C(x) for x in w[1:]], 480))
    b.append(para("Пробег за период, км: __________", "l", 11, sb=120))

    b.append(para("5. Медицинские осмотры", "l", 11, bold=True, sb=160))
    b.append(para("Предрейсовый медицинский осмотр пройден, к исполнению трудовых обязанностей допущен.", "l", 11, sb=60))
    b.append(signed("Медицинский работник"))
    b.append(para("Послерейсовый медицинский осмотр пройден.", "l", 11, sb=120))
    b.append(signed("Медицинский работник"))

    b.append(para("6. Контроль технического состояния транспортного средства", "l", 11, bold=True, sb=160))
    b.append(para("Предрейсовый контроль технического состояния транспортного средства пройден, выпуск на линию "
                  "разрешен.", "l", 11, sb=60))
    b.append(signed("Контролер технического состояния ТС"))
    b.append(para("Послерейсовый контроль технического состояния транспортного средства проведен.", "l", 11, sb=120))
    b.append(signed("Контролер технического состояния ТС"))

    b.append(para("7. Горючее", "l", 11, bold=True, sb=160))
    b.append(para("Марка ________; выдано ______ л; остаток при выезде ______ л; остаток при возвращении ______ л.",
                  "l", 11, sb=60))
    b.append(para("Транспортное средство исправно, путевой лист получил:", "l", 11, sb=200))
    b.append(para("Мастер производственного обучения вождению\t__________ / ______________ /", "l", 11,
                  sb=120, tabs=(5400,)))

    b.append(page_break())
    b.append(para("Учет учебного вождения", "c", 12, bold=True))
    b.append(para("на транспортном средстве #авто_марка#, государственный регистрационный номер #рег_номер#", "c", 11,
                  sa=120))
    w = [450, 1000, 2600, 1050, 1150, 1150, 1300]
    w.append(tw - sum(w))
    titles = ["№ п/п", "Группа", "Ф. И. О. обучающегося", "Дата", "Начало", "Окончание", "Продолжи-\nтельность",
              "Подпись обучающегося"]
    b.append(row([C(x, t, "c", 9, True) for x, t in zip(w, titles)], 400, header=True))
    for p in range(1, LESSON_LINES + 1):
        vals = [str(p), "#gr_%d#" % p, "#ФИО_%d#" % p, "#дата_%d#" % p, "#начало_%d#" % p, "#конец_%d#" % p,
                "#время_%d#" % p, ""]
        aligns = ["c", "c", "l", "c", "c", "c", "c", "c"]
        b.append(row([C(x, v, a, 9) for x, v, a in zip(w, vals, aligns)], 300))
    b.append(para("Итого за период: #час# ч. #мин# мин. учебного вождения.", "l", 11, bold=True, sb=120))
    b.append(para("Мастер производственного обучения вождению\t__________ / ______________ /", "l", 11,
                  sb=200, tabs=(5400,)))
    b.append(para("Путевой лист проверил, результаты работы приняты:\t__________ / ______________ /", "l", 11,
                  sb=160, tabs=(5400,)))
    b.append(para("«____» _______________ 20___ г.", "l", 11, sb=120))
    write(name, page, "".join(b))


def main():
    schedule("График учебного вождения (групповой).rtf", trainee_line=False)
    # The same week for one trainee, with a line for the trainee's name.
    schedule("График учебного вождения (индивидуальный).rtf", trainee_line=True)
    waybill("Путевой лист (арендованное ТС).rtf", rented=True)
    waybill("Путевой лист (ТС принад. образов. организ.).rtf", rented=False)


if __name__ == "__main__":
    main()
