#!/usr/bin/env python3
"""Writes the workbook the group export fills, ../../../ГИБДД/шаблон_выгрузки.xlsx.

Sheet "Лист1": row 1 the title, row 2 the column headings, row 3 the column
numbers; trainees go from row 4 on, one per row, columns A to Z. Every data
column is formatted as text (series, numbers and codes keep their leading
zeros), with thin borders and one line per trainee: the program writes
rows the spreadsheet does not re-measure, so wrapped text would overlap.
The headings stay on every printed page; landscape A4, three pages wide.
The package is written with a fixed time stamp, so that running the script
again gives the same file. Run from this folder."""
import zipfile
from xml.sax.saxutils import escape

TITLE = ('Сведения о кандидатах в водители, прошедших профессиональное обучение, '
         'для сдачи экзаменов на право управления транспортными средствами')
# (heading, width in characters)
COLUMNS = [
    ('Основание выдачи водительского удостоверения', 24),
    ('Фамилия', 18),
    ('Имя', 14),
    ('Отчество', 16),
    ('Дата рождения', 12),
    ('Регион рождения (код и наименование)', 30),
    ('Место рождения', 26),
    ('Гражданство', 22),
    ('Вид документа, удостоверяющего личность', 40),
    ('Серия и номер документа', 14),
    ('Кем выдан документ', 60),
    ('Дата выдачи документа', 12),
    ('Субъект Российской Федерации места жительства', 30),
    ('Регион места жительства (код и наименование)', 30),
    ('Номер медицинского заключения', 14),
    ('Дата выдачи медицинского заключения', 12),
    ('Регион выдачи медицинского заключения (код и наименование)', 30),
    ('Медицинская организация, выдавшая заключение', 40),
    ('Категории, разрешённые медицинским заключением', 16),
    ('Год начала водительского стажа', 13),
    ('Серия и номер свидетельства о профессии водителя', 18),
    ('Дата выдачи свидетельства', 13),
    ('Регион автошколы (код и наименование)', 30),
    ('Организация, осуществляющая образовательную деятельность', 36),
    ('Категория (подкатегория), по которой пройдено обучение', 16),
    ('Категории имеющегося водительского удостоверения', 16),
]
LETTERS = [chr(ord('A') + i) for i in range(26)]
assert len(COLUMNS) == 26
STAMP = (2024, 1, 1, 0, 0, 0)

DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
NSR = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG_REL = 'http://schemas.openxmlformats.org/package/2006/relationships'
CT_MAIN = 'application/vnd.openxmlformats-officedocument.spreadsheetml'

content_types = (
    DECL + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    f'<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    f'<Override PartName="/xl/workbook.xml" ContentType="{CT_MAIN}.sheet.main+xml"/>'
    f'<Override PartName="/xl/worksheets/sheet1.xml" ContentType="{CT_MAIN}.worksheet+xml"/>'
    f'<Override PartName="/xl/styles.xml" ContentType="{CT_MAIN}.styles+xml"/>'
    f'<Override PartName="/xl/sharedStrings.xml" ContentType="{CT_MAIN}.sharedStrings+xml"/>'
    '<Override PartName="/docProps/core.xml" '
    'ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>'
    '</Types>')
package_rels = (
    DECL + f'<Relationships xmlns="{PKG_REL}">'
    f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/>'
    '<Relationship Id="rId2" '
    'Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" '
    'Target="docProps/core.xml"/></Relationships>')
core = (
    DECL + '<cp:coreProperties '
    'xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/">'
    '<dc:title>Выгрузка данных в ГИБДД</dc:title></cp:coreProperties>')
# The headings repeat on every printed page.
workbook = (
    DECL + f'<workbook {NS} {NSR}><sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets>'
    '<definedNames><definedName name="_xlnm.Print_Titles" localSheetId="0">Лист1!$2:$3</definedName>'
    '</definedNames></workbook>')
workbook_rels = (
    DECL + f'<Relationships xmlns="{PKG_REL}">'
    f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
    f'<Relationship Id="rId2" Type="{REL}/styles" Target="styles.xml"/>'
    f'<Relationship Id="rId3" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
# Cell formats: 0 default; 1 title; 2 heading; 3 column number; 4 data (text, bordered, one line).
styles = (
    DECL + f'<styleSheet {NS}>'
    '<fonts count="4">'
    '<font><sz val="10"/><name val="Arial"/><family val="2"/><charset val="204"/></font>'
    '<font><b/><sz val="12"/><name val="Arial"/><family val="2"/><charset val="204"/></font>'
    '<font><b/><sz val="9"/><name val="Arial"/><family val="2"/><charset val="204"/></font>'
    '<font><i/><sz val="8"/><name val="Arial"/><family val="2"/><charset val="204"/></font>'
    '</fonts>'
    '<fills count="3"><fill><patternFill patternType="none"/></fill>'
    '<fill><patternFill patternType="gray125"/></fill>'
    '<fill><patternFill patternType="solid"><fgColor rgb="FFE7EEF7"/><bgColor indexed="64"/></patternFill></fill>'
    '</fills>'
    '<borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border>'
    '<border><left style="thin"><color auto="1"/></left><right style="thin"><color auto="1"/></right>'
    '<top style="thin"><color auto="1"/></top><bottom style="thin"><color auto="1"/></bottom><diagonal/></border>'
    '</borders>'
    '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
    '<cellXfs count="5">'
    '<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
    '<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1">'
    '<alignment horizontal="left" vertical="center"/></xf>'
    '<xf numFmtId="49" fontId="2" fillId="2" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" '
    'applyFill="1" applyBorder="1" applyAlignment="1">'
    '<alignment horizontal="center" vertical="center" wrapText="1"/></xf>'
    '<xf numFmtId="49" fontId="3" fillId="2" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" '
    'applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>'
    '<xf numFmtId="49" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" '
    'applyAlignment="1"><alignment vertical="center"/></xf>'
    '</cellXfs>'
    '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
    '</styleSheet>')

texts = [TITLE] + [h for h, _ in COLUMNS] + [str(i + 1) for i in range(26)]
shared = (DECL + f'<sst {NS} count="{len(texts)}" uniqueCount="{len(texts)}">'
          + ''.join(f'<si><t>{escape(t)}</t></si>' for t in texts) + '</sst>')

cols = ''.join(f'<col min="{i + 1}" max="{i + 1}" width="{w}" style="4" customWidth="1"/>'
               for i, (_, w) in enumerate(COLUMNS))
# The title row is unformatted beyond A1, so the title runs on over empty cells.
row1 = '<row r="1" s="0" customFormat="1" ht="24" customHeight="1"><c r="A1" s="1" t="s"><v>0</v></c></row>'
row2 = ('<row r="2" ht="78" customHeight="1">'
        + ''.join(f'<c r="{LETTERS[i]}2" s="2" t="s"><v>{1 + i}</v></c>' for i in range(26)) + '</row>')
row3 = ('<row r="3" ht="13" customHeight="1">'
        + ''.join(f'<c r="{LETTERS[i]}3" s="3" t="s"><v>{27 + i}</v></c>' for i in range(26)) + '</row>')
sheet = (
    DECL + f'<worksheet {NS} {NSR}><sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>'
    '<dimension ref="A1:Z3"/>'
    '<sheetViews><sheetView tabSelected="1" workbookViewId="0">'
    '<pane xSplit="4" ySplit="3" topLeftCell="E4" activePane="bottomRight" state="frozen"/>'
    '<selection pane="bottomRight" activeCell="E4" sqref="E4"/></sheetView></sheetViews>'
    '<sheetFormatPr defaultRowHeight="12.75"/>'
    f'<cols>{cols}</cols><sheetData>{row1}{row2}{row3}</sheetData>'
    '<pageMargins left="0.4" right="0.4" top="0.6" bottom="0.6" header="0.3" footer="0.3"/>'
    '<pageSetup paperSize="9" orientation="landscape" fitToWidth="3" fitToHeight="0"/>'
    '<headerFooter><oddFooter>&amp;CСтраница &amp;P из &amp;N</oddFooter></headerFooter>'
    '</worksheet>')


def put(z, name, text):
    info = zipfile.ZipInfo(name, STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    z.writestr(info, text.encode('utf-8'))


with zipfile.ZipFile('../../../ГИБДД/шаблон_выгрузки.xlsx', 'w') as z:
    put(z, '[Content_Types].xml', content_types)
    put(z, '_rels/.rels', package_rels)
    put(z, 'docProps/core.xml', core)
    put(z, 'xl/workbook.xml', workbook)
    put(z, 'xl/_rels/workbook.xml.rels', workbook_rels)
    put(z, 'xl/styles.xml', styles)
    put(z, 'xl/sharedStrings.xml', shared)
    put(z, 'xl/worksheets/sheet1.xml', sheet)
