// Draws the program's pictures and synthesises its sounds into a folder, with
// a Qt resource collection file listing them, at build time:
//   vxresgen OUTPUT_DIR
// writes OUTPUT_DIR/res/<files>, OUTPUT_DIR/vxresources.qrc and the desktop
// icons under OUTPUT_DIR/icons/hicolor/, which are installed, not compiled in.
#include "resources/Catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    if (!QFileInfo(path).absoluteDir().mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "vxresgen: cannot create the folder of %s\n", qPrintable(path));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "vxresgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Text needs a font database, which needs a platform; the offscreen one
    // works on build machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vxresgen OUTPUT_DIR\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (const vx::art::CatalogueEntry& icon : vx::art::BuildDesktopIcons())
        if (!WriteWhole(output.filePath(QStringLiteral("icons/") + icon.fileName), icon.render())) return 1;
    QByteArray collection = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/res\">\n";
    for (const vx::art::CatalogueEntry& entry : vx::art::BuildCatalogue()) {
        if (!WriteWhole(output.filePath(QStringLiteral("res/") + entry.fileName), entry.render())) return 1;
        collection += "  <file alias=\"" + entry.fileName.toUtf8() + "\">res/" + entry.fileName.toUtf8() + "</file>\n";
    }
    collection += "</qresource>\n</RCC>\n";
    return WriteWhole(output.filePath(QStringLiteral("vxresources.qrc")), collection) ? 0 : 1;
}
