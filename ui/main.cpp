// vxtexturetool: the window program of VX Texture Tool.

#include "ui/TextureToolApp.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Without a display the platform plugin would abort with its own message;
// say plainly what is missing instead. Pictures need no display.
bool CanRun(const vx::LaunchOptions& options) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    if (!options.windowShot.isEmpty() || !options.aboutShot.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    std::fputs(
        "vxtexturetool: no display (DISPLAY and WAYLAND_DISPLAY are empty); "
        "use --screenshot FILE.png to render the window to a picture\n",
        stderr);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before any window system is touched, so that --help, --version
    // and a wrong option are answered without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
    vx::SetApplicationDetails();
    const vx::LaunchOptions options = vx::ParseLaunchOptions(arguments);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "vxtexturetool: %s\n\n%s", qPrintable(options.error), qPrintable(options.usage));
        return 2;
    }
    if (!options.output.isEmpty()) {
        std::fputs(qPrintable(options.output), stdout);
        return EXIT_SUCCESS;
    }
    if (!CanRun(options)) return EXIT_FAILURE;
    vx::CTextureToolApp app(argc, argv);
    return app.InitInstance(options);
}
