/*
 * Draws the program's vector pictures with QPainter: the action glyphs, the title logo, the About
 * figures, and the program and file icons. Each glyph helper draws on a fixed 24-unit grid.
 * DrawGlyph saves the painter, maps that grid onto the caller's box, dispatches on the Glyph value
 * and then restores the painter. The icons draw onto new canvases from NewCanvas on a 64-unit grid
 * set up by UseIconGrid, and they share DrawTiles for the tile swatch.
 */
#include "resources/IconArt.h"

#include "resources/Palette.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

namespace vx::art {
namespace {

// Glyphs are designed on a 24 x 24 grid and scaled into their box.
constexpr double kGrid = 24.0;

// Round caps and joins soften stroke ends and corners. The width is in grid units, so it scales
// with the box along with the shapes.
QPen LinePen(const QColor& ink, double width) {
    QPen pen(ink, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A translucent copy of the ink (alpha 60 of 255) used to fill shapes, so fills follow whatever
// ink the caller passes.
QColor Tint(const QColor& ink) {
    QColor tint = ink;
    tint.setAlpha(60);
    return tint;
}

// The back of the folder with its tab is drawn first, then the front flap over its lower part,
// leaning right from x 5.5 to 23, past the back's right edge at 20.5.
void DrawOpenFolder(QPainter& p, const QColor& ink) {
    p.setPen(LinePen(ink, 1.6));
    p.setBrush(Tint(ink));
    p.drawPolygon(QPolygonF({{2.5, 5.5}, {9, 5.5}, {11, 7.5}, {20.5, 7.5}, {20.5, 19.5}, {2.5, 19.5}}));
    p.setBrush(Tint(ink));
    p.drawPolygon(QPolygonF({{2.5, 19.5}, {5.5, 11}, {23, 11}, {20.5, 19.5}}));
}

// The body's top-right corner is cut from (18,3) to (21,6). The shutter is filled solid in ink and
// the label in face, and the line across the label uses the ink pen.
void DrawFloppy(QPainter& p, const QColor& ink, const QColor& face) {
    p.setPen(LinePen(ink, 1.6));
    p.setBrush(Tint(ink));
    p.drawPolygon(QPolygonF({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}));
    p.setBrush(ink);
    p.drawRect(QRectF(7.5, 3, 8, 5.5));
    p.setBrush(face);
    p.drawRect(QRectF(6.5, 13, 11, 8));
    p.drawLine(QPointF(8.5, 16), QPointF(15.5, 16));
}

// Drawn as a polyline, so the tray's top stays open for the arrow.
void DrawTray(QPainter& p, const QColor& ink) {
    p.setPen(LinePen(ink, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{3, 14}, {3, 20.5}, {21, 20.5}, {21, 14}}));
}

// down picks the end that carries the head. Pointing down, the shaft runs from y 3 to 15 with
// wings at y 10. Pointing up, it runs from 15 to 3 with wings at y 8. Either way the wings sit
// five units from the tip.
void DrawArrow(QPainter& p, const QColor& ink, bool down) {
    p.setPen(LinePen(ink, 2.2));
    p.setBrush(Qt::NoBrush);
    const double tip = down ? 15 : 3;
    const double tail = down ? 3 : 15;
    const double wing = down ? 10 : 8;
    p.drawLine(QPointF(12, tail), QPointF(12, tip));
    p.drawPolyline(QPolygonF({{7.5, wing}, {12, tip}, {16.5, wing}}));
}

// Eight 4 x 5 teeth, spanning 10.5 to 5.5 units above the centre, are rotated in 45 degree steps
// around (12,12) and united with a radius-7 disc, so each tooth overlaps the rim. The radius-3
// hole is then subtracted, and the shape is filled with no pen.
void DrawGear(QPainter& p, const QColor& ink) {
    QPainterPath gear;
    gear.addEllipse(QPointF(12, 12), 7, 7);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath teeth;
        teeth.addRect(QRectF(-2, -10.5, 4, 5));
        QTransform turn;
        turn.translate(12, 12);
        turn.rotate(45.0 * tooth);
        gear = gear.united(turn.map(teeth));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(12, 12), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(gear.subtracted(hole));
}

// Inside the frame go a face fill, a tinted hill whose points are offsets from the bottom-left,
// and a sun 4 units in from the top-right. The hill's last point follows the frame's width, so the
// hill fits any frame.
void DrawPicture(QPainter& p, const QColor& ink, const QColor& face, const QRectF& frame) {
    p.setPen(LinePen(ink, 1.5));
    p.setBrush(face);
    p.drawRect(frame);
    const double x = frame.left();
    const double bottom = frame.bottom();
    p.setBrush(Tint(ink));
    p.drawPolygon(QPolygonF({{x + 1.5, bottom - 1},
                             {x + 6, bottom - 7},
                             {x + 9, bottom - 4},
                             {x + 11, bottom - 6},
                             {x + frame.width() - 1.5, bottom - 1}}));
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(frame.right() - 4, frame.top() + 4), 1.6, 1.6);
}

void DrawPictureStack(QPainter& p, const QColor& ink, const QColor& face) {
    DrawPicture(p, ink, face, QRectF(7.5, 2.5, 14, 11));
    DrawPicture(p, ink, face, QRectF(2.5, 9.5, 14, 11));
}

// The font's pixel size of 19 is in grid units, because the painter is already scaled.
void DrawHelp(QPainter& p, const QColor& ink) {
    p.setPen(ink);
    p.setFont(ArtFont(19, true));
    p.drawText(QRectF(0, 0, kGrid, kGrid), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace

// For a 48 x 48 box the scale is 2, so grid point (12,12) lands 24 pixels right of and below the
// box's top-left. A box that is not square stretches the glyph.
void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& ink, const QColor& face) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / kGrid, box.height() / kGrid);
    switch (glyph) {
    case Glyph::OpenFolder: DrawOpenFolder(painter, ink); break;
    case Glyph::Floppy: DrawFloppy(painter, ink, face); break;
    case Glyph::ImportTray:
        DrawTray(painter, ink);
        DrawArrow(painter, ink, true);
        break;
    case Glyph::ExportTray:
        DrawTray(painter, ink);
        DrawArrow(painter, ink, false);
        break;
    case Glyph::Gear: DrawGear(painter, ink); break;
    case Glyph::PictureStack: DrawPictureStack(painter, ink, face); break;
    // Minimize and Close are thick strokes drawn inline, with no fill.
    case Glyph::Minimize:
        painter.setPen(LinePen(ink, 3.2));
        painter.drawLine(QPointF(6, 17), QPointF(18, 17));
        break;
    case Glyph::Close:
        painter.setPen(LinePen(ink, 3.2));
        painter.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
        painter.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
        break;
    case Glyph::Help: DrawHelp(painter, ink); break;
    case Glyph::Browse:
        painter.setPen(LinePen(ink, 2.0));
        painter.setBrush(Tint(ink));
        painter.drawPolygon(QPolygonF({{3, 6}, {9.5, 6}, {11.5, 8.5}, {21, 8.5}, {21, 19}, {3, 19}}));
        break;
    }
    painter.restore();
}

// The accent mark is drawn at the left, then the rest of the title in ink starting where the
// mark's advance ends, so the two runs read as one line. The font size is height − 1 window
// pixels, and the canvas's pixel ratio lets one drawing serve any scale.
QImage DrawLogo(int width, int height, int scale) {
    QImage image = NewCanvas(width, height, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(ArtFont(height - 1, true));
    const QString mark = QStringLiteral("VX ");
    painter.setPen(kAccent);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignVCenter, mark);
    // The mark's trailing space is part of its advance, which gives the gap before the second run.
    const int markWidth = painter.fontMetrics().horizontalAdvance(mark);
    painter.setPen(kInk);
    painter.drawText(QRect(markWidth, 0, width - markWidth, height), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Texture Tool"));
    return image;
}

// Each figure is a head disc and a body arched by a cubic curve, closed along the bottom. Both are
// drawn on a 27 x 28 grid with one dark edge pen.
void DrawTwoFigures(QPainter& painter, const QRectF& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    painter.scale(box.width() / 27.0, box.height() / 28.0);
    painter.setPen(QPen(kEdgeDark, 0.8));
    const QColor colours[2] = {kAccent, kWarm};
    const double centres[2] = {8.0, 19.0};
    for (int i = 0; i < 2; ++i) {
        const double cx = centres[i];
        painter.setBrush(colours[i]);
        painter.drawEllipse(QPointF(cx, 5.5), 3.8, 3.8);
        QPainterPath body;
        body.moveTo(cx - 6, 27.5);
        body.cubicTo(cx - 6, 14, cx + 6, 14, cx + 6, 27.5);
        body.closeSubpath();
        painter.drawPath(body);
    }
    painter.restore();
}

namespace {

// A 4 x 4 swatch of texture tiles, the tool's subject, with its frame.
void DrawTiles(QPainter& painter, const QRectF& box) {
    const QColor tiles[4] = {kAccent, kAccentLight, kWarm, kPanelLight};
    const double side = box.width() / 4;
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // The colour index adds a checker of single tiles, (row + column) % 2, to twice a
            // checker of 2 x 2 blocks. For row 1, column 2 that is 1 + 2·1 = 3, the light panel
            // colour.
            painter.setBrush(tiles[(row + column) % 2 + 2 * ((row / 2 + column / 2) % 2)]);
            painter.drawRect(QRectF(box.left() + side * column, box.top() + side * row, side, side));
        }
    // The frame is drawn last so its line covers the tiles' outer edges.
    painter.setPen(QPen(kEdgeDark, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

// Icons are designed on a 64 x 64 grid and drawn at any size.
void UseIconGrid(QPainter& painter, int size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
}

}  // namespace

// A rounded panel inset 3 units on every side of the 64 grid, with the tile swatch centred in it
// from 12 to 52.
QImage DrawProgramIcon(int size) {
    QImage image = NewCanvas(size, size, 1);
    QPainter painter(&image);
    UseIconGrid(painter, size);
    painter.setPen(QPen(kEdgeDark, 2.5));
    painter.setBrush(kPanel);
    painter.drawRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
    DrawTiles(painter, QRectF(12, 12, 40, 40));
    return image;
}

// The cut corner from (42,3) to (54,15) is filled as a folded flap. The kind's band is drawn with
// no pen and inset by half the edge pen's width (11.25 = 10 + 1.25), so the page's outline stays
// visible around it.
QImage DrawFileIcon(int size, FileKind kind) {
    QImage image = NewCanvas(size, size, 1);
    QPainter painter(&image);
    UseIconGrid(painter, size);
    const QPolygonF page({{10, 3}, {42, 3}, {54, 15}, {54, 61}, {10, 61}});
    painter.setPen(QPen(kEdgeDark, 2.5));
    painter.setBrush(kFieldFace);
    painter.drawPolygon(page);
    painter.setBrush(kPanel);
    painter.drawPolygon(QPolygonF({{42, 3}, {42, 15}, {54, 15}}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kind == FileKind::SaveState ? kAccent : kWarm);
    painter.drawRect(QRectF(11.25, 46, 41.5, 13.75));
    DrawTiles(painter, QRectF(18, 16, 28, 28));
    return image;
}

}  // namespace vx::art
