"""A small RTF writer for the certificate register and examination papers.

Plain RTF in code page 1251 that any word processor opens and saves. Each
marker is one run of plain text, so the filler finds it however the user
reformats the paragraph around it.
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
    def __init__(self, title: str, landscape: bool = False, left: int = 1418, right: int = 851,
                 top: int = 1134, bottom: int = 1134):
        self.title = title
        self.landscape = landscape
        self.width = A4_LONG if landscape else A4_SHORT
        self.height = A4_SHORT if landscape else A4_LONG
        self.left, self.right, self.top, self.bottom = left, right, top, bottom
        self.text_width = self.width - left - right
        self.parts = []

    def para(self, text: str = "", *, align: str = "qj", bold: bool = False, size: int = 24,
             indent: int = 0, left: int = 0, before: int = 0, after: int = 0, tab: bool = False,
             keep_next: bool = False, italic: bool = False) -> None:
        """One paragraph; with tab=True a right tab stop at the text's edge
        splits the text at "\\t" (place and date, position and signature)."""
        head = "\\pard\\plain\\%s\\li%d\\fi%d\\sb%d\\sa%d\\sl264\\slmult1" % (align, left, indent, before, after)
        if keep_next:
            head += "\\keepn"
        if tab:
            head += "\\tqr\\tx%d" % (self.text_width - left)
        body = "\\tab ".join(enc(part) for part in text.split("\t"))
        style = ("\\b" if bold else "") + ("\\i" if italic else "")
        self.parts.append("%s\\f0\\fs%d%s %s\\par\n" % (head, size, style, body))

    def heading(self, text: str, *, size: int = 28, before: int = 120, after: int = 60) -> None:
        self.para(text, align="qc", bold=True, size=size, before=before, after=after, keep_next=True)

    def table(self, widths, rows, *, size: int = 22, header_rows: int = 1, borders: bool = True,
              aligns=None) -> None:
        """A table of cell texts; widths in twips. The first header_rows rows
        are bold and centred."""
        for r, cells in enumerate(rows):
            defs, right = [], 0
            for w in widths:
                right += w
                b = "".join("\\clbrdr%s%s" % (s, BORDER) for s in "tlbr") if borders else ""
                defs.append(b + "\\clvertalc\\cellx%d" % right)
            self.parts.append("\\trowd\\trgaph70\\trleft0\\trkeep%s\n" % "".join(defs))
            for c, text in enumerate(cells):
                head = r < header_rows
                align = "qc" if head else (aligns[c] if aligns else "ql")
                body = "\\line ".join(enc(t) for t in text.split("\n"))
                self.parts.append("\\pard\\plain\\intbl\\%s\\f0\\fs%d%s %s\\cell\n"
                                  % (align, size, "\\b" if head else "", body))
            self.parts.append("\\row\n")
        self.parts.append("\\pard\\plain\\f0\\fs12\\par\n")

    def signature(self, left: str, right: str, *, before: int = 240, note: str = "") -> None:
        """Position on the left; line and name on the right; a small note under the line."""
        self.para(left + "\t_______________  " + right, align="ql", tab=True, before=before)
        if note:
            self.para("\t" + note, align="ql", tab=True, size=16, italic=True)

    def write(self, relative: str) -> None:
        out = ROOT / relative
        head = [
            "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\n",
            "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}}\n",
            "{\\colortbl;\\red0\\green0\\blue0;}\n",
            "{\\info{\\title %s}}\n" % enc(self.title),
            "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d%s\n"
            % (self.width, self.height, self.left, self.right, self.top, self.bottom,
               "\\landscape" if self.landscape else ""),
        ]
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_bytes("".join(head + self.parts + ["}\n"]).encode("ascii"))
