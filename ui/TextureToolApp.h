#pragma once
// The application object: runs the main window until it ends.

#include <QApplication>
#include <QString>

namespace vx {

// What the command line asks for: a save state to open, and, instead of an
// interactive run, picture files of the main window or the About box.
struct LaunchOptions {
    QString stateFile;
    QString windowShot;
    QString aboutShot;
    QString error;  // not empty: the command line could not be understood
};

LaunchOptions ParseLaunchOptions(const QStringList& arguments);

class CTextureToolApp : public QApplication {
    Q_OBJECT
public:
    CTextureToolApp(int& argc, char** argv);

    // Shows the main window (opening the save state given as the first
    // argument) and returns when it has ended; or writes the pictures asked
    // for. Returns the process exit status.
    int InitInstance();
};

}  // namespace vx
