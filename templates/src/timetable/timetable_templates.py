#!/usr/bin/env python3
"""Writes the timetable, class journal and lesson plan templates of
"Теоретические занятия/шаблон/":

* "Расписание занятий.rtf": the timetable of a group; the program fills the
  group, programme, dates and head of the school and builds the table of
  classes at #таблица#.
* "Журнал учета занятий_<suffix>.rtf", one per programme: cover, the list of
  trainees (30 places: #stud#, #др#, #мр#, #мс#, #мж#), and per subject the
  attendance and marks grids (#фио# and a date column per lesson,
  #<key>_т_<n># and #<key>_п_<n>#) and the record of lessons held (the same
  dates again), the subject's teacher at #преподаватель_<key>#. A subject has
  one lesson place per two plan hours (a pair), rounded up.
* "Журнал учета занятий (все категории).rtf": the same journal blank, for
  filling by hand, for any programme.
* "планы занятий/план занятий_<suffix>.rtf": the thematic plan of each
  programme: subjects, topics and their theory and practice hours, which
  add up to the plan hours of the subject.

Hours and subjects are read from the database's reference data
(src/db/sql/main_reference.sql), so the templates agree with what a new
database holds. Plain RTF in code page 1251; every marker is one run of
plain text. Run from anywhere:

    python3 templates/src/timetable/timetable_templates.py
"""

import math
import re
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[2]
OUT = REPO / "templates" / "Теоретические занятия" / "шаблон"
REFERENCE = REPO / "src" / "db" / "sql" / "main_reference.sql"

A4_W, A4_H = 11906, 16838
TRAINEES = 30
DATES_PER_GRID = 14

# Category key -> file suffix (Cyrillic А, В, С in the initial programmes,
# Latin in the retraining ones from C and D, as the program looks them up).
SUFFIX = {
    1: "А", 2: "В", 3: "С", 4: "D", 5: "BE", 6: "CE", 7: "DE", 10: "M",
    11: "А1", 12: "В1", 13: "С1", 14: "D1", 15: "С1E", 16: "D1E",
    17: "переподготовка_В_на_С", 18: "переподготовка_В_на_С1",
    19: "переподготовка_В_на_D", 20: "переподготовка_В_на_D1",
    21: "переподготовка_C_на_B", 22: "переподготовка_C_на_D",
    23: "переподготовка_C_на_D1", 24: "переподготовка_D_на_B",
    25: "переподготовка_D_на_C", 26: "переподготовка_D_на_C1",
}
# Short name -> marker key; every "ОУ-…" subject is "оув".
KEYS = {"ОЗ": "оз", "ПС": "пс", "ОУ": "оу", "ПП": "пп", "УиТО": "уит", "ОГП": "огп", "ОПП": "опп"}
TRAILERS = {5, 6, 7, 15, 16}
MOTORCYCLES = {1, 10, 11}


def key_of(short):
    return "оув" if short.startswith("ОУ-") else KEYS[short]


# ------------------------------------------------------------ reference data

def read_reference():
    sql = REFERENCE.read_text(encoding="utf-8")

    def rows(table):
        block = re.search(r"INSERT INTO %s \([^)]*\) VALUES(.*?);\n" % table, sql, re.S).group(1)
        out = []
        for line in block.strip().splitlines():
            line = line.strip().rstrip(",")
            if not line.startswith("("):
                continue
            fields = re.findall(r"'((?:[^']|'')*)'|(NULL)|(-?\d+)", line[1:-1])
            out.append([f[0] if f[0] or (not f[1] and not f[2]) else (None if f[1] else int(f[2]))
                        for f in fields])
        return out

    categories = {r[0]: (r[1], r[2]) for r in rows("category_tc")}
    subjects = {r[0]: (r[1], r[2], r[3]) for r in rows("teach_obj")}
    plans = {}
    for _, cat, obj, t, p, a in rows("edu_plan"):
        plans.setdefault(cat, []).append((obj, t, p, a))
    return categories, subjects, plans


CATEGORIES, SUBJECTS, PLANS = read_reference()


def journal_subjects(cat):
    """(short, key, full name, theory, practice, attestation) in plan order."""
    out = []
    for obj, t, p, a in PLANS.get(cat, []):
        name, short, _ = SUBJECTS[obj]
        if short:
            out.append((short, key_of(short), name, t, p, a))
    return out


def lesson_places(hours):
    return math.ceil(hours / 2)


# ------------------------------------------------------------------ RTF

def enc(text):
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


def para(text="", align="l", size=11, bold=False, italic=False, sb=0, sa=0, keep=False, li=0, fi=0):
    return "\\pard\\plain\\q%s\\sb%d\\sa%d\\li%d\\fi%d%s%s %s\\par\n" % (
        align, sb, sa, li, fi, "\\keepn" if keep else "", fmt(size, bold, italic), enc(text))


def page_break(after_table=True):
    # After a table a tiny paragraph comes first: a break straight after a
    # table is lost by some word processors.
    return ("\\pard\\plain\\fs2\\par\n" if after_table else "") + "\\pard\\plain\\fs2\\page\\par\n"


BORDER = "\\brdrs\\brdrw5"


class C:
    """A cell: width (twips), text, alignment, size; merges: 'first'/'next'
    horizontally (hm) or vertically (vm)."""

    def __init__(self, width, text="", align="l", size=9, bold=False, italic=False, hm=None, vm=None,
                 valign="c", borders=True):
        self.width, self.text, self.align, self.size = width, text, align, size
        self.bold, self.italic, self.hm, self.vm, self.valign = bold, italic, hm, vm, valign
        self.borders = borders


def row(cells, height=0, exact=False, header=False, keep=False):
    # A cell draws its right and bottom rules, the first cell its left one
    # and a heading row its top one: neighbours share a rule, the files
    # stay small, and the grid looks the same.
    defs, right = [], 0
    for i, c in enumerate(cells):
        right += c.width
        sides = ("t" if header else "") + ("l" if i == 0 else "") + "br"
        b = "".join("\\clbrdr%s%s" % (s, BORDER) for s in sides) if c.borders else ""
        m = {"first": "\\clmgf", "next": "\\clmrg"}.get(c.hm, "")
        m += {"first": "\\clvmgf", "next": "\\clvmrg"}.get(c.vm, "")
        v = "" if c.valign == "t" else "\\clvertal" + c.valign
        defs.append("%s%s%s\\cellx%d" % (m, b, v, right))
    rh = "\\trrh%d" % (-height if exact else height) if height else ""
    out = ["\\trowd\\trgaph40\\trleft0%s%s%s%s\n" % ("\\trhdr" if header else "", "\\trkeep" if keep else "", rh,
                                                     "".join(defs))]
    for c in cells:
        if not c.text:
            out.append("\\pard\\plain\\intbl\\fs16\\cell\n")
            continue
        lines = c.text.split("\n")
        body = []
        for i, line in enumerate(lines):
            end = "\\cell" if i == len(lines) - 1 else "\\par"
            body.append("\\pard\\plain\\intbl\\q%s%s %s%s" % (c.align, fmt(c.size, c.bold, c.italic), enc(line), end))
        out.append("".join(body) + "\n")
    out.append("\\row\n")
    return "".join(out)


def write(relative, page, body):
    path = OUT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes((page.header() + body + "}").encode("ascii"))


def signature_right(lines, page, width=6000):
    """A block at the right edge: the approval of the head."""
    return "".join(para(t, "l", 11, li=page.tw - width) for t in lines)


# ------------------------------------------------------------- timetable

def timetable():
    page = Page(False, ml=1418, mr=850, mt=851, mb=851)
    b = []
    b.append(signature_right(["УТВЕРЖДАЮ", "#должность##назв_школы#", "", "______________ #ФИО_рук#",
                              "«____» ________________ 20___ г."], page, 4600))
    b.append(para("РАСПИСАНИЕ ЗАНЯТИЙ", "c", 14, bold=True, sb=360, sa=60))
    b.append(para("теоретического обучения учебной группы № #gruppa#", "c", 12, bold=True, sa=60))
    b.append(para("Программа обучения: #category#", "c", 12, sa=60))
    b.append(para("Срок обучения: с «#date1#» #month1# #year1# г. по «#date2#» #month2# #year2# г.", "c", 12,
                  sa=240))
    b.append(para("#таблица#", "l", 11))
    b.append(para("Обозначения: Т — теоретическое занятие, ПЗ — практическое занятие; после дефиса указан номер "
                  "темы по тематическому плану учебного предмета.", "j", 10, italic=True, sb=200, sa=360))
    b.append(para("Расписание составил: _____________________  _____________  _____________________", "l", 11,
                  keep=True))
    b.append(para("(должность)                       (подпись)            (расшифровка подписи)", "l", 8,
                  italic=True, li=1800))
    write("Расписание занятий.rtf", page, "".join(b))


# --------------------------------------------------------------- journal

def cover(org, group, programme, start, end):
    b = [para(org, "c", 14, bold=True, sb=600, sa=1400)]
    b.append(para("ЖУРНАЛ", "c", 28, bold=True, sa=120))
    b.append(para("учета теоретических и практических занятий", "c", 16, bold=True, sa=600))
    b.append(para("Учебная группа № " + group, "c", 16, sa=200))
    b.append(para(programme, "c", 13, sa=600))
    b.append(para("Начало обучения: " + start, "c", 13, sa=80))
    b.append(para("Окончание обучения: " + end, "c", 13, sa=1400))
    b.append(para("Журнал начат «____» ________________ 20___ г.", "l", 12, li=8600, sa=120))
    b.append(para("Журнал окончен «____» ________________ 20___ г.", "l", 12, li=8600))
    b.append(page_break())
    return "".join(b)


def contents(page, subjects):
    w = [600, page.tw - 600 - 4 * 1700, 1700, 1700, 1700, 1700]
    b = [para("УЧЕБНЫЕ ПРЕДМЕТЫ И ОБЪЕМ ЧАСОВ", "c", 13, bold=True, sa=200)]
    b.append(row([C(w[0], "№ п/п", "c", 10, True), C(w[1], "Учебный предмет", "c", 10, True),
                  C(w[2], "Теоретические занятия, ч", "c", 10, True), C(w[3], "Практические занятия, ч", "c", 10, True),
                  C(w[4], "Промежуточная аттестация, ч", "c", 10, True), C(w[5], "Всего, ч", "c", 10, True)],
                 header=True))
    tt = tp = ta = 0
    for i, (short, _, name, t, p, a) in enumerate(subjects, 1):
        tt, tp, ta = tt + t, tp + p, ta + a
        b.append(row([C(w[0], "%d" % i, "c", 10), C(w[1], "%s (%s)" % (name, short), "l", 10),
                      C(w[2], str(t), "c", 10), C(w[3], str(p), "c", 10), C(w[4], str(a), "c", 10),
                      C(w[5], str(t + p + a), "c", 10)]))
    if subjects:
        b.append(row([C(w[0], ""), C(w[1], "Итого", "l", 10, True), C(w[2], str(tt), "c", 10, True),
                      C(w[3], str(tp), "c", 10, True), C(w[4], str(ta), "c", 10, True),
                      C(w[5], str(tt + tp + ta), "c", 10, True)]))
    b.append(para("Занятия по вождению учитываются в индивидуальных книжках учета обучения вождению.", "l", 10,
                  italic=True, sb=160))
    b.append(page_break())
    return "".join(b)


def trainee_list(page, blank):
    w = [500, 3600, 1300, 2700, 2400]
    w.append(page.tw - sum(w))
    b = [para("СПИСОК ОБУЧАЮЩИХСЯ", "c", 13, bold=True, sa=160)]
    b.append(row([C(w[0], "№ п/п", "c", 9, True), C(w[1], "Фамилия, имя, отчество", "c", 9, True),
                  C(w[2], "Дата рождения", "c", 9, True), C(w[3], "Место рождения", "c", 9, True),
                  C(w[4], "Медицинская справка (номер, дата выдачи)", "c", 9, True),
                  C(w[5], "Адрес места жительства", "c", 9, True)], header=True))
    for i in range(1, TRAINEES + 1):
        m = [""] * 5 if blank else ["#stud#", "#др#", "#мр#", "#мс#", "#мж#"]
        b.append(row([C(w[0], "%d" % i, "c", 9), C(w[1], m[0], "l", 9), C(w[2], m[1], "c", 9),
                      C(w[3], m[2], "l", 8), C(w[4], m[3], "l", 8), C(w[5], m[4], "l", 8)], height=300))
    b.append(page_break())
    return "".join(b)


def attendance_grids(page, columns, name_marker, final_column=True):
    """columns: list of (kind text, marker or '') in order; grids of at most
    DATES_PER_GRID date columns, the last one with the final mark column."""
    out = []
    chunks = [columns[i:i + DATES_PER_GRID] for i in range(0, len(columns), DATES_PER_GRID)] or [[]]
    wn, wname, wfinal = 450, 2700, 1000
    for ci, chunk in enumerate(chunks):
        last = ci == len(chunks) - 1
        rest = page.tw - wn - wname - (wfinal if last and final_column else 0)
        wd = rest // max(len(chunk), 1) if chunk else rest
        if ci > 0:
            out.append(page_break(after_table=False))
        out.append(para("Учет посещаемости и успеваемости" + (" (продолжение)" if ci else ""), "l", 10, bold=True,
                        sa=80, keep=True))
        # Row 1: kinds merged over their columns; row 2: the dates.
        r1 = [C(wn, "№ п/п", "c", 8, True, vm="first"), C(wname, "Фамилия и инициалы обучающегося", "c", 8, True,
                                                           vm="first")]
        r2 = [C(wn, "", vm="next"), C(wname, "", vm="next")]
        prev = None
        for kind, marker in chunk:
            label = {"т": "Теоретические занятия", "п": "Практические занятия"}.get(kind, "Даты занятий")
            r1.append(C(wd, label if kind != prev else "", "c", 8, True, hm="first" if kind != prev else "next"))
            r2.append(C(wd, marker, "c", 7))
            prev = kind
        if not chunk:
            r1.append(C(rest, "Даты занятий", "c", 8, True))
            r2.append(C(rest, ""))
        if last and final_column:
            r1.append(C(wfinal, "Промежу-\nточная аттес-\nтация", "c", 7, True, vm="first"))
            r2.append(C(wfinal, "", vm="next"))
        out.append(row(r1, header=True))
        out.append(row(r2, height=280, header=True))
        for i in range(1, TRAINEES + 1):
            cells = [C(wn, "%d" % i, "c", 8), C(wname, name_marker, "l", 8)]
            cells += [C(wd, "", valign="t") for _ in chunk] or [C(rest, "", valign="t")]
            if last and final_column:
                cells.append(C(wfinal, ""))
            out.append(row(cells, height=265, exact=True))
        out.append(para("Отметки: «н» — отсутствовал; оценки «5», «4», «3», «2» или «зачет».", "l", 8, italic=True,
                        sb=60))
    return "".join(out)


def lesson_record(page, places, blank_rows=0):
    """places: list of (kind text, marker)."""
    w = [1400, 1900, page.tw - 1400 - 1900 - 1100 - 2600, 1100, 2600]
    b = [para("Учет проведенных занятий", "l", 10, bold=True, sb=120, sa=80, keep=True)]
    b.append(row([C(w[0], "Дата", "c", 9, True), C(w[1], "Вид занятия", "c", 9, True),
                  C(w[2], "Номер и наименование темы, содержание занятия", "c", 9, True),
                  C(w[3], "Кол-во часов", "c", 9, True), C(w[4], "Подпись преподавателя", "c", 9, True)],
                 header=True))
    for kind, marker in places:
        text = {"т": "теоретическое", "п": "практическое"}.get(kind, "")
        b.append(row([C(w[0], marker, "c", 9), C(w[1], text, "c", 9), C(w[2], ""), C(w[3], ""), C(w[4], "")],
                     height=330))
    for _ in range(blank_rows):
        b.append(row([C(x, "") for x in w], height=330))
    return "".join(b)


def subject_pages(page, short, key, name, t, p, a):
    b = [para("Учебный предмет: %s (%s)" % (name, short), "l", 12, bold=True, sa=40, keep=True)]
    b.append(para("Преподаватель: #преподаватель_%s#" % key, "l", 11, sa=40, keep=True))
    b.append(para("Объем: теоретические занятия — %d ч, практические занятия — %d ч, промежуточная аттестация — "
                  "%d ч." % (t, p, a), "l", 10, sa=120, keep=True))
    columns = [("т", "#%s_т_%d#" % (key, n)) for n in range(1, lesson_places(t) + 1)]
    columns += [("п", "#%s_п_%d#" % (key, n)) for n in range(1, lesson_places(p) + 1)]
    b.append(attendance_grids(page, columns, "#фио#"))
    b.append(page_break(after_table=False))
    b.append(para("Учебный предмет: %s (%s)" % (name, short), "l", 11, bold=True, sa=60, keep=True))
    b.append(lesson_record(page, columns))
    b.append(page_break())
    return "".join(b)


def closing(page):
    w = [1600, page.tw - 1600 - 4200, 4200]
    b = [para("ОТМЕТКИ О ПРОВЕРКЕ ЖУРНАЛА", "c", 13, bold=True, sa=160)]
    b.append(row([C(w[0], "Дата проверки", "c", 10, True), C(w[1], "Замечания и предложения", "c", 10, True),
                  C(w[2], "Должность, подпись проверяющего", "c", 10, True)], header=True))
    for _ in range(12):
        b.append(row([C(x, "") for x in w], height=480))
    b.append(para("Руководитель образовательной организации  _______________  / ________________________ /", "l", 11,
                  sb=480, keep=True))
    b.append(para("М. П.", "l", 10, li=600))
    return "".join(b)


def journal(cat):
    page = Page(True)
    subjects = journal_subjects(cat)
    _, programme = CATEGORIES[cat]
    b = [cover("#название_орг#", "#группа#", programme, "#дата_начало#", "#дата_конец#"),
         contents(page, subjects), trainee_list(page, blank=False)]
    for s in subjects:
        b.append(subject_pages(page, *s))
    b.append(closing(page))
    write("Журнал учета занятий_%s.rtf" % SUFFIX[cat], page, "".join(b))


def journal_for_all():
    page = Page(True)
    b = [cover("_" * 60, "__________", "Программа профессионального обучения водителей транспортных средств "
               "категории (подкатегории) «______»", "«____» ______________ 20___ г.",
               "«____» ______________ 20___ г.")]
    w = [600, page.tw - 600 - 4 * 1700, 1700, 1700, 1700, 1700]
    b.append(para("УЧЕБНЫЕ ПРЕДМЕТЫ И ОБЪЕМ ЧАСОВ", "c", 13, bold=True, sa=200))
    b.append(row([C(w[0], "№ п/п", "c", 10, True), C(w[1], "Учебный предмет", "c", 10, True),
                  C(w[2], "Теоретические занятия, ч", "c", 10, True), C(w[3], "Практические занятия, ч", "c", 10, True),
                  C(w[4], "Промежуточная аттестация, ч", "c", 10, True), C(w[5], "Всего, ч", "c", 10, True)],
                 header=True))
    for i in range(1, 11):
        b.append(row([C(w[0], "%d" % i, "c", 10)] + [C(x, "") for x in w[1:]], height=400))
    b.append(page_break())
    b.append(trainee_list(page, blank=True))
    for n in range(6):
        b.append(para("Учебный предмет: " + "_" * 90, "l", 12, bold=True, sa=40, keep=True))
        b.append(para("Преподаватель: " + "_" * 50, "l", 11, sa=120, keep=True))
        b.append(attendance_grids(page, [("", "")] * DATES_PER_GRID, ""))
        b.append(page_break(after_table=False))
        b.append(lesson_record(page, [], blank_rows=22))
        b.append(page_break())
    b.append(closing(page))
    write("Журнал учета занятий (все категории).rtf", page, "".join(b))


# ----------------------------------------------------------- lesson plans

def topics(short, cat):
    vehicle = "мотоцикла" if cat in MOTORCYCLES else "транспортного средства"
    if short == "ОЗ":
        return [
            ("Законодательство в сфере дорожного движения", 2, 0),
            ("Законодательство, устанавливающее ответственность за нарушения в сфере дорожного движения", 4, 0),
            ("Общие положения, основные понятия и термины, используемые в Правилах дорожного движения", 1, 0),
            ("Обязанности участников дорожного движения", 1, 0),
            ("Дорожные знаки", 6, 2),
            ("Дорожная разметка", 2, 1),
            ("Порядок движения и расположение транспортных средств на проезжей части", 3, 2),
            ("Остановка и стоянка транспортных средств", 1, 1),
            ("Регулирование дорожного движения", 2, 1),
            ("Проезд перекрестков", 3, 2),
            ("Проезд пешеходных переходов, мест остановок маршрутных транспортных средств и "
             "железнодорожных переездов", 2, 1),
            ("Порядок использования внешних световых приборов и звуковых сигналов", 1, 0),
            ("Буксировка транспортных средств, перевозка людей и грузов", 1, 1),
            ("Требования к оборудованию и техническому состоянию транспортных средств", 1, 0),
        ]
    if short == "ПС":
        return [
            ("Познавательные функции, системы восприятия и психомоторные навыки", 2, 0),
            ("Этические основы деятельности водителя", 2, 0),
            ("Основы эффективного общения", 2, 0),
            ("Эмоциональные состояния и профилактика конфликтов", 2, 0),
            ("Саморегуляция и профилактика конфликтов (психологический практикум)", 0, 3),
        ]
    if short == "ОУ":
        return [
            ("Дорожное движение", 2, 0),
            ("Психофизиологические и психические качества водителя", 2, 0),
            ("Основы безопасного управления транспортным средством", 2, 0),
            ("Дорожные условия и безопасность движения", 2, 0),
            ("Принципы эффективного и безопасного управления транспортным средством", 2, 0),
            ("Обеспечение безопасности наиболее уязвимых участников дорожного движения", 2, 0),
            ("Решение ситуационных задач", 0, 1),
        ]
    if short == "ПП":
        return [
            ("Организационно-правовые аспекты оказания первой помощи", 2, 0),
            ("Оказание первой помощи при отсутствии сознания, остановке дыхания и кровообращения", 2, 2),
            ("Оказание первой помощи при наружных кровотечениях и травмах", 3, 3),
            ("Оказание первой помощи при прочих состояниях, транспортировка пострадавших в дорожно-транспортном "
             "происшествии", 1, 2),
        ]
    if short == "УиТО" and cat in TRAILERS:
        return [
            ("Классификация прицепов, общее устройство прицепа", 2, 0),
            ("Ходовая часть и тормозные системы прицепа", 2, 0),
            ("Электрооборудование прицепа, тягово-сцепные и опорно-сцепные устройства", 2, 0),
            ("Техническое обслуживание прицепов, меры безопасности при эксплуатации", 1, 0),
            ("Устранение неисправностей прицепа и тягово-сцепного устройства", 0, 1),
        ]
    if short == "УиТО":
        return [
            ("Общее устройство %s" % vehicle, 1, 0),
            ("Кузов (рама), рабочее место водителя, системы пассивной безопасности", 1, 0),
            ("Общее устройство и работа двигателя", 3, 0),
            ("Общее устройство трансмиссии", 2, 0),
            ("Назначение и состав ходовой части", 2, 0),
            ("Общее устройство и принцип работы тормозных систем", 2, 0),
            ("Общее устройство и принцип работы системы рулевого управления", 2, 0),
            ("Электронные системы помощи водителю", 1, 0),
            ("Источники и потребители электрической энергии", 2, 0),
            ("Общее устройство прицепов и тягово-сцепных устройств", 1, 0),
            ("Система технического обслуживания", 1, 0),
            ("Меры безопасности и защиты окружающей природной среды при эксплуатации %s" % vehicle, 1, 0),
            ("Устранение неисправностей", 0, 2),
        ]
    if short.startswith("ОУ-"):
        with_trailer = " с прицепом" if cat in TRAILERS else ""
        return [
            ("Приемы управления транспортным средством" + with_trailer, 2, 0),
            ("Управление транспортным средством%s в штатных ситуациях" % with_trailer, 3, 0),
            ("Управление транспортным средством%s в нештатных ситуациях" % with_trailer, 3, 0),
            ("Решение ситуационных задач", 0, 3),
        ]
    if short == "ОГП":
        return [
            ("Нормативные правовые акты, определяющие порядок перевозки грузов автомобильным транспортом", 3, 0),
            ("Основные показатели работы грузовых автомобилей", 1, 0),
            ("Организация грузовых перевозок", 2, 0),
            ("Диспетчерское руководство работой подвижного состава", 2, 0),
            ("Решение ситуационных задач", 0, 1),
        ]
    if short == "ОПП":
        return [
            ("Нормативное правовое обеспечение пассажирских перевозок автомобильным транспортом", 3, 0),
            ("Технико-эксплуатационные показатели пассажирского автотранспорта", 1, 0),
            ("Диспетчерское руководство работой транспортных средств на линии", 2, 0),
            ("Работа транспортных средств на линии", 2, 0),
            ("Решение ситуационных задач", 0, 1),
        ]
    raise KeyError(short)


def share(total, weights):
    """total hours over weights, largest remainder first; 0 weights get 0."""
    s = sum(weights)
    if total == 0 or s == 0:
        return [0] * len(weights)
    exact = [total * w / s for w in weights]
    out = [int(x) for x in exact]
    for i in sorted(range(len(weights)), key=lambda i: (-(exact[i] - out[i]), i))[:total - sum(out)]:
        out[i] += 1
    return out


def thematic_rows(short, cat, t, p):
    ts = topics(short, cat)
    theory = share(t, [x[1] for x in ts])
    practice = share(p, [x[2] for x in ts])
    if p and not sum(x[2] for x in ts):
        raise ValueError(short)
    rows = [(name, a, b) for (name, _, _), a, b in zip(ts, theory, practice) if a + b > 0]
    assert sum(r[1] for r in rows) == t and sum(r[2] for r in rows) == p, (short, cat)
    return rows


def lesson_plan(cat):
    page = Page(False, ml=1418, mr=850, mt=851, mb=851)
    name, programme = CATEGORIES[cat]
    b = [signature_right(["УТВЕРЖДАЮ", "Руководитель образовательной организации", "",
                          "______________ / ____________________ /", "«____» ________________ 20___ г."], page, 4600)]
    b.append(para("ТЕМАТИЧЕСКИЙ ПЛАН ЗАНЯТИЙ", "c", 14, bold=True, sb=360, sa=60))
    b.append(para(programme, "c", 12, sa=240))
    w = [700, page.tw - 700 - 4 * 1050, 1050, 1050, 1050, 1050]
    head = [C(w[0], "№ темы", "c", 9, True), C(w[1], "Наименование разделов и тем", "c", 9, True),
            C(w[2], "Всего часов", "c", 9, True), C(w[3], "Теорети-\nческие занятия", "c", 9, True),
            C(w[4], "Практи-\nческие занятия", "c", 9, True), C(w[5], "Промежу-\nточная аттес-\nтация", "c", 9, True)]
    total_t = total_p = total_a = 0
    for n, (short, _, full, t, p, a) in enumerate(journal_subjects(cat), 1):
        b.append(para("%d. Учебный предмет «%s» (%s)" % (n, full, short), "l", 11, bold=True, sb=200, sa=80,
                      keep=True))
        b.append(row(head, header=True))
        for i, (topic, tt, pp) in enumerate(thematic_rows(short, cat, t, p), 1):
            b.append(row([C(w[0], "%d.%d" % (n, i), "c", 10), C(w[1], topic, "l", 10), C(w[2], str(tt + pp), "c", 10),
                          C(w[3], str(tt) if tt else "—", "c", 10), C(w[4], str(pp) if pp else "—", "c", 10),
                          C(w[5], "—", "c", 10)], keep=True))
        if a:
            b.append(row([C(w[0], "", "c", 10), C(w[1], "Промежуточная аттестация (зачет)", "l", 10, italic=True),
                          C(w[2], str(a), "c", 10), C(w[3], "—", "c", 10), C(w[4], "—", "c", 10),
                          C(w[5], str(a), "c", 10)], keep=True))
        b.append(row([C(w[0], ""), C(w[1], "Итого по предмету", "l", 10, True), C(w[2], str(t + p + a), "c", 10, True),
                      C(w[3], str(t), "c", 10, True), C(w[4], str(p), "c", 10, True), C(w[5], str(a), "c", 10, True)]))
        total_t, total_p, total_a = total_t + t, total_p + p, total_a + a
    b.append(para("", sa=120))
    b.append(row([C(w[0] + w[1], "Итого по теоретическому обучению", "l", 10, True),
                  C(w[2], str(total_t + total_p + total_a), "c", 10, True), C(w[3], str(total_t), "c", 10, True),
                  C(w[4], str(total_p), "c", 10, True), C(w[5], str(total_a), "c", 10, True)]))
    others = []
    for obj, t, p, a in PLANS.get(cat, []):
        full, short, cycle = SUBJECTS[obj]
        if not short:
            others.append("%s — %d ч" % (full, t + p + a))
    if others:
        b.append(para("Вне расписания теоретических занятий проводятся:", "l", 10, bold=True, sb=240, sa=60))
        for o in others:
            b.append(para("— " + o + ";", "l", 10, li=360))
    b.append(para("Темы занятий нумеруются в расписании по номерам тем этого плана (Т — теоретическое занятие, "
                  "ПЗ — практическое занятие).", "j", 10, italic=True, sb=200))
    b.append(para("Тематический план составил: _____________________  _____________  _____________________", "l", 11,
                  sb=480, keep=True))
    b.append(para("(должность)                       (подпись)            (расшифровка подписи)", "l", 8,
                  italic=True, li=2600))
    write("планы занятий/план занятий_%s.rtf" % SUFFIX[cat], page, "".join(b))


def main():
    timetable()
    for cat in SUFFIX:
        journal(cat)
        lesson_plan(cat)
    journal_for_all()


if __name__ == "__main__":
    main()
