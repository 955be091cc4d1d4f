// The colours and fonts every picture of the window shares, so that buttons,
// panels and labels read as one calm light-grey set with darker edges.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

namespace vx::art {

inline const QColor kPanel{0xdc, 0xde, 0xe1};
inline const QColor kPanelLight{0xee, 0xef, 0xf1};
inline const QColor kStripTop{0xc8, 0xcc, 0xd2};
inline const QColor kStripBottom{0xb4, 0xb9, 0xc1};
inline const QColor kEdgeDark{0x4a, 0x4f, 0x57};
inline const QColor kEdgeMid{0x8a, 0x90, 0x99};
inline const QColor kInk{0x2b, 0x30, 0x38};
inline const QColor kInkSoft{0x55, 0x5b, 0x64};
inline const QColor kInkDisabled{0xa6, 0xaa, 0xb0};
inline const QColor kAccent{0x2f, 0x6f, 0xb8};
inline const QColor kAccentLight{0xd6, 0xe6, 0xf7};
inline const QColor kWarm{0xc8, 0x5a, 0x3c};
inline const QColor kFieldFace{0xff, 0xff, 0xff};

// Text is drawn at pixel sizes so that the pictures do not depend on the
// screen's resolution.
inline QFont ArtFont(int pixelSize, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A transparent picture of width x height window pixels drawn at scale
// device pixels per window pixel (2 for screens at twice the density).
// Painters on it work in window pixels, so one drawing serves every scale.
inline QImage NewCanvas(int width, int height, int scale) {
    QImage image(width * scale, height * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace vx::art
