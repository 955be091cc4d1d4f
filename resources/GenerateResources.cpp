// Draws the program's pictures and synthesises its sounds into a folder, with
// a Qt resource collection file listing them, at build time:
//   vxresgen OUTPUT_DIR
// writes OUTPUT_DIR/res/<files> and OUTPUT_DIR/vxresources.qrc.
#include "resources/Catalogue.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "vxresgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Text needs a font database, which needs a platform; the offscreen one
    // works on build machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vxresgen OUTPUT_DIR\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral("res"))) {
        std::fprintf(stderr, "vxresgen: cannot create %s/res\n", argv[1]);
        return 1;
    }
    QByteArray collection = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/res\">\n";
    for (const vx::art::CatalogueEntry& entry : vx::art::BuildCatalogue()) {
        if (!WriteWhole(output.filePath(QStringLiteral("res/") + entry.fileName), entry.render()))
            return 1;
        collection += "  <file alias=\"" + entry.fileName.toUtf8() + "\">res/" + entry.fileName.toUtf8() + "</file>\n";
    }
    collection += "</qresource>\n</RCC>\n";
    return WriteWhole(output.filePath(QStringLiteral("vxresources.qrc")), collection) ? 0 : 1;
}
