// The window program's command line: the save state a desktop hands over as
// the first argument, and the picture options.

#include "ui/TextureToolApp.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(LaunchOptions, StateFileAndPictures)
{
    const struct {
        QStringList arguments;
        QString state, windowShot, aboutShot;
        bool error;
    } cases[] = {
        {{"vxtexturetool"}, "", "", "", false},
        {{"vxtexturetool", "/home/a b/state.tn"}, "/home/a b/state.tn", "", "", false},
        {{"vxtexturetool", "s.tn", "--screenshot", "w.png"}, "s.tn", "w.png", "", false},
        {{"vxtexturetool", "--about-screenshot", "a.png", "s.tn"}, "s.tn", "", "a.png", false},
        {{"vxtexturetool", "--screenshot"}, "", "", "", true},
        {{"vxtexturetool", "one.tn", "two.tn"}, "one.tn", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const LaunchOptions options = ParseLaunchOptions(c.arguments);
        EXPECT_EQ(!options.error.isEmpty(), c.error);
        if (c.error) continue;
        EXPECT_EQ(options.stateFile, c.state);
        EXPECT_EQ(options.windowShot, c.windowShot);
        EXPECT_EQ(options.aboutShot, c.aboutShot);
    }
}

}  // namespace
}  // namespace vx
