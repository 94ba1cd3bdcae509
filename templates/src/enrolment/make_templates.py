#!/usr/bin/env python3
"""Writes the enrolment templates ("Запись в автошколу/шаблон/...") from the
plain-text sources beside this script.

The RTF is plain code page 1251 so that any word processor opens and edits
it. Every marker stays one run of text: formatting only changes at the
start of a line, a cell or a **bold** span, never inside a #marker#.
Run from anywhere:

    python3 templates/src/enrolment/make_templates.py

Source syntax, one paragraph per line:
    ;; comment                   ignored; blank lines are ignored too
    @page                        page break
    @size 11                     font size (pt) of the lines that follow
    @table 30 70 [plain]         table, column widths in % of the text width
    | cell | cell |              one row; " // " starts a new paragraph in a cell
    @end                         end of the table
    <e>                          an empty paragraph
    {tab}                        a tab: the gap between two fields of a line,
                                 never a run of blanks
Line and cell prefixes, combinable: <c> centre, <r> right, <l> left without
indent, <b> bold, <s> small, <t> title (larger, bold, centred), <u> space
before. Default: justified with a first-line indent. **text** is bold.
"""

import re
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent / "Запись в автошколу" / "шаблон"

DOCUMENTS = {
    "zayavlenie.txt": ROOT / "Заявление о приеме.rtf",
    "zayavlenie_roditel.txt": ROOT / "трехсторонние" / "Заявление о приеме в автошколу (родитель).rtf",
    "dogovor.txt": ROOT / "Договор оказания услуг.rtf",
    "dogovor_trehstoronniy.txt": ROOT / "трехсторонние" / "Договор на обучение в автошколе (трехсторонний).rtf",
    "kvitanciya.txt": ROOT / "Квитанция об оплате.rtf",
    "schet.txt": ROOT / "Счет на оплату.rtf",
}

PAGE_W, PAGE_H = 11906, 16838  # A4, twips
MARGIN_L, MARGIN_R, MARGIN_T, MARGIN_B = 1418, 850, 851, 851
TEXT_W = PAGE_W - MARGIN_L - MARGIN_R


def enc(text: str) -> str:
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            try:
                out.append("".join("\\'%02x" % b for b in ch.encode("cp1251")))
            except UnicodeEncodeError:
                code = ord(ch)
                out.append("\\u%d?" % (code - 65536 if code > 32767 else code))
    return "".join(out)


def inline(text: str) -> str:
    parts = text.split("**")
    out = []
    for i, part in enumerate(parts):
        if not part:
            continue
        body = "\\tab ".join(enc(piece) for piece in part.split(TAB))
        out.append("{\\b %s}" % body if i % 2 else body)
    return "".join(out)


TAB = "{tab}"

PREFIX = re.compile(r"^<(c|r|l|b|s|t|u|e)>")


def split_prefixes(text: str):
    flags = set()
    while True:
        m = PREFIX.match(text)
        if not m:
            return flags, text
        flags.add(m.group(1))
        text = text[m.end():]


def para_format(flags, size, in_table):
    fs = size * 2
    fmt = "\\pard\\plain"
    if in_table:
        fmt += "\\intbl"
    if "t" in flags:
        fmt += "\\qc\\sb120\\sa120\\keepn"
        fs = (size + 2) * 2
    elif "c" in flags:
        fmt += "\\qc"
    elif "r" in flags:
        fmt += "\\qr"
    elif "l" in flags or in_table:
        fmt += "\\ql"
    else:
        fmt += "\\qj\\fi567"
    if "u" in flags:
        fmt += "\\sb160"
    if "s" in flags:
        fs = max(14, fs - 4)
    fmt += "\\sa%d\\sl240\\slmult1\\f0\\fs%d" % (0 if in_table else 40, fs)
    if "b" in flags or "t" in flags:
        fmt += "\\b"
    return fmt + " "


def paragraph(line, size, in_table=False):
    flags, text = split_prefixes(line)
    if "e" in flags:
        text = ""
    return para_format(flags, size, in_table) + inline(text)


def cell_text(raw, size):
    pieces = [p.strip() for p in raw.split(" // ")]
    out = [paragraph(piece, size, True) for piece in pieces]
    return "\\par ".join(out) + "\\cell"


def table_row(cells, widths, plain, size):
    row = "\\trowd\\trgaph85\\trleft0\\trpaddl85\\trpaddr85\\trpaddfl3\\trpaddfr3"
    right = 0
    for w in widths:
        right += int(TEXT_W * w / 100)
        if not plain:
            row += "".join("\\clbrdr%s\\brdrs\\brdrw10" % side for side in "tlbr")
        row += "\\clvertalt\\cellx%d" % right
    body = "\n".join(cell_text(c, size) for c in cells)
    return row + "\n" + body + "\n\\row\n"


def render(source: str) -> str:
    out = [
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049",
        "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}}",
        "{\\colortbl;\\red0\\green0\\blue0;}",
        "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d\\widowctrl\\ftnbj"
        % (PAGE_W, PAGE_H, MARGIN_L, MARGIN_R, MARGIN_T, MARGIN_B),
        "\\sectd\\pgwsxn%d\\pghsxn%d" % (PAGE_W, PAGE_H),
    ]
    size = 11
    table = None
    for raw in source.splitlines():
        line = raw.strip()
        if not line or line.startswith(";;"):
            continue
        if table is not None:
            if line == "@end":
                table = None
            elif line.startswith("|"):
                cells = [c.strip() for c in line.strip("|").split("|")]
                assert len(cells) == len(table[0]), line
                out.append(table_row(cells, table[0], table[1], size))
            else:
                raise SystemExit("inside a table: " + line)
            continue
        if line == "@page":
            # a tiny empty paragraph that starts the page: LibreOffice drops a
            # bare \\page after a table
            out.append("\\pard\\plain\\pagebb\\sa0\\f0\\fs4\\par")
        elif line.startswith("@size"):
            size = int(line.split()[1])
        elif line.startswith("@table"):
            args = line.split()[1:]
            plain = "plain" in args
            widths = [float(a) for a in args if a != "plain"]
            table = (widths, plain)
        else:
            out.append(paragraph(line, size) + "\\par")
    out.append("\\pard\\plain\\f0\\fs4\\par}")
    return "\n".join(out) + "\n"


def main():
    for name, target in DOCUMENTS.items():
        text = (HERE / name).read_text(encoding="utf-8")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(render(text).encode("ascii"))
        counts = {}
        body = "\n".join(l for l in text.splitlines() if not l.strip().startswith(";;"))
        for m in re.findall(r"#[^#\s]+#", body):
            counts[m] = counts.get(m, 0) + 1
        print(target.name, " ".join("%s×%d" % kv for kv in counts.items()))


if __name__ == "__main__":
    main()
