// The text pad over a plain parent: what it draws, where, and that a new text
// repaints the parent under it.
#include "ui/SmallFont.h"
#include "ui/TextPad.h"

#include <gtest/gtest.h>
#include <QTextDocument>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QWidget>

#include <vector>

namespace vx {
namespace {

// The parent's background colour; any other pixel in a grab counts as ink.
const QColor kSkin(200, 210, 220);

// Records the rectangles the parent repaints.
class PaintLog : public QObject {
public:
    // Logs each paint rectangle of the parent and returns the base result, so painting still goes
    // ahead.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) m_rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return QObject::eventFilter(watched, event);
    }
    std::vector<QRect> m_rects;
};

class TextPadTest : public ::testing::Test {
protected:
    // The parent fills itself with kSkin, so a grab is pure kSkin wherever the pad draws nothing.
    // The pad sits at (12,20), 100 by 17.
    void SetUp() override {
        m_parent.resize(300, 80);
        m_parent.setAutoFillBackground(true);
        QPalette palette = m_parent.palette();
        palette.setColor(QPalette::Window, kSkin);
        m_parent.setPalette(palette);
        m_pad = new CTextPad(&m_parent);
        m_pad->setGeometry(12, 20, 100, 17);
    }

    // Number of pixels of the rendered parent inside area that are not skin.
    int InkIn(const QRect& area) {
        // grab() renders the parent with its children, the pad included.
        const QImage image = m_parent.grab().toImage();
        int ink = 0;
        // right() and bottom() are the last pixels inside, so the loops include them.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) != kSkin) ++ink;
        return ink;
    }

    QWidget m_parent;
    CTextPad* m_pad = nullptr;
};

TEST_F(TextPadTest, ShowsNothingBeforeTheFirstSetText) {
    // Only SetText sets the pad's text; setText leaves it empty and nothing is drawn.
    m_pad->setText(QStringLiteral("DoraRidu"));
    EXPECT_TRUE(m_pad->Text().isEmpty());
    EXPECT_EQ(InkIn(m_parent.rect()), 0);
}

TEST_F(TextPadTest, NewTextReplacesTheOldWithoutTrace) {
    m_pad->SetText(QStringLiteral("Showing 12 of 40 textures."));
    EXPECT_EQ(m_pad->Text(), QStringLiteral("Showing 12 of 40 textures."));
    EXPECT_GT(InkIn(m_pad->geometry()), 0);
    m_pad->SetText(QString());
    // With empty text the parent is skin everywhere, so the old text's pixels are gone.
    EXPECT_EQ(InkIn(m_parent.rect()), 0);
}

TEST_F(TextPadTest, LongTextStopsAtTheRightEdgeAndNeverWraps) {
    m_pad->SetText(QStringLiteral("A text far too long for a pad only one hundred pixels wide"));
    const QRect pad = m_pad->geometry();
    const int lineHeight = QFontMetrics(SmallFont()).height();
    // Ink in the last 20 columns shows the text runs to the edge. None right of the pad means it
    // is clipped there, and none below the first line means it does not wrap.
    EXPECT_GT(InkIn(QRect(pad.right() - 20, pad.top(), 20, pad.height())), 0);
    EXPECT_EQ(InkIn(QRect(pad.right() + 1, 0, m_parent.width() - pad.right() - 1, m_parent.height())), 0);
    EXPECT_EQ(InkIn(QRect(pad.left(), pad.top() + lineHeight, pad.width(), pad.height() - lineHeight)), 0);
}

TEST_F(TextPadTest, LongTextEndsInAnEllipsisWithTheWholeTextInItsTip) {
    const QString text = QStringLiteral("8-bit picture converted; 16 colours not in the palette mapped to the nearest");
    m_pad->SetText(text);
    const QString shown = m_pad->ShownText();
    // 0x2026 is the horizontal ellipsis character.
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // Without its ellipsis, the shown text is a prefix of the full text.
    EXPECT_TRUE(text.startsWith(shown.chopped(1)));
    EXPECT_LE(QFontMetrics(SmallFont(), m_pad).horizontalAdvance(shown), m_pad->width());
    EXPECT_EQ(m_pad->Text(), text);
    // The tip is the full text passed through Qt::convertFromPlainText, which escapes markup.
    EXPECT_EQ(m_pad->toolTip(), Qt::convertFromPlainText(text));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_pad);
    ASSERT_NE(accessible, nullptr);
    // Screen readers get the full text as both name and description, not the cut one.
    EXPECT_EQ(accessible->text(QAccessible::Name), text);
    EXPECT_EQ(accessible->text(QAccessible::Description), text);

    // A file name that looks like markup stays text in the tip.
    const QString named = text + QStringLiteral(": <img src=\"/etc/x.png\"><b>x</b>.png");
    m_pad->SetText(named);
    EXPECT_FALSE(m_pad->toolTip().contains(QStringLiteral("<b>")));
    EXPECT_TRUE(m_pad->toolTip().contains(QStringLiteral("&lt;b&gt;")));

    // A text that fits is painted as it stands, and the old tip goes.
    m_pad->SetText(QStringLiteral("Ready."));
    EXPECT_EQ(m_pad->ShownText(), QStringLiteral("Ready."));
    EXPECT_TRUE(m_pad->toolTip().isEmpty());
}

TEST_F(TextPadTest, EllipsisStaysInsideAParentNarrowerThanThePad) {
    // As the status line, which reaches past the window's right edge: a text
    // that fits the pad but not the part of it inside the parent.
    m_pad->setGeometry(12, 20, 400, 17);
    const QFontMetrics metrics(SmallFont(), m_pad);
    QString text;
    while (metrics.horizontalAdvance(text) < 330) text += QLatin1Char('m');
    m_pad->SetText(text);
    const QString shown = m_pad->ShownText();
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // The cut is measured against the visible part, 288 pixels, not the pad's own width.
    EXPECT_LE(metrics.horizontalAdvance(shown), m_parent.width() - 12);
    EXPECT_EQ(m_pad->toolTip(), Qt::convertFromPlainText(text));
}

TEST_F(TextPadTest, TheTipFollowsThePadsWidth) {
    m_parent.show();
    QApplication::processEvents();
    const QString text = QStringLiteral("Showing 12 of 40 textures in the list.");
    m_pad->SetText(text);
    ASSERT_EQ(m_pad->toolTip(), Qt::convertFromPlainText(text));
    // At the parent's full width of 300 the text fits, so it is shown whole and the tip goes; at
    // 50 it is cut again and the tip returns.
    m_pad->setGeometry(0, 20, m_parent.width(), 17);
    EXPECT_EQ(m_pad->ShownText(), text);
    EXPECT_TRUE(m_pad->toolTip().isEmpty());
    m_pad->setGeometry(0, 20, 50, 17);
    EXPECT_EQ(m_pad->toolTip(), Qt::convertFromPlainText(text));
}

TEST_F(TextPadTest, LineFeedStartsASecondLine) {
    // 40 pixels high, room for two lines.
    m_pad->setGeometry(12, 20, 100, 40);
    m_pad->SetText(QStringLiteral("one\ntwo"));
    const int lineHeight = QFontMetrics(SmallFont()).height();
    // The second line's row starts one line height below the pad's top at 20.
    EXPECT_GT(InkIn(QRect(12, 20 + lineHeight, 100, lineHeight)), 0);
}

TEST_F(TextPadTest, EverySetTextRepaintsTheParentUnderThePad) {
    m_parent.show();
    QApplication::processEvents();
    PaintLog log;
    m_parent.installEventFilter(&log);
    // Two rounds with the same text: setting an unchanged text must still repaint.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        log.m_rects.clear();
        m_pad->SetText(QStringLiteral("Ready."));
        QApplication::processEvents();
        ASSERT_FALSE(log.m_rects.empty());
        // The latest repaint covers the whole pad, so no trace of the old text stays under it.
        EXPECT_TRUE(log.m_rects.back().contains(m_pad->geometry()));
    }
}

}  // namespace
}  // namespace vx
