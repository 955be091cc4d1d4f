#pragma once
// The actions on one thumbnail of the list: the context menu (menu 206)
// with Save As Bitmap, Follow Edits, Replace Texture, Replace Texture
// (Alpha), Clear Texture, the two Replace from Picture items and Revert
// Texture, then Apply Folder... for the whole state; the double click that
// replaces, a picture dropped on a thumbnail and a thumbnail dragged out.
// Every menu action works on the list's selection mark (the current item,
// even when the click hit empty space) and on the first record with the
// identity shown there.

#include "core/Outcome.h"
#include "textures/PictureConvert.h"
#include "ui/FollowEdits.h"
#include "ui/TextureList.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

class QMenu;
class QPoint;
class QWidget;

namespace vx {

class CToolState;
class IFileDialogProvider;

// Menu 206: its items, in order, carry their command ids as data.
enum TextureMenuCommand {
    kReplaceTextureCommand = 32771,
    kSaveAsBitmapCommand = 32772,
    kClearTextureCommand = 32773,
    kReplaceTextureAlphaCommand = 32774,
    kRevertTextureCommand = 32775,
    kApplyFolderCommand = 32776,
    kReplaceFromPictureCommand = 32777,
    kReplaceFromPictureNewPaletteCommand = 32778,
    kFollowEditsCommand = 32779,
};
// The menu with Follow Edits unchecked and disabled: the menu of a thumbnail
// sets it for the texture.
std::unique_ptr<QMenu> CreateTextureMenu();

class CTextureContextMenu : public QObject {
public:
    // Acts on list, whose positions shownKeys names, and takes its right
    // clicks and double clicks; owner receives the message boxes and the
    // file dialogs.
    CTextureContextMenu(CToolState& state, CTextureList& list, const ShownKeys& shownKeys, IFileDialogProvider& dialogs,
                        QWidget& owner);

    // The menu at the pointer, once a save state is open and an item is marked.
    void OnListRightClick(const QPoint& screenPosition);
    // A double click in the list: Replace Texture on the selection mark.
    void OnListDoubleClick();
    void OnCommand(int command);
    void OnSaveAsBitmap();
    void OnReplaceTexture();
    void OnReplaceTextureAlpha();
    void OnClearTexture();
    void OnReplaceFromPicture(PaletteChoice choice);
    // A picture dropped on the thumbnail at position: Replace from Picture.
    void OnPictureDropped(int position, const QString& path);
    // The PNG a thumbnail dragged out of the list carries, written into the
    // working folder; empty when there is none.
    QString DragFile(int position);
    void OnRevertTexture();
    // Follow Edits on the selection mark: starts or ends following the
    // picture last saved from its texture, which each save then replaces it
    // from, as Replace from Picture does.
    void OnFollowEdits();
    // Ends all following: the save state goes.
    void StopFollowing() { m_followEdits.UnfollowAll(); }

    // The list's selection mark, or -1.
    int SelectionMark() const;

    void SetFileDialogProvider(IFileDialogProvider& dialogs) { m_dialogs = &dialogs; }
    // Where the window's status line shows what a conversion did.
    void SetStatusLine(std::function<void(const QString&)> showStatus) { m_showStatus = std::move(showStatus); }
    // "Apply Folder..." acts on the whole save state: the window carries it out.
    void SetApplyFolder(std::function<void()> handler) { m_applyFolder = std::move(handler); }

private:
    void ReplaceTexture(int position, std::uint8_t alphaFlag);
    void ReplaceFromPicture(int position, const QString& path, PaletteChoice choice);
    // A followed texture's picture saved again: put back with the palette
    // kept, all it says going to the status line.
    void OnFollowedPictureSaved(const ShownKey& texture, const QString& path);
    // The status line's account of what a conversion from path kept.
    void ShowConversion(const Outcome& result, const QString& path);
    // Follow Edits in menu, set for the texture at position.
    void SetFollowItem(QMenu& menu, int position) const;
    ShownKey KeyOf(int record) const;
    // The record the thumbnail at position shows, or -1.
    int RecordAt(int position) const;
    // Reloads the record's thumbnail file into the item at position.
    void RefreshThumbnail(int position, int record);
    // Reloads the thumbnail of every item showing record.
    void RefreshRecord(int record);
    // Reloads the thumbnails of the other textures lying in record's bytes,
    // which a write to it may have changed.
    void RefreshSharing(int record);
    void ShowMessage(const std::string& message);

    CToolState& m_state;
    CTextureList& m_list;
    const ShownKeys& m_shownKeys;
    IFileDialogProvider* m_dialogs;
    QWidget& m_owner;
    std::function<void(const QString&)> m_showStatus;
    std::function<void()> m_applyFolder;
    CFollowEdits m_followEdits;
};

}  // namespace vx
