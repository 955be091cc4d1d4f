// The command dispatcher of the main window: the six command buttons post
// their number here. Commands 2, 3, 4 and 6 need an open save state.

#include "commands/FileNames.h"
#include "ui/ExportDlg.h"
#include "ui/FileDialogProvider.h"
#include "ui/SettingsDlg.h"
#include "ui/TextureToolDlg.h"

#include <cstdio>

namespace vx {

int CTextureToolDlg::OnDispatchCommand(int command) {
    switch (command) {
    case 1: return OnLoadCommand();
    case 2: return OnSaveCommand();
    case 3: return OnImportCommand();
    case 4: return OnExportCommand();
    case 5: return OnSettingsCommand();
    case 6: return OnSaveBitmapsCommand();
    default: return 0;
    }
}

int CTextureToolDlg::OnLoadCommand() {
    const QString path =
        m_fileDialogs->GetOpenFileName(this, QString::fromStdString(m_state.GetSettings().saveStateFolder),
                                       QString::fromLatin1(kSaveStateFilter));
    if (path.isEmpty()) return -1;
    OpenSaveState(path);
    return 0;
}

int CTextureToolDlg::OnSaveCommand() {
    if (!m_state.Loaded()) return 0;
    const QString path =
        m_fileDialogs->GetSaveFileName(this, QString::fromStdString(m_state.GetSettings().saveStateFolder),
                                       QString::fromLatin1(kSaveStateFilter));
    if (path.isEmpty()) return -1;
    SaveSaveStateTo(path.toStdString());
    return 0;
}

bool CTextureToolDlg::SaveSaveStateTo(const std::string& path) {
    const Outcome result = m_state.SaveSaveState(WithDefaultExtension(path, ".tn"));
    if (!result.message.empty()) ShowMessage(result.message);
    return result.IsDone();
}

int CTextureToolDlg::OnImportCommand() {
    if (!m_state.Loaded()) return 0;
    const QString path =
        m_fileDialogs->GetOpenFileName(this, QString::fromStdString(m_state.GetSettings().textureModFolder),
                                       QString::fromLatin1(kTexModFilter));
    if (path.isEmpty()) return -1;
    const Outcome result = m_state.ImportTexMod(path.toStdString());
    // A refused, damaged or unreadable file has changed nothing to show; a
    // full change list refuses only the listing, after the file was applied.
    if (result.IsDone() || result.status == OutcomeStatus::ChangedNotListed) {
        RefreshTextureList();
        ShowImportSummary();
    }
    if (!result.message.empty()) ShowMessage(result.message);
    return 0;
}

int CTextureToolDlg::OnExportCommand() {
    if (!m_state.Loaded()) return 0;
    const QString chosen =
        m_fileDialogs->GetSaveFileName(this, QString::fromStdString(m_state.GetSettings().textureModFolder),
                                       QString::fromLatin1(kTexModFilter));
    if (chosen.isEmpty()) return -1;
    const std::string path = WithDefaultExtension(chosen.toStdString(), ".vxt");
    // Nothing is written unless the user presses Save in the details dialog.
    bool accepted = false;
    std::string name;
    std::string creator;
    std::string description;
    CExport details(m_state.GetSettings().defaultCreator);
    details.SetTargets(&name, &creator, &description, &accepted);
    m_fileDialogs->RunDialog(details);
    if (!accepted) return 0;
    m_state.SetExportFields(name, creator, description);
    const Outcome result = m_state.ExportTexMod(path);
    if (!result.message.empty()) ShowMessage(result.message);
    return 0;
}

int CTextureToolDlg::OnSettingsCommand() {
    CSettings settings(m_state, *m_fileDialogs);
    m_fileDialogs->RunDialog(settings);
    return 0;
}

QString CTextureToolDlg::PickFolder() {
    // The folder picker has no owner window, so the window is kept from
    // input by hand while it is open.
    setEnabled(false);
    const QString folder = m_fileDialogs->PickDirectory();
    setEnabled(true);
    return folder;
}

int CTextureToolDlg::OnSaveBitmapsCommand() {
    if (!m_state.Loaded()) return 0;
    const QString folder = PickFolder();
    if (folder.isEmpty()) return 0;
    // Echoed for whoever started the program from a terminal.
    std::printf("Selected Folder: %s\n", folder.toLocal8Bit().constData());
    // Named by identity, the files go back into this or any other state
    // holding the textures with Apply Folder.
    const int choice = m_fileDialogs->Choose(
        this,
        QStringLiteral("Save the textures as bitmaps or as PNG files?\n\nFiles named by identity can be put back "
                       "into any save state with Apply Folder."),
        {QStringLiteral("Bitmaps"), QStringLiteral("PNG files"), QStringLiteral("Bitmaps by identity"),
         QStringLiteral("PNG files by identity")});
    if (choice < 0) return 0;
    const PictureKind kind = choice % 2 == 1 ? PictureKind::Png : PictureKind::Bitmap;
    const PictureNaming naming = choice >= 2 ? PictureNaming::ByIdentity : PictureNaming::ByIndex;
    m_state.SavePictures(PlanBulkPictures(m_state.Textures(), folder.toStdString(), kind, naming), kind);
    return 0;
}

}  // namespace vx
