/*
 * Builds skinned windows. It turns the outline points into a polygon and a mask region, loads the
 * main window's nine bitmap pieces and lays them out, and paints either those pieces or a single
 * bitmap. CWindowSkin is made by one of two factories; it makes the window frameless and fixed in
 * size, masks it, and then filters its events. It paints the skin before the window's own paint
 * handler, and it turns a left press in the top strip into a system move. Where a system move is
 * not possible it drags the window by hand, and m_dragging and m_grabOffset carry that drag from
 * press through move to release.
 */
#include "ui/Skin.h"

#include "ui/ResourceIds.h"
#include "ui/Resources.h"
#include "ui/WindowOutline.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace vx {

QPolygon WindowOutline(int width, int height) {
    QPolygon polygon;
    for (const OutlinePoint& point : WindowOutlinePoints(width, height)) polygon << QPoint(point.x, point.y);
    return polygon;
}

// WindingFill counts every point with a non-zero winding number as inside the outline.
QRegion WindowRegion(int width, int height) { return QRegion(WindowOutline(width, height), Qt::WindingFill); }

void ApplyWindowRegion(QWidget& window, int width, int height) { window.setMask(WindowRegion(width, height)); }

NinePieceSkin LoadNinePieceSkin() {
    NinePieceSkin skin;
    for (size_t i = 0; i < skin.size(); ++i) {
        skin[i].bitmap = LoadBitmapResource(kMainSkinBitmaps[i]);
        // The device-independent size divides out the pixmap's device pixel ratio, so pieces made
        // for high-DPI screens are laid out in logical pixels.
        const QSize size = skin[i].bitmap.deviceIndependentSize().toSize();
        skin[i].width = size.width();
        skin[i].height = size.height();
    }
    return skin;
}

// Corners keep their bitmap size, edges stretch along one axis and the centre along both. For
// example, with W = 570 and 38-pixel corners, the top piece starts at x = 38 and is 570 - 38 - 38
// = 494 wide. The centre row starts below the top edge piece's height, not the corner's.
void LayoutSkin(NinePieceSkin& skin, int width, int height) {
    auto w = [&skin](int piece) { return skin[static_cast<size_t>(piece)].width; };
    auto h = [&skin](int piece) { return skin[static_cast<size_t>(piece)].height; };
    const int W = width;
    const int H = height;
    skin[0].target = QRect(0, 0, w(0), h(0));
    skin[1].target = QRect(w(0), 0, W - w(2) - w(0), h(1));
    skin[2].target = QRect(W - w(2), 0, w(2), h(2));
    skin[3].target = QRect(0, h(0), w(3), H - h(6) - h(0));
    skin[4].target = QRect(w(3), h(1), W - w(5) - w(3), H - h(7) - h(1));
    skin[5].target = QRect(W - w(5), h(2), w(5), H - h(8) - h(2));
    skin[6].target = QRect(0, H - h(6), w(6), h(6));
    skin[7].target = QRect(w(6), H - h(7), W - w(8) - w(6), h(7));
    skin[8].target = QRect(W - w(8), H - h(8), w(8), h(8));
}

void PaintNinePieceSkin(QPainter& painter, const NinePieceSkin& skin) {
    for (const SkinPiece& piece : skin)
        if (!piece.bitmap.isNull()) painter.drawPixmap(piece.target, piece.bitmap);
}

void PaintSingleBitmapSkin(QPainter& painter, int bitmapId) {
    // The bitmap is loaded again on every paint.
    const QPixmap background = LoadBitmapResource(bitmapId);
    if (!background.isNull()) painter.drawPixmap(0, 0, background);
}

// Only y is tested, so the strip spans the whole width. With stripHeight 38 it covers rows 0 to
// 37.
bool IsInDragStrip(const QPoint& clientPosition, int stripHeight) {
    return clientPosition.y() >= 0 && clientPosition.y() < stripHeight;
}

CWindowSkin* CWindowSkin::AttachNinePiece(QWidget& window, QSize size, int stripHeight) {
    // A bitmap id of 0 selects the nine-piece mode. The skin's QObject parent is the window, which
    // deletes it.
    return new CWindowSkin(window, size, stripHeight, 0);
}

CWindowSkin* CWindowSkin::AttachSingleBitmap(QWidget& window, int bitmapId, QSize size, int stripHeight) {
    return new CWindowSkin(window, size, stripHeight, bitmapId);
}

CWindowSkin::CWindowSkin(QWidget& window, QSize size, int stripHeight, int bitmapId)
    : QObject(&window), m_window(window), m_stripHeight(stripHeight), m_bitmapId(bitmapId) {
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(size);
    ApplyWindowRegion(window, size.width(), size.height());
    // Only the nine-piece mode loads and lays out m_pieces; in single-bitmap mode it stays
    // default-constructed.
    if (bitmapId == 0) {
        m_pieces = LoadNinePieceSkin();
        LayoutSkin(m_pieces, size.width(), size.height());
    }
    window.installEventFilter(this);
}

bool CWindowSkin::eventFilter(QObject* watched, QEvent* event) {
    // Events of other watched objects pass through untouched.
    if (watched != &m_window) return false;
    switch (event->type()) {
    case QEvent::Paint: {
        // The skin goes down first; the window's own paintEvent draws on it.
        QPainter painter(&m_window);
        if (m_bitmapId == 0)
            PaintNinePieceSkin(painter, m_pieces);
        else
            PaintSingleBitmapSkin(painter, m_bitmapId);
        // The painter ends with this scope, before the event goes on (returning false) to the
        // window's own paintEvent.
        return false;
    }
    case QEvent::MouseButtonPress: return OnMousePress(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return OnMouseMove(*static_cast<QMouseEvent*>(event));
    // A release is swallowed only when it ends a drag done by hand.
    case QEvent::MouseButtonRelease:
        if (!m_dragging) return false;
        m_dragging = false;
        return true;
    default: return false;
    }
}

bool CWindowSkin::OnMousePress(QMouseEvent& event) {
    // Presses by other buttons or outside the strip reach the window unchanged.
    if (event.button() != Qt::LeftButton || !IsInDragStrip(event.position().toPoint(), m_stripHeight)) return false;
    QWindow* handle = m_window.windowHandle();
    // If there is no native handle or the system refuses to move the window, a drag by hand starts
    // instead. The offset is the pointer minus the frame's top-left: a pointer at (300, 120) over
    // a frame at (250, 100) gives (50, 20).
    if (handle == nullptr || !handle->startSystemMove()) {
        m_dragging = true;
        m_grabOffset = event.globalPosition().toPoint() - m_window.frameGeometry().topLeft();
    }
    // Accepted and filtered, so the window itself never sees a press in the strip.
    event.accept();
    return true;
}

bool CWindowSkin::OnMouseMove(const QMouseEvent& event) {
    if (!m_dragging) return false;
    // The left button came up without a release reaching the filter, so the drag ends here.
    if (!(event.buttons() & Qt::LeftButton)) {
        m_dragging = false;
        return false;
    }
    // Keeps the grab point under the pointer: with offset (50, 20), a pointer at (310, 130) moves
    // the window to (260, 110).
    m_window.move(event.globalPosition().toPoint() - m_grabOffset);
    return true;
}

}  // namespace vx
