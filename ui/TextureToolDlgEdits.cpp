// The main window's edits beyond the single texture: undo and redo of the
// editing actions, and Apply Folder, which puts back a folder of pictures
// named by identity.

#include "commands/PictureApply.h"
#include "texmod/TexModImport.h"
#include "ui/FileDialogProvider.h"
#include "ui/TextPad.h"
#include "ui/TextureContextMenu.h"
#include "ui/TextureToolDlg.h"

#include <QShortcut>

namespace vx {

namespace {

// At most this many refusals are listed in the message box; the count
// stands in the status line.
constexpr int kRefusalsListed = 8;

}  // namespace

void CTextureToolDlg::CreateEditCommands() {
    const auto bind = [this](QKeyCombination keys, void (CTextureToolDlg::*handler)()) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, handler);
    };
    bind(Qt::CTRL | Qt::Key_Z, &CTextureToolDlg::OnUndo);
    bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &CTextureToolDlg::OnRedo);
    bind(Qt::CTRL | Qt::Key_Y, &CTextureToolDlg::OnRedo);
    m_textureMenu->SetApplyFolder([this] { OnApplyFolder(); });
}

void CTextureToolDlg::OnUndo() {
    StepHistory(m_state.UndoName(), &CToolState::Undo, QStringLiteral("Undone: %1"),
                QStringLiteral("Nothing to undo."));
}

void CTextureToolDlg::OnRedo() {
    StepHistory(m_state.RedoName(), &CToolState::Redo, QStringLiteral("Redone: %1"),
                QStringLiteral("Nothing to redo."));
}

void CTextureToolDlg::StepHistory(const std::string& name, Outcome (CToolState::*step)(), const QString& done,
                                  const QString& nothing) {
    if (!(m_state.*step)().IsDone()) {
        m_statusPad->SetText(nothing);
        return;
    }
    RefreshTextureList();
    m_statusPad->SetText(done.arg(QString::fromStdString(name)));
}

void CTextureToolDlg::OnApplyFolder() {
    if (!m_state.Loaded()) return;
    const QString folder = PickFolder();
    if (folder.isEmpty()) return;
    const std::string path = folder.toStdString();
    std::vector<PictureApplied> results;
    const Outcome outcome = m_state.ApplyPictures(std::span(&path, 1), results);
    RefreshTextureList();
    m_statusPad->SetText(QString::fromStdString(DescribeApply(results)));
    std::string refusals;
    int listed = 0;
    for (const PictureApplied& picture : results) {
        if (picture.result != PictureResult::Refused) continue;
        if (listed++ == kRefusalsListed) break;
        refusals += picture.file + ":\n" + picture.message + "\n";
    }
    if (!refusals.empty()) ShowMessage(refusals);
    if (!outcome.message.empty()) ShowMessage(outcome.message);
}

void CTextureToolDlg::ShowImportSummary() {
    m_statusPad->SetText(QString::fromStdString(DescribeImport(m_state.LastImport())));
}

}  // namespace vx
