// The shared sound player on a machine that may have no audio device.
#include "ui/Resources.h"
#include "ui/SoundPlayer.h"

#include <gtest/gtest.h>
#include <QApplication>

namespace vx {
namespace {

// Each Play switches the current source to that sound's URL. An unknown number, 999, has no URL
// and leaves the last one.
TEST(SoundPlayerTest, NewerSoundReplacesTheOlderAndUnknownOnesAreIgnored) {
    CSoundPlayer player;
    player.Play(167);
    EXPECT_EQ(player.CurrentSource(), WaveResourceUrl(167));
    player.Play(181);
    EXPECT_EQ(player.CurrentSource(), WaveResourceUrl(181));
    player.Play(999);
    EXPECT_EQ(player.CurrentSource(), WaveResourceUrl(181));
    // Lets pending events for the player run while it still exists.
    QApplication::processEvents();
}

TEST(SoundPlayerTest, PlaySoundAsyncUsesOneSharedPlayer) {
    CSoundPlayer* shared = CSoundPlayer::Shared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(CSoundPlayer::Shared(), shared);
    // Parented to the application object, so the shared player lives as long as the application
    // does.
    EXPECT_EQ(shared->parent(), QCoreApplication::instance());
    PlaySoundAsync(167);
    EXPECT_EQ(shared->CurrentSource(), WaveResourceUrl(167));
    PlaySoundAsync(181);
    EXPECT_EQ(shared->CurrentSource(), WaveResourceUrl(181));
    QApplication::processEvents();
}

}  // namespace
}  // namespace vx
