#pragma once
// The file dialogs of the main window, behind an interface so that tests can
// answer them without a user.

#include <QString>

class QWidget;

namespace vx {

// The save-state filter; "All Files" lists every file, names without a dot too.
inline constexpr const char* kSaveStateFilter = "TARN Savestate (*.tn);;All Files (*)";

class IFileDialogProvider {
public:
    virtual ~IFileDialogProvider() = default;
    // The chosen path, or an empty string when the user cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter) = 0;
};

// The real dialogs.
class CFileDialogProvider : public IFileDialogProvider {
public:
    QString GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter) override;
};

}  // namespace vx
