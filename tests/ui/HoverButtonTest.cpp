// The hover button's pictures and its posted notification, driven by mouse
// events sent straight to the button.
#include "ui/HoverButton.h"
#include "ui/Resources.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <vector>

namespace vx {
namespace {

using State = CHoverButton::State;

// The button is 30 pixels wide (see the geometry test), so x = 45 lies outside it and x = 10 lies
// inside.
constexpr QPoint kInside(10, 10);
constexpr QPoint kOutside(45, 10);

// Move carries no held button and HeldMove carries the left one. That is how a drag differs from a
// hover in Send.
enum class Step { Enter, Move, Press, HeldMove, Release, Leave };

// A left click at position of target, without a move before it.
void Click(QWidget& target, QPoint position) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // A press reports the left button as held and a release reports none, matching Qt's rule
        // that buttons() gives the state after the event. No events are processed here, so callers
        // process the posted ones themselves.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(position), target.mapToGlobal(QPointF(position)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }
}

// The position defaults to the inside point, so most steps list only their kind.
struct Action {
    Step step;
    QPoint position = kInside;
};

class HoverButtonTest : public ::testing::Test {
protected:
    // The last argument, 1, is the number each notification carries; the handler only records it.
    // The table test calls SetUp again to rebuild the button for every case.
    void SetUp() override {
        m_parent.resize(200, 100);
        // The Load button: normal 142, pressed 141, hover 146, disabled 195.
        m_button = new CHoverButton;
        m_button->CreateButton(
            11, 39, 142, 141, 146, 195, &m_parent, [this](int number) { m_posted.push_back(number); }, 1);
    }

    void Run(const std::vector<Action>& actions) {
        for (const Action& action : actions) Send(action);
    }

    // The enter event gets the local point as both its local and window position. Leave carries no
    // position at all.
    void Send(const Action& action) {
        const QPointF local(action.position);
        const QPointF global = m_button->mapToGlobal(local);
        switch (action.step) {
        case Step::Enter: {
            QEnterEvent event(local, local, global);
            QApplication::sendEvent(m_button, &event);
            return;
        }
        case Step::Leave: {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(m_button, &event);
            return;
        }
        // The third argument is the button that caused the event and the fourth the buttons held
        // after it. Moves therefore pass NoButton as the cause.
        case Step::Move: return SendMouse(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton);
        case Step::HeldMove: return SendMouse(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton);
        case Step::Press: return SendMouse(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton);
        case Step::Release: return SendMouse(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton);
        }
    }

    void SendMouse(QEvent::Type type, QPointF local, QPointF global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_button, &event);
    }

    // QImage equality compares pixels, so this checks the picture shown, not merely which id was
    // set.
    bool Shows(int bitmapId) const { return m_button->pixmap().toImage() == LoadBitmapResource(bitmapId).toImage(); }

    QWidget m_parent;
    CHoverButton* m_button = nullptr;
    std::vector<int> m_posted;
};

TEST_F(HoverButtonTest, TakesTheSizeOfItsNormalPictureAtItsPlace) {
    // The size 30 x 30 comes from picture 142, and the position from CreateButton's first two
    // arguments.
    EXPECT_EQ(m_button->geometry(), QRect(11, 39, 30, 30));
    EXPECT_EQ(m_button->CurrentState(), State::Normal);
    EXPECT_TRUE(Shows(142));
}

TEST_F(HoverButtonTest, MouseSequencesGiveTheirStateAndClicks) {
    struct Case {
        const char* name;
        std::vector<Action> actions;
        State state;
        size_t posts;
    };
    // The drag cases hinge on where the release happens. Releasing outside ends Normal with no
    // click, while coming back inside before releasing still clicks once and leaves Hover.
    const Case cases[] = {
        {"move over", {{Step::Move}}, State::Hover, 0},
        {"enter", {{Step::Enter}}, State::Hover, 0},
        {"press", {{Step::Move}, {Step::Press}}, State::Pressed, 0},
        {"click", {{Step::Move}, {Step::Press}, {Step::Release}}, State::Hover, 1},
        {"release outside", {{Step::Move}, {Step::Press}, {Step::Release, kOutside}}, State::Normal, 0},
        {"drag off and release",
         {{Step::Move}, {Step::Press}, {Step::HeldMove, kOutside}, {Step::Release, kOutside}},
         State::Normal,
         0},
        {"drag off and back",
         {{Step::Move}, {Step::Press}, {Step::HeldMove, kOutside}, {Step::HeldMove}, {Step::Release}},
         State::Hover,
         1},
        {"leave", {{Step::Move}, {Step::Leave}}, State::Normal, 0},
        {"two clicks", {{Step::Move}, {Step::Press}, {Step::Release}, {Step::Press}, {Step::Release}}, State::Hover, 2},
    };
    // The old button is deleted and rebuilt, and the record is cleared, so no state or click
    // carries from one case to the next. processEvents is needed because clicks are posted, not
    // called.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete m_button;
        m_posted.clear();
        SetUp();
        Run(c.actions);
        QApplication::processEvents();
        EXPECT_EQ(m_button->CurrentState(), c.state);
        EXPECT_EQ(m_posted.size(), c.posts);
        // Every post carries the number given to CreateButton.
        for (int number : m_posted) EXPECT_EQ(number, 1);
    }
}

// The steps run on one button without a reset. Leave while pressed falls back to the normal
// picture.
TEST_F(HoverButtonTest, EachStateShowsItsOwnPicture) {
    Run({{Step::Move}});
    EXPECT_TRUE(Shows(146));
    Run({{Step::Press}});
    EXPECT_TRUE(Shows(141));
    Run({{Step::Leave}});
    EXPECT_TRUE(Shows(142));
    m_button->SetEnabled(false);
    EXPECT_TRUE(Shows(195));
}

// What the screen shows, not only the picture handed over: a disabled
// button, or one on a disabled window, draws its picture as it is, never a
// greyed copy of it.
TEST_F(HoverButtonTest, DisabledPicturesAreDrawnUnchanged) {
    // Converting to RGB32 compares colours only, whatever format or alpha the grab produced.
    const auto drawn = [](QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // The picture as a plain, enabled label in another window draws it.
    QWidget other;
    // The label lives in a separate, always-enabled window, so disabling m_parent below cannot
    // alter the reference drawing.
    const auto reference = [&other, &drawn](int bitmapId) {
        QLabel label(&other);
        label.setPixmap(LoadBitmapResource(bitmapId));
        label.adjustSize();
        return drawn(label);
    };

    EXPECT_EQ(drawn(*m_button), reference(142));
    m_button->SetEnabled(false);
    EXPECT_EQ(drawn(*m_button), reference(195)) << "the disabled picture";
    m_button->SetEnabled(true);
    // A disabled parent makes its child button disabled as seen by Qt, yet the normal picture must
    // still be drawn, not a greyed copy.
    m_parent.setEnabled(false);  // the window, while the folder picker is open
    EXPECT_EQ(drawn(*m_button), reference(142)) << "the normal picture";
    m_parent.setEnabled(true);

    CHoverButton close;
    // Disabled picture id 0 and an empty handler. The first case is what the next check relies on.
    close.CreateButton(540, 11, 144, 140, 145, 0, &m_parent, {}, 0);
    close.SetEnabled(false);
    EXPECT_EQ(drawn(close), reference(144)) << "no disabled picture: the normal one";
}

TEST_F(HoverButtonTest, NotificationIsPostedNotCalled) {
    Run({{Step::Move}, {Step::Press}, {Step::Release}});
    // The release has been handled but nothing is recorded until the event queue is processed.
    EXPECT_TRUE(m_posted.empty());
    QApplication::processEvents();
    EXPECT_EQ(m_posted, std::vector<int>{1});
}

TEST_F(HoverButtonTest, MovesWithinAPressedButtonKeepThePressedPicture) {
    // The second move has no held button and stays inside the button, and the state still stays
    // Pressed.
    Run({{Step::Move}, {Step::Press}, {Step::Move, QPoint(12, 12)}});
    EXPECT_EQ(m_button->CurrentState(), State::Pressed);
}

TEST_F(HoverButtonTest, DisabledButtonIgnoresTheMouseUntilEnabled) {
    m_button->SetEnabled(false);
    Run({{Step::Enter}, {Step::Move}, {Step::Press}, {Step::Release}, {Step::Leave}});
    QApplication::processEvents();
    // Every event was ignored, including Enter and Press, so no hover or press state was entered
    // and no click was queued.
    EXPECT_EQ(m_button->CurrentState(), State::Disabled);
    EXPECT_TRUE(m_posted.empty());

    m_button->SetEnabled(true);
    // Enabling gives Normal even though the mouse was last moved over the button while it was
    // disabled.
    EXPECT_EQ(m_button->CurrentState(), State::Normal);
    EXPECT_TRUE(Shows(142));
    Run({{Step::Move}, {Step::Press}, {Step::Release}});
    QApplication::processEvents();
    EXPECT_EQ(m_posted.size(), 1u);
}

TEST_F(HoverButtonTest, MissingDisabledPictureMeansTheNormalOne) {
    CHoverButton close;
    close.CreateButton(540, 11, 144, 140, 145, 0, &m_parent, {}, 0);
    close.SetEnabled(false);
    EXPECT_EQ(close.pixmap().toImage(), LoadBitmapResource(144).toImage());
}

TEST_F(HoverButtonTest, ButtonWithoutNotificationPostsNothing) {
    CHoverButton logo;
    // Four equal ids, no handler and no number argument. CreateButton returns true here, in
    // contrast to the missing-picture case.
    EXPECT_TRUE(logo.CreateButton(16, 13, 143, 143, 143, 143, &m_parent, {}));
    Click(logo, QPoint(5, 5));
    QApplication::processEvents();
    // The press and release land inside, so the button ends in Hover without any preceding move.
    EXPECT_EQ(logo.CurrentState(), State::Hover);
    EXPECT_TRUE(m_posted.empty());
    // A button without a notification takes no focus, whereas the Load button takes tab focus.
    EXPECT_EQ(logo.focusPolicy(), Qt::NoFocus);
}

TEST_F(HoverButtonTest, HandlerMayDeleteTheButton) {
    auto* closing = new CHoverButton;
    // The pointer is captured by reference, so the handler can null it and the test can see that
    // the handler ran and deleted the button.
    closing->CreateButton(0, 0, 144, 140, 145, 0, &m_parent, [&closing](int) {
        delete closing;
        closing = nullptr;
    });
    Click(*closing, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_EQ(closing, nullptr);
}

TEST_F(HoverButtonTest, NotificationForAWindowThatIsGoneIsDropped) {
    auto* window = new QWidget;
    int calls = 0;
    auto* button = new CHoverButton;
    // The window is deleted after the click but before the queue is processed, so the posted
    // notification finds its window gone.
    button->CreateButton(0, 0, 144, 140, 145, 0, window, [&calls](int) { ++calls; });
    Click(*button, QPoint(3, 3));
    delete window;
    QApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST_F(HoverButtonTest, SpaceOrEnterPressesOnTheKeyAndClicksOnItsRelease) {
    const auto key = [this](QEvent::Type type, int code, bool repeat = false,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(type, code, modifiers, QString(), repeat);
        QApplication::sendEvent(m_button, &event);
    };
    EXPECT_EQ(m_button->focusPolicy(), Qt::TabFocus);
    for (int code : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        m_posted.clear();
        // The first non-repeated press enters Pressed. The auto-repeated press and release in
        // between must neither click nor end the press. Only the final real release posts one
        // click.
        key(QEvent::KeyPress, code);
        EXPECT_EQ(m_button->CurrentState(), State::Pressed);
        key(QEvent::KeyPress, code, true);
        key(QEvent::KeyRelease, code, true);
        key(QEvent::KeyRelease, code);
        QApplication::processEvents();
        EXPECT_EQ(m_button->CurrentState(), State::Normal);
        EXPECT_EQ(m_posted, std::vector<int>{1}) << code;
    }
    // With a modifier the key is not a press; nor is the key of a disabled button.
    m_posted.clear();
    // With Ctrl held, Space is not treated as a press. A disabled button ignores the key as well.
    // Both are checked by the empty record after processing.
    key(QEvent::KeyPress, Qt::Key_Space, false, Qt::ControlModifier);
    key(QEvent::KeyRelease, Qt::Key_Space, false, Qt::ControlModifier);
    m_button->SetEnabled(false);
    key(QEvent::KeyPress, Qt::Key_Space);
    key(QEvent::KeyRelease, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(m_posted.empty());

    // Losing the focus with the key down presses nothing.
    m_button->SetEnabled(true);
    key(QEvent::KeyPress, Qt::Key_Space);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    // Focus leaves while Space is down: the state resets to Normal, and the later release finds no
    // press to complete.
    QApplication::sendEvent(m_button, &focusOut);
    EXPECT_EQ(m_button->CurrentState(), State::Normal);
    key(QEvent::KeyRelease, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(m_posted.empty());
}

TEST_F(HoverButtonTest, ShortcutClicksAnEnabledButtonAndTheTipNamesIt) {
    m_parent.show();
    // The parent is shown and made active so that the Ctrl+O shortcut can reach it.
    QApplication::setActiveWindow(&m_parent);
    m_button->SetTip(QStringLiteral("Load Tarn Save State"), QKeySequence(Qt::CTRL | Qt::Key_O));
    // The tooltip gets the shortcut's text in parentheses, while the accessible name keeps only
    // the plain text.
    EXPECT_EQ(m_button->toolTip(), QStringLiteral("Load Tarn Save State (Ctrl+O)"));
    EXPECT_EQ(m_button->accessibleName(), QStringLiteral("Load Tarn Save State"));
    QTest::keyClick(&m_parent, Qt::Key_O, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(m_posted, std::vector<int>{1});
    m_button->SetEnabled(false);
    QTest::keyClick(&m_parent, Qt::Key_O, Qt::ControlModifier);
    QApplication::processEvents();
    // After disabling, the same shortcut adds nothing, so the record still holds the single
    // earlier click.
    EXPECT_EQ(m_posted, std::vector<int>{1});
}

TEST_F(HoverButtonTest, MissingNormalPictureFailsCreation) {
    CHoverButton missing;
    // No normal picture can be loaded for this id, so CreateButton reports failure.
    EXPECT_FALSE(missing.CreateButton(0, 0, 137, 137, 137, 0, &m_parent, {}));
}

}  // namespace
}  // namespace vx
