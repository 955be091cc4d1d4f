// The main window from the keyboard: the tab order, a focused button pressed
// with Space or Enter, each command's shortcut, the context menu keys of the
// thumbnail list, and the focus marks.

#include "resources/Palette.h"
#include "tests/ui/MainDialogFixture.h"
#include "ui/HoverButton.h"
#include "ui/UserGuide.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

using D = CTextureToolDlg;

class KeyboardTest : public test::CMainDialogFixture {
protected:
    // The window is shown and made active so that key clicks reach its widgets and
    // QApplication::focusWidget() names a widget of this window rather than returning null.
    void SetUp() override {
        CMainDialogFixture::SetUp();
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog.get());
    }

    // Writes the fixture's six-texture state and opens it, which enables the size list and the
    // Save, Import, Export and Save bitmaps buttons; being an ASSERT in a void helper, a failure
    // returns only from Open, so the calling test goes on.
    void Open() { ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(WriteState("state.tn"))), 0); }

    QWidget* Button(D::ButtonIndex index) const { return m_dialog->Buttons()[index]; }

    // The widgets the focus visits, starting with the focus, until it is back.
    std::vector<QWidget*> TabCycle(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Each Tab is sent to whichever widget holds the focus at that moment; the 20-press bound
        // keeps a cycle that never returns to its start from looping forever, and in that case the
        // vector holds 21 entries and the comparison fails.
        std::vector<QWidget*> visited{QApplication::focusWidget()};
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            // A cycle of n widgets therefore yields exactly n entries, the starting widget first
            // and not repeated at the end.
            if (QApplication::focusWidget() == visited.front()) break;
            visited.push_back(QApplication::focusWidget());
        }
        return visited;
    }
};

TEST_F(KeyboardTest, TabGoesThroughTheEnabledControlsInOrder) {
    QWidget* const list = m_dialog->TextureList();
    QWidget* const sizes = m_dialog->SizeCombo();
    // Load is first in the tab order, so it receives the focus when the window is activated.
    EXPECT_EQ(QApplication::focusWidget(), Button(D::kLoadButton));
    // Before the first open the size list and four buttons cannot be used.
    EXPECT_EQ(TabCycle(),
              (std::vector<QWidget*>{Button(D::kLoadButton), Button(D::kSettingsButton), list, Button(D::kAboutButton),
                                     Button(D::kMinimizeButton), Button(D::kCloseButton)}));
    Open();
    const std::vector<QWidget*> forward{Button(D::kLoadButton),
                                        Button(D::kSaveButton),
                                        Button(D::kImportButton),
                                        Button(D::kExportButton),
                                        Button(D::kSaveBitmapsButton),
                                        Button(D::kSettingsButton),
                                        sizes,
                                        list,
                                        Button(D::kAboutButton),
                                        Button(D::kMinimizeButton),
                                        Button(D::kCloseButton)};
    EXPECT_EQ(TabCycle(), forward);
    // Shift+Tab visits the same ring reversed: rend() - 1 drops forward.front() from the reversed
    // copy and the insert puts it back at the start, giving Load, Close, Minimize, About, list,
    // sizes, Settings, Save bitmaps, Export, Import, Save.
    std::vector<QWidget*> backward(forward.rbegin(), forward.rend() - 1);
    backward.insert(backward.begin(), forward.front());
    EXPECT_EQ(TabCycle(Qt::ShiftModifier), backward);
    // The logo posts nothing and takes no focus.
    EXPECT_EQ(Button(D::kLogoButton)->focusPolicy(), Qt::NoFocus);
}

TEST_F(KeyboardTest, SpaceOrEnterPressesTheFocusedButtonAndTheWindowStays) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        // Cleared on each pass so that each key's single Open call is counted on its own.
        m_dialogs.calls.clear();
        Button(D::kLoadButton)->setFocus();
        QTest::keyClick(Button(D::kLoadButton), key);
        EXPECT_TRUE(m_dialogs.calls.empty());  // posted, as a click is
        ProcessPosted();
        ASSERT_EQ(m_dialogs.calls.size(), 1u);
        EXPECT_EQ(m_dialogs.calls[0].kind, FileDialogCall::Open);
        // Return and Enter must not end the dialog as a default button would; the window stays
        // after each key.
        EXPECT_TRUE(m_dialog->isVisible());
    }
}

TEST_F(KeyboardTest, EachShortcutPostsItsCommand) {
    Open();
    // Builds a check that runs after the posted events: exactly one file dialog call, of the given
    // kind, with the given filter text (empty for the folder picker).
    const auto lastCall = [this](FileDialogCall::Kind kind, const char* filter) {
        return [this, kind, filter] {
            ASSERT_EQ(m_dialogs.calls.size(), 1u);
            EXPECT_EQ(m_dialogs.calls[0].kind, kind);
            EXPECT_EQ(m_dialogs.calls[0].filter, QString::fromLatin1(filter));
        };
    };
    const char* settingsClass = nullptr;
    // Records the class name of any QDialog the window runs, so the Ctrl+Comma case can see that
    // the settings dialog was the one opened.
    m_dialogs.onDialog = [&settingsClass](QDialog& dialog) { settingsClass = dialog.metaObject()->className(); };
    const struct {
        QKeyCombination key;
        std::function<void()> expect;
    } cases[] = {
        {Qt::CTRL | Qt::Key_O, lastCall(FileDialogCall::Open, kSaveStateFilter)},
        {Qt::CTRL | Qt::Key_S, lastCall(FileDialogCall::Save, kSaveStateFilter)},
        {Qt::CTRL | Qt::Key_I, lastCall(FileDialogCall::Open, kTexModFilter)},
        {Qt::CTRL | Qt::Key_E, lastCall(FileDialogCall::Save, kTexModFilter)},
        {Qt::CTRL | Qt::Key_B, lastCall(FileDialogCall::Folder, "")},
        {Qt::CTRL | Qt::Key_Comma, [&] { EXPECT_STREQ(settingsClass, "vx::CSettings"); }},
        {Qt::Key_F1, [this] { EXPECT_EQ(m_dialogs.openedUrls, std::vector<QUrl>{UserGuideUrl()}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        m_dialogs.calls.clear();
        // From any control of the window.
        for (QWidget* target : {static_cast<QWidget*>(m_dialog->TextureList()), Button(D::kLoadButton)}) {
            // All three records are reset per target, so each result belongs to that single key
            // press.
            m_dialogs.calls.clear();
            m_dialogs.openedUrls.clear();
            settingsClass = nullptr;
            // As the desktop does when a dialog of the window has closed.
            QApplication::setActiveWindow(m_dialog.get());
            target->setFocus();
            QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());
            // The command is posted rather than run inside the key handler, so nothing is recorded
            // before ProcessPosted.
            EXPECT_TRUE(m_dialogs.calls.empty());
            ProcessPosted();
            c.expect();
        }
    }
    // Ctrl+Q is also posted: the window is still visible right after the key and hidden only once
    // the queued close has run.
    QApplication::setActiveWindow(m_dialog.get());
    QTest::keyClick(m_dialog->TextureList(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(m_dialog->isVisible());
    ProcessPosted();
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(KeyboardTest, ShortcutsOfDisabledButtonsDoNothing) {
    // Without an open state these four buttons are disabled, and their Ctrl shortcuts, even with
    // the events processed, bring up no file dialog.
    for (Qt::Key key : {Qt::Key_S, Qt::Key_I, Qt::Key_E, Qt::Key_B}) {
        QTest::keyClick(Button(D::kLoadButton), key, Qt::ControlModifier);
        ProcessPosted();
    }
    EXPECT_TRUE(m_dialogs.calls.empty());
}

TEST_F(KeyboardTest, GuideKeyWithoutABrowserSaysWhereTheGuideIs) {
    // The fake reports that no browser could be started, so the guide's location must be told in
    // one message that ends with the guide's local file path.
    m_dialogs.browserStarts = false;
    QTest::keyClick(Button(D::kLoadButton), Qt::Key_F1);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_TRUE(m_dialogs.messages[0].endsWith(UserGuideUrl().toLocalFile()));
}

TEST_F(KeyboardTest, MenuKeyAndShiftF10OpenTheContextMenuOnceAtTheMarkedThumbnail) {
    Open();
    CTextureList* list = m_dialog->TextureList();
    list->setFocus();
    // Row 1 is the current item, so the menu must be placed on the second thumbnail.
    list->setCurrentRow(1);
    // The item rectangle is in viewport coordinates; mapping its top-left corner through the
    // viewport gives the global rectangle the menu position must lie in.
    const QRect marked(list->viewport()->mapToGlobal(list->visualItemRect(list->item(1)).topLeft()),
                       list->visualItemRect(list->item(1)).size());
    // The request some platforms make of the Menu key besides the key itself.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), list->mapToGlobal(QPoint(1, 1)));
    // The keyboard request and the Menu key together must open one menu, Shift+F10 one more and
    // plain F10 none, which makes two.
    QApplication::sendEvent(list, &request);
    QTest::keyClick(list, Qt::Key_Menu);
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_F10);
    EXPECT_EQ(m_dialogs.menusShown, 2);
    // Every menu lands inside the marked item even though the request named the point (1, 1), so
    // the place comes from the current item and not from the event.
    for (const QPoint& place : m_dialogs.menuPlaces) EXPECT_TRUE(marked.contains(place));
}

TEST_F(KeyboardTest, FocusMarksInTheAccentColourOfTheSkin) {
    // Reads the grabbed widget's pixel in column x on its middle row, where a focus mark on the
    // left edge would show.
    const auto edgePixel = [](QWidget* widget, int x) {
        return widget->grab().toImage().pixelColor(x, widget->height() / 2);
    };
    QWidget* load = Button(D::kLoadButton);
    ASSERT_TRUE(load->hasFocus());
    // Only the focused widget carries the accent; moving the focus to the list moves the mark with
    // it.
    EXPECT_EQ(edgePixel(load, 1), art::kAccent);
    QWidget* list = m_dialog->TextureList();
    EXPECT_NE(edgePixel(list, 0), art::kAccent);
    list->setFocus();
    EXPECT_NE(edgePixel(load, 1), art::kAccent);
    EXPECT_EQ(edgePixel(list, 0), art::kAccent);
}

}  // namespace
}  // namespace vx
