#pragma once
// Pictures of a window as it would appear on screen, its outline included:
// what lies outside the window's mask stays transparent.

#include <QImage>
#include <QString>

class QWidget;

namespace vx {

QImage RenderWindowShot(QWidget& window);

// Writes the picture as a PNG file. 0 = written, -1 = not.
int SaveWindowShot(QWidget& window, const QString& path);

}  // namespace vx
