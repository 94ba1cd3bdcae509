// Filling a large template the way a document command does: a 20-page
// Word-style RTF file (cp1251 text, markers split by revision groups) gets
// 1 000 marker fills and a 40 x 8 table, then is written out.

#include "documents/word/WordDocument.h"
#include "documents/word/WordDocumentSession.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 20;
constexpr int kParagraphsPerPage = 25; // two markers each: 1 000 markers
constexpr int kUniqueMarkers = 900; // the other 100 are one repeated marker

QByteArray cp1251(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out += char(u);
        } else {
            // А..я are 0xC0..0xFF in cp1251
            const int byte = u >= 0x410 && u <= 0x44F ? 0xC0 + (u - 0x410) : '?';
            out += "\\'" + QByteArray::number(byte, 16);
        }
    }
    return out;
}

QString markerName(int i)
{
    return QStringLiteral("#поле_%1#").arg(i);
}

QByteArray makeTemplate()
{
    const QByteArray run = "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\lang1049\\langfe1049\\insrsid1012345 ";
    const QByteArray paragraph
        = "\\pard\\plain \\ltrpar\\qj \\fi709\\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha"
          "\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs24 "
          "\\ltrch\\fcs0 \\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049 ";
    const QString filler
        = QStringLiteral("Настоящим удостоверяется, что слушатель прошёл полный курс обучения "
                         "по программе подготовки водителей транспортных средств категории ");
    QByteArray rtf
        = "{\\rtf1\\adeflang1025\\ansi\\ansicpg1251\\uc1\\adeff0\\deff0{\\fonttbl{\\f0\\froman"
          "\\fcharset204\\fprq2 Times New Roman;}}{\\colortbl;\\red0\\green0\\blue0;}"
          "{\\info{\\title Bench}}\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134\r\n";
    int marker = 0;
    int repeated = 0;
    for (int page = 0; page < kPages; ++page) {
        for (int p = 0; p < kParagraphsPerPage; ++p) {
            rtf += paragraph + run + cp1251(filler);
            for (int k = 0; k < 2; ++k) {
                const QString name
                    = marker < kUniqueMarkers ? markerName(marker++) : (++repeated, QStringLiteral("#date#"));
                if ((page + p + k) % 2 == 0) {
                    rtf += cp1251(name) + " ";
                } else {
                    // Split the way Word does after an edit: a revision group in the middle.
                    const qsizetype half = name.size() / 2;
                    rtf += cp1251(name.left(half)) + "}{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid2023456 "
                        + cp1251(name.mid(half)) + "}" + run + " ";
                }
                rtf += cp1251(filler.left(60));
            }
            rtf += "\\par }\r\n";
        }
        if (page == kPages / 2)
            rtf += paragraph + run + cp1251(QStringLiteral("#таблица#")) + "\\par }\r\n";
        rtf += paragraph + "{\\page}\r\n";
    }
    rtf += "}";
    return rtf;
}

const QByteArray &templateRtf()
{
    static const QByteArray rtf = makeTemplate();
    return rtf;
}

void fill(WordDocument &doc)
{
    for (int i = 0; i < kUniqueMarkers; ++i) {
        doc.moveToStart();
        if (!doc.findAndReplace(markerName(i), QStringLiteral("Значение {%1}").arg(i)))
            std::abort();
    }
    for (int i = 0; i < 1000 - kUniqueMarkers; ++i) {
        doc.moveToStart();
        if (!doc.findAndReplace(QStringLiteral("#date#"), QStringLiteral("05.01.2016")))
            std::abort();
    }
    doc.moveToStart();
    doc.findAndReplace(QStringLiteral("#таблица#"), QString());
    const int table = doc.createTable(40, 8);
    const double width = doc.defaultColumnWidth(8);
    const double factors[8] = { 0.4, 1.5, 1.2, 1.0, 1.0, 0.9, 1.0, 1.0 };
    for (int c = 1; c <= 8; ++c)
        doc.setColumnWidth(table, c, width * factors[c - 1]);
    for (int r = 1; r <= 40; ++r)
        for (int c = 1; c <= 8; ++c)
            doc.setCellText(
                table, r, c, c == 1 ? QString::number(r) : QStringLiteral("Иванов Иван %1").arg(c));
}

// Reading the template, 1 000 fills, the table and writing the result.
void BM_FillTemplate(benchmark::State &state)
{
    const QByteArray &rtf = templateRtf();
    qsizetype written = 0;
    for (auto _ : state) {
        WordDocument doc;
        if (!doc.load(rtf))
            std::abort();
        fill(doc);
        written = doc.toRtf().size();
        benchmark::DoNotOptimize(written);
    }
    state.counters["template_kb"] = double(rtf.size()) / 1024;
    state.counters["result_kb"] = double(written) / 1024;
}
BENCHMARK(BM_FillTemplate)->Unit(benchmark::kMillisecond);

// The same through the session, from the template file to the saved file.
void BM_FillTemplateFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("template.rtf"));
    const QString out = dir.filePath(QStringLiteral("filled.rtf"));
    QFile f(in);
    f.open(QIODevice::WriteOnly);
    f.write(templateRtf());
    f.close();
    for (auto _ : state) {
        WordDocumentSession word;
        word.CreateWord();
        if (!word.AddDoc(in))
            std::abort();
        fill(*word.document());
        if (!word.SaveDocAs(out))
            std::abort();
    }
}
BENCHMARK(BM_FillTemplateFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
