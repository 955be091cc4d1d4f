// The windows on a screen of twice the density (run with QT_SCALE_FACTOR=2):
// the same size and outline in window pixels, the pictures drawn at twice the
// size shown as they are, not the small ones scaled up.
#include "tests/TempDir.h"
#include "ui/AboutDlg.h"
#include "ui/HoverButton.h"
#include "ui/Resources.h"
#include "ui/Skin.h"
#include "ui/TextureToolDlg.h"
#include "ui/WindowShot.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <filesystem>

namespace vx {
namespace {

namespace fs = std::filesystem;

// The picture drawn at twice the size, as it is stored.
QImage LargeBitmap(int id) {
    QString path = BitmapResourcePath(id);
    return QImage(path.insert(path.size() - 4, QLatin1String("@2x"))).convertToFormat(QImage::Format_ARGB32);
}

class HighResolutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
        fs::create_directory(m_folder.Path() / "runtime");
        fs::permissions(m_folder.Path() / "runtime", fs::perms::owner_all);
    }

    // The window's settings and working folder stay inside the test's folder.
    ToolFolders Folders() const { return {m_folder.File("config/settings.dat"), m_folder.File("runtime"), {}}; }

    test::TempDir m_folder;
};

TEST_F(HighResolutionTest, MainWindowKeepsItsSizeAndOutline) {
    CTextureToolDlg dialog(Folders());
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(570, 510));
    EXPECT_EQ(dialog.mask(), WindowRegion(570, 510));
}

TEST_F(HighResolutionTest, ButtonsShowTheirLargePicturesAtTheirOwnSize) {
    CTextureToolDlg dialog(Folders());
    for (CHoverButton* button : dialog.Buttons()) {
        SCOPED_TRACE(button->toolTip().toStdString());
        const QPixmap picture = button->pixmap();
        EXPECT_EQ(picture.devicePixelRatio(), 2.0);
        EXPECT_EQ(button->size() * 2, picture.size());
    }
    const CHoverButton& close = *dialog.Buttons()[CTextureToolDlg::kCloseButton];
    EXPECT_EQ(close.geometry(), QRect(540, 11, 17, 17));
    EXPECT_EQ(close.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), LargeBitmap(144));
}

// What reaches the screen: the close button's square of the window's picture
// is the large picture pixel for pixel, and the skin's corner is its large
// piece where the outline keeps it and the logo does not cover it.
TEST_F(HighResolutionTest, WindowIsDrawnFromTheLargePictures) {
    CTextureToolDlg dialog(Folders());
    const QImage shot = RenderWindowShot(dialog).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shot.size(), QSize(1140, 1020));
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0) << "the outline cuts the corner";
    const QImage close = LargeBitmap(144);
    for (int y = 0; y < close.height(); ++y)
        for (int x = 0; x < close.width(); ++x)
            if (qAlpha(close.pixel(x, y)) == 255)
                ASSERT_EQ(shot.pixel(1080 + x, 22 + y), close.pixel(x, y)) << x << "," << y;
    const QImage corner = LargeBitmap(136);
    EXPECT_EQ(corner.size(), QSize(76, 76));
    for (const QPoint sample : {QPoint(60, 60), QPoint(2, 60), QPoint(30, 1), QPoint(74, 10), QPoint(10, 40)})
        EXPECT_EQ(shot.pixel(sample), corner.pixel(sample)) << sample.x() << "," << sample.y();
}

TEST_F(HighResolutionTest, AboutBoxKeepsItsSizeWithTheLargeBackground) {
    CAboutDlg about;
    about.show();
    EXPECT_EQ(about.size(), QSize(269, 175));
    const QImage shot = about.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage background = LargeBitmap(166);
    ASSERT_EQ(background.size(), QSize(538, 350));
    // Text of the picture, away from the close button and the version label.
    for (const QPoint sample : {QPoint(60, 100), QPoint(150, 190), QPoint(300, 220), QPoint(380, 260)})
        EXPECT_EQ(shot.pixel(sample), background.pixel(sample)) << sample.x() << "," << sample.y();
}

}  // namespace
}  // namespace vx
