/*
 * Builds the shared small font with a sans-serif fallback.
 */
#include "ui/SmallFont.h"

namespace vx {

QFont SmallFont() {
    QFont font(QStringLiteral("Verdana"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace vx
