/*
 * Draws each dialog's background as one image. DrawPanel makes the panel at the requested scale,
 * and then labels, field boxes and lines are drawn at fixed positions in window pixels. The field
 * boxes, link zone and sound zone take their rectangles from the shared layout constants, so
 * moving one means changing those constants rather than these calls.
 */
#include "resources/BackgroundArt.h"

#include "resources/IconArt.h"
#include "resources/Palette.h"
#include "resources/PanelArt.h"
#include "ui/SkinLayout.h"

#include <QPainter>

namespace vx::art {

QImage DrawAboutBackground(int scale) {
    QImage image = DrawPanel(kAboutSize.width(), kAboutSize.height(), kMainDragStrip, scale);
    DrawStripTitle(image, kMainDragStrip, QStringLiteral("About"));
    DrawLabel(image, 14, 44, QStringLiteral("VX Texture Tool  Version 1.0"), 12, true);
    DrawLabel(image, 14, 62, QStringLiteral("\u00a9 2026 The VX Tools group"), 10);
    DrawLabel(image, 14, 89, QStringLiteral("Help:"), 10, true);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The link text sits in the clickable zone, underlined on its last row.
    painter.setFont(ArtFont(10));
    painter.setPen(kAccent);
    const QString link = QStringLiteral("Open the user guide");
    // The text rectangle is the zone extended two pixels up with its bottom pulled up one, which
    // lifts the centred text clear of the zone's last row.
    painter.drawText(kAboutLinkZone.adjusted(0, -2, 0, -1), Qt::AlignLeft | Qt::AlignVCenter, link);
    // Lines as one-pixel rectangles, one window pixel wide at any scale.
    const int linkWidth = painter.fontMetrics().horizontalAdvance(link);
    // QRect::bottom is the zone's last row, and the width is the text's own advance, so the
    // underline ends where the link ends.
    painter.fillRect(QRect(kAboutLinkZone.left(), kAboutLinkZone.bottom(), linkWidth, 1), kAccent);
    // A dark line over a light one, from x 14 to 254, separates the help part from the credits.
    painter.fillRect(QRect(14, 106, 241, 1), kEdgeMid);
    painter.fillRect(QRect(14, 107, 241, 1), kPanelLight);
    // The painter ends before the later calls draw on the same image, as Qt allows only one active
    // painter per device.
    painter.end();

    DrawLabel(image, 14, 114, QStringLiteral("Code: the VX Tools group"), 10);
    DrawLabel(image, 14, 128, QStringLiteral("Graphics: the VX Tools group"), 10);
    QPainter figures(&image);
    DrawTwoFigures(figures, QRectF(kAboutSoundZone));
    return image;
}

QImage DrawExportBackground(int scale) {
    QImage image = DrawPanel(kExportSize.width(), kExportSize.height(), kDialogDragStrip, scale);
    DrawStripTitle(image, kDialogDragStrip, QStringLiteral("VX Export"));
    DrawLabel(image, 21, 45, QStringLiteral("Name:"));
    DrawFieldBox(image, kExportNameField);
    DrawLabel(image, 21, 70, QStringLiteral("Creator:"));
    DrawFieldBox(image, kExportCreatorField);
    DrawLabel(image, 21, 103, QStringLiteral("Description:"));
    DrawFieldBox(image, kExportDescriptionField);
    return image;
}

QImage DrawSettingsBackground(int scale) {
    QImage image = DrawPanel(kSettingsSize.width(), kSettingsSize.height(), kDialogDragStrip, scale);
    DrawStripTitle(image, kDialogDragStrip, QStringLiteral("VX Settings"));
    DrawLabel(image, 21, 45, QStringLiteral("Default Creator:"));
    DrawFieldBox(image, kSettingsCreatorField);
    DrawLabel(image, 21, 79, QStringLiteral("Default Save path:"));
    DrawFieldBox(image, kSettingsFolderFields[0]);
    DrawLabel(image, 21, 123, QStringLiteral("Default Textures Path:"));
    DrawFieldBox(image, kSettingsFolderFields[1]);
    DrawLabel(image, 21, 166, QStringLiteral("Default VXT Path:"));
    DrawFieldBox(image, kSettingsFolderFields[2]);
    return image;
}

}  // namespace vx::art
