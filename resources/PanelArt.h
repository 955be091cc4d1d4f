// Panels in the shape of the skinned windows: the light grey face, the darker
// drag strip along the top and the dark edge that follows the window outline.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <array>

namespace vx::art {

// A whole window face of width x height with a drag strip of stripHeight
// pixels; pixels outside the outline are transparent. scale: see NewCanvas.
QImage DrawPanel(int width, int height, int stripHeight, int scale);

// The nine pieces of the main window's skin, in the order top-left, top,
// top-right, left, centre, right, bottom-left, bottom, bottom-right: corners
// of corner x corner pixels and one-pixel edges and centre, cut from one
// panel so that they join seamlessly at any window size.
std::array<QImage, 9> DrawNinePieceSkin(int corner, int stripHeight, int scale);

// A sunken white box around the rectangle an edit control will cover.
void DrawFieldBox(QImage& image, const QRect& field);

// A label in the panel's ink, its top-left corner at (x, y).
void DrawLabel(QImage& image, int x, int y, const QString& text, int pixelSize = 11, bool bold = false);

// The window title drawn into the drag strip.
void DrawStripTitle(QImage& image, int stripHeight, const QString& title);

}  // namespace vx::art
