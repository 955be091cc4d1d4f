// The window program's command line: the save state a desktop hands over as
// the first argument, the picture options, help, version, Qt's own options,
// and what it cannot understand.

#include "ui/TextureToolApp.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(LaunchOptions, StateFileAndPictures) {
    const struct {
        QStringList arguments;
        QString state, windowShot, aboutShot;
    } cases[] = {
        {{"vxtexturetool"}, "", "", ""},
        {{"vxtexturetool", "/home/a b/state.tn"}, "/home/a b/state.tn", "", ""},
        {{"vxtexturetool", "s.tn", "--screenshot", "w.png"}, "s.tn", "w.png", ""},
        {{"vxtexturetool", "--screenshot=w.png", "s.tn"}, "s.tn", "w.png", ""},
        {{"vxtexturetool", "--about-screenshot", "a.png", "s.tn"}, "s.tn", "", "a.png"},
        // Qt's window-system options are left to the application object.
        {{"vxtexturetool", "-platform", "offscreen", "-reverse", "s.tn"}, "s.tn", "", ""},
        {{"vxtexturetool", "-style=fusion", "s.tn"}, "s.tn", "", ""},
        // After "--" a name that starts with a dash is a save state.
        {{"vxtexturetool", "--", "-odd.tn"}, "-odd.tn", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const LaunchOptions options = ParseLaunchOptions(c.arguments);
        EXPECT_TRUE(options.error.isEmpty()) << options.error.toStdString();
        EXPECT_TRUE(options.output.isEmpty());
        EXPECT_EQ(options.stateFile, c.state);
        EXPECT_EQ(options.windowShot, c.windowShot);
        EXPECT_EQ(options.aboutShot, c.aboutShot);
    }
}

TEST(LaunchOptions, HelpAndVersionAreTextsToPrint) {
    for (const char* asked : {"--help", "-h"}) {
        const LaunchOptions options = ParseLaunchOptions({"/usr/bin/vxtexturetool", asked, "s.tn"});
        EXPECT_TRUE(options.error.isEmpty());
        EXPECT_TRUE(options.stateFile.isEmpty());
        // The program's name in it is tested with the program itself.
        EXPECT_TRUE(options.output.startsWith(QStringLiteral("Usage: "))) << options.output.toStdString();
        EXPECT_TRUE(options.output.contains(QStringLiteral(" [options] [STATE]\n")));
        EXPECT_TRUE(options.output.contains(QStringLiteral("--screenshot <FILE>")));
        EXPECT_FALSE(options.output.contains(QStringLiteral("platform")));
    }
    for (const char* asked : {"--version", "-v"})
        EXPECT_EQ(ParseLaunchOptions({"vxtexturetool", asked}).output, QStringLiteral("vxtexturetool 1.01\n"));
}

TEST(LaunchOptions, WhatCannotBeUnderstoodIsAnErrorWithTheUsage) {
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"vxtexturetool", "--screenshot"}, "Missing value after '--screenshot'."},
        {{"vxtexturetool", "--bogus", "s.tn"}, "Unknown option 'bogus'."},
        {{"vxtexturetool", "one.tn", "two.tn"}, "Unexpected argument 'two.tn'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const LaunchOptions options = ParseLaunchOptions(c.arguments);
        EXPECT_EQ(options.error, QString::fromLatin1(c.error));
        EXPECT_TRUE(options.output.isEmpty());
        EXPECT_TRUE(options.usage.contains(QStringLiteral(" [options] [STATE]\n")));
    }
}

}  // namespace
}  // namespace vx
