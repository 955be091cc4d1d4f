// The main window's keys as a real X server delivers them: key presses made
// by the server's test extension, through the keyboard map and Qt's X
// platform, to the active window.

#include "tests/ui/MainDialogFixture.h"

#include <QApplication>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace vx {
namespace {

class XServerKeyboardTest : public test::CMainDialogFixture {
protected:
    void SetUp() override {
        CMainDialogFixture::SetUp();
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr) << "no X server on DISPLAY";
        m_dialog->show();
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }
    void TearDown() override {
        if (m_display != nullptr) XCloseDisplay(m_display);
        CMainDialogFixture::TearDown();
    }

    // Holds the keys down in order and lets them go in reverse, as fingers do.
    void Press(std::initializer_list<KeySym> keys) {
        for (KeySym key : keys) XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, CurrentTime);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *key), False, CurrentTime);
        XFlush(m_display);
    }

    // Runs the event loop until done holds, for up to five seconds.
    static bool WaitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

    Display* m_display = nullptr;
};

TEST_F(XServerKeyboardTest, CtrlOOpensTheLoadDialog) {
    Press({XK_Control_L, XK_o});
    ASSERT_TRUE(WaitUntil([this] { return !m_dialogs.calls.empty(); }));
    EXPECT_EQ(m_dialogs.calls[0].kind, FileDialogCall::Open);
    EXPECT_EQ(m_dialogs.calls[0].filter, QString::fromLatin1(kSaveStateFilter));
}

TEST_F(XServerKeyboardTest, MenuKeyOpensTheThumbnailMenuOnce) {
    ASSERT_EQ(m_dialog->OpenSaveState(QString::fromStdString(WriteState("state.tn"))), 0);
    m_dialog->TextureList()->setFocus();
    m_dialog->TextureList()->setCurrentRow(0);
    Press({XK_Menu});
    ASSERT_TRUE(WaitUntil([this] { return m_dialogs.menusShown > 0; }));
    // Whatever else the server's key brings has arrived by the time a later key has.
    Press({XK_Shift_L});
    QTest::qWait(200);
    EXPECT_EQ(m_dialogs.menusShown, 1);
}

}  // namespace
}  // namespace vx
