// The command dispatcher of the main window: the six command buttons post
// their number here.

#include "ui/FileDialogProvider.h"
#include "ui/TextureToolDlg.h"

namespace vx {

int CTextureToolDlg::OnDispatchCommand(int command)
{
    switch (command) {
    case 1:
        return OnLoadCommand();
    default:
        return 0;
    }
}

int CTextureToolDlg::OnLoadCommand()
{
    const QString path = m_fileDialogs->GetOpenFileName(
        this, QString::fromStdString(m_state.m_saveStateFolder), QString::fromLatin1(kSaveStateFilter));
    if (path.isEmpty()) return -1;
    OpenSaveState(path);
    return 0;
}

}  // namespace vx
