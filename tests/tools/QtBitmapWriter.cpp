// Writes a bitmap file with Qt's own image writer, so the codec tests can read
// what Qt-based editors produce.
//
// usage: qt_bitmap_writer WIDTH HEIGHT RAW OUT
// RAW holds WIDTH x HEIGHT pixels of red, green, blue and alpha bytes, top row first.

#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: qt_bitmap_writer WIDTH HEIGHT RAW OUT\n", stderr);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    QFile raw(QString::fromLocal8Bit(argv[3]));
    if (width <= 0 || height <= 0 || !raw.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = raw.readAll();
    if (bytes.size() != qsizetype(width) * height * 4) return 1;

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + 4 * (y * width + x);
            image.setPixel(x, y, qRgba(p[0], p[1], p[2], p[3]));
        }
    return image.save(QString::fromLocal8Bit(argv[4]), "BMP") ? 0 : 1;
}
