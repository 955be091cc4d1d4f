// The skinned windows' outline, skin layout and painting, and drag strip.
#include "ui/HoverButton.h"
#include "ui/Resources.h"
#include "ui/Skin.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace vx {
namespace {

// The top-left corner runs in 11 steps from (0,14) to (14,0), and the top-right mirrors it with 14
// subtracted from the width. The polygon then closes through the square corners (w,h) and (0,h),
// 24 vertices in all.
TEST(SkinTest, OutlineHasTheTwentyFourVerticesInOrder) {
    const QPolygon expected({{0, 14},  {1, 11},  {2, 9},   {3, 7},   {4, 6},    {5, 5},    {6, 4},     {7, 3},
                             {9, 2},   {11, 1},  {14, 0},  {556, 0}, {559, 1},  {561, 2},  {563, 3},   {564, 4},
                             {565, 5}, {566, 6}, {567, 7}, {568, 9}, {569, 11}, {570, 14}, {570, 510}, {0, 510}});
    EXPECT_EQ(WindowOutline(570, 510), expected);
    // For width 269, the first top-right vertex is 269 - 14 = 255, and vertex 22 is the
    // bottom-right corner.
    EXPECT_EQ(WindowOutline(269, 175).at(11), QPoint(255, 0));
    EXPECT_EQ(WindowOutline(269, 175).at(22), QPoint(269, 175));
}

TEST(SkinTest, RegionCutsTheTopCornersAndKeepsTheBottomOnes) {
    for (const QSize size : {QSize(570, 510), QSize(269, 175), QSize(269, 210), QSize(269, 250)}) {
        // Packs the size into one trace number, so 269 by 175 shows as 269175.
        SCOPED_TRACE(size.width() * 1000 + size.height());
        const int w = size.width();
        const int h = size.height();
        const QRegion region = WindowRegion(w, h);
        // Points inside the rounded top corners, on both sides, must be cut.
        for (const QPoint cut : {QPoint(0, 0), QPoint(3, 3), QPoint(0, 10), QPoint(10, 0), QPoint(w - 1, 0),
                                 QPoint(w - 4, 3), QPoint(w - 1, 10), QPoint(w - 11, 0)})
            EXPECT_FALSE(region.contains(cut)) << cut.x() << "," << cut.y();
        // The corners' tangent points at 14 pixels, the square bottom corners and the centre must
        // stay.
        for (const QPoint kept : {QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(14, 0), QPoint(w - 15, 0),
                                  QPoint(0, 14), QPoint(w - 1, 14), QPoint(6, 6), QPoint(w / 2, h / 2)})
            EXPECT_TRUE(region.contains(kept)) << kept.x() << "," << kept.y();
        // The region spans exactly the window: the outline's vertices at x = w and y = h add no
        // extra column or row.
        EXPECT_EQ(region.boundingRect(), QRect(0, 0, w, h));
    }
}

// 38-pixel corners stay fixed and the rest stretches: the middle is 570 - 2 * 38 = 494 wide and
// 510 - 2 * 38 = 434 high.
TEST(SkinTest, LayoutFor570By510) {
    NinePieceSkin skin = LoadNinePieceSkin();
    LayoutSkin(skin, 570, 510);
    const QRect expected[9] = {{0, 0, 38, 38},   {38, 0, 494, 38},   {532, 0, 38, 38},
                               {0, 38, 38, 434}, {38, 38, 494, 434}, {532, 38, 38, 434},
                               {0, 472, 38, 38}, {38, 472, 494, 38}, {532, 472, 38, 38}};
    // Pieces are ordered row by row from the top, left to right within a row.
    for (size_t i = 0; i < skin.size(); ++i) EXPECT_EQ(skin[i].target, expected[i]) << "piece " << i;
}

// Pixel (x, y) of the window as piece i draws it, stretched onto its target.
QColor PieceColourAt(const SkinPiece& piece, int x, int y) {
    const QImage image = piece.bitmap.toImage();
    // Maps a window pixel to its source pixel in proportion, with integer division. A 1-pixel-wide
    // source on a 494-wide target at x 38 gives sx = (x - 38) * 1 / 494, which is 0 for every x up
    // to 531.
    const int sx = (x - piece.target.x()) * piece.width / piece.target.width();
    const int sy = (y - piece.target.y()) * piece.height / piece.target.height();
    return image.pixelColor(sx, sy);
}

TEST(SkinTest, NinePieceSkinCoversTheWindowFromItsPieces) {
    QWidget window;
    // Attaching makes the window frameless, sizes it and masks it to the outline; the returned
    // skin gives the pieces with their targets.
    const CWindowSkin* skin = CWindowSkin::AttachNinePiece(window, QSize(570, 510), kMainDragStrip);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.size(), QSize(570, 510));
    EXPECT_EQ(window.mask(), WindowRegion(570, 510));

    const QImage painted = window.grab().toImage();
    const QPoint samples[] = {{20, 20},   {300, 5},  {300, 37},  {550, 20},  {1, 300}, {300, 300},
                              {568, 300}, {20, 490}, {300, 509}, {569, 509}, {40, 40}, {531, 471}};
    // The samples cover each of the nine pieces, including points on their shared borders such as
    // (40,40) and (531,471).
    for (const QPoint sample : samples) {
        for (const SkinPiece& piece : skin->Pieces()) {
            // The targets tile the window without overlap, so each sample is checked against the
            // one piece that covers it.
            if (!piece.target.contains(sample)) continue;
            EXPECT_EQ(painted.pixelColor(sample), PieceColourAt(piece, sample.x(), sample.y()))
                << sample.x() << "," << sample.y();
        }
    }
    // The edge is darker than the panel inside it.
    EXPECT_LT(painted.pixelColor(300, 509).lightness(), painted.pixelColor(300, 300).lightness());
}

TEST(SkinTest, SingleBitmapWindowShowsItsBackground) {
    QWidget window;
    // Bitmap 166 is 269 by 175, so it fills this window exactly.
    CWindowSkin::AttachSingleBitmap(window, 166, QSize(269, 175), kMainDragStrip);
    EXPECT_EQ(window.mask(), WindowRegion(269, 175));
    // Both sides are converted to RGB32 so that alpha plays no part; only the colours are
    // compared.
    const QImage painted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage background = LoadBitmapResource(166).toImage().convertToFormat(QImage::Format_RGB32);
    for (const QPoint sample : {QPoint(20, 20), QPoint(100, 95), QPoint(186, 126), QPoint(268, 174)})
        EXPECT_EQ(painted.pixel(sample), background.pixel(sample)) << sample.x() << "," << sample.y();
}

// Every pixel the mask keeps is painted, and nothing outside it, so the dark
// edge of the artwork is the visible edge of the window.
TEST(SkinTest, ArtworkFollowsTheOutline) {
    struct Case {
        int bitmapId;
        // Bitmap 130 is placed at x 532 so its pixels fall on the window's top-right corner.
        QPoint origin;  // of the bitmap in its window
        QSize window;
    };
    const Case cases[] = {{136, {0, 0}, {570, 510}},
                          {130, {532, 0}, {570, 510}},
                          {166, {0, 0}, {269, 175}},
                          {186, {0, 0}, {269, 210}},
                          {169, {0, 0}, {269, 250}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitmapId);
        const QImage image = LoadBitmapResource(c.bitmapId).toImage();
        const QRegion region = WindowRegion(c.window.width(), c.window.height());
        int mismatches = 0;
        // Only the top 16 rows are compared, at most. The rounded cut reaches down to row 14, and
        // lower rows are inside the window in full.
        for (int y = 0; y < std::min(image.height(), 16); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((qAlpha(image.pixel(x, y)) == 255) != region.contains(c.origin + QPoint(x, y))) ++mismatches;
        EXPECT_EQ(mismatches, 0);
    }
}

// Records the presses that reach the window itself.
class PressRecorder : public QWidget {
public:
    int m_presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++m_presses;
        // Accepting keeps the press from going further up the parent chain.
        event->accept();
    }
};

// Sends a full press and release to target and reports whether the window's own press handler ran.
// A press the skin takes for dragging, or a child button keeps, returns false.
bool PressReachesWindow(PressRecorder& window, QWidget& target, QPoint position, Qt::MouseButton button) {
    const int before = window.m_presses;
    // The global position comes from target so that child widgets map the point correctly.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(position), target.mapToGlobal(QPointF(position)), button,
                      button, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(position), target.mapToGlobal(QPointF(position)), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
    return window.m_presses > before;
}

TEST(SkinTest, LeftPressInTheStripDragsAndOtherPressesReachTheWindow) {
    // Rows 0 to strip - 1 drag and row strip is the first that does not; with a strip of 20, y 19
    // drags and y 20 reaches the window.
    for (const int strip : {kMainDragStrip, kDialogDragStrip}) {
        SCOPED_TRACE(strip);
        PressRecorder window;
        CWindowSkin::AttachSingleBitmap(window, 186, QSize(269, 210), strip);
        EXPECT_FALSE(PressReachesWindow(window, window, QPoint(100, 0), Qt::LeftButton));
        EXPECT_FALSE(PressReachesWindow(window, window, QPoint(100, strip - 1), Qt::LeftButton));
        EXPECT_TRUE(PressReachesWindow(window, window, QPoint(100, strip), Qt::LeftButton));
        // Only the left button drags; a right press in the strip still reaches the window.
        EXPECT_TRUE(PressReachesWindow(window, window, QPoint(100, 5), Qt::RightButton));
    }
}

TEST(SkinTest, ButtonsInTheStripKeepTheirClicks) {
    PressRecorder window;
    CWindowSkin::AttachNinePiece(window, QSize(570, 510), kMainDragStrip);
    int clicks = 0;
    // The window becomes the button's parent and deletes it.
    auto* close = new CHoverButton;
    close->CreateButton(540, 11, 144, 140, 145, 0, &window, [&clicks](int) { ++clicks; });
    // The button lies inside the drag strip, but it keeps the press instead of letting the skin
    // drag.
    EXPECT_FALSE(PressReachesWindow(window, *close, QPoint(5, 5), Qt::LeftButton));
    // Lets any queued work from the click run before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

TEST(SkinTest, DragMovesTheWindowWhenThePlatformCannot) {
    QWidget window;
    CWindowSkin::AttachNinePiece(window, QSize(570, 510), kMainDragStrip);
    // The offscreen platform honours move, so the start position is known.
    window.move(100, 100);
    const QPoint grab = window.mapToGlobal(QPoint(200, 10));
    auto send = [&window](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(window.mapFromGlobal(global)), QPointF(global), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    };
    // The offscreen platform has no system move, so the window follows by hand.
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grab + QPoint(30, 40), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grab + QPoint(30, 40), Qt::LeftButton, Qt::NoButton);
    // The window moves by the mouse's travel: (100,100) + (30,40) = (130,140).
    EXPECT_EQ(window.pos(), QPoint(130, 140));
    // After the release, a move with no button held no longer drags.
    send(QEvent::MouseMove, grab + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window.pos(), QPoint(130, 140));
}

}  // namespace
}  // namespace vx
