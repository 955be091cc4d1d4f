// The backgrounds of the three single-bitmap windows, each exactly the size of
// its window and carrying the window's title, labels and static pictures.
#pragma once

#include <QImage>

namespace vx::art {

// scale: see NewCanvas.
QImage DrawAboutBackground(int scale);
QImage DrawExportBackground(int scale);
QImage DrawSettingsBackground(int scale);

}  // namespace vx::art
