// The export details dialog: what it offers, what Save hands over, and that
// every other way out hands over nothing.
#include "ui/ExportDlg.h"

#include "FakeDialogs.h"
#include "ui/HoverButton.h"
#include "ui/LimitedTextEdit.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace vx {
namespace {

// Each test gets a shown dialog whose four targets hold values that differ from anything the
// dialog produces. A hand-over therefore shows up as a changed target. The accepted flag starts
// true, so the constructor clearing it can be seen.
class ExportDlgTest : public ::testing::Test {
protected:
    // The constructor's argument becomes the creator field's starting text, as the defaults test
    // checks. Targets are set before show() so the dialog already writes into these members.
    ExportDlgTest() : m_dialog("Dora") {
        m_dialog.SetTargets(&m_name, &m_creator, &m_description, &m_accepted);
        m_dialog.show();
    }

    // The targets are declared before m_dialog. They are destroyed after it, so the dialog's
    // pointers to them stay valid for its whole life.
    std::string m_name = "old name";
    std::string m_creator = "old creator";
    std::string m_description = "old description";
    bool m_accepted = true;
    CExport m_dialog;
};

TEST_F(ExportDlgTest, StartsFromTheDefaultsAtItsPlaces) {
    EXPECT_FALSE(m_accepted) << "SetTargets clears the accepted flag";
    EXPECT_EQ(m_dialog.size(), QSize(269, 210));
    EXPECT_TRUE(m_dialog.windowFlags() & Qt::FramelessWindowHint);
    // The mask is 210 rows high, so row 209 is the bottom row. Only the top corner is cut away.
    EXPECT_FALSE(m_dialog.mask().contains(QPoint(0, 0))) << "rounded top corner";
    EXPECT_TRUE(m_dialog.mask().contains(QPoint(0, 209))) << "square bottom corner";

    EXPECT_EQ(m_dialog.NameEdit()->text(), "My Level");
    // Right edge: 69 + 179 - 1 = 247. The description box gives 21 + 227 - 1 = 247 too, which the
    // check on right edges below relies on.
    EXPECT_EQ(m_dialog.NameEdit()->geometry(), QRect(69, 44, 179, 16));
    EXPECT_EQ(m_dialog.CreatorEdit()->text(), "Dora");
    EXPECT_EQ(m_dialog.CreatorEdit()->geometry(), QRect(69, 69, 179, 16));
    EXPECT_TRUE(m_dialog.DescriptionEdit()->toPlainText().isEmpty());
    EXPECT_EQ(m_dialog.DescriptionEdit()->geometry(), QRect(21, 122, 227, 39));

    // The labels start at the description box's left edge; the fields end together.
    const QImage drawn = m_dialog.grab().toImage();
    // The outer loop runs over columns, so the result is the leftmost column holding a dark pixel
    // (grey below 100) in the 12 rows from top. It is -1 when columns 2 to 59 have none.
    const auto firstInk = [&drawn](int top) {
        for (int x = 2; x < 60; ++x)
            for (int y = top; y < top + 12; ++y)
                if (qGray(drawn.pixel(x, y)) < 100) return x;
        return -1;
    };
    for (int labelTop : {45, 70, 103}) EXPECT_EQ(firstInk(labelTop), 22) << labelTop;
    EXPECT_EQ(m_dialog.DescriptionEdit()->geometry().right(), m_dialog.NameEdit()->geometry().right());

    EXPECT_EQ(m_dialog.CloseButton()->pos(), QPoint(238, 12));
    EXPECT_EQ(m_dialog.SaveButton()->pos(), QPoint(81, 183));
    EXPECT_EQ(m_dialog.CancelButton()->pos(), QPoint(140, 183));
}

// Return between the two typed lines enters a line break. The edit stores it as a newline, but the
// handed-over description has CR LF in its place.
TEST_F(ExportDlgTest, SaveHandsOverTheTypedTextsAndCloses) {
    m_dialog.NameEdit()->setText("Castle");
    m_dialog.CreatorEdit()->setText("Ridu");
    QTest::keyClicks(m_dialog.DescriptionEdit(), "red roof");
    QTest::keyClick(m_dialog.DescriptionEdit(), Qt::Key_Return);
    QTest::keyClicks(m_dialog.DescriptionEdit(), "blue door");

    // Click sends press and release, then processes posted events, so Save's effects are in place
    // before the checks.
    Click(*m_dialog.SaveButton());

    EXPECT_TRUE(m_accepted);
    EXPECT_EQ(m_name, "Castle");
    EXPECT_EQ(m_creator, "Ridu");
    EXPECT_EQ(m_description, "red roof\r\nblue door");
    EXPECT_FALSE(m_dialog.isVisible());
}

TEST_F(ExportDlgTest, CancelCloseAndEscapeHandOverNothing) {
    const auto cancel = [](CExport& dialog) { Click(*dialog.CancelButton()); };
    const auto closeButton = [](CExport& dialog) { Click(*dialog.CloseButton()); };
    const auto escape = [](CExport& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
    // Each lambda has its own type, so they are wrapped in std::function to share one initializer
    // list.
    for (const auto& leave : {std::function<void(CExport&)>(cancel), std::function<void(CExport&)>(closeButton),
                              std::function<void(CExport&)>(escape)}) {
        std::string name = "kept";
        bool accepted = true;
        // A fresh dialog for each way out, so a dialog already closed by one path does not affect
        // the next. Null creator and description targets leave only name and accepted to show a
        // hand-over.
        CExport dialog("Dora");
        dialog.SetTargets(&name, nullptr, nullptr, &accepted);
        dialog.show();
        dialog.NameEdit()->setText("typed");
        leave(dialog);
        EXPECT_FALSE(accepted);
        EXPECT_EQ(name, "kept");
        EXPECT_FALSE(dialog.isVisible());
    }
}

// Save keeps one character fewer than typing allows: 27 of 28 for name and creator, and 61 of 62
// bytes for the description (30 + 2 + 29).
TEST_F(ExportDlgTest, TextsAreCutToTheirFields) {
    const QString typed28 = QString(28, QLatin1Char('n'));
    QTest::keyClicks(m_dialog.NameEdit(), QString(40, QLatin1Char('n')));
    EXPECT_EQ(m_dialog.NameEdit()->text().size(), 28) << "typing stops at 28";
    // setText fills the field to exactly 28 characters, so the shortening seen after Save comes
    // from Save itself.
    m_dialog.NameEdit()->setText(typed28);
    m_dialog.CreatorEdit()->setText(QString(28, QLatin1Char('c')));
    // 30 characters, a line break, 40 more: typing stops at 62 stored
    // characters, the break counted as CR LF.
    QTest::keyClicks(m_dialog.DescriptionEdit(), QString(30, QLatin1Char('a')));
    QTest::keyClick(m_dialog.DescriptionEdit(), Qt::Key_Return);
    QTest::keyClicks(m_dialog.DescriptionEdit(), QString(40, QLatin1Char('b')));
    // 30 'a', one newline, and only 30 of the 40 'b': 30 + 2 + 30 reaches the 62 stored
    // characters.
    EXPECT_EQ(m_dialog.DescriptionEdit()->toPlainText(), QString(30, 'a') + '\n' + QString(30, 'b'));

    m_dialog.OnSave();

    EXPECT_EQ(m_name, std::string(27, 'n'));
    EXPECT_EQ(m_creator, std::string(27, 'c'));
    EXPECT_EQ(m_description, std::string(30, 'a') + "\r\n" + std::string(29, 'b'));
}

TEST_F(ExportDlgTest, ACutNeverSplitsACharacter) {
    // 13 two-byte letters and one more: 28 bytes do not fit in 27.
    m_dialog.NameEdit()->setText(QString(14, QChar(0x00E9)));
    m_dialog.OnSave();
    // 26 bytes is 13 letters of two bytes each. The byte that would have made 27 starts the 14th
    // letter, so the whole letter is dropped.
    EXPECT_EQ(m_name.size(), 26u);
    EXPECT_EQ(QString::fromStdString(m_name), QString(13, QChar(0x00E9)));
}

}  // namespace
}  // namespace vx
