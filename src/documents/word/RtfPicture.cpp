#include "documents/word/RtfPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cmath>

namespace {

quint32 be32(const QByteArray &d, qsizetype at)
{
    return (quint32(quint8(d[at])) << 24) | (quint32(quint8(d[at + 1])) << 16)
        | (quint32(quint8(d[at + 2])) << 8) | quint32(quint8(d[at + 3]));
}

quint16 be16(const QByteArray &d, qsizetype at)
{
    return quint16((quint8(d[at]) << 8) | quint8(d[at + 1]));
}

QSize pngSize(const QByteArray &d)
{
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (d.size() < 24 || !d.startsWith("\x89PNG\r\n\x1a\n") || d.mid(12, 4) != "IHDR")
        return {};
    const quint32 w = be32(d, 16);
    const quint32 h = be32(d, 20);
    if (w == 0 || h == 0 || w > 100000 || h > 100000)
        return {};
    return QSize(int(w), int(h));
}

QSize jpegSize(const QByteArray &d)
{
    if (d.size() < 4 || quint8(d[0]) != 0xFF || quint8(d[1]) != 0xD8)
        return {};
    qsizetype p = 2;
    while (p + 4 <= d.size()) {
        if (quint8(d[p]) != 0xFF) {
            ++p;
            continue;
        }
        const quint8 marker = quint8(d[p + 1]);
        if (marker == 0xFF) {
            ++p;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            p += 2;
            continue;
        }
        const quint16 length = be16(d, p + 2);
        if (length < 2)
            return {};
        // Start-of-frame markers, except DHT (C4), JPG (C8) and DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (p + 9 > d.size())
                return {};
            const int h = be16(d, p + 5);
            const int w = be16(d, p + 7);
            if (w == 0 || h == 0)
                return {};
            return QSize(w, h);
        }
        p += 2 + length;
    }
    return {};
}

} // namespace

bool RtfPicture::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Не удалось открыть рисунок %1").arg(path);
        return false;
    }
    return loadData(file.readAll(), error);
}

bool RtfPicture::loadData(const QByteArray &data, QString *error)
{
    m_data.clear();
    m_pixels = {};
    m_jpeg = false;
    if (const QSize s = pngSize(data); s.isValid()) {
        m_data = data;
        m_pixels = s;
        return true;
    }
    if (const QSize s = jpegSize(data); s.isValid()) {
        m_data = data;
        m_pixels = s;
        m_jpeg = true;
        return true;
    }
    const QImage image = QImage::fromData(data);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("Файл не является рисунком");
        return false;
    }
    QBuffer buffer(&m_data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    m_pixels = image.size();
    return !m_data.isEmpty();
}

QByteArray RtfPicture::toRtf(int boxWidth, int boxHeight) const
{
    if (m_data.isEmpty() || m_pixels.isEmpty())
        return {};
    const double scale = std::min(double(boxWidth) / m_pixels.width(), double(boxHeight) / m_pixels.height());
    const int goalWidth = std::max(1, int(std::lround(m_pixels.width() * scale)));
    const int goalHeight = std::max(1, int(std::lround(m_pixels.height() * scale)));

    QByteArray out;
    out.reserve(m_data.size() * 2 + m_data.size() / 32 + 128);
    out += "{\\pict";
    out += m_jpeg ? "\\jpegblip" : "\\pngblip";
    out += "\\picw" + QByteArray::number(m_pixels.width());
    out += "\\pich" + QByteArray::number(m_pixels.height());
    out += "\\picwgoal" + QByteArray::number(goalWidth);
    out += "\\pichgoal" + QByteArray::number(goalHeight);
    out += '\n';
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < m_data.size(); ++i) {
        const quint8 b = quint8(m_data[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
        if (i % 64 == 63)
            out += '\n';
    }
    out += '}';
    return out;
}
