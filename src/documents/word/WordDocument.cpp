#include "documents/word/WordDocument.h"

#include "documents/word/RtfText.h"
#include "documents/word/RtfTokenizer.h"

#include <algorithm>
#include <set>

namespace {

// Word's limit; more columns would not open anywhere.
constexpr int kMaxColumns = 63;
constexpr int kMaxRows = 32767;

bool isParagraphEnd(QChar c)
{
    return c == QChar(RtfDocument::ParagraphBreak) || c == QChar(RtfDocument::PageBreak)
        || c == QChar(RtfDocument::CellEnd);
}

} // namespace

bool WordDocument::load(const QByteArray &rtf, QString *error)
{
    m_consumed.clear();
    m_occurrences.clear();
    m_runAt.clear();
    m_runs.clear();
    m_edits.clear();
    m_made.clear();
    m_own.clear();
    m_order.clear();
    m_addedFonts.clear();
    m_error.clear();
    if (!m_doc.read(rtf, &m_error)) {
        if (error)
            *error = m_error;
        return false;
    }
    m_consumed.assign(size_t(m_doc.text().size()), 0);
    for (size_t i = 0; i < m_doc.tables().size(); ++i) {
        OwnTable t;
        t.docTable = int(i);
        m_own.push_back(std::move(t));
        m_order.push_back({ true, int(i), { m_doc.tables()[i].rows.front().begin, Insert }, ++m_seq });
    }
    std::sort(m_order.begin(), m_order.end());
    moveToStart();
    return true;
}

bool WordDocument::fail(const QString &reason)
{
    m_error = reason;
    return false;
}

QByteArray WordDocument::toRtf() const
{
    const QByteArray &src = m_doc.source();
    QByteArray out;
    out.reserve(src.size() + src.size() / 8 + 1024);
    quint32 pos = 0;
    for (const auto &[key, edit] : m_edits) {
        if (key.first > pos) {
            RtfText::append(out, QByteArrayView(src).sliced(pos, key.first - pos));
            pos = key.first;
        }
        for (const Piece &piece : edit.pieces)
            renderPiece(out, piece);
        pos = std::max(pos, edit.end);
    }
    if (pos < quint32(src.size()))
        RtfText::append(out, QByteArrayView(src).sliced(pos));
    return out;
}

void WordDocument::renderPiece(QByteArray &out, const Piece &piece) const
{
    switch (piece.kind) {
    case Piece::Raw:
        RtfText::append(out, piece.raw);
        break;
    case Piece::Run:
        RtfText::append(out, m_runs[size_t(piece.index)].toRtf());
        break;
    case Piece::Table:
        RtfText::append(out, m_made[size_t(piece.index)]->toRtf());
        break;
    case Piece::Rows: {
        const OwnTable &t = m_own[size_t(piece.index)];
        for (const std::vector<RtfTableCell> &row : t.appended)
            t.rowTemplate.render(out, row);
        break;
    }
    }
}

void WordDocument::moveToStart()
{
    m_cursor = Cursor();
    m_cursor.uc = m_doc.text().isEmpty() ? m_doc.bodyEndUc() : m_doc.ucAt(0);
}

int WordDocument::newRun(const QString &text, quint8 uc)
{
    WordRun run;
    run.text = text;
    run.uc = uc;
    m_runs.push_back(std::move(run));
    return int(m_runs.size() - 1);
}

// First match of what at or after from that uses no replaced character.
qsizetype WordDocument::find(const QString &what, qsizetype from)
{
    const QString &text = m_doc.text();
    const qsizetype length = what.size();
    std::vector<int> &places = m_occurrences[what.at(0).unicode()];
    if (places.empty()) {
        const char16_t first = what.at(0).unicode();
        const QChar *data = text.constData();
        for (qsizetype i = 0; i < text.size(); ++i)
            if (data[i].unicode() == first)
                places.push_back(int(i));
        places.push_back(int(text.size())); // sentinel: the list is never built twice
    }
    const QStringView needle(what);
    for (auto it = std::lower_bound(places.begin(), places.end(), int(from)); it != places.end(); ++it) {
        const qsizetype at = *it;
        if (at + length > text.size())
            return -1;
        if (QStringView(text).sliced(at, length) != needle)
            continue;
        bool used = false;
        for (qsizetype k = at; k < at + length && !used; ++k)
            used = m_consumed[size_t(k)];
        if (!used)
            return at;
    }
    return -1;
}

bool WordDocument::findAndReplace(const QString &what, const QString &value)
{
    if (isNull())
        return fail(QStringLiteral("Документ не открыт"));
    if (what.isEmpty())
        return false;
    const qsizetype at = find(what, m_cursor.next);
    if (at < 0)
        return false;
    const int start = int(at);
    const int length = int(what.size());
    const int run = newRun(value, m_doc.ucAt(start));
    consume(start, start + length, { Piece { Piece::Run, run, {} } });
    m_runAt[start] = run;
    m_cursor = Cursor();
    m_cursor.next = start + length;
    m_cursor.anchor = start;
    m_cursor.attached = true;
    m_cursor.key = { m_doc.spans()[size_t(start)].begin, Replace };
    m_cursor.piece = 1;
    m_cursor.uc = m_doc.ucAt(start);
    return true;
}

// Whether characters [from, to) hold nothing a reader would see: blanks,
// cut characters, empty pasted values; no inserted piece, picture or object.
bool WordDocument::holdsOnlyBlanks(int from, int to) const
{
    const QString &text = m_doc.text();
    for (int k = from; k < to; ++k) {
        if (!m_consumed[size_t(k)]) {
            if (!text.at(k).isSpace())
                return false;
        } else if (const auto run = m_runAt.find(k); run != m_runAt.end()) {
            if (!m_runs[size_t(run->second)].text.trimmed().isEmpty())
                return false;
        }
    }
    // The bytes of the paragraph: from the end of the break before it to its
    // own break, so that a picture standing before its first character counts.
    const auto &spans = m_doc.spans();
    const int n = int(text.size());
    const quint32 begin = from > 0 ? spans[size_t(from - 1)].end : from < n ? spans[size_t(from)].begin : 0;
    const quint32 end = to < n ? spans[size_t(to)].begin : m_doc.bodyEnd();
    if (begin >= end)
        return true;
    for (auto it = m_edits.lower_bound({ begin, Insert }); it != m_edits.end() && it->first.first < end; ++it)
        if (it->first.second == Insert && !it->second.pieces.empty())
            return false;
    // Pictures and embedded objects are not text but are seen all the same.
    RtfTokenizer tokens(QByteArrayView(m_doc.source()), begin, end);
    for (RtfToken t = tokens.next(); t.type != RtfToken::End && t.type != RtfToken::Error; t = tokens.next())
        if (t.type == RtfToken::ControlWord
            && (t.name == "pict" || t.name == "shp" || t.name == "object" || t.name == "shppict"))
            return false;
    return true;
}

bool WordDocument::clearParagraph(const QString &what)
{
    if (!findAndReplace(what, QString()))
        return false;
    const QString &text = m_doc.text();
    const int n = int(text.size());
    int from = m_cursor.anchor;
    while (from > 0 && !isParagraphEnd(text.at(from - 1)))
        --from;
    int to = int(m_cursor.next);
    while (to < n && !isParagraphEnd(text.at(to)))
        ++to;
    if (!holdsOnlyBlanks(from, to))
        return true;
    // The paragraph goes with its own break; the last one of a cell or of
    // the text has none of its own and takes the break before it instead. A
    // page or cell end is never cut: the paragraph is then only emptied.
    const auto isPar = [&](int k) {
        return k >= 0 && k < n && text.at(k) == QChar(RtfDocument::ParagraphBreak) && !m_consumed[size_t(k)];
    };
    int cut = isPar(to) ? to : isPar(from - 1) ? from - 1 : -1;
    consume(from, to, {});
    if (cut >= 0)
        consume(cut, cut + 1, {});
    return true;
}

// A merge that starts in a deleted row now starts in the row below:
// \clvmrg of that column becomes \clvmgf, in every definition the row holds.
void WordDocument::passMergeStartOn(const RtfDocument::Row &deleted, const RtfDocument::Row &next)
{
    const QByteArrayView src(m_doc.source());
    std::vector<bool> starts;
    bool first = false;
    RtfTokenizer def(src, deleted.begin, deleted.end);
    for (RtfToken t = def.next(); t.type != RtfToken::End && t.type != RtfToken::Error; t = def.next()) {
        if (t.type != RtfToken::ControlWord)
            continue;
        if (t.name == "trowd") {
            if (!starts.empty())
                break; // the first definition says it all
        } else if (t.name == "clvmgf") {
            first = true;
        } else if (t.name == "cellx") {
            starts.push_back(first);
            first = false;
        }
    }
    size_t column = 0;
    RtfTokenizer below(src, next.begin, next.end);
    for (RtfToken t = below.next(); t.type != RtfToken::End && t.type != RtfToken::Error; t = below.next()) {
        if (t.type != RtfToken::ControlWord)
            continue;
        if (t.name == "trowd") {
            column = 0;
        } else if (t.name == "cellx") {
            ++column;
        } else if (t.name == "clvmrg" && column < starts.size() && starts[column]) {
            const quint32 at = quint32(t.begin) + 1; // the letters only, the delimiter stays
            m_edits[{ at, Replace }] = Edit { at + 6, { Piece { Piece::Raw, -1, "clvmgf" } } };
        }
    }
}

bool WordDocument::deleteRow(const QString &what)
{
    if (isNull())
        return fail(QStringLiteral("Документ не открыт"));
    if (what.isEmpty())
        return false;
    const qsizetype at = find(what, m_cursor.next);
    if (at < 0)
        return false;
    for (const RtfDocument::Table &table : m_doc.tables()) {
        for (size_t r = 0; r < table.rows.size(); ++r) {
            const RtfDocument::Row &row = table.rows[r];
            if (row.cells.empty() || at < row.cells.front().textBegin || at > row.cells.back().textEnd)
                continue;
            if (!row.balanced)
                return fail(
                    QStringLiteral("Строку таблицы с «%1» нельзя удалить: она не отделена от соседних")
                        .arg(what));
            const int first = row.cells.front().textBegin;
            const int last = row.cells.back().textEnd;
            for (int k = first; k <= last; ++k)
                m_consumed[size_t(k)] = 1;
            // What was written into the row goes with it; what was put in
            // front of it or appended after it stays.
            for (auto it = m_edits.upper_bound({ row.begin, Insert });
                 it != m_edits.end() && it->first.first < row.end;)
                it = m_edits.erase(it);
            m_edits[{ row.begin, Replace }] = Edit { row.end, {} };
            if (r + 1 < table.rows.size())
                passMergeStartOn(row, table.rows[r + 1]);
            m_cursor = Cursor();
            m_cursor.next = m_cursor.anchor = last + 1;
            m_cursor.uc = last + 1 < int(m_doc.text().size()) ? m_doc.ucAt(last + 1) : m_doc.bodyEndUc();
            return true;
        }
    }
    return fail(QStringLiteral("«%1» стоит не в таблице").arg(what));
}

void WordDocument::consume(int from, int to, std::vector<Piece> first)
{
    const auto &spans = m_doc.spans();
    bool isFirst = true;
    int k = from;
    while (k < to) {
        if (m_consumed[size_t(k)]) {
            ++k;
            continue;
        }
        // Neighbouring characters with nothing between them go as one cut.
        int g = k;
        m_consumed[size_t(g)] = 1;
        quint32 end = spans[size_t(g)].end;
        while (g + 1 < to && !m_consumed[size_t(g + 1)] && spans[size_t(g + 1)].begin == end) {
            ++g;
            m_consumed[size_t(g)] = 1;
            end = spans[size_t(g)].end;
        }
        Edit edit;
        edit.end = end;
        if (isFirst)
            edit.pieces = std::move(first);
        isFirst = false;
        m_edits[{ spans[size_t(k)].begin, Replace }] = std::move(edit);
        k = g + 1;
    }
}

void WordDocument::insertPiece(Piece piece)
{
    if (!m_cursor.attached) {
        const int n = int(m_doc.text().size());
        const quint32 offset
            = m_cursor.anchor < n ? m_doc.spans()[size_t(m_cursor.anchor)].begin : m_doc.bodyEnd();
        const EditKey key { offset, Insert };
        if (m_edits.find(key) == m_edits.end())
            m_edits.emplace(key, Edit { offset, {} });
        m_cursor.attached = true;
        m_cursor.key = key;
        m_cursor.piece = 0;
    }
    Edit &edit = m_edits[m_cursor.key];
    const size_t at = std::min(m_cursor.piece, edit.pieces.size());
    edit.pieces.insert(edit.pieces.begin() + qsizetype(at), std::move(piece));
    m_cursor.piece = at + 1;
}

bool WordDocument::insertGroup(const QByteArray &group)
{
    if (isNull())
        return fail(QStringLiteral("Документ не открыт"));
    insertPiece(Piece { Piece::Raw, -1, group });
    return true;
}

bool WordDocument::textBeforeCursor() const
{
    if (m_cursor.attached) {
        const Edit &edit = m_edits.at(m_cursor.key);
        for (size_t i = 0; i < m_cursor.piece && i < edit.pieces.size(); ++i) {
            const Piece &p = edit.pieces[i];
            if (p.kind != Piece::Run || !m_runs[size_t(p.index)].text.isEmpty())
                return true;
        }
    }
    const QString &text = m_doc.text();
    for (int k = std::min(m_cursor.anchor, int(text.size())) - 1; k >= 0; --k) {
        if (isParagraphEnd(text.at(k)))
            return false;
        if (!m_consumed[size_t(k)])
            return true;
        const auto run = m_runAt.find(k);
        if (run != m_runAt.end() && !m_runs[size_t(run->second)].text.isEmpty())
            return true;
    }
    return false;
}

bool WordDocument::cursorInOwnTable() const
{
    const int at = m_cursor.anchor;
    for (const RtfDocument::Table &t : m_doc.tables()) {
        const RtfDocument::Row &first = t.rows.front();
        const RtfDocument::Row &last = t.rows.back();
        if (!first.cells.empty() && !last.cells.empty() && at >= first.cells.front().textBegin
            && at <= last.cells.back().textEnd)
            return true;
    }
    return false;
}

int WordDocument::createTable(int rows, int columns)
{
    if (isNull())
        return fail(QStringLiteral("Документ не открыт")), 0;
    if (rows < 1 || columns < 1 || rows > kMaxRows || columns > kMaxColumns)
        return fail(QStringLiteral("Неверный размер таблицы: %1 x %2").arg(rows).arg(columns)), 0;
    if (cursorInOwnTable())
        return fail(QStringLiteral("Таблицу нельзя вставить в ячейку другой таблицы")), 0;
    auto table = std::make_unique<RtfTable>(rows, columns, m_doc.textWidth(), m_cursor.uc);
    table->leadingParagraph = textBeforeCursor();
    m_made.push_back(std::move(table));
    const int index = int(m_made.size() - 1);
    insertPiece(Piece { Piece::Table, index, {} });
    const TableSlot s { false, index, m_cursor.key, ++m_seq };
    const auto pos = m_order.insert(std::upper_bound(m_order.begin(), m_order.end(), s), s);
    return int(pos - m_order.begin()) + 1;
}

const WordDocument::TableSlot *WordDocument::slot(int table) const
{
    if (table < 1 || table > int(m_order.size()))
        return nullptr;
    return &m_order[size_t(table - 1)];
}

RtfTable *WordDocument::made(int table)
{
    const TableSlot *s = slot(table);
    return s && !s->own ? m_made[size_t(s->index)].get() : nullptr;
}

const RtfTable *WordDocument::made(int table) const
{
    const TableSlot *s = slot(table);
    return s && !s->own ? m_made[size_t(s->index)].get() : nullptr;
}

WordDocument::OwnTable *WordDocument::own(int table)
{
    const TableSlot *s = slot(table);
    return s && s->own ? &m_own[size_t(s->index)] : nullptr;
}

const WordDocument::OwnTable *WordDocument::own(int table) const
{
    const TableSlot *s = slot(table);
    return s && s->own ? &m_own[size_t(s->index)] : nullptr;
}

int WordDocument::rowCount(int table) const
{
    if (const RtfTable *t = made(table))
        return t->rowCount();
    if (const OwnTable *t = own(table))
        return int(m_doc.tables()[size_t(t->docTable)].rows.size() + t->appended.size());
    return 0;
}

int WordDocument::columnCount(int table) const
{
    if (const RtfTable *t = made(table))
        return t->columnCount();
    if (const OwnTable *t = own(table))
        return int(m_doc.tables()[size_t(t->docTable)].rows.back().cells.size());
    return 0;
}

double WordDocument::defaultColumnWidth(int columns) const
{
    return columns > 0 ? double(m_doc.textWidth() / columns) : 0.0;
}

double WordDocument::columnWidth(int table, int column) const
{
    if (const RtfTable *t = made(table))
        return column >= 1 && column <= t->columnCount() ? t->columnWidth(column - 1) : 0.0;
    if (const OwnTable *t = own(table)) {
        const RtfDocument::Row &row = m_doc.tables()[size_t(t->docTable)].rows.back();
        if (column < 1 || column > int(row.cellx.size()))
            return column >= 1 && column <= int(row.cells.size()) ? defaultColumnWidth(int(row.cells.size()))
                                                                  : 0.0;
        const int left = column == 1 ? 0 : row.cellx[size_t(column - 2)];
        return double(std::max(0, row.cellx[size_t(column - 1)] - left));
    }
    return 0.0;
}

bool WordDocument::setColumnWidth(int table, int column, double twips)
{
    RtfTable *t = made(table);
    if (!t)
        return fail(own(table)
                ? QStringLiteral("Ширину столбцов можно менять только в таблице, созданной программой")
                : QStringLiteral("Нет таблицы %1").arg(table));
    if (column < 1 || column > t->columnCount())
        return fail(QStringLiteral("Нет столбца %1 в таблице %2").arg(column).arg(table));
    if (!(twips > 0))
        return fail(QStringLiteral("Неверная ширина столбца"));
    t->setColumnWidth(column - 1, int(std::min(twips, 31680.0) + 0.5));
    return true;
}

const RtfDocument::Cell *WordDocument::originalCell(const OwnTable &t, int row, int column) const
{
    const auto &rows = m_doc.tables()[size_t(t.docTable)].rows;
    if (row < 1 || row > int(rows.size()))
        return nullptr;
    const auto &cells = rows[size_t(row - 1)].cells;
    if (column < 1 || column > int(cells.size()))
        return nullptr;
    return &cells[size_t(column - 1)];
}

const RtfTableCell *WordDocument::appendedCell(const OwnTable &t, int row, int column) const
{
    const int first = int(m_doc.tables()[size_t(t.docTable)].rows.size());
    const int i = row - first - 1;
    if (i < 0 || i >= int(t.appended.size()) || column < 1 || column > int(t.appended[size_t(i)].size()))
        return nullptr;
    return &t.appended[size_t(i)][size_t(column - 1)];
}

RtfTableCell *WordDocument::appendedCell(OwnTable &t, int row, int column)
{
    return const_cast<RtfTableCell *>(std::as_const(*this).appendedCell(std::as_const(t), row, column));
}

QString WordDocument::originalCellText(const RtfDocument::Cell &cell) const
{
    const QString &text = m_doc.text();
    QString out;
    for (int k = cell.textBegin; k < cell.textEnd; ++k) {
        if (!m_consumed[size_t(k)]) {
            const QChar c = text.at(k);
            out += c == QChar(RtfDocument::ParagraphBreak) || c == QChar(RtfDocument::LineBreak)
                ? QChar(QLatin1Char('\n'))
                : c;
        } else if (const auto run = m_runAt.find(k); run != m_runAt.end()) {
            out += m_runs[size_t(run->second)].text;
        }
    }
    return out;
}

// The cell's old text, original or pasted, gives way to one run of ours.
bool WordDocument::writeOriginalCell(
    OwnTable &t, int row, int column, const QString &text, const WordFont *font)
{
    const RtfDocument::Cell *cell = originalCell(t, row, column);
    if (!cell)
        return fail(QStringLiteral("Нет ячейки %1, %2").arg(row).arg(column));
    int run = -1;
    if (const auto it = t.cellRuns.find({ row, column }); it != t.cellRuns.end()) {
        run = it->second;
    } else {
        const int first = cell->textBegin;
        const int last = cell->textEnd;
        for (int k = first; k < last; ++k)
            if (const auto r = m_runAt.find(k); r != m_runAt.end() && k != first)
                m_runs[size_t(r->second)].text.clear();
        if (first < last && !m_consumed[size_t(first)]) {
            run = newRun(QString(), m_doc.ucAt(first));
            consume(first, last, { Piece { Piece::Run, run, {} } });
            m_runAt[first] = run;
        } else if (const auto r = first < last ? m_runAt.find(first) : m_runAt.end(); r != m_runAt.end()) {
            run = r->second;
            consume(first + 1, last, {});
        } else {
            run = newRun(QString(), cell->uc);
            consume(first, last, {});
            const EditKey key { cell->cellWord, Insert };
            if (m_edits.find(key) == m_edits.end())
                m_edits.emplace(key, Edit { cell->cellWord, {} });
            m_edits[key].pieces.push_back(Piece { Piece::Run, run, {} });
        }
        t.cellRuns[{ row, column }] = run;
    }
    WordRun &r = m_runs[size_t(run)];
    r.text = text;
    if (font) {
        r.hasFont = true;
        r.font = *font;
    }
    return true;
}

bool WordDocument::setCellText(int table, int row, int column, const QString &text)
{
    if (RtfTable *t = made(table)) {
        RtfTableCell *cell = t->cell(row - 1, column - 1);
        if (!cell)
            return fail(QStringLiteral("Нет ячейки %1, %2 в таблице %3").arg(row).arg(column).arg(table));
        cell->run.text = text;
        return true;
    }
    if (OwnTable *t = own(table)) {
        if (RtfTableCell *cell = appendedCell(*t, row, column)) {
            cell->run.text = text;
            return true;
        }
        return writeOriginalCell(*t, row, column, text, nullptr);
    }
    return fail(QStringLiteral("Нет таблицы %1").arg(table));
}

QString WordDocument::cellText(int table, int row, int column) const
{
    if (const RtfTable *t = made(table)) {
        const RtfTableCell *cell = t->cell(row - 1, column - 1);
        return cell ? cell->run.text : QString();
    }
    if (const OwnTable *t = own(table)) {
        if (const RtfTableCell *cell = appendedCell(*t, row, column))
            return cell->run.text;
        if (const auto it = t->cellRuns.find({ row, column }); it != t->cellRuns.end())
            return m_runs[size_t(it->second)].text;
        if (const RtfDocument::Cell *cell = originalCell(*t, row, column))
            return originalCellText(*cell);
    }
    return QString();
}

bool WordDocument::appendRow(int table)
{
    if (RtfTable *t = made(table)) {
        if (t->rowCount() >= kMaxRows)
            return fail(QStringLiteral("Слишком много строк в таблице"));
        t->appendRow();
        return true;
    }
    OwnTable *t = own(table);
    if (!t)
        return fail(QStringLiteral("Нет таблицы %1").arg(table));
    const RtfDocument::Row &last = m_doc.tables()[size_t(t->docTable)].rows.back();
    if (t->rowTemplate.isNull()) {
        t->rowTemplate.build(m_doc, last);
        if (t->rowTemplate.isNull())
            return fail(QStringLiteral("В таблице %1 нет ячеек").arg(table));
    }
    if (t->appended.empty()) {
        const EditKey key { last.end, Insert };
        if (m_edits.find(key) == m_edits.end())
            m_edits.emplace(key, Edit { last.end, {} });
        m_edits[key].pieces.push_back(Piece { Piece::Rows, int(t - m_own.data()), {} });
    }
    std::vector<RtfTableCell> row(size_t(t->rowTemplate.cellCount()));
    for (size_t i = 0; i < row.size() && i < last.cells.size(); ++i)
        row[i].run.uc = last.cells[i].uc;
    t->appended.push_back(std::move(row));
    return true;
}

void WordDocument::resolveFont(WordFont &font)
{
    font.fontNumber = -1;
    if (font.name.isEmpty())
        return;
    int highest = -1;
    for (const RtfDocument::Font &f : m_doc.fonts()) {
        if (f.name.compare(font.name, Qt::CaseInsensitive) == 0) {
            font.fontNumber = f.number;
            return;
        }
        highest = std::max(highest, f.number);
    }
    if (const auto it = m_addedFonts.find(font.name); it != m_addedFonts.end()) {
        font.fontNumber = it->second;
        return;
    }
    if (m_doc.fontTableEnd() == 0)
        return; // no font table to add to: the surrounding font stays
    for (const auto &[name, number] : m_addedFonts)
        highest = std::max(highest, number);
    // Word processors keep font numbers within 16 bits; past that (a table may
    // say \f2147483647) the lowest free number serves as well.
    constexpr int kMaxFontNumber = 32767;
    if (highest < kMaxFontNumber) {
        font.fontNumber = highest + 1;
    } else {
        std::set<int> used;
        for (const RtfDocument::Font &f : m_doc.fonts())
            used.insert(f.number);
        for (const auto &[name, number] : m_addedFonts)
            used.insert(number);
        int unused = 0;
        while (used.count(unused))
            ++unused;
        font.fontNumber = unused;
    }
    m_addedFonts[font.name] = font.fontNumber;
    const EditKey key { m_doc.fontTableEnd(), Insert };
    if (m_edits.find(key) == m_edits.end())
        m_edits.emplace(key, Edit { m_doc.fontTableEnd(), {} });
    m_edits[key].pieces.push_back(Piece { Piece::Raw, -1,
        "{\\f" + QByteArray::number(font.fontNumber) + "\\fnil\\fcharset204 " + RtfText::escape(font.name)
            + ";}" });
}

bool WordDocument::setCellFont(int table, int row, int column, const WordFont &font)
{
    WordFont resolved = font;
    if (RtfTable *t = made(table)) {
        RtfTableCell *cell = t->cell(row - 1, column - 1);
        if (!cell)
            return fail(QStringLiteral("Нет ячейки %1, %2 в таблице %3").arg(row).arg(column).arg(table));
        resolveFont(resolved);
        cell->run.hasFont = true;
        cell->run.font = resolved;
        return true;
    }
    OwnTable *t = own(table);
    if (!t)
        return fail(QStringLiteral("Нет таблицы %1").arg(table));
    if (RtfTableCell *cell = appendedCell(*t, row, column)) {
        resolveFont(resolved);
        cell->run.hasFont = true;
        cell->run.font = resolved;
        return true;
    }
    const RtfDocument::Cell *cell = originalCell(*t, row, column);
    if (!cell)
        return fail(QStringLiteral("Нет ячейки %1, %2 в таблице %3").arg(row).arg(column).arg(table));
    resolveFont(resolved);
    const auto it = t->cellRuns.find({ row, column });
    const QString text = it != t->cellRuns.end() ? m_runs[size_t(it->second)].text : originalCellText(*cell);
    return writeOriginalCell(*t, row, column, text, &resolved);
}

bool WordDocument::setCellAlignment(int table, int row, int column, Qt::Alignment alignment)
{
    RtfTable *t = made(table);
    if (!t)
        return fail(own(table) ? QStringLiteral("Выравнивать ячейки можно только в таблице, созданной программой")
                               : QStringLiteral("Нет таблицы %1").arg(table));
    RtfTableCell *cell = t->cell(row - 1, column - 1);
    if (!cell)
        return fail(QStringLiteral("Нет ячейки %1, %2 в таблице %3").arg(row).arg(column).arg(table));
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    cell->align = h.testFlag(Qt::AlignRight)     ? 'r'
                  : h.testFlag(Qt::AlignHCenter) ? 'c'
                  : h.testFlag(Qt::AlignJustify) ? 'j'
                                                 : 0;
    return true;
}

bool WordDocument::mergeCells(int table, int row1, int column1, int row2, int column2)
{
    RtfTable *t = made(table);
    if (!t)
        return fail(own(table)
                ? QStringLiteral("Объединять ячейки можно только в таблице, созданной программой")
                : QStringLiteral("Нет таблицы %1").arg(table));
    if (!t->merge(row1 - 1, column1 - 1, row2 - 1, column2 - 1))
        return fail(QStringLiteral("Нельзя объединить ячейки %1, %2 - %3, %4")
                        .arg(row1)
                        .arg(column1)
                        .arg(row2)
                        .arg(column2));
    return true;
}
