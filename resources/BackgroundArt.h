// The backgrounds of the three single-bitmap windows, each exactly the size of
// its window and carrying the window's title, labels and static pictures.
#pragma once

#include <QImage>

namespace vx::art {

QImage DrawAboutBackground();
QImage DrawExportBackground();
QImage DrawSettingsBackground();

} // namespace vx::art
