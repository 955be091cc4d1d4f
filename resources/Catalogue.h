// Every picture and sound of the program, by resource number. The number
// stays visible in each file name ("bitmap_142_load_normal.png"), which is
// how the window finds a resource by its number. Beside them, the icons that
// are installed for the desktop.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace vx::art {

struct CatalogueEntry {
    QString fileName;
    std::function<QByteArray()> render;  // the file's bytes
};

// The pictures and sounds compiled into the program.
std::vector<CatalogueEntry> BuildCatalogue();

// The icons a desktop shows for the program and its two file kinds, at the
// sizes of the icon theme, each under its path in the theme
// ("hicolor/48x48/apps/vxtexturetool.png").
std::vector<CatalogueEntry> BuildDesktopIcons();

}  // namespace vx::art
