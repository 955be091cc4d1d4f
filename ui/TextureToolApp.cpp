#include "ui/TextureToolApp.h"

#include "core/Version.h"
#include "ui/AboutDlg.h"
#include "ui/TextureToolDlg.h"
#include "ui/WindowShot.h"

#include <cstdio>

namespace vx {

LaunchOptions ParseLaunchOptions(const QStringList& arguments)
{
    LaunchOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--screenshot") || argument == QLatin1String("--about-screenshot")) {
            if (i + 1 >= arguments.size()) {
                options.error = argument + QLatin1String(" needs a file name");
                return options;
            }
            (argument == QLatin1String("--screenshot") ? options.windowShot : options.aboutShot) = arguments[++i];
        } else if (options.stateFile.isEmpty()) {
            options.stateFile = argument;
        } else {
            options.error = QLatin1String("unexpected argument ") + argument;
            return options;
        }
    }
    return options;
}

CTextureToolApp::CTextureToolApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("VX Texture Tool"));
    setApplicationVersion(QStringLiteral(VX_VERSION));
    setOrganizationName(QStringLiteral("VX"));
}

int CTextureToolApp::InitInstance()
{
    const LaunchOptions options = ParseLaunchOptions(arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "vxtexturetool: %s\nusage: vxtexturetool [STATE.tn] [--screenshot PNG] [--about-screenshot PNG]\n",
                     qPrintable(options.error));
        return 2;
    }
    CTextureToolDlg dialog(DefaultToolFolders());
    if (!options.stateFile.isEmpty()) dialog.OpenSaveState(options.stateFile);
    if (!options.windowShot.isEmpty() || !options.aboutShot.isEmpty()) {
        int status = 0;
        if (!options.windowShot.isEmpty() && SaveWindowShot(dialog, options.windowShot) != 0) status = 1;
        if (!options.aboutShot.isEmpty()) {
            CAboutDlg about;
            if (SaveWindowShot(about, options.aboutShot) != 0) status = 1;
        }
        // Ends as the Close button does, leaving no thumbnails behind.
        dialog.close();
        return status;
    }
    dialog.exec();
    return 0;
}

}  // namespace vx
