/*
 * Connects a thumbnail list to the tool state. Right clicks build menu 206 and route the chosen
 * command id through OnCommand; double clicks replace a texture, drops replace it from a picture,
 * and drags write out a PNG. Each action maps a list position through the shown keys to a record
 * with RecordAt, calls the state, refreshes the affected thumbnails and shows the outcome's
 * message in a box. Save As Bitmap records the saved file for Follow Edits, and the callback given
 * to m_followEdits puts a followed picture back on each save, reporting to the status line instead
 * of a box.
 */
#include "ui/TextureContextMenu.h"

#include "commands/FileNames.h"
#include "commands/ToolState.h"
#include "textures/IdentityName.h"
#include "ui/FileDialogProvider.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

namespace vx {

std::unique_ptr<QMenu> CreateTextureMenu() {
    auto menu = std::make_unique<QMenu>();
    // Each item carries its command id as data, which OnListRightClick and SetFollowItem read
    // back.
    const auto add = [&menu](const char* text, int command) {
        menu->addAction(QString::fromLatin1(text))->setData(command);
    };
    add("Save As Bitmap", kSaveAsBitmapCommand);
    add("Follow Edits", kFollowEditsCommand);
    // The item just added is Follow Edits; it stays unchecked and disabled until SetFollowItem
    // sets it for a texture.
    QAction* follow = menu->actions().back();
    follow->setCheckable(true);
    follow->setEnabled(false);
    add("Replace Texture", kReplaceTextureCommand);
    add("Replace Texture (Alpha)", kReplaceTextureAlphaCommand);
    add("Clear Texture", kClearTextureCommand);
    add("Replace from Picture...", kReplaceFromPictureCommand);
    add("Replace from Picture (New Palette)...", kReplaceFromPictureNewPaletteCommand);
    add("Revert Texture", kRevertTextureCommand);
    menu->addSeparator();
    add("Apply Folder...", kApplyFolderCommand);
    return menu;
}

CTextureContextMenu::CTextureContextMenu(CToolState& state, CTextureList& list, const ShownKeys& shownKeys,
                                         IFileDialogProvider& dialogs, QWidget& owner)
    : QObject(&owner),
      m_state(state),
      m_list(list),
      m_shownKeys(shownKeys),
      m_dialogs(&dialogs),
      m_owner(owner),
      m_followEdits([this](const ShownKey& texture, const QString& path) { OnFollowedPictureSaved(texture, path); }) {
    // With this policy the list emits customContextMenuRequested with viewport coordinates, which
    // the lambda maps to the screen.
    m_list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { OnListRightClick(m_list.viewport()->mapToGlobal(position)); });
    connect(&m_list, &CTextureList::DoubleClicked, this, [this] { OnListDoubleClick(); });
    connect(&m_list, &CTextureList::PictureDropped, this,
            [this](int position, const QString& path) { OnPictureDropped(position, path); });
    m_list.SetDragFile([this](int position) { return DragFile(position); });
}

// currentRow gives -1 when the list has no current item.
int CTextureContextMenu::SelectionMark() const { return m_list.currentRow(); }

void CTextureContextMenu::OnListRightClick(const QPoint& screenPosition) {
    if (SelectionMark() == -1 || !m_state.Loaded()) return;
    const std::unique_ptr<QMenu> menu = CreateTextureMenu();
    SetFollowItem(*menu, SelectionMark());
    // Only the command of an action that was actually chosen is run.
    if (QAction* chosen = m_dialogs->RunMenu(*menu, screenPosition)) OnCommand(chosen->data().toInt());
}

void CTextureContextMenu::OnListDoubleClick() { OnReplaceTexture(); }

void CTextureContextMenu::OnCommand(int command) {
    switch (command) {
    case kSaveAsBitmapCommand: OnSaveAsBitmap(); break;
    case kReplaceTextureCommand: OnReplaceTexture(); break;
    case kReplaceTextureAlphaCommand: OnReplaceTextureAlpha(); break;
    case kClearTextureCommand: OnClearTexture(); break;
    case kReplaceFromPictureCommand: OnReplaceFromPicture(PaletteChoice::Keep); break;
    case kReplaceFromPictureNewPaletteCommand: OnReplaceFromPicture(PaletteChoice::New); break;
    case kRevertTextureCommand: OnRevertTexture(); break;
    case kFollowEditsCommand: OnFollowEdits(); break;
    case kApplyFolderCommand:
        // Apply Folder does nothing until SetApplyFolder has supplied a handler.
        if (m_applyFolder) m_applyFolder();
        break;
    default: break;
    }
}

void CTextureContextMenu::OnSaveAsBitmap() {
    const int position = SelectionMark();
    if (position == -1) return;
    const QString path =
        m_dialogs->GetSaveFileName(&m_owner, QString::fromStdString(m_state.GetSettings().textureFolder),
                                   QString::fromLatin1(kSavePictureFilter));
    // The record is looked up after the dialog closes, so it reflects the list as it stands then.
    const int record = RecordAt(position);
    if (path.isEmpty() || record == -1) return;
    const Outcome result = m_state.SaveAsPicture(record, path.toStdString());
    // Only a successful save is recorded for Follow Edits, under the path as WithDefaultExtension
    // gives it with ".bmp".
    if (result.IsDone())
        m_followEdits.SetSavedFile(KeyOf(record),
                                   QString::fromStdString(WithDefaultExtension(path.toStdString(), ".bmp")));
    // A message, if any, is shown whether the save succeeded or not.
    ShowMessage(result.message);
}

void CTextureContextMenu::OnFollowEdits() {
    const int position = SelectionMark();
    const int record = position == -1 ? -1 : RecordAt(position);
    if (record == -1) return;
    const ShownKey texture = KeyOf(record);
    // Toggles following: a second choice of the item ends it.
    if (m_followEdits.IsFollowed(texture))
        m_followEdits.Unfollow(texture);
    else
        m_followEdits.Follow(texture);
}

void CTextureContextMenu::SetFollowItem(QMenu& menu, int position) const {
    const int record = RecordAt(position);
    // Without a record the item keeps its disabled, unchecked state.
    if (record == -1) return;
    const ShownKey texture = KeyOf(record);
    for (QAction* action : menu.actions()) {
        if (action->data().toInt() != kFollowEditsCommand) continue;
        // Enabled only once a picture has been saved from this texture; checked while it is
        // followed.
        action->setEnabled(!m_followEdits.SavedFile(texture).isEmpty());
        action->setChecked(m_followEdits.IsFollowed(texture));
    }
}

void CTextureContextMenu::OnReplaceTexture() {
    const int position = SelectionMark();
    // Alpha flag 0 here, and 1 for the Alpha item below.
    if (position != -1) ReplaceTexture(position, 0);
}

void CTextureContextMenu::OnReplaceTextureAlpha() {
    const int position = SelectionMark();
    if (position != -1) ReplaceTexture(position, 1);
}

void CTextureContextMenu::OnClearTexture() {
    const int position = SelectionMark();
    const int record = position == -1 ? -1 : RecordAt(position);
    if (record == -1) return;
    const Outcome result = m_state.ClearTexture(record);
    // The thumbnail is refreshed whatever the outcome, so it always shows the record's current
    // file.
    RefreshThumbnail(position, record);
    ShowMessage(result.message);
}

void CTextureContextMenu::OnRevertTexture() {
    const int position = SelectionMark();
    const int record = position == -1 ? -1 : RecordAt(position);
    if (record == -1) return;
    const Outcome result = m_state.RevertTexture(record);
    RefreshThumbnail(position, record);
    ShowMessage(result.message);
    // Else the status line would go on telling of earlier changes as if they
    // still stood. Named as the preview's caption names the texture.
    if (result.IsDone() && m_showStatus)
        m_showStatus(QStringLiteral("Texture %1 reverted to how it was opened.")
                         .arg(m_list.item(position)->data(kRecordIndexRole).toInt()));
}

void CTextureContextMenu::ReplaceTexture(int position, std::uint8_t alphaFlag) {
    const QString path =
        m_dialogs->GetOpenFileName(&m_owner, QString::fromStdString(m_state.GetSettings().textureFolder),
                                   QString::fromLatin1(kBitmapFilter));
    const int record = RecordAt(position);
    // A cancelled dialog gives an empty path, and nothing changes.
    if (path.isEmpty() || record == -1) return;
    // A refused bitmap leaves the thumbnail file as it was, so the refresh
    // shows the old picture; a full change list refuses only the listing.
    const Outcome result = m_state.ReplaceTexture(record, path.toStdString(), alphaFlag);
    RefreshThumbnail(position, record);
    ShowMessage(result.message);
}

void CTextureContextMenu::OnReplaceFromPicture(PaletteChoice choice) {
    const int position = SelectionMark();
    if (position == -1) return;
    const QString path =
        m_dialogs->GetOpenFileName(&m_owner, QString::fromStdString(m_state.GetSettings().textureFolder),
                                   QString::fromLatin1(kPictureFilter));
    if (!path.isEmpty()) ReplaceFromPicture(position, path, choice);
}

void CTextureContextMenu::OnPictureDropped(int position, const QString& path) {
    // Drops are ignored until a save state is loaded.
    if (!m_state.Loaded()) return;
    // The dropped-on thumbnail becomes the selection mark, as a click would make it.
    m_list.setCurrentRow(position);
    ReplaceFromPicture(position, path, PaletteChoice::Keep);
}

void CTextureContextMenu::ReplaceFromPicture(int position, const QString& path, PaletteChoice choice) {
    const int record = RecordAt(position);
    if (record == -1) return;
    const Outcome result = m_state.ReplaceFromPicture(record, path.toStdString(), choice);
    RefreshThumbnail(position, record);
    // Writing a picture can change other textures stored in the same bytes, so their thumbnails
    // are reloaded too.
    RefreshSharing(record);
    ShowMessage(result.message);
    ShowConversion(result, path);
}

void CTextureContextMenu::OnFollowedPictureSaved(const ShownKey& texture, const QString& path) {
    // The record is found again by key on every save, so a texture no longer present is skipped.
    const int record = m_state.FindTexture(texture.checksum, texture.offsetKey);
    if (record == -1) return;
    const Outcome result = m_state.ReplaceFromPicture(record, path.toStdString(), PaletteChoice::Keep);
    // All items showing the record are refreshed, not the selection mark, which may now be on
    // another thumbnail.
    RefreshRecord(record);
    RefreshSharing(record);
    if (!m_showStatus) return;
    // Every save of the editor comes here, some caught half written: what
    // would be a message box is a line of status instead.
    if (result.status == OutcomeStatus::Refused) {
        // A refusal shows its message, or its detail when the message is empty; simplified
        // collapses line breaks so it fits one status line.
        const std::string& why = result.message.empty() ? result.detail : result.message;
        m_showStatus(QString::fromStdString(why).simplified());
    } else if (!result.message.empty()) {
        m_showStatus(QString::fromStdString(result.message).simplified());
    } else {
        // With no message, the status line gets the account of the conversion instead.
        ShowConversion(result, path);
    }
}

void CTextureContextMenu::ShowConversion(const Outcome& result, const QString& path) {
    // Refused outcomes and a missing status line get no account.
    if (result.status == OutcomeStatus::Refused || !m_showStatus) return;
    const QString name = QFileInfo(path).fileName();
    // An empty detail means the picture was taken over with nothing changed.
    if (result.detail.empty()) {
        m_showStatus(QStringLiteral("Replaced from %1 exactly.").arg(name));
        return;
    }
    // The account may begin with the other textures that changed.
    QString account = QString::fromStdString(result.detail) + QLatin1Char('.');
    // The account begins with a capital letter, as a sentence: a detail "palette kept" shows as
    // "Palette kept.".
    account[0] = account[0].toUpper();
    m_showStatus(account);
}

QString CTextureContextMenu::DragFile(int position) {
    const int record = RecordAt(position);
    const std::string& base = m_state.WorkFolder().Base();
    // With no record or no working folder, no file is offered and the drag carries nothing.
    if (record == -1 || base.empty()) return QString();
    // Named by the texture's identity, as the command line puts such pictures back.
    const TextureRecord& texture = m_state.Textures()[static_cast<std::size_t>(record)];
    const QString folder = QString::fromStdString(base) + QStringLiteral("/drag");
    // The result of mkpath is not checked; if the picture cannot be written, the failed save
    // returns an empty string.
    QDir().mkpath(folder);
    const QString file =
        folder + QLatin1Char('/') + QString::fromStdString(IdentityFileName(texture.checksum, texture.offsetKey, ".png"));
    return m_state.SaveAsPicture(record, file.toStdString()).IsDone() ? file : QString();
}

int CTextureContextMenu::RecordAt(int position) const {
    // Positions are checked against both the list and shownKeys, so a list with more items than
    // keys gives -1 rather than an out-of-range read.
    if (position < 0 || position >= m_list.count() || position >= static_cast<int>(m_shownKeys.size())) return -1;
    const ShownKey& key = m_shownKeys[static_cast<std::size_t>(position)];
    return m_state.FindTexture(key.checksum, key.offsetKey);
}

ShownKey CTextureContextMenu::KeyOf(int record) const {
    // Expects a valid record index, such as RecordAt returns when it is not -1.
    const TextureRecord& texture = m_state.Textures()[static_cast<std::size_t>(record)];
    return {texture.checksum, texture.offsetKey};
}

void CTextureContextMenu::RefreshThumbnail(int position, int record) {
    QListWidgetItem* item = m_list.item(position);
    // A position with no item leaves everything as it is.
    if (item == nullptr) return;
    CTextureList::ShowThumbnail(*item, m_state.Textures()[static_cast<std::size_t>(record)].fileName,
                                m_state.OpenedThumbnail(record));
    // Repaints the viewport so that the new thumbnail shows at once.
    m_list.viewport()->update();
}

void CTextureContextMenu::RefreshRecord(int record) {
    // Matches items by their kRecordIndexRole value, not by shownKeys as RecordAt does.
    for (int position = 0; position < m_list.count(); ++position)
        if (m_list.item(position)->data(kRecordIndexRole).toInt() == record) RefreshThumbnail(position, record);
}

void CTextureContextMenu::RefreshSharing(int record) {
    for (int other : m_state.TexturesSharingBytes(record)) RefreshRecord(other);
}

void CTextureContextMenu::ShowMessage(const std::string& message) {
    // An empty message opens no box.
    if (!message.empty()) m_dialogs->ShowMessage(&m_owner, QString::fromStdString(message));
}

}  // namespace vx
