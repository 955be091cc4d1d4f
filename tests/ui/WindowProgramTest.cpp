// The window program as a desktop or run.sh starts it: the save state as the
// first argument, and pictures instead of a window when there is no display;
// help, version and a wrong option answered without any display.

#include "demo/DemoState.h"
#include "tests/TempDir.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>

namespace vx {
namespace {

class WindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(WriteDemoSaveState(m_folder.File("demo.tn")), 0);
        std::filesystem::create_directory(m_folder.Path() / "runtime");
        std::filesystem::permissions(m_folder.Path() / "runtime", std::filesystem::perms::owner_all);
    }

    // Runs the program without any display; the exit status.
    int Run(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((m_folder.Path() / "runtime").string()));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VX_WINDOW_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(30000));
        m_output = QString::fromLocal8Bit(program.readAllStandardOutput());
        m_errors = QString::fromLocal8Bit(program.readAllStandardError());
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    QString File(const char* name) const { return QString::fromStdString(m_folder.File(name)); }

    test::TempDir m_folder;
    QString m_output;
    QString m_errors;
};

TEST_F(WindowProgramTest, PictureOfTheWindowWithTheStateOfTheFirstArgument) {
    ASSERT_EQ(Run({File("demo.tn"), "--screenshot", File("window.png")}), 0) << m_errors.toStdString();
    const QImage shot(File("window.png"));
    ASSERT_EQ(shot.size(), QSize(570, 510));
    // Top corners cut by the outline, bottom corners square.
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(569, 0)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(0, 509)), 255);
    EXPECT_EQ(qAlpha(shot.pixel(569, 509)), 255);
    // Closing after the picture took the thumbnails away again.
    const auto textures = m_folder.Path() / "runtime" / "KLMVYTEX" / "textures";
    ASSERT_TRUE(std::filesystem::is_directory(textures));
    EXPECT_TRUE(std::filesystem::is_empty(textures));

    ASSERT_EQ(Run({"--about-screenshot", File("about.png")}), 0) << m_errors.toStdString();
    EXPECT_EQ(QImage(File("about.png")).size(), QSize(269, 175));
}

TEST_F(WindowProgramTest, WithoutADisplaySaysSoInsteadOfFailingInThePlatform) {
    EXPECT_EQ(Run({File("demo.tn")}), 1);
    EXPECT_TRUE(m_errors.contains(QStringLiteral("no display"))) << m_errors.toStdString();
    EXPECT_EQ(Run({"--screenshot"}), 2);
}

TEST_F(WindowProgramTest, HelpVersionAndAWrongOptionAnswerWithoutADisplay) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_TRUE(m_output.startsWith(QStringLiteral("Usage: vxtexturetool [options] [STATE]")))
        << m_output.toStdString();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.toStdString();
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(m_output, QStringLiteral("vxtexturetool 1.01\n"));
    EXPECT_EQ(Run({"--bogus", File("demo.tn")}), 2);
    EXPECT_TRUE(m_output.isEmpty());
    EXPECT_TRUE(m_errors.startsWith(QStringLiteral("vxtexturetool: Unknown option 'bogus'.\n")))
        << m_errors.toStdString();
    EXPECT_TRUE(m_errors.contains(QStringLiteral("Usage: vxtexturetool [options] [STATE]")));
}

}  // namespace
}  // namespace vx
