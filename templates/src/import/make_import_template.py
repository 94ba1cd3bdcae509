#!/usr/bin/env python3
"""Writes the sample workbook of the trainee import, ../../doc/шаблон импорта.xlsx:
the header row in bold, frozen, and the columns sized and formatted for what
they hold (dates as dates, series and numbers as text so leading zeros stay).
Run from this folder."""
import zipfile

HEADERS = ['Фамилия', 'Имя', 'Отчество', 'Дата рожд.', 'Документ', 'серия', 'номер',
           'Выдавший орган', 'Дата выдачи', 'Категория ТС', 'Тип трансмиссии', 'ОУ']
WIDTHS = [18, 14, 18, 12, 14, 8, 10, 30, 12, 13, 17, 20]
# style per column: 2 date, 3 text, 0 general
STYLES = [0, 0, 0, 2, 0, 3, 3, 0, 2, 0, 0, 0]
COLS = 'ABCDEFGHIJKL'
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
    '<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font></fonts>'
    '<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>'
    '<fill><patternFill patternType="solid"><fgColor rgb="FFDDEBF7"/></patternFill></fill></fills>'
    '<borders count="1"><border/></borders>'
    '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
    '<cellXfs count="4"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
    '<xf numFmtId="0" fontId="1" fillId="2" borderId="0" xfId="0" applyFont="1" applyFill="1"/>'
    '<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
    '<xf numFmtId="49" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>'
    '</styleSheet>')
shared = (DECL + f'<sst {NS} count="{len(HEADERS)}" uniqueCount="{len(HEADERS)}">'
    + ''.join(f'<si><t>{h}</t></si>' for h in HEADERS) + '</sst>')
cols = ''.join(f'<col min="{i+1}" max="{i+1}" width="{w}" customWidth="1"' + (f' style="{STYLES[i]}"' if STYLES[i] else '') + '/>'
               for i, w in enumerate(WIDTHS))
header = ''.join(f'<c r="{COLS[i]}1" t="s" s="1"><v>{i}</v></c>' for i in range(len(HEADERS)))
sheet = (DECL + f'<worksheet {NS} {NSR}><dimension ref="A1:L1"/>'
    '<sheetViews><sheetView workbookViewId="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/></sheetView></sheetViews>'
    f'<cols>{cols}</cols><sheetData><row r="1">{header}</row></sheetData></worksheet>')

with zipfile.ZipFile('../../doc/шаблон импорта.xlsx', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', content_types)
    z.writestr('_rels/.rels', package_rels)
    z.writestr('xl/workbook.xml', workbook)
    z.writestr('xl/_rels/workbook.xml.rels', workbook_rels)
    z.writestr('xl/styles.xml', styles)
    z.writestr('xl/sharedStrings.xml', shared)
    z.writestr('xl/worksheets/sheet1.xml', sheet)
