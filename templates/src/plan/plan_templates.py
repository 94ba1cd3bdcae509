#!/usr/bin/env python3
"""Writes the curriculum templates of "Теоретические занятия/шаблон/":

* "Учебный  план.rtf" (two blanks, as the program looks it up): the plan
  the program prints for any programme. The program puts the programme's
  name at #категория# and builds the table of subjects and hours at
  #таблица#.
* "Учебный  план_В_В1.rtf", "Учебный план_С_С1.rtf", "Учебный план_D_D1.rtf":
  finished plans of the category pairs for the template library, opened and
  edited by hand. Their hours are read from the database's reference data
  (src/db/sql/main_reference.sql), so they always agree with what a new
  database holds, and are laid out as the program lays out its own table.

Plain RTF in code page 1251; every marker is one run of plain text. Run from
anywhere:

    python3 templates/src/plan/plan_templates.py
"""

import ast
import re
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[2]
OUT = REPO / "templates" / "Теоретические занятия" / "шаблон"
REFERENCE = REPO / "src" / "db" / "sql" / "main_reference.sql"

PAGE_W, PAGE_H = 11906, 16838          # A4 portrait, twips
ML, MR, MT, MB = 1418, 850, 851, 851   # 2.5 cm binding margin on the left
TW = PAGE_W - ML - MR

# The library plans: file name (Cyrillic В and С as the library lists them)
# and the category keys they hold.
LIBRARY = {
    "Учебный  план_\u0412_\u04121.rtf": [2, 12],
    "Учебный план_\u0421_\u04211.rtf": [3, 13],
    "Учебный план_D_D1.rtf": [4, 14],
}

CYCLES = [
    ("базовый", "Учебные предметы базового цикла", "Зачет"),
    ("специальный", "Учебные предметы специального цикла", "Зачет"),
    ("профессиональный", "Учебные предметы профессионального цикла", "Зачет"),
    ("Квалификационный экзамен", "Квалификационный экзамен", "Экзамен"),
]
MANUAL = "(с механической трансмиссией)"
AUTOMATIC = "(с автоматической трансмиссией)"
BOTH = "(с механической трансмиссией/с автоматической трансмиссией)"
# Column widths as the program sets them: factors of a fifth of the text
# width. The subject names get the room; the header words of the hours
# columns ("Теоретические", "Промежуточная") just fit in 10 pt.
FACTORS = [1.85, 0.5, 0.9, 0.85, 0.9]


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


def header() -> str:
    return ("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
            "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"
            "{\\colortbl;\\red0\\green0\\blue0;}"
            "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d\\fs24\n"
            % (PAGE_W, PAGE_H, ML, MR, MT, MB))


def para(text="", align="l", size=12, bold=False, italic=False, sb=0, sa=0, left=0, keep=False, indent=0):
    return "\\pard\\plain\\q%s\\sb%d\\sa%d\\li%d\\fi%d%s\\f0\\fs%d%s%s %s\\par\n" % (
        align, sb, sa, left, indent, "\\keepn" if keep else "", int(size * 2),
        "\\b" if bold else "", "\\i" if italic else "", enc(text))


def page_break():
    return "\\pard\\plain\\page\n"


def approval_block():
    # The head's approval at the top right, filled in by hand when signed.
    left = TW // 2
    lines = [
        ("УТВЕРЖДАЮ", True),
        ("Руководитель образовательной организации", False),
        ("", False),
        ("_______________ / _____________________ /", False),
        ("«____» ____________________ 20____ г.", False),
        ("М. П.", False),
    ]
    return "".join(para(t, "l", 12, bold=b, left=left, sa=40 if t else 0) for t, b in lines)


def title_block(category_line):
    s = para("УЧЕБНЫЙ ПЛАН", "c", 14, bold=True, sb=360, sa=60)
    s += para("основной программы профессионального обучения водителей транспортных средств", "c", 12)
    s += para("(программа профессиональной подготовки или переподготовки)", "c", 10, italic=True, sa=60)
    s += para(category_line, "c", 13, bold=True, sa=240)
    return s


def notes_block():
    s = para("Промежуточная аттестация по учебным предметам проводится в форме зачета за счет часов, "
             "отведенных на практические занятия. Квалификационный экзамен включает практическую "
             "квалификационную работу и проверку теоретических знаний.",
             "j", 11, sb=200, indent=567)
    s += para("Через дробь указаны часы обучения вождению транспортного средства с механической "
              "и с автоматической трансмиссией.", "j", 11, indent=567)
    s += para("Рассмотрен и одобрен на заседании педагогического совета образовательной организации, "
              "протокол № ______ от «____» ____________________ 20____ г.", "j", 11, sb=240, indent=567)
    return s


# ----------------------------------------------------------- reference data

def insert_rows(sql, table):
    m = re.search(r"INSERT INTO %s \([^)]*\) VALUES\n(.*?);\n" % table, sql, re.S)
    assert m, table
    rows = []
    for line in m.group(1).splitlines():
        line = line.strip().rstrip(",")
        if line.startswith("("):
            rows.append(ast.literal_eval(line.replace("NULL", "None")))
    return rows


def reference():
    sql = REFERENCE.read_text(encoding="utf-8")
    categories = {r[0]: r[1] for r in insert_rows(sql, "category_tc")}
    subjects = {r[0]: (r[1], r[3]) for r in insert_rows(sql, "teach_obj")}
    plans = {}
    for plan_id, category, subject, theory, practice, attest in insert_rows(sql, "edu_plan"):
        name, cycle = subjects[subject]
        plans.setdefault(category, []).append((plan_id, name, cycle, theory, practice, attest))
    for rows in plans.values():
        rows.sort()
    return categories, plans


def figure(manual, automatic):
    return str(manual) if manual == automatic else "%d/%d" % (manual, automatic)


def plan_table(rows):
    """Rows as the program prints them: (kind, cells) with kind "head" or "subject"."""
    out = []
    theory, practice = [0, 0], [0, 0]
    for cycle, heading, attestation in CYCLES:
        members = [r for r in rows if r[2] == cycle]
        if not members:
            continue
        out.append(("head", [heading]))
        used = set()
        for i, r in enumerate(members):
            if i in used:
                continue
            pair, name = [r, r], r[1]
            if (MANUAL in r[1]) != (AUTOMATIC in r[1]):
                wanted = r[1].replace(MANUAL, AUTOMATIC) if MANUAL in r[1] else r[1].replace(AUTOMATIC, MANUAL)
                for j in range(i + 1, len(members)):
                    if j not in used and members[j][1] == wanted:
                        used.add(j)
                        pair = [r, members[j]] if MANUAL in r[1] else [members[j], r]
                        name = pair[0][1].replace(MANUAL, BOTH)
                        break
            t = [p[3] for p in pair]
            pr = [p[4] + p[5] for p in pair]
            out.append(("subject", [name, figure(t[0] + pr[0], t[1] + pr[1]), figure(*t), figure(*pr), attestation]))
            for v in range(2):
                theory[v] += t[v]
                practice[v] += pr[v]
    totals = ["ИТОГО:", figure(theory[0] + practice[0], theory[1] + practice[1]),
              figure(*theory), figure(*practice), "-"]
    return out, totals


# ------------------------------------------------------------------ tables

CELL_B = "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"


def widths():
    base = TW / 5.0
    w = [int(round(base * f)) for f in FACTORS]
    return w


def rtf_row(cells, size=10, keep=False):
    """cells: list of (span, text, align, bold, vmerge) with vmerge "", "first" or "next"."""
    w = widths()
    defs, right, col = [], 0, 0
    for span, _, _, _, vm in cells:
        right += sum(w[col:col + span])
        col += span
        v = "\\clvmgf" if vm == "first" else "\\clvmrg" if vm == "next" else ""
        defs.append("%s%s\\clvertalc\\cellx%d" % (v, CELL_B, right))
    out = "\\trowd\\trgaph108\\trleft0%s%s\n" % ("\\trkeep" if keep else "", "".join(defs))
    for span, text, align, bold, vm in cells:
        out += "\\pard\\plain\\intbl\\q%s\\f0\\fs%d%s %s\\cell\n" % (
            align, size * 2, "\\b" if bold else "", enc(text if vm != "next" else ""))
    return out + "\\row\n"


def header_rows():
    s = rtf_row([(1, "Учебные предметы", "c", True, "first"), (3, "Количество часов", "c", True, ""),
                 (1, "Промежуточная аттестация", "c", True, "first")])
    s += rtf_row([(1, "", "c", True, "next"), (1, "Всего", "c", True, ""),
                  (1, "Теоретические занятия", "c", True, ""), (1, "Практические занятия", "c", True, ""),
                  (1, "", "c", True, "next")])
    return s


def body_table(rows, totals):
    s = header_rows()
    for kind, cells in rows:
        if kind == "head":
            s += rtf_row([(5, cells[0], "c", False, "")], keep=True)
        else:
            s += rtf_row([(1, cells[0], "l", False, "")] + [(1, c, "c", False, "") for c in cells[1:]])
    s += rtf_row([(1, totals[0], "l", True, "")] + [(1, c, "c", True, "") for c in totals[1:]])
    return s + "\\pard\\plain\\par\n"


# --------------------------------------------------------------- documents

def write(name, body):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / name).write_bytes((header() + body + "}").encode("ascii"))


def main_template():
    body = approval_block()
    body += title_block("#категория#")
    # The table is built where this paragraph stands and takes its font.
    body += "\\pard\\plain\\ql\\f0\\fs20 " + enc("#таблица#") + "\\par\n"
    body += notes_block()
    write("Учебный  план.rtf", body)


def library_plans():
    categories, plans = reference()
    for name, keys in LIBRARY.items():
        body = ""
        for n, key in enumerate(keys):
            if n:
                body += page_break()
            rows, totals = plan_table(plans[key])
            body += approval_block()
            body += title_block(categories[key])
            body += body_table(rows, totals)
            body += notes_block()
        write(name, body)


if __name__ == "__main__":
    main_template()
    library_plans()
