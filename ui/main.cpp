// vxtexturetool: the window program of VX Texture Tool.

#include "ui/TextureToolApp.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Without a display the platform plugin would abort with its own message;
// say plainly what is missing instead. Pictures need no display.
bool CanRun(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--screenshot" || argument == "--about-screenshot") {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return true;
        }
    }
    std::fputs("vxtexturetool: no display (DISPLAY and WAYLAND_DISPLAY are empty); "
               "use --screenshot FILE.png to render the window to a picture\n",
               stderr);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!CanRun(argc, argv)) return EXIT_FAILURE;
    vx::CTextureToolApp app(argc, argv);
    return app.InitInstance();
}
