#include "documents/word/RtfReader.h"

#include "documents/word/RtfCodePage.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

namespace {

// Deep enough for any real file, small enough to refuse runaway nesting.
constexpr int kMaxDepth = 3000;
constexpr qsizetype kMaxSize = std::numeric_limits<quint32>::max() / 2;

// Destinations whose text is not part of the printed body (most others
// come with \* and are hidden anyway).
constexpr std::string_view kHiddenDestinations[] = { "aftncn", "aftnsep", "aftnsepc", "annotation",
    "atnauthor", "atndate", "atnid", "atnparent", "atnref", "atrfend", "atrfstart", "author", "buptim",
    "colortbl", "comment", "creatim", "do", "doccomm", "fldinst", "footer", "footerf", "footerl", "footerr",
    "footnote", "ftncn", "ftnsep", "ftnsepc", "header", "headerf", "headerl", "headerr", "info", "keywords",
    "listoverridetable", "listtable", "listtext", "nonshppict", "objdata", "object", "operator", "pict", "pn",
    "pntext", "pntxta", "pntxtb", "printim", "private", "revtbl", "revtim", "rsidtbl", "shp", "shprslt",
    "stylesheet", "subject", "tc", "template", "title", "txe", "xe", "xmlnstbl" };

static_assert(std::is_sorted(std::begin(kHiddenDestinations), std::end(kHiddenDestinations)));

bool isHiddenDestination(QByteArrayView name)
{
    const std::string_view n(name.data(), size_t(name.size()));
    return std::binary_search(std::begin(kHiddenDestinations), std::end(kHiddenDestinations), n);
}

struct CharWord
{
    std::string_view name;
    char16_t ch;
};

constexpr CharWord kCharWords[] = {
    { "par", RtfDocument::ParagraphBreak },
    { "line", RtfDocument::LineBreak },
    { "tab", u'\t' },
    { "page", RtfDocument::PageBreak },
    { "sect", RtfDocument::PageBreak },
    { "column", RtfDocument::PageBreak },
    { "nestcell", RtfDocument::CellEnd },
    { "emdash", 0x2014 },
    { "endash", 0x2013 },
    { "emspace", 0x2003 },
    { "enspace", 0x2002 },
    { "qmspace", 0x2005 },
    { "bullet", 0x2022 },
    { "lquote", 0x2018 },
    { "rquote", 0x2019 },
    { "ldblquote", 0x201C },
    { "rdblquote", 0x201D },
    { "zwj", 0x200D },
    { "zwnj", 0x200C },
    { "ltrmark", 0x200E },
    { "rtlmark", 0x200F },
};

char16_t charWord(QByteArrayView name)
{
    const std::string_view n(name.data(), size_t(name.size()));
    for (const CharWord &w : kCharWords)
        if (w.name == n)
            return w.ch;
    return 0;
}

} // namespace

bool RtfDocument::read(const QByteArray &rtf, QString *error)
{
    *this = RtfDocument();
    m_source = rtf;
    RtfReader reader(*this);
    if (!reader.run(error)) {
        *this = RtfDocument();
        return false;
    }
    return true;
}

int RtfDocument::textWidth() const
{
    const int width = m_paperWidth - m_marginLeft - m_marginRight;
    return width >= 720 ? width : 720; // an inch at least, whatever the file says
}

bool RtfReader::run(QString *error)
{
    const QByteArray &src = m_doc.m_source;
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!src.startsWith("{\\rtf"))
        return fail(QStringLiteral("Файл не является документом RTF"));
    if (src.size() > kMaxSize)
        return fail(QStringLiteral("Документ RTF слишком велик"));

    m_stack.reserve(64);
    RtfTokenizer tokens(src);
    int depth = 0;
    for (;;) {
        const RtfToken t = tokens.next();
        if (m_rowEnding && t.type != RtfToken::GroupClose && t.type != RtfToken::LineBreak)
            finishRow();
        switch (t.type) {
        case RtfToken::End:
            return fail(QStringLiteral("Документ RTF оборван: не закрыто групп: %1").arg(depth));
        case RtfToken::Error:
            return fail(QStringLiteral("Документ RTF повреждён: %1").arg(tokens.error()));
        case RtfToken::GroupOpen:
            if (depth >= kMaxDepth)
                return fail(QStringLiteral("Документ RTF повреждён: слишком глубокая вложенность групп"));
            m_skip = 0;
            m_stack.push_back(m_stack.empty() ? State() : m_stack.back());
            ++depth;
            break;
        case RtfToken::GroupClose: {
            m_skip = 0;
            if (state().dest == Dest::FontTable && depth == m_fontTableDepth) {
                fontEntryEnd();
                m_doc.m_fontTableEnd = quint32(t.begin);
                m_fontTableDepth = -1;
            } else if (m_fontTableDepth >= 0 && depth == m_fontTableDepth + 1) {
                fontEntryEnd(); // end of a {\fN ...;} entry
            }
            if (depth == 1) {
                m_doc.m_bodyEnd = quint32(t.begin);
                m_doc.m_bodyEndUc = state().uc;
                if (m_rowEnding)
                    finishRow();
                for (qsizetype i = t.end; i < src.size(); ++i) {
                    const char c = src[i];
                    if (c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0')
                        return fail(
                            QStringLiteral("Документ RTF повреждён: данные после конца документа (байт %1)")
                                .arg(i));
                }
                return true;
            }
            m_stack.pop_back();
            --depth;
            if (m_rowEnding) {
                // Word closes the group of its repeated row definition after \row.
                if (depth >= m_rowStartDepth) {
                    m_row.end = quint32(t.end);
                    m_rowEndDepth = depth;
                } else {
                    finishRow();
                }
            } else {
                m_minDepth = std::min(m_minDepth, depth);
            }
            break;
        }
        case RtfToken::LineBreak:
            break;
        default:
            if (depth == 0)
                return fail(QStringLiteral("Файл не является документом RTF"));
            if (t.type == RtfToken::Text)
                text(t);
            else if (t.type == RtfToken::HexChar) {
                if (!skipFallback(t))
                    byteChar(quint8(t.hex), t.begin, t.end);
            } else if (t.type == RtfToken::ControlSymbol) {
                if (!skipFallback(t))
                    controlSymbol(t);
            } else if (t.type == RtfToken::ControlWord) {
                if (!skipFallback(t))
                    controlWord(t);
            } else if (t.type == RtfToken::Binary) {
                skipFallback(t);
            }
            break;
        }
    }
}

// A \u's fallback is skipped a character, a \'hh or a control at a time.
bool RtfReader::skipFallback(const RtfToken &t)
{
    if (m_skip <= 0)
        return false;
    --m_skip;
    if (m_lastUnicode >= 0)
        m_doc.m_spans[size_t(m_lastUnicode)].end = quint32(t.end);
    return true;
}

void RtfReader::text(const RtfToken &t)
{
    if (state().dest == Dest::Hidden && m_skip == 0)
        return; // picture data and the like: nothing to look at
    const QByteArray &src = m_doc.m_source;
    for (qsizetype i = t.begin; i < t.end; ++i) {
        if (m_skip > 0) {
            --m_skip;
            if (m_lastUnicode >= 0)
                m_doc.m_spans[size_t(m_lastUnicode)].end = quint32(i + 1);
            continue;
        }
        const quint8 byte = quint8(src[i]);
        if (state().dest == Dest::FontTable) {
            if (byte == ';')
                fontEntryEnd();
            else if (byte >= 0x20)
                m_fontName.append(char(byte));
            continue;
        }
        if (byte == '\t')
            addChar(u'\t', i, i + 1);
        else if (byte >= 0x20)
            byteChar(byte, i, i + 1);
    }
}

void RtfReader::byteChar(quint8 byte, qsizetype begin, qsizetype end)
{
    if (state().dest == Dest::FontTable) {
        m_fontName.append(char(byte));
        return;
    }
    if (state().dest != Dest::Body)
        return;
    addChar(byte < 0x80 ? char16_t(byte) : RtfCodePage::table(state().codePage)[byte], begin, end);
}

void RtfReader::controlSymbol(const RtfToken &t)
{
    const char c = t.name.isEmpty() ? 0 : t.name[0];
    switch (c) {
    case '*':
        if (state().dest == Dest::Body || state().dest == Dest::FontTable)
            state().dest = Dest::Hidden;
        break;
    case '\\':
    case '{':
    case '}':
        if (state().dest == Dest::FontTable)
            m_fontName.append(c);
        else
            addChar(char16_t(c), t.begin, t.end);
        break;
    case '~':
        addChar(0x00A0, t.begin, t.end);
        break;
    case '_':
        addChar(0x2011, t.begin, t.end);
        break;
    case '\r':
    case '\n':
        addChar(RtfDocument::ParagraphBreak, t.begin, t.end);
        break;
    default:
        break; // \- optional hyphen, \: \| and unknown symbols print nothing
    }
}

void RtfReader::controlWord(const RtfToken &t)
{
    const QByteArrayView n = t.name;
    State &s = state();

    if (n == "u") {
        const int v = t.hasParam ? t.param : 0;
        const char16_t unit = char16_t(v < 0 ? (v + 65536) & 0xFFFF : v & 0xFFFF);
        const qsizetype before = m_doc.m_text.size();
        addChar(unit, t.begin, t.end);
        m_lastUnicode = m_doc.m_text.size() > before ? int(m_doc.m_text.size() - 1) : -1;
        m_skip = s.uc;
        return;
    }
    if (n == "uc") {
        s.uc = quint8(std::clamp(t.hasParam ? t.param : 1, 0, 255));
        return;
    }
    if (s.dest == Dest::FontTable) {
        if (n == "f")
            fontEntryStart(t.param);
        else if (n == "fcharset")
            m_fontCharset = t.param;
        else if (n == "cpg")
            m_fontCpg = t.param;
        else if (isHiddenDestination(n))
            s.dest = Dest::Hidden;
        return;
    }
    if (n == "fonttbl") {
        if (s.dest == Dest::Body) {
            s.dest = Dest::FontTable;
            m_fontTableDepth = int(m_stack.size());
        }
        return;
    }
    if (isHiddenDestination(n)) {
        s.dest = Dest::Hidden;
        return;
    }
    if (n == "ansicpg") {
        if (t.param > 0) {
            m_docCodePage = t.param;
            m_doc.m_codePage = t.param;
            for (State &each : m_stack)
                each.codePage = t.param;
        }
        return;
    }
    if (n == "ansi" || n == "mac" || n == "pc" || n == "pca") {
        const int cp = n == "ansi" ? 1252 : n == "mac" ? 10000 : n == "pc" ? 437 : 850;
        m_docCodePage = m_doc.m_codePage = cp;
        for (State &each : m_stack)
            each.codePage = cp;
        return;
    }
    if (n == "deff") {
        m_defaultFont = t.param;
        return;
    }
    if (s.dest != Dest::Body)
        return;

    if (n == "f") {
        s.codePage = fontCodePage(t.param);
    } else if (n == "plain") {
        s.hiddenText = false;
        s.codePage = fontCodePage(m_defaultFont);
    } else if (n == "v") {
        s.hiddenText = !(t.hasParam && t.param == 0);
    } else if (n == "pard") {
        s.inTable = false;
        noteRowStart(t.begin);
    } else if (n == "intbl") {
        s.inTable = true;
    } else if (n == "itap") {
        s.inTable = t.param > 0;
    } else if (n == "trowd") {
        noteRowStart(t.begin);
        if (!m_rowOpen) {
            m_cellx.clear();
            m_row.defBegin = m_row.defEnd = quint32(t.begin);
            m_defOpen = true;
        } else {
            m_cellx.clear(); // Word repeats the row definition before \row
        }
    } else if (n == "cellx") {
        m_cellx.push_back(t.param);
        if (m_defOpen && !m_rowOpen)
            m_row.defEnd = quint32(t.end);
    } else if (n == "cell") {
        if (!s.hiddenText) {
            addChar(RtfDocument::CellEnd, t.begin, t.end);
            closeCell(t.begin);
        }
    } else if (n == "row") {
        if (m_rowOpen) {
            m_row.end = quint32(t.end);
            m_rowEndDepth = int(m_stack.size());
            m_rowEnding = true;
        }
    } else if (n == "paperw" || n == "pgwsxn") {
        if (!m_geometryFixed && t.param > 0)
            m_doc.m_paperWidth = t.param;
    } else if (n == "margl" || n == "marglsxn") {
        if (!m_geometryFixed && t.param >= 0)
            m_doc.m_marginLeft = t.param;
    } else if (n == "margr" || n == "margrsxn") {
        if (!m_geometryFixed && t.param >= 0)
            m_doc.m_marginRight = t.param;
    } else if (const char16_t ch = charWord(n)) {
        addChar(ch, t.begin, t.end);
    }
}

void RtfReader::addChar(char16_t ch, qsizetype begin, qsizetype end)
{
    const State &s = state();
    if (s.dest != Dest::Body || s.hiddenText)
        return;
    m_geometryFixed = true;
    if (s.inTable || ch == RtfDocument::CellEnd) {
        if (!m_rowOpen)
            openRow(begin);
    } else {
        // Text outside a table ends it, and a following row starts afresh.
        // A row never closed by \row is not a row.
        m_tableOpen = false;
        m_rowStart = -1;
        if (m_rowOpen && !m_rowEnding) {
            m_rowOpen = false;
            m_row = RtfDocument::Row();
        }
        if (ch == RtfDocument::ParagraphBreak || ch == RtfDocument::PageBreak)
            m_defOpen = false;
    }
    m_doc.m_text.append(QChar(ch));
    m_doc.m_spans.push_back({ quint32(begin), quint32(end) });
    m_doc.m_uc.push_back(s.uc);
}

void RtfReader::fontEntryStart(int number)
{
    fontEntryEnd();
    RtfDocument::Font font;
    font.number = number;
    m_doc.m_fonts.push_back(font);
    m_fontEntry = int(m_doc.m_fonts.size() - 1);
    m_fontIndex.insert(number, m_fontEntry);
    m_fontName.clear();
    m_fontCharset = 1;
    m_fontCpg = 0;
}

void RtfReader::fontEntryEnd()
{
    if (m_fontEntry < 0)
        return;
    RtfDocument::Font &font = m_doc.m_fonts[size_t(m_fontEntry)];
    font.codePage = m_fontCpg > 0 ? m_fontCpg : RtfCodePage::forCharset(m_fontCharset, m_docCodePage);
    const RtfCodePage::Table &table = RtfCodePage::table(font.codePage);
    QString name;
    for (char c : std::as_const(m_fontName))
        name.append(QChar(table[quint8(c)]));
    font.name = name.trimmed();
    m_fontEntry = -1;
    m_fontName.clear();
}

int RtfReader::fontCodePage(int number) const
{
    const auto it = m_fontIndex.constFind(number);
    if (it == m_fontIndex.constEnd())
        return m_docCodePage;
    return m_doc.m_fonts[size_t(it.value())].codePage;
}

// A row starts at the first \trowd or \pard after the previous paragraph or
// row ended; copying a row copies from there.
void RtfReader::noteRowStart(qsizetype at)
{
    if (m_rowOpen || m_rowStart >= 0)
        return;
    m_rowStart = at;
    m_rowStartDepth = int(m_stack.size());
    m_minDepth = m_rowStartDepth;
}

void RtfReader::resetRowStart()
{
    m_rowStart = -1;
    m_defOpen = false;
}

void RtfReader::openRow(qsizetype at)
{
    if (m_rowStart < 0) {
        m_rowStart = at;
        m_rowStartDepth = int(m_stack.size());
        m_minDepth = m_rowStartDepth;
    }
    m_rowOpen = true;
    const bool defValid = m_defOpen;
    const quint32 defBegin = m_row.defBegin;
    const quint32 defEnd = m_row.defEnd;
    m_row = RtfDocument::Row();
    if (defValid) {
        m_row.defBegin = defBegin;
        m_row.defEnd = defEnd;
    }
    m_row.begin = quint32(m_rowStart);
    m_cellStart = int(m_doc.m_text.size());
}

void RtfReader::closeCell(qsizetype cellWord)
{
    RtfDocument::Cell cell;
    cell.textBegin = m_cellStart;
    cell.textEnd = int(m_doc.m_text.size() - 1);
    cell.cellWord = quint32(cellWord);
    cell.uc = state().uc;
    m_row.cells.push_back(cell);
    m_cellStart = int(m_doc.m_text.size());
}

void RtfReader::finishRow()
{
    m_rowEnding = false;
    m_rowOpen = false;
    m_row.balanced = m_rowEndDepth == m_rowStartDepth && m_minDepth >= m_rowStartDepth;
    m_row.cellx = m_cellx;
    if (!m_tableOpen || m_doc.m_tables.empty())
        m_doc.m_tables.emplace_back();
    m_doc.m_tables.back().rows.push_back(std::move(m_row));
    m_row = RtfDocument::Row();
    m_tableOpen = true;
    resetRowStart();
    m_defOpen = false;
}
