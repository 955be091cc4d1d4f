// Every picture and sound of the program, by resource number. The number
// stays visible in each file name ("bitmap_142_load_normal.png"), which is
// how the window finds a resource by its number.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace vx::art {

struct CatalogueEntry {
    QString fileName;
    std::function<QByteArray()> render; // the file's bytes
};

std::vector<CatalogueEntry> BuildCatalogue();

} // namespace vx::art
