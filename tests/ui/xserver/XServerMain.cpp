// Runs the window tests that need a real X server, on the one DISPLAY names
// (run-on-xvfb.sh gives each run a private virtual server).
#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
