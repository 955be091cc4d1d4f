#include "resources/PanelArt.h"

#include "resources/Palette.h"
#include "ui/WindowOutline.h"

#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <vector>

namespace vx::art {
namespace {

// The same region the window hands to setMask, so the edge lands on the
// outermost pixels that remain visible.
QRegion OutlineRegion(int width, int height)
{
    QPolygon polygon;
    for (const OutlinePoint& point : WindowOutlinePoints(width, height))
        polygon << QPoint(point.x, point.y);
    return QRegion(polygon, Qt::WindingFill);
}

// Distance in pixels (chessboard metric, capped at 3) from each pixel to the
// nearest pixel outside the outline or the image.
std::vector<int> EdgeDistances(const QRegion& inside, int width, int height)
{
    std::vector<int> distance(static_cast<size_t>(width * height), 0);
    auto outside = [&](int x, int y) {
        return x < 0 || y < 0 || x >= width || y >= height || !inside.contains(QPoint(x, y));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int d = 0;
            if (!outside(x, y)) {
                d = 3;
                for (int r = 1; r < 3 && d == 3; ++r)
                    for (int dy = -r; dy <= r && d == 3; ++dy)
                        for (int dx = -r; dx <= r; ++dx)
                            if (outside(x + dx, y + dy)) {
                                d = r;
                                break;
                            }
            }
            distance[static_cast<size_t>(y * width + x)] = d;
        }
    }
    return distance;
}

QColor StripColour(int y, int stripHeight)
{
    const double t = stripHeight > 1 ? double(y) / double(stripHeight - 1) : 0.0;
    auto mix = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
    return QColor(mix(kStripTop.red(), kStripBottom.red()), mix(kStripTop.green(), kStripBottom.green()),
                  mix(kStripTop.blue(), kStripBottom.blue()));
}

QColor FaceColour(int y, int stripHeight)
{
    if (y == stripHeight - 1)
        return kEdgeMid;
    if (y < stripHeight)
        return StripColour(y, stripHeight);
    // Plain below the strip: the nine-piece skin stretches its first row.
    return kPanel;
}

} // namespace

QImage DrawPanel(int width, int height, int stripHeight)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const std::vector<int> distance = EdgeDistances(OutlineRegion(width, height), width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int d = distance[static_cast<size_t>(y * width + x)];
            if (d == 0)
                continue;
            QColor colour = FaceColour(y, stripHeight);
            if (d == 1)
                colour = kEdgeDark;
            else if (d == 2)
                colour = y < stripHeight - 1 ? colour.lighter(112) : kPanelLight;
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

std::array<QImage, 9> DrawNinePieceSkin(int corner, int stripHeight)
{
    const int size = 2 * corner + 1;
    const QImage panel = DrawPanel(size, size, stripHeight);
    const int far = corner + 1;
    return {panel.copy(0, 0, corner, corner),       panel.copy(corner, 0, 1, corner),
            panel.copy(far, 0, corner, corner),     panel.copy(0, corner, corner, 1),
            panel.copy(corner, corner, 1, 1),       panel.copy(far, corner, corner, 1),
            panel.copy(0, far, corner, corner),     panel.copy(corner, far, 1, corner),
            panel.copy(far, far, corner, corner)};
}

void DrawFieldBox(QImage& image, const QRect& field)
{
    QPainter painter(&image);
    const QRect box = field.adjusted(-2, -2, 1, 1);
    painter.fillRect(box, kFieldFace);
    painter.setPen(kEdgeMid);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(kPanelLight);
    painter.drawLine(box.bottomLeft() + QPoint(1, 1), box.bottomRight() + QPoint(1, 1));
    painter.drawLine(box.topRight() + QPoint(1, 0), box.bottomRight() + QPoint(1, 1));
}

void DrawLabel(QImage& image, int x, int y, const QString& text, int pixelSize, bool bold)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(ArtFont(pixelSize, bold));
    painter.setPen(kInk);
    painter.drawText(QRect(x, y, image.width() - x, pixelSize + 6), Qt::AlignLeft | Qt::AlignTop, text);
}

void DrawStripTitle(QImage& image, int stripHeight, const QString& title)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(ArtFont(12, true));
    painter.setPen(kInk);
    painter.drawText(QRect(16, 0, image.width() - 60, stripHeight - 1), Qt::AlignLeft | Qt::AlignVCenter, title);
}

} // namespace vx::art
