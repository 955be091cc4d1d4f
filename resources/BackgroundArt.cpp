#include "resources/BackgroundArt.h"

#include "resources/IconArt.h"
#include "resources/Palette.h"
#include "resources/PanelArt.h"

#include <QPainter>

namespace vx::art {

QImage DrawAboutBackground()
{
    QImage image = DrawPanel(269, 175, 38);
    DrawStripTitle(image, 38, QStringLiteral("About"));
    DrawLabel(image, 14, 44, QStringLiteral("VX Texture Tool  Version 1.0"), 12, true);
    DrawLabel(image, 14, 62, QStringLiteral("\u00a9 2026 The VX Tools group"), 10);
    DrawLabel(image, 14, 89, QStringLiteral("Help:"), 10, true);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The link text sits in the clickable zone, x 72 to 253 and y 90 to 99.
    painter.setFont(ArtFont(10));
    painter.setPen(kAccent);
    const QString link = QStringLiteral("Open the user guide");
    painter.drawText(QRect(72, 88, 182, 11), Qt::AlignLeft | Qt::AlignVCenter, link);
    const int linkWidth = painter.fontMetrics().horizontalAdvance(link);
    painter.drawLine(72, 99, 72 + linkWidth - 1, 99);

    painter.setPen(kEdgeMid);
    painter.drawLine(14, 106, 254, 106);
    painter.setPen(kPanelLight);
    painter.drawLine(14, 107, 254, 107);
    painter.end();

    DrawLabel(image, 14, 114, QStringLiteral("Code: the VX Tools group"), 10);
    DrawLabel(image, 14, 128, QStringLiteral("Graphics: the VX Tools group"), 10);
    QPainter figures(&image);
    DrawTwoFigures(figures, QRectF(173, 113, 27, 28));
    return image;
}

QImage DrawExportBackground()
{
    QImage image = DrawPanel(269, 210, 30);
    DrawStripTitle(image, 30, QStringLiteral("VX Export"));
    DrawLabel(image, 14, 45, QStringLiteral("Name:"));
    DrawFieldBox(image, QRect(69, 44, 179, 16));
    DrawLabel(image, 14, 70, QStringLiteral("Creator:"));
    DrawFieldBox(image, QRect(69, 69, 179, 16));
    DrawLabel(image, 21, 103, QStringLiteral("Description:"));
    DrawFieldBox(image, QRect(21, 122, 226, 39));
    return image;
}

QImage DrawSettingsBackground()
{
    QImage image = DrawPanel(269, 250, 30);
    DrawStripTitle(image, 30, QStringLiteral("VX Settings"));
    DrawLabel(image, 21, 45, QStringLiteral("Default Creator:"));
    DrawFieldBox(image, QRect(122, 44, 127, 16));
    DrawLabel(image, 21, 79, QStringLiteral("Default Save path:"));
    DrawFieldBox(image, QRect(21, 97, 205, 16));
    DrawLabel(image, 21, 123, QStringLiteral("Default Textures Path:"));
    DrawFieldBox(image, QRect(21, 141, 205, 16));
    DrawLabel(image, 21, 166, QStringLiteral("Default VXT Path:"));
    DrawFieldBox(image, QRect(21, 184, 205, 16));
    return image;
}

} // namespace vx::art
