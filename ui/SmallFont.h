#pragma once
// The one small face of the windows: the status line, the tool tips and the
// thumbnail preview's caption.

#include <QFont>

namespace vx {

// "Verdana" 8 pt when installed, otherwise the sans-serif that the font
// matcher finds closest to it.
QFont SmallFont();

}  // namespace vx
