// Skinned windows: no system frame, the outline with rounded top corners, a
// background drawn from bitmaps, and a strip along the top that drags the
// window.
#pragma once

#include "ui/SkinLayout.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>

class QMouseEvent;
class QPainter;
class QWidget;

namespace vx {

// One bitmap of a nine-piece skin and the rectangle it is stretched onto.
struct SkinPiece {
    QPixmap bitmap;
    int width = 0;
    int height = 0;
    QRect target;
};

// Top-left, top, top-right, left, centre, right, bottom-left, bottom,
// bottom-right.
using NinePieceSkin = std::array<SkinPiece, 9>;

// The 24 vertices of the outline of a width x height window.
QPolygon WindowOutline(int width, int height);
QRegion WindowRegion(int width, int height);
// Clips window to the outline; clicks outside it go to what lies behind.
void ApplyWindowRegion(QWidget& window, int width, int height);

// The main window's pieces, kMainSkinBitmaps.
NinePieceSkin LoadNinePieceSkin();
void LayoutSkin(NinePieceSkin& skin, int width, int height);
void PaintNinePieceSkin(QPainter& painter, const NinePieceSkin& skin);
// Draws bitmapId unchanged at (0, 0); the bitmap is as large as its window.
void PaintSingleBitmapSkin(QPainter& painter, int bitmapId);

bool IsInDragStrip(const QPoint& clientPosition, int stripHeight);

// Makes a top-level widget a skinned window of a fixed size: frameless,
// clipped to the outline, its background painted before its own paintEvent,
// and a left press in the drag strip moving it. Child buttons in the strip
// keep their clicks; other presses reach the window as usual. Owned by the
// window.
class CWindowSkin : public QObject {
public:
    static CWindowSkin* AttachNinePiece(QWidget& window, QSize size, int stripHeight);
    static CWindowSkin* AttachSingleBitmap(QWidget& window, int bitmapId, QSize size, int stripHeight);

    const NinePieceSkin& Pieces() const { return m_pieces; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWindowSkin(QWidget& window, QSize size, int stripHeight, int bitmapId);
    bool OnMousePress(QMouseEvent& event);
    bool OnMouseMove(const QMouseEvent& event);

    QWidget& m_window;
    int m_stripHeight;
    int m_bitmapId;  // 0 for the nine-piece skin
    NinePieceSkin m_pieces;
    // Where the window was grabbed, while it is moved by hand on platforms
    // that cannot move it themselves.
    bool m_dragging = false;
    QPoint m_grabOffset;
};

}  // namespace vx
