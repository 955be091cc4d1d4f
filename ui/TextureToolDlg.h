#pragma once
// The main window: a 570 x 510 frameless, skinned dialog that owns the state
// of a run and shows the textures of the open save state as thumbnails.
// Escape ends it through QDialog's cancel, without the close-time clean-up;
// Enter ends nothing, as the window has no push button to be its default.

#include "commands/ToolState.h"
#include "ui/SkinLayout.h"
#include "ui/TextureList.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QComboBox;
class QMenu;

namespace vx {

class CHoverButton;
class CTextPad;
class CTextureContextMenu;
class CThumbnailPreview;
class IFileDialogProvider;

// The window's private notifications and the system commands the buttons and
// the system menu send; the numbers are the ones the buttons carry.
inline constexpr int kMsgDispatchCommand = 800;
inline constexpr int kMsgShowAbout = 810;
inline constexpr int kMsgClose = 0x0010;
inline constexpr int kMsgSysCommand = 0x0112;
inline constexpr int kSysCommandAbout = 0x0010;
inline constexpr int kSysCommandMinimize = 0xF020;

class CTextureToolDlg : public QDialog {
    Q_OBJECT
public:
    // folders: where the state of the run keeps its files.
    explicit CTextureToolDlg(ToolFolders folders, QWidget* parent = nullptr);
    ~CTextureToolDlg() override;

    // Queues a notification, as the buttons and the system menu send them; it
    // is handled after the sender's own handler has returned.
    void PostNotification(int message, int wParam);

    // Command 1 to 6 of the command buttons. Returns -1 when the user
    // cancelled a file dialog, 0 otherwise.
    int OnDispatchCommand(int command);
    // About (0x0010) shows the About box; minimize minimizes.
    void OnSysCommand(int command);
    // Notification 810: the About box. Returns 0.
    int OnShowAbout();
    void OnSizeFilterChanged();
    // The first dropped file; a path that names no file or folder is ignored.
    void OnDropFiles(const QString& path);

    // Opens a save state and shows its textures; a refused file changes
    // nothing on screen. Shows the state's message, if it gives one. Unsaved
    // changes of the open state are offered for saving first; -1 when the
    // user keeps them open (Cancel, or a failed save).
    int OpenSaveState(const QString& path);
    // Fills the list with the textures of the chosen size and sets the status
    // line. Returns the number shown.
    int RefreshTextureList();

    void SetFileDialogProvider(IFileDialogProvider* provider);

    CToolState& State() { return m_state; }
    const CToolState& State() const { return m_state; }
    const ShownKeys& ShownTextureKeys() const { return m_shownKeys; }
    CTextureList* TextureList() const { return m_listCtrl; }
    QComboBox* SizeCombo() const { return m_sizeCombo; }
    QMenu* SystemMenu() const { return m_systemMenu; }
    CThumbnailPreview* Preview() const { return m_preview; }
    CTextureContextMenu* TextureMenu() const { return m_textureMenu; }
    QString StatusText() const;
    // The hover buttons, in the order the window creates them.
    enum ButtonIndex {
        kCloseButton,
        kMinimizeButton,
        kAboutButton,
        kLoadButton,
        kSaveButton,
        kImportButton,
        kExportButton,
        kSettingsButton,
        kSaveBitmapsButton,
        kLogoButton,
        kButtonCount
    };
    const std::array<CHoverButton*, kButtonCount>& Buttons() const { return m_buttons; }

protected:
    // Both ask about unsaved changes first and stay on Cancel.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnInitDialog();
    void OnNotification(int message, int wParam);
    void OnClose();
    int OnLoadCommand();
    int OnSaveCommand();
    int OnImportCommand();
    int OnExportCommand();
    int OnSettingsCommand();
    int OnSaveBitmapsCommand();
    void OnUserGuide();
    // Writes the save state, showing the state's message; whether it was written.
    bool SaveSaveStateTo(const std::string& path);
    // Whether the open state may be left: nothing unsaved, or the user saved
    // it (to the file it came from) or chose not to.
    bool MayLeaveOpenState();
    void CreateSystemMenu();
    void CreateButtons();
    void FillSizeCombo();
    void NameControls();
    // The tab order, and the first focus on the Load button.
    void SetTabOrder();
    void ShowSystemMenu(const QPoint& globalPos);
    void ShowMessage(const std::string& text);
    // The keys of undo and redo; Apply Folder in the texture menu.
    void CreateEditCommands();
    void OnUndo();
    void OnRedo();
    // Undo or redo the action called name; the status line says which.
    void StepHistory(const std::string& name, Outcome (CToolState::*step)(), const QString& done,
                     const QString& nothing);
    void OnApplyFolder();
    // The status line says what the last import applied.
    void ShowImportSummary();
    // A folder from the folder picker, or empty.
    QString PickFolder();

    CToolState m_state;
    CTextureList* m_listCtrl = nullptr;
    QComboBox* m_sizeCombo = nullptr;
    CTextPad* m_statusPad = nullptr;
    QMenu* m_systemMenu = nullptr;
    CThumbnailPreview* m_preview = nullptr;
    CTextureContextMenu* m_textureMenu = nullptr;
    std::array<CHoverButton*, kButtonCount> m_buttons{};
    ShownKeys m_shownKeys{};
    int m_thumbWidth = 64;
    int m_thumbHeight = 64;
    std::unique_ptr<IFileDialogProvider> m_ownDialogs;
    IFileDialogProvider* m_fileDialogs = nullptr;
};

}  // namespace vx
