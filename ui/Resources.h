// The program's pictures and sounds by their resource numbers. They are drawn
// and synthesised at build time and compiled in; each file name keeps its
// number, e.g. ":/res/bitmap_142_load_normal.png" or ":/res/wave_167_greeting.wav".
#pragma once

#include "ui/ResourceIds.h"

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QUrl>

namespace vx {

// The resource path of bitmap id, or an empty string when there is none.
QString BitmapResourcePath(int id);

// Bitmap id at its own size in window pixels, drawn at twice the size where
// the screens have twice the density; a null pixmap when there is none.
QPixmap LoadBitmapResource(int id);

// The "qrc:" address of wave id (what QSoundEffect plays), or an empty URL.
QUrl WaveResourceUrl(int id);

// Icon kProgramIconId, with its picture at twice the size.
QIcon LoadProgramIcon();

}  // namespace vx
