// The backgrounds of the three single-bitmap windows, each exactly the size of
// its window and carrying the window's title, labels and static pictures.
#pragma once

#include <QImage>

namespace vx::art {

QImage DrawAboutBackground();    // 269 x 175, drag strip 38
QImage DrawExportBackground();   // 269 x 210, drag strip 30
QImage DrawSettingsBackground(); // 269 x 250, drag strip 30

} // namespace vx::art
