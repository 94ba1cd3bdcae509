#include "documents/word/RtfCodePage.h"

#include <QByteArray>
#include <QMutex>
#include <QStringDecoder>

#include <map>
#include <memory>

namespace {

// 0x80..0xFF of windows-1251; undefined 0x98 keeps its C1 value.
constexpr char16_t k1251[128] = { 0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC,
    0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E,
    0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458,
    0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419,
    0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426,
    0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440,
    0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D,
    0x044E, 0x044F };

// 0x80..0x9F of windows-1252; above that it equals Latin-1.
constexpr char16_t k1252[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

RtfCodePage::Table make1252()
{
    RtfCodePage::Table t;
    for (int i = 0; i < 256; ++i)
        t[i] = char16_t(i);
    for (int i = 0; i < 32; ++i)
        t[0x80 + i] = k1252[i];
    return t;
}

RtfCodePage::Table make1251()
{
    RtfCodePage::Table t;
    for (int i = 0; i < 128; ++i)
        t[i] = char16_t(i);
    for (int i = 0; i < 128; ++i)
        t[0x80 + i] = k1251[i];
    return t;
}

QByteArray codecName(int codePage)
{
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 866:
        return "IBM866";
    case 874:
        return "windows-874";
    case 10000:
        return "macintosh";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

// Single-byte code pages only: a double-byte lead byte decodes to U+FFFD.
std::unique_ptr<RtfCodePage::Table> makeFromCodec(int codePage)
{
    QStringDecoder decoder(codecName(codePage).constData());
    if (!decoder.isValid())
        return nullptr;
    auto t = std::make_unique<RtfCodePage::Table>();
    for (int i = 0; i < 256; ++i) {
        const char byte = char(i);
        decoder.resetState();
        const QString s = decoder.decode(QByteArrayView(&byte, 1));
        (*t)[i] = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
    }
    return t;
}

} // namespace

namespace RtfCodePage {

const Table &table(int codePage)
{
    static const Table t1252 = make1252();
    static const Table t1251 = make1251();
    if (codePage == 1251)
        return t1251;
    if (codePage == 1252 || codePage <= 0)
        return t1252;

    // Windows code pages are below 1400, Mac ones from 10000; anything else
    // in a file is nonsense and must not grow the cache.
    if (codePage > 1400 && (codePage < 10000 || codePage > 10100))
        return t1252;
    static QMutex mutex;
    static std::map<int, std::unique_ptr<Table>> others; // null: Qt has no such codec
    QMutexLocker lock(&mutex);
    auto it = others.find(codePage);
    if (it == others.end())
        it = others.emplace(codePage, makeFromCodec(codePage)).first;
    return it->second ? *it->second : t1252;
}

int forCharset(int charset, int fallback)
{
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 850;
    // 0 (ANSI) means the document's \ansicpg: Russian Word files pair
    // \ansicpg1251 with \fcharset0 fonts and write Cyrillic as \'hh.
    default:
        return fallback;
    }
}

} // namespace RtfCodePage
