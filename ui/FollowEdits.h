#pragma once
// "Follow Edits": the picture last saved from each texture, and a watch on
// those of them the user follows, so that each save of an image editor is
// handed on once, after the editor has finished writing. Editors save by
// writing a new file and renaming it over the old one, which ends a watch
// on the file; the watch on its folder sees the new one arrive.

#include "ui/TextureList.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>

namespace vx {

class CFollowEdits : public QObject {
public:
    // Called with a followed texture and its file each time the file's bytes
    // have changed since they were last handed on (or saved).
    using EditedFn = std::function<void(const ShownKey& texture, const QString& path)>;
    explicit CFollowEdits(EditedFn edited, QObject* parent = nullptr);

    // The picture just saved from the texture: the file that following it
    // watches from now on, taken as it is now.
    void SetSavedFile(const ShownKey& texture, const QString& path);
    // The file last saved from the texture this run, or empty.
    QString SavedFile(const ShownKey& texture) const;

    // Follows the texture's saved file; nothing when none was saved.
    void Follow(const ShownKey& texture);
    void Unfollow(const ShownKey& texture);
    bool IsFollowed(const ShownKey& texture) const;
    // Ends every following: the save state they belong to has gone.
    void UnfollowAll();

private:
    struct SavedPicture {
        QString path;
        // The file's bytes when last handed on or saved.
        QByteArray bytes;
        bool followed = false;
    };
    // Watches the followed files and their folders, and no others.
    void UpdateWatches();
    void OnSettled();

    EditedFn m_edited;
    std::map<ShownKey, SavedPicture> m_files;
    QFileSystemWatcher m_watcher;
    // One save sends several signals, the first perhaps with the file half
    // written: the files are read once the signals have stopped.
    QTimer m_settle;
};

}  // namespace vx
