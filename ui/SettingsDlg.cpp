/*
 * Builds the settings dialog over one background picture, with hover buttons and skinned edits at
 * fixed positions, filled from the tool state's current settings. Save and the three Browse
 * buttons share one handler and are told apart by number: 0 for Save, the folder index plus 1 for
 * Browse. Close and Cancel only close, storing nothing. Save cuts each field to its byte limit,
 * stores the values in the tool state, then writes the file, showing a message on failure or
 * playing the confirmation sound on success.
 */
#include "ui/SettingsDlg.h"

#include "commands/ToolState.h"
#include "settings/SettingsFile.h"
#include "ui/EditText.h"
#include "ui/FileDialogProvider.h"
#include "ui/HoverButton.h"
#include "ui/ResourceIds.h"
#include "ui/Skin.h"
#include "ui/SkinnedEdit.h"

#include <QLineEdit>

namespace vx {

namespace {

// Characters the creator field accepts while typing; Save separately cuts what is stored to
// kMaxCreatorLength bytes.
constexpr int kCreatorTypingLimit = 28;

}  // namespace

CSettings::CSettings(CToolState& state, IFileDialogProvider& dialogs, SoundPlayer playSound, QWidget* parent)
    : QDialog(parent), m_state(state), m_dialogs(dialogs), m_playSound(std::move(playSound)) {
    setWindowTitle(QStringLiteral("VX Settings"));
    CWindowSkin::AttachSingleBitmap(*this, kSettingsBackgroundBitmap, kSettingsSize, kDialogDragStrip);

    const auto notify = [this](int number) { OnButton(number); };
    m_closeButton = new CHoverButton;
    m_closeButton->CreateButton(kDialogCloseButton, kCloseButtonBitmaps, this, [this](int) { close(); });
    m_saveButton = new CHoverButton;
    m_saveButton->CreateButton(QPoint(81, 222), kSaveTextButtonBitmaps, this, notify, 0);
    m_cancelButton = new CHoverButton;
    m_cancelButton->CreateButton(QPoint(140, 222), kCancelTextButtonBitmaps, this, [this](int) { close(); });
    // The folders index the button, edit and value arrays alike, so one loop over them lines up
    // each field with its button and setting.
    for (int folder = SaveStateFolder; folder <= TextureModFolder; ++folder) {
        m_browseButtons[folder] = new CHoverButton;
        // Each Browse button shares one x and sits 2 pixels above the top of its folder's field.
        const QPoint position(kSettingsBrowseButtonX, kSettingsFolderFields[folder].top() - 2);
        // Numbering folder + 1 keeps 0 for Save; OnButton undoes it with number - 1.
        m_browseButtons[folder]->CreateButton(position, kBrowseButtonBitmaps, this, notify, folder + 1);
    }

    m_creatorEdit = CreateSkinnedLineEdit(*this, kSettingsCreatorField, kCreatorTypingLimit);
    const Settings& settings = m_state.GetSettings();
    m_creatorEdit->setText(QString::fromStdString(settings.defaultCreator));
    // Listed in folder order, so values[folder] fills the edit of the same index.
    const std::array<const std::string*, 3> values{&settings.saveStateFolder, &settings.textureFolder,
                                                   &settings.textureModFolder};
    for (int folder = SaveStateFolder; folder <= TextureModFolder; ++folder) {
        m_folderEdits[folder] = CreateSkinnedLineEdit(*this, kSettingsFolderFields[folder]);
        m_folderEdits[folder]->setText(QString::fromStdString(*values[folder]));
    }
    // Runs last, as it names controls that must all exist by then.
    NameControls();
}

// The labels are part of the background picture, so screen readers learn
// the controls' names from here.
void CSettings::NameControls() {
    m_closeButton->setAccessibleName(QStringLiteral("Close"));
    m_saveButton->setAccessibleName(QStringLiteral("Save"));
    m_cancelButton->setAccessibleName(QStringLiteral("Cancel"));
    m_creatorEdit->setAccessibleName(QStringLiteral("Default Creator"));
    // In folder order, matching the indices of m_folderEdits and m_browseButtons.
    const char* const folders[] = {"Default Save path", "Default Textures Path", "Default VXT Path"};
    for (int folder = SaveStateFolder; folder <= TextureModFolder; ++folder) {
        m_folderEdits[folder]->setAccessibleName(QString::fromLatin1(folders[folder]));
        m_browseButtons[folder]->setAccessibleName(
            QStringLiteral("Browse: %1").arg(QString::fromLatin1(folders[folder])));
    }
}

void CSettings::OnButton(int number) {
    if (number == 0)
        Save();
    else if (number >= 1 && number <= 3)
        Browse(static_cast<Folder>(number - 1));
}

void CSettings::Save() {
    // The new values hold for the rest of the run, even when the file cannot be written.
    Settings settings;
    settings.saveStateFolder = CutToBytes(m_folderEdits[SaveStateFolder]->text(), kMaxFolderLength);
    settings.textureFolder = CutToBytes(m_folderEdits[TextureFolder]->text(), kMaxFolderLength);
    settings.textureModFolder = CutToBytes(m_folderEdits[TextureModFolder]->text(), kMaxFolderLength);
    settings.defaultCreator = CutToBytes(m_creatorEdit->text(), kMaxCreatorLength);
    m_state.SetSettings(settings);
    // Either way the dialog closes after, with the new values already held.
    if (!m_state.SaveSettings().IsDone())
        m_dialogs.ShowMessage(this, QString::fromLatin1(kSettingsNotSavedMessage));
    else
        m_playSound(kConfirmationWave);
    close();
}

void CSettings::Browse(Folder folder) {
    const QString chosen = m_dialogs.PickDirectory();
    // An empty choice means the user cancelled and leaves the field as it was.
    if (!chosen.isEmpty()) m_folderEdits[folder]->setText(chosen);
}

}  // namespace vx
