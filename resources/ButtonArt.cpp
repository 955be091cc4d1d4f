/*
 * Draws one button picture per call. StyleOf chooses the colours and the content shift for the
 * state, and DrawFace paints the rounded, gradient-filled face on a NewCanvas image. A content
 * callback then draws the glyph or word inside the face, moved by that shift.
 */
#include "resources/ButtonArt.h"

#include "resources/Palette.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace vx::art {
namespace {

struct FaceStyle {
    QColor top;
    QColor bottom;
    QColor border;
    QColor ink;
    int shift = 0;  // a pressed face moves its content one pixel down and right
};

// Normal, and any value the switch does not list, gets the plain face returned after the switch.
FaceStyle StyleOf(ButtonState state) {
    switch (state) {
    case ButtonState::Hover: return {QColor(0xfb, 0xfc, 0xfe), kAccentLight, kAccent, kAccent, 0};
    // Pressed swaps the strip colours, so its gradient runs the other way.
    case ButtonState::Pressed: return {kStripBottom, kStripTop, kEdgeDark, kInk, 1};
    case ButtonState::Disabled: return {kPanel, kPanel, kInkDisabled, kInkDisabled, 0};
    case ButtonState::Normal: break;
    }
    return {kPanelLight, QColor(0xcf, 0xd2, 0xd7), kEdgeMid, kInk, 0};
}

QImage DrawFace(int width, int height, ButtonState state, int scale,
                const std::function<void(QPainter&, const FaceStyle&, const QRectF&)>& content) {
    const FaceStyle style = StyleOf(state);
    QImage image = NewCanvas(width, height, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the one-pixel antialiased border lies on pixel centres inside
    // the image.
    const QRectF face(0.5, 0.5, width - 1.0, height - 1.0);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, style.top);
    gradient.setColorAt(1, style.bottom);
    // Buttons of 30 pixels get corner radius 4; those of 17 and 20 pixels get 3.
    const double radius = height >= 24 ? 4.0 : 3.0;
    painter.setPen(QPen(style.border, 1.0));
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, radius, radius);
    content(painter, style, face.translated(style.shift, style.shift));
    return image;
}

}  // namespace

QImage DrawGlyphButton(int width, int height, Glyph glyph, ButtonState state, int scale) {
    return DrawFace(width, height, state, scale,
                    [glyph, width, height](QPainter& painter, const FaceStyle& style, const QRectF& face) {
                        // The glyph takes about two thirds of the face, centred.
                        const double side = std::min(width, height) * (height >= 24 ? 0.68 : 0.76);
                        // The box is centred on the shifted face, so a pressed glyph moves with
                        // the face's content.
                        const QRectF box(face.center().x() - side / 2, face.center().y() - side / 2, side, side);
                        DrawGlyph(painter, glyph, box, style.ink, style.bottom);
                    });
}

QImage DrawTextButton(int width, int height, const QString& text, ButtonState state, int scale) {
    return DrawFace(width, height, state, scale,
                    [&text](QPainter& painter, const FaceStyle& style, const QRectF& face) {
                        painter.setRenderHint(QPainter::TextAntialiasing);
                        painter.setFont(ArtFont(11, true));
                        painter.setPen(style.ink);
                        painter.drawText(face, Qt::AlignCenter, text);
                    });
}

}  // namespace vx::art
