/*
 * Turns the command line into LaunchOptions and runs the main window from them. ParseLaunchOptions
 * sets up a QCommandLineParser with the program's own options and with Qt's window-system options
 * hidden from help. It then fills in one outcome: an error with the usage, a text to print, or the
 * state file and picture files. It needs no application object. InitInstance takes the options and
 * either writes the pictures asked for and closes the window, or runs the window until it ends.
 */
#include "ui/TextureToolApp.h"

#include "core/Version.h"
#include "ui/AboutDlg.h"
#include "ui/TextureToolDlg.h"
#include "ui/WindowShot.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace vx {

namespace {

// Qt's own window-system options, which the application object takes away
// before the program sees its arguments; accepted here so they still work.
const char* const kQtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger",
};
// These take no value, so they get an empty value name; otherwise "-reverse state.tn" would
// swallow the state file as the option's value.
const char* const kQtFlagOptions[] = {"reverse", "widgetcount"};

// An empty valueName makes a flag and any other makes an option that takes a value. The parsed
// values are never read: registering them only keeps parse() from rejecting them.
void AddHiddenOption(QCommandLineParser& parser, const char* name, const QString& valueName) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

}  // namespace

void SetApplicationDetails() {
    QCoreApplication::setApplicationName(QStringLiteral("VX Texture Tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VX_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("VX"));
}

LaunchOptions ParseLaunchOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Views and edits the textures of a save state."));
    // Qt's options are single-dash words ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and "
                                                                                                "ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the "
                                                                                                      "version and "
                                                                                                      "ends."));
    const QCommandLineOption windowShot(QStringLiteral("screenshot"),
                                        QStringLiteral("Writes a picture of the window to FILE instead of "
                                                       "showing it; needs no display."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption aboutShot(QStringLiteral("about-screenshot"),
                                       QStringLiteral("Writes a picture of the About box to FILE."),
                                       QStringLiteral("FILE"));
    // These are plain options, not addHelpOption/addVersionOption, so that isSet can be checked
    // after parse() and the answer returned in options rather than printed.
    for (const QCommandLineOption& option : {help, version, windowShot, aboutShot}) parser.addOption(option);
    for (const char* name : kQtValueOptions) AddHiddenOption(parser, name, QStringLiteral("value"));
    for (const char* name : kQtFlagOptions) AddHiddenOption(parser, name, QString());
    parser.addPositionalArgument(QStringLiteral("STATE"), QStringLiteral("The save state (.tn) to open."),
                                 QStringLiteral("[STATE]"));

    LaunchOptions options;
    // parse() rather than process(): an unknown option or a missing value makes it return false
    // with errorText set, instead of printing and ending the process.
    const bool understood = parser.parse(arguments);
    QString usage = parser.helpText();
    // Without an application object Qt does not know the program's name.
    if (!arguments.isEmpty())
        usage.replace(QStringLiteral("<executable_name>"), QFileInfo(arguments.front()).fileName());
    // The usage is stored before any check, so it is there to go with an error.
    options.usage = usage;
    if (!understood) {
        options.error = parser.errorText();
        return options;
    }
    // A parse error wins over everything, and help wins over version, so "-h -v" prints the help.
    if (parser.isSet(help)) {
        options.output = usage;
        return options;
    }
    if (parser.isSet(version)) {
        // VX_VERSION is joined to the literal at compile time, as in "vxtexturetool " followed by
        // the version and a newline.
        options.output = QStringLiteral("vxtexturetool " VX_VERSION "\n");
        return options;
    }
    const QStringList states = parser.positionalArguments();
    // At most one state is taken; "tool a.tn b.tn" gives the error "Unexpected argument 'b.tn'.".
    if (states.size() > 1) {
        options.error = QStringLiteral("Unexpected argument '%1'.").arg(states[1]);
        return options;
    }
    // value(0) is empty when no state was given, and value() of an unset option is empty, so empty
    // fields mean "not asked for".
    options.stateFile = states.value(0);
    options.windowShot = parser.value(windowShot);
    options.aboutShot = parser.value(aboutShot);
    return options;
}

// The name and version are set as soon as the application object exists, before any window is
// built.
CTextureToolApp::CTextureToolApp(int& argc, char** argv) : QApplication(argc, argv) { SetApplicationDetails(); }

int CTextureToolApp::InitInstance(const LaunchOptions& options) {
    CTextureToolDlg dialog(DefaultToolFolders());
    // The window still opens, or is pictured, when this open fails; any message is shown by
    // OpenSaveState itself.
    if (!options.stateFile.isEmpty()) dialog.OpenSaveState(options.stateFile);
    if (!options.windowShot.isEmpty() || !options.aboutShot.isEmpty()) {
        int status = 0;
        // Both pictures are attempted even if the first fails; the status is 1 if either failed.
        // The About box is built only when its picture is asked for.
        if (!options.windowShot.isEmpty() && SaveWindowShot(dialog, options.windowShot) != 0) status = 1;
        if (!options.aboutShot.isEmpty()) {
            CAboutDlg about;
            if (SaveWindowShot(about, options.aboutShot) != 0) status = 1;
        }
        // Ends as the Close button does, leaving no thumbnails behind.
        dialog.close();
        return status;
    }
    // In an interactive run exec()'s result is not used, so the exit status is 0.
    dialog.exec();
    return 0;
}

}  // namespace vx
