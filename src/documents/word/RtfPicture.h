#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// A picture as an RTF \pict group. PNG and JPEG go in as they are
// (\pngblip, \jpegblip); any other format Qt can read is converted to PNG.
class RtfPicture
{
public:
    // A passport photograph: 3 x 4 cm.
    static constexpr int PhotoWidth = 1701; // twips
    static constexpr int PhotoHeight = 2268;

    bool load(const QString &path, QString *error = nullptr);
    bool loadData(const QByteArray &data, QString *error = nullptr);

    QSize pixelSize() const { return m_pixels; }
    bool isJpeg() const { return m_jpeg; }

    // The \pict group, scaled to fit into boxWidth x boxHeight twips with its
    // proportions kept.
    QByteArray toRtf(int boxWidth = PhotoWidth, int boxHeight = PhotoHeight) const;

private:
    QByteArray m_data;
    QSize m_pixels;
    bool m_jpeg = false;
};
