// Small line pictures of the buttons' actions, the title logo, the two
// figures of the About picture and the program icon.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace vx::art {

enum class Glyph {
    OpenFolder,    // Load a save state
    Floppy,        // Save the save state
    ImportTray,    // Import a texture-mod file
    ExportTray,    // Export a texture-mod file
    Gear,          // Settings
    PictureStack,  // Save all textures as bitmaps
    Minimize,
    Close,
    Help,
    Browse,  // pick a folder
};

// Draws glyph into box in the ink colour; face is the colour under it, used
// where a glyph cuts a hole.
void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& ink, const QColor& face);

// scale: see NewCanvas.
QImage DrawLogo(int width, int height, int scale);
void DrawTwoFigures(QPainter& painter, const QRectF& box);
QImage DrawProgramIcon(int size);

enum class FileKind { SaveState, TextureMod };
// A page with a folded corner carrying the program's tiles, banded in the
// colour of its kind.
QImage DrawFileIcon(int size, FileKind kind);

}  // namespace vx::art
