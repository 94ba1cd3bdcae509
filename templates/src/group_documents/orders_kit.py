"""Small RTF writer shared by orders_templates.py and cards_templates.py.

Plain RTF in code page 1251, so that any word processor opens and saves it.
Every marker is written as one run of plain text with no control word
inside it, so the filler finds it however the user reformats the paragraph.
"""

from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent  # templates/

A4_SHORT = 11906  # twips
A4_LONG = 16838
BORDER = "\\brdrs\\brdrw10"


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


class Doc:
    def __init__(self, title: str, left: int = 1701, right: int = 850, top: int = 1134, bottom: int = 1134):
        self.title = title
        self.left, self.right, self.top, self.bottom = left, right, top, bottom
        self.text_width = A4_SHORT - left - right
        self.parts = []

    def para(self, text: str = "", *, align: str = "qj", bold: bool = False, size: int = 28,
             indent: int = 0, left: int = 0, before: int = 0, after: int = 0, tab: bool = False,
             keep_next: bool = False, page_break: bool = False) -> None:
        """One paragraph; with tab=True a right tab stop at the text's edge
        splits the text at "\\t" (date and number, position and signature)."""
        head = "\\pard\\plain\\%s\\li%d\\fi%d\\sb%d\\sa%d\\sl264\\slmult1" % (align, left, indent, before, after)
        if keep_next:
            head += "\\keepn"
        if page_break:
            head += "\\pagebb"
        if tab:
            head += "\\tqr\\tx%d" % (self.text_width - left)
        body = "\\tab ".join(enc(part) for part in text.split("\t"))
        self.parts.append("%s\\f0\\fs%d%s %s\\par\n" % (head, size, "\\b" if bold else "", body))

    def heading(self, text: str, *, size: int = 28, before: int = 240, after: int = 120) -> None:
        self.para(text, align="qc", bold=True, size=size, before=before, after=after, keep_next=True)

    def table(self, widths, rows, *, size: int = 24, header: bool = True, borders: bool = True,
              aligns=None, bold_first_column: bool = False, row_height: int = 0,
              merge_first_column: bool = False) -> None:
        """A table; rows of cell texts. The first row is a bold header when
        header is set. aligns gives "ql"/"qc"/"qr" per column. With
        merge_first_column the first column is one cell down all rows (the
        photograph beside the name rows)."""
        for r, cells in enumerate(rows):
            defs, right = [], 0
            for c, w in enumerate(widths):
                right += w
                b = "".join("\\clbrdr%s%s" % (s, BORDER) for s in "tlbr") if borders else ""
                if merge_first_column and c == 0:
                    b = ("\\clvmgf" if r == 0 else "\\clvmrg") + b
                defs.append(b + "\\clvertalc\\cellx%d" % right)
            height = "\\trrh%d" % row_height if row_height and not (header and r == 0) else ""
            self.parts.append("\\trowd\\trgaph70\\trleft0%s\\trkeep%s\n" % (height, "".join(defs)))
            for c, text in enumerate(cells):
                is_head = header and r == 0
                bold = "\\b" if is_head or (bold_first_column and c == 0) else ""
                align = "qc" if is_head else (aligns[c] if aligns else "ql")
                body = "\\line ".join(enc(t) for t in text.split("\n"))
                self.parts.append("\\pard\\plain\\intbl\\%s\\f0\\fs%d%s %s\\cell\n" % (align, size, bold, body))
            self.parts.append("\\row\n")
        self.parts.append("\\pard\\plain\\f0\\fs12\\par\n")

    def signature(self, left: str, right: str, *, before: int = 360) -> None:
        """Position on the left, line and name on the right."""
        self.para(left + "\t_______________ " + right, align="ql", tab=True, before=before, keep_next=False)

    def write(self, relative: str) -> None:
        out = ROOT / relative
        head = [
            "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\n",
            "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}}\n",
            "{\\colortbl;\\red0\\green0\\blue0;}\n",
            "{\\info{\\title %s}}\n" % enc(self.title),
            "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d\n"
            % (A4_SHORT, A4_LONG, self.left, self.right, self.top, self.bottom),
        ]
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_bytes("".join(head + self.parts + ["}\n"]).encode("ascii"))


def order_head(doc: Doc, school: str, date_line: str, place: str = "") -> None:
    """Organisation, the word ПРИКАЗ, date and number, place."""
    doc.para(school, align="qc", bold=True, after=120)
    doc.para("ПРИКАЗ", align="qc", bold=True, size=32, before=240, after=240)
    doc.para(date_line, align="ql", tab=True, after=120)
    if place:
        doc.para(place, align="qc", after=240)
