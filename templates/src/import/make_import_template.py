#!/usr/bin/env python3
"""Writes the sample workbook of the trainee import, ../../doc/шаблон импорта.xlsx:
the header row in bold, frozen, and the columns sized and formatted for what
they hold (dates as dates, series and numbers as text so leading zeros stay);
one example trainee in grey italics below it, to be overwritten; a landscape
A4 page one sheet wide. Run from this folder."""
import datetime
import zipfile
from xml.sax.saxutils import escape

HEADERS = ['Фамилия', 'Имя', 'Отчество', 'Дата рожд.', 'Документ', 'серия', 'номер',
           'Выдавший орган', 'Дата выдачи', 'Категория ТС', 'Тип трансмиссии', 'ОУ']
WIDTHS = [16, 12, 16, 12, 22, 8, 10, 28, 12, 13, 17, 22]
# style per column: 2 date, 3 text, 0 general
STYLES = [0, 0, 0, 2, 0, 3, 3, 0, 2, 0, 0, 0]
COLS = 'ABCDEFGHIJKL'
# The example row: a made-up trainee written the way the import reads it.
EXAMPLE = ['Иванов', 'Иван', 'Иванович', datetime.date(2001, 3, 15),
           'Паспорт гражданина Российской Федерации', '4512', '123456',
           'ГУ МВД России по г. Москве', datetime.date(2021, 4, 20), 'B', 'механическая',
           'ГБОУ «Школа № 1234»']
DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
NSR = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'

content_types = (DECL + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
    '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
    '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
    '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
    '</Types>')
package_rels = (DECL + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
workbook = (DECL + f'<workbook {NS} {NSR}><sheets><sheet name="Обучающиеся" sheetId="1" r:id="rId1"/></sheets></workbook>')
workbook_rels = (DECL + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
    f'<Relationship Id="rId2" Type="{REL}/styles" Target="styles.xml"/>'
    f'<Relationship Id="rId3" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
styles = (DECL + f'<styleSheet {NS}>'
    '<numFmts count="1"><numFmt numFmtId="164" formatCode="dd\\.mm\\.yyyy"/></numFmts>'
    '<fonts count="3"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font>'
    '<font><i/><sz val="11"/><color rgb="FF7F7F7F"/><name val="Calibri"/></font></fonts>'
    '<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>'
    '<fill><patternFill patternType="solid"><fgColor rgb="FFDDEBF7"/></patternFill></fill></fills>'
    '<borders count="2"><border/><border><left style="thin"/><right style="thin"/><top style="thin"/>'
    '<bottom style="thin"/></border></borders>'
    '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
    '<cellXfs count="7"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
    '<xf numFmtId="0" fontId="1" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1">'
    '<alignment horizontal="center" vertical="center" wrapText="1"/></xf>'
    '<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
    '<xf numFmtId="49" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
    # the example row: general, date and text cells in grey italics
    '<xf numFmtId="0" fontId="2" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1"><alignment vertical="center" wrapText="1"/></xf>'
    '<xf numFmtId="164" fontId="2" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1">'
    '<alignment horizontal="center" vertical="center"/></xf>'
    '<xf numFmtId="49" fontId="2" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyBorder="1">'
    '<alignment horizontal="center" vertical="center"/></xf>'
    '</cellXfs>'
    '</styleSheet>')
texts = HEADERS + [v for v in EXAMPLE if isinstance(v, str)]
shared = (DECL + f'<sst {NS} count="{len(texts)}" uniqueCount="{len(texts)}">'
    + ''.join(f'<si><t>{escape(t)}</t></si>' for t in texts) + '</sst>')
cols = ''.join(f'<col min="{i+1}" max="{i+1}" width="{w}" customWidth="1"' + (f' style="{STYLES[i]}"' if STYLES[i] else '') + '/>'
               for i, w in enumerate(WIDTHS))
header = ''.join(f'<c r="{COLS[i]}1" t="s" s="1"><v>{i}</v></c>' for i in range(len(HEADERS)))


def example_cell(i, value, index):
    ref = f'{COLS[i]}2'
    if isinstance(value, datetime.date):
        serial = (value - datetime.date(1899, 12, 30)).days
        return f'<c r="{ref}" s="5"><v>{serial}</v></c>'
    style = 6 if STYLES[i] == 3 else 4
    return f'<c r="{ref}" t="s" s="{style}"><v>{index}</v></c>'


example = ''
index = len(HEADERS)
for i, value in enumerate(EXAMPLE):
    example += example_cell(i, value, index)
    if isinstance(value, str):
        index += 1
sheet = (DECL + f'<worksheet {NS} {NSR}><sheetPr><pageSetUpPr fitToPage="1"/></sheetPr><dimension ref="A1:L2"/>'
    '<sheetViews><sheetView workbookViewId="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/></sheetView></sheetViews>'
    f'<cols>{cols}</cols><sheetData><row r="1" ht="30" customHeight="1">{header}</row>'
    f'<row r="2" ht="30" customHeight="1">{example}</row></sheetData>'
    '<pageMargins left="0.5" right="0.5" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
    '<pageSetup paperSize="9" orientation="landscape" fitToWidth="1" fitToHeight="0"/></worksheet>')

with zipfile.ZipFile('../../doc/шаблон импорта.xlsx', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', content_types)
    z.writestr('_rels/.rels', package_rels)
    z.writestr('xl/workbook.xml', workbook)
    z.writestr('xl/_rels/workbook.xml.rels', workbook_rels)
    z.writestr('xl/styles.xml', styles)
    z.writestr('xl/sharedStrings.xml', shared)
    z.writestr('xl/worksheets/sheet1.xml', sheet)
