// Renders the program's SVG icon into the PNG sizes of the desktop's icon theme:
//     tarvelin_render_icon app.svg out-dir 48 128 256
// writes out-dir/48/tarvelin.png and so on.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char **argv)
{
    // No display at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: %s icon.svg out-dir size...\n", argv[0]);
        return 2;
    }
    for (int i = 3; i < args.size(); ++i) {
        const int size = args.at(i).toInt();
        QImageReader reader(args.at(1));
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        const QString dir = args.at(2) + QLatin1Char('/') + QString::number(size);
        if (image.isNull() || !QDir().mkpath(dir)
            || !image.convertToFormat(QImage::Format_ARGB32).save(dir + QStringLiteral("/tarvelin.png"))) {
            std::fprintf(stderr, "cannot render %s at %d: %s\n", qPrintable(args.at(1)), size,
                         qPrintable(reader.errorString()));
            return 1;
        }
    }
    return 0;
}
