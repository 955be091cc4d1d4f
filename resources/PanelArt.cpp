/*
 * Paints window faces pixel by pixel inside the window's outline and cuts a nine-piece skin from
 * one small face. DrawPanel scales the outline's region to device pixels, measures each pixel's
 * capped distance to the outside with a two-pass transform, and turns that distance into a band:
 * the dark edge, a one-window-pixel highlight, then the face. The face colour depends on the
 * window row: a gradient strip, a mid-grey line at the strip's last row, and plain panel below.
 * The label, title and field-box helpers then paint onto an existing canvas in window pixels.
 */
#include "resources/PanelArt.h"

#include "resources/Palette.h"
#include "ui/WindowOutline.h"

#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <vector>

namespace vx::art {
namespace {

// The same region the window hands to setMask, in device pixels, so the edge
// lands on the outermost pixels that remain visible.
QRegion OutlineRegion(int width, int height, int scale) {
    QPolygon polygon;
    // The outline is filled by the winding rule in window pixels and only then scaled, so at scale
    // 2 each window pixel of the region becomes a 2 x 2 block.
    for (const OutlinePoint& point : WindowOutlinePoints(width, height)) polygon << QPoint(point.x, point.y);
    return QTransform::fromScale(scale, scale).map(QRegion(polygon, Qt::WindingFill));
}

// Distance in pixels (chessboard metric, capped at cap) from each pixel to
// the nearest pixel outside the outline or the image: the two-pass distance
// transform, exact for this metric.
std::vector<int> EdgeDistances(const QRegion& inside, int width, int height, int cap) {
    // Outside pixels keep 0, and `at` treats positions beyond the image as 0 too, so the image
    // border counts as outside.
    std::vector<int> distance(static_cast<size_t>(width * height), 0);
    auto at = [&](int x, int y) -> int {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : distance[static_cast<size_t>(y * width + x)];
    };
    // In the forward pass, each inside pixel takes one more than the least of its four neighbours
    // already visited above and to the left, capped at cap.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inside.contains(QPoint(x, y)))
                distance[static_cast<size_t>(y * width + x)] =
                    std::min({cap, at(x - 1, y - 1) + 1, at(x, y - 1) + 1, at(x + 1, y - 1) + 1, at(x - 1, y) + 1});
    // The backward pass checks the other four neighbours below and to the right. Outside pixels
    // stay 0, which is why d != 0 marks the inside.
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x) {
            int& d = distance[static_cast<size_t>(y * width + x)];
            if (d != 0)
                d = std::min({d, at(x + 1, y + 1) + 1, at(x, y + 1) + 1, at(x - 1, y + 1) + 1, at(x + 1, y) + 1});
        }
    return distance;
}

QColor StripColour(int y, int stripHeight) {
    // The strip blends linearly from its top colour at row 0 to its bottom colour at row
    // stripHeight − 1, rounded to the nearest integer. A strip one row tall uses the top colour.
    const double t = stripHeight > 1 ? double(y) / double(stripHeight - 1) : 0.0;
    auto mix = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
    return QColor(mix(kStripTop.red(), kStripBottom.red()), mix(kStripTop.green(), kStripBottom.green()),
                  mix(kStripTop.blue(), kStripBottom.blue()));
}

QColor FaceColour(int y, int stripHeight) {
    // The strip's last row is a mid-grey line dividing it from the face below.
    if (y == stripHeight - 1) return kEdgeMid;
    if (y < stripHeight) return StripColour(y, stripHeight);
    // Plain below the strip: the nine-piece skin stretches its first row.
    return kPanel;
}

}  // namespace

QImage DrawPanel(int width, int height, int stripHeight, int scale) {
    QImage image = NewCanvas(width, height, scale);
    const int deviceWidth = image.width();
    const int deviceHeight = image.height();
    // Edge and highlight are one window pixel wide each at every scale.
    const std::vector<int> distance =
        EdgeDistances(OutlineRegion(width, height, scale), deviceWidth, deviceHeight, 3 * scale);
    for (int y = 0; y < deviceHeight; ++y) {
        for (int x = 0; x < deviceWidth; ++x) {
            // The distance is rounded up to whole window pixels. At scale 2, distances 1–2 give
            // band 1 and 3–4 give band 2, so edge and highlight each stay one window pixel wide.
            // Band 0 is outside and stays transparent.
            const int band = (distance[static_cast<size_t>(y * deviceWidth + x)] + scale - 1) / scale;
            if (band == 0) continue;
            const int row = y / scale;
            QColor colour = FaceColour(row, stripHeight);
            // Band 2 is the highlight: 12% lighter than the face in the strip, and the light panel
            // colour on the dividing line and below it.
            if (band == 1)
                colour = kEdgeDark;
            else if (band == 2)
                colour = row < stripHeight - 1 ? colour.lighter(112) : kPanelLight;
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

std::array<QImage, 9> DrawNinePieceSkin(int corner, int stripHeight, int scale) {
    // An odd size of 2·corner + 1 puts a single middle row and column between the corners, and
    // these become the edges and centre. With corner 8 the panel is 17 wide, and the pieces span
    // 0–7, 8 and 9–16. Cuts are given in window pixels and multiplied by scale.
    const int size = 2 * corner + 1;
    const QImage panel = DrawPanel(size, size, stripHeight, scale);
    const int far = corner + 1;
    auto cut = [&panel, scale](int x, int y, int width, int height) {
        return panel.copy(x * scale, y * scale, width * scale, height * scale);
    };
    return {cut(0, 0, corner, corner),   cut(corner, 0, 1, corner),   cut(far, 0, corner, corner),
            cut(0, corner, corner, 1),   cut(corner, corner, 1, 1),   cut(far, corner, corner, 1),
            cut(0, far, corner, corner), cut(corner, far, 1, corner), cut(far, far, corner, corner)};
}

void DrawFieldBox(QImage& image, const QRect& field) {
    // Lines as one-pixel rectangles, so they stay one window pixel wide at
    // any scale.
    QPainter painter(&image);
    // The box reaches two pixels above and left of the field and one below and right. Mid-grey
    // lines run along its top and left, and light lines sit just outside its bottom and right,
    // meeting at the corner.
    const QRect box = field.adjusted(-2, -2, 1, 1);
    painter.fillRect(box, kFieldFace);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), kEdgeMid);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), kEdgeMid);
    painter.fillRect(QRect(box.left() + 1, box.bottom() + 1, box.width(), 1), kPanelLight);
    painter.fillRect(QRect(box.right() + 1, box.top(), 1, box.height() + 1), kPanelLight);
}

void DrawLabel(QImage& image, int x, int y, const QString& text, int pixelSize, bool bold) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(ArtFont(pixelSize, bold));
    painter.setPen(kInk);
    // The text rectangle runs to the image's right edge in window pixels and is pixelSize + 6
    // tall.
    const int width = qRound(image.deviceIndependentSize().width());
    painter.drawText(QRect(x, y, width - x, pixelSize + 6), Qt::AlignLeft | Qt::AlignTop, text);
}

void DrawStripTitle(QImage& image, int stripHeight, const QString& title) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(ArtFont(12, true));
    painter.setPen(kInk);
    const int width = qRound(image.deviceIndependentSize().width());
    // The title starts 16 pixels in and ends 44 pixels short of the right edge (16 + width − 60).
    // It is centred over the strip, excluding the strip's last, dividing row.
    painter.drawText(QRect(16, 0, width - 60, stripHeight - 1), Qt::AlignLeft | Qt::AlignVCenter, title);
}

}  // namespace vx::art
