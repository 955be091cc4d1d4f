#pragma once
// The settings dialog: the default creator and the three default folders,
// each folder typed or picked. Save puts the values into the run's state at
// once and writes the settings file; Cancel and Close discard the edits.

#include "ui/SoundPlayer.h"

#include <QDialog>

#include <array>

class QLineEdit;

namespace vx {

class CHoverButton;
class CToolState;
class IFileDialogProvider;

class CSettings : public QDialog {
    Q_OBJECT

public:
    // The folder edits, in the order of their browse buttons 1, 2 and 3.
    enum Folder { SaveStateFolder, TextureFolder, TextureModFolder };

    CSettings(CToolState& state, IFileDialogProvider& dialogs, SoundPlayer playSound = PlaySoundAsync,
              QWidget* parent = nullptr);

    QLineEdit* CreatorEdit() const { return m_creatorEdit; }
    QLineEdit* FolderEdit(Folder folder) const { return m_folderEdits[folder]; }
    CHoverButton* CloseButton() const { return m_closeButton; }
    CHoverButton* SaveButton() const { return m_saveButton; }
    CHoverButton* CancelButton() const { return m_cancelButton; }
    CHoverButton* BrowseButton(Folder folder) const { return m_browseButtons[folder]; }

    // 0: Save; 1 to 3: browse for the save-state, texture or texture-mod folder.
    void OnButton(int number);

private:
    void NameControls();
    void Save();
    void Browse(Folder folder);

    CToolState& m_state;
    IFileDialogProvider& m_dialogs;
    SoundPlayer m_playSound;
    QLineEdit* m_creatorEdit = nullptr;
    std::array<QLineEdit*, 3> m_folderEdits{};
    CHoverButton* m_closeButton = nullptr;
    CHoverButton* m_saveButton = nullptr;
    CHoverButton* m_cancelButton = nullptr;
    std::array<CHoverButton*, 3> m_browseButtons{};
};

}  // namespace vx
