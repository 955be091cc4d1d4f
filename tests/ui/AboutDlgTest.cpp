// The About box with an injected opener and sound player: its zones, cursors,
// clicks, version label and ways to close.
#include "ui/AboutDlg.h"
#include "ui/HoverButton.h"
#include "ui/Skin.h"
#include "ui/TextPad.h"
#include "ui/UserGuide.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

#include <memory>
#include <vector>

namespace vx {
namespace {

// The fixture records what each injected action was asked to do: the URLs opened, the sound ids
// played and the messages shown.
class AboutDlgTest : public ::testing::Test {
protected:
    void SetUp() override { Recreate(); }

    // Recreate builds a fresh box and clears the recorded opens and plays, so no hover state from
    // an earlier case carries over.
    void Recreate() {
        m_opened.clear();
        m_played.clear();
        // The opener returns m_browserStarts, and the box treats that value as whether a browser
        // started.
        m_about = std::make_unique<CAboutDlg>(nullptr, AboutActions{[this](const QUrl& url) {
                                                                        m_opened.push_back(url);
                                                                        return m_browserStarts;
                                                                    },
                                                                    [this](int id) { m_played.push_back(id); },
                                                                    [this](QWidget*, const QString& text) {
                                                                        m_messages.push_back(text);
                                                                    }});
    }

    // sendEvent delivers the event at once, with the widget-local position and its global
    // equivalent.
    void Mouse(QWidget& target, QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(position), target.mapToGlobal(QPointF(position)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }

    void MoveTo(QPoint position) { Mouse(*m_about, QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton); }

    // processEvents runs any work the click posted before the test checks what was recorded.
    void ClickAt(QWidget& target, QPoint position) {
        Mouse(target, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton);
        Mouse(target, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }

    std::unique_ptr<CAboutDlg> m_about;
    std::vector<QUrl> m_opened;
    std::vector<int> m_played;
    QStringList m_messages;
    bool m_browserStarts = true;
};

TEST_F(AboutDlgTest, IsASkinnedWindowOfItsSize) {
    EXPECT_EQ(m_about->size(), QSize(269, 175));
    EXPECT_TRUE(m_about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m_about->mask(), WindowRegion(269, 175));
}

TEST_F(AboutDlgTest, ZonesSetTheirCursorAndAnswerAClick) {
    enum class Zone { None, Link, Sound };
    struct Case {
        QPoint position;
        Zone zone;
    };
    // The points lie just inside and just outside each edge. The link zone runs over x 72 to 253
    // and y 90 to 99, and the sound zone over x 173 to 199 and y 113 to 140, all inclusive: for
    // example (71,95) and (160,100) fall outside the link zone.
    const Case cases[] = {
        {{72, 90}, Zone::Link},    {{253, 99}, Zone::Link},   {{160, 95}, Zone::Link},  {{71, 95}, Zone::None},
        {{254, 95}, Zone::None},   {{160, 89}, Zone::None},   {{160, 100}, Zone::None}, {{173, 113}, Zone::Sound},
        {{199, 140}, Zone::Sound}, {{186, 126}, Zone::Sound}, {{172, 126}, Zone::None}, {{200, 126}, Zone::None},
        {{186, 112}, Zone::None},  {{186, 141}, Zone::None},  {{30, 150}, Zone::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x() << "," << c.position.y());
        Recreate();
        MoveTo(c.position);
        const Qt::CursorShape expectedCursor = c.zone == Zone::Link    ? Qt::PointingHandCursor
                                               : c.zone == Zone::Sound ? Qt::CrossCursor
                                                                       : Qt::ArrowCursor;
        EXPECT_EQ(m_about->cursor().shape(), expectedCursor);
        ClickAt(*m_about, c.position);
        // A click in the link zone opens the user guide's URL once. A click in the sound zone
        // plays sound 167.
        EXPECT_EQ(m_opened, c.zone == Zone::Link ? std::vector<QUrl>{UserGuideUrl()} : std::vector<QUrl>{});
        EXPECT_EQ(m_played, c.zone == Zone::Sound ? std::vector<int>{167} : std::vector<int>{});
    }
}

TEST_F(AboutDlgTest, LeavingAZoneRestoresTheCursorAndDisarmsIt) {
    MoveTo({100, 95});
    // Moving out of the zone restores the arrow cursor. The later press and release are not moves,
    // so they do not arm the zone again, and nothing opens.
    MoveTo({100, 60});
    EXPECT_EQ(m_about->cursor().shape(), Qt::ArrowCursor);
    ClickAt(*m_about, {100, 95});
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(AboutDlgTest, ClickingTheLinkOrTheSoundKeepsTheBoxOpen) {
    m_about->show();
    MoveTo({100, 95});
    ClickAt(*m_about, {100, 95});
    MoveTo({186, 126});
    ClickAt(*m_about, {186, 126});
    // Each click in the sound zone plays the sound again without a further move.
    ClickAt(*m_about, {186, 126});
    EXPECT_TRUE(m_about->isVisible());
    EXPECT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_played, (std::vector<int>{167, 167}));
}

TEST_F(AboutDlgTest, LinkWithoutABrowserSaysWhereTheGuideIs) {
    MoveTo({100, 95});
    ClickAt(*m_about, {100, 95});
    EXPECT_TRUE(m_messages.isEmpty());

    // With the opener reporting failure, the same armed zone yields one message that ends with the
    // guide's local file path.
    m_browserStarts = false;
    ClickAt(*m_about, {100, 95});
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(QStringLiteral("No web browser could be started")));
    EXPECT_TRUE(m_messages[0].endsWith(UserGuideUrl().toLocalFile())) << m_messages[0].toStdString();
}

TEST_F(AboutDlgTest, VersionLabelReadsV101) {
    const auto* pad = m_about->findChild<CTextPad*>();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Text(), QStringLiteral("v1.01"));
    EXPECT_EQ(pad->geometry(), QRect(220, 135, 100, 17));
}

TEST_F(AboutDlgTest, CloseButtonEndsTheBox) {
    m_about->show();
    auto* close = m_about->findChild<CHoverButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), QRect(238, 12, 17, 17));
    // (8,8) is inside the 17 x 17 close button, in the button's own coordinates. Closing this way
    // gives the Rejected result.
    ClickAt(*close, {8, 8});
    EXPECT_FALSE(m_about->isVisible());
    EXPECT_EQ(m_about->result(), QDialog::Rejected);
}

TEST_F(AboutDlgTest, EscapeEndsTheBox) {
    m_about->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_about.get(), &escape);
    EXPECT_FALSE(m_about->isVisible());
}

// The guide must exist under share/doc/vxtexturetool and carry the expected title.
TEST(UserGuideTest, GuideLiesBesideTheProgram) {
    const QUrl url = UserGuideUrl();
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_TRUE(url.toLocalFile().endsWith(QStringLiteral("/share/doc/vxtexturetool/guide.html")));
    QFile guide(url.toLocalFile());
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    EXPECT_TRUE(guide.readAll().contains("<title>VX Texture Tool"));
}

}  // namespace
}  // namespace vx
