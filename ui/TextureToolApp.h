#pragma once
// The application object: runs the main window until it ends.

#include <QApplication>
#include <QString>

namespace vx {

// What the command line asks for: a save state to open, and, instead of an
// interactive run, picture files of the main window or the About box; or
// only a text to print (help, version) or an error with the usage.
struct LaunchOptions {
    QString stateFile;
    QString windowShot;
    QString aboutShot;
    QString output;  // not empty: print this on standard output and end
    QString error;   // not empty: the command line could not be understood
    QString usage;   // the help text, shown with an error
};

// The program's name and version, as --version and message boxes show them.
void SetApplicationDetails();

// Needs no application object and no display, so that --help, --version and
// a wrong option are answered anywhere. The first argument is the program.
LaunchOptions ParseLaunchOptions(const QStringList& arguments);

class CTextureToolApp : public QApplication {
    Q_OBJECT
public:
    CTextureToolApp(int& argc, char** argv);

    // Shows the main window (opening the save state asked for) and returns
    // when it has ended; or writes the pictures asked for. Returns the
    // process exit status.
    int InitInstance(const LaunchOptions& options);
};

}  // namespace vx
