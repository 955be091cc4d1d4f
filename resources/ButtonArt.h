// Button pictures in the four states a hover button shows.
#pragma once

#include "resources/IconArt.h"

#include <QImage>
#include <QString>

namespace vx::art {

enum class ButtonState { Normal, Hover, Pressed, Disabled };

// A rounded button face of width x height carrying a glyph. scale: see
// NewCanvas.
QImage DrawGlyphButton(int width, int height, Glyph glyph, ButtonState state, int scale);

// A rounded button face carrying a short word.
QImage DrawTextButton(int width, int height, const QString& text, ButtonState state, int scale);

}  // namespace vx::art
