#pragma once
// The dialogs, message boxes and pop-up menus of the main window, behind an
// interface so that tests can answer them without a user.

#include <QString>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QUrl;
class QWidget;

namespace vx {

// The filters; "All Files" lists every file, names without a dot too.
inline constexpr const char* kSaveStateFilter = "TARN Savestate (*.tn);;All Files (*)";
inline constexpr const char* kTexModFilter = "VX TexMod File (*.vxt);;All Files (*)";
inline constexpr const char* kBitmapFilter = "Bitmap file (*.bmp);;All Files (*)";

// The answers to "Save changes to NAME?".
enum class SaveChoice { Save, DontSave, Cancel };

class IFileDialogProvider {
public:
    virtual ~IFileDialogProvider() = default;
    // The chosen path, or an empty string when the user cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter) = 0;
    // As above; an existing file is chosen without a question.
    virtual QString GetSaveFileName(QWidget* parent, const QString& folder, const QString& filter) = 0;
    // The folder browser "Pick a Directory", without an owner: the chosen
    // folder, or an empty string when the user cancelled.
    virtual QString PickDirectory() = 0;
    // A message box with an OK button only.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // Runs one of the program's own dialogs (export, settings) modally.
    virtual void RunDialog(QDialog& dialog) = 0;
    // Shows menu at a screen position until the user chooses; the chosen
    // action, or null.
    virtual QAction* RunMenu(QMenu& menu, const QPoint& screenPosition) = 0;
    // Opens an address in the user's browser; false when none could be started.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Asks question with the buttons Save, Don't Save and Cancel (also Escape).
    virtual SaveChoice AskSaveChanges(QWidget* parent, const QString& question) = 0;
};

// The real dialogs.
class CFileDialogProvider : public IFileDialogProvider {
public:
    QString GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter) override;
    QString GetSaveFileName(QWidget* parent, const QString& folder, const QString& filter) override;
    QString PickDirectory() override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    void RunDialog(QDialog& dialog) override;
    QAction* RunMenu(QMenu& menu, const QPoint& screenPosition) override;
    bool OpenUrl(const QUrl& url) override;
    SaveChoice AskSaveChanges(QWidget* parent, const QString& question) override;
};

}  // namespace vx
