#include "ui/FollowEdits.h"

#include "textures/TextureCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace vx {

namespace {

// Long enough for an editor to finish one save, short enough to feel live.
constexpr int kSettleMilliseconds = 250;

// The file's bytes, as far as Replace from Picture would read them; none
// when it cannot be opened (mid-rename, or gone).
std::optional<QByteArray> ReadPictureBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.read(static_cast<qint64>(CTextureCodec::kMaxPictureFileSize) + 1);
}

}  // namespace

CFollowEdits::CFollowEdits(EditedFn edited, QObject* parent) : QObject(parent), m_edited(std::move(edited)) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, [this] { OnSettled(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    // Other files of a busy folder must not put the reading off for ever.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!m_settle.isActive()) m_settle.start();
    });
}

void CFollowEdits::SetSavedFile(const ShownKey& texture, const QString& path) {
    SavedPicture& saved = m_files[texture];
    saved.path = path;
    // The tool's own writing is no edit to hand back.
    saved.bytes = ReadPictureBytes(path).value_or(QByteArray());
    UpdateWatches();
}

QString CFollowEdits::SavedFile(const ShownKey& texture) const {
    const auto found = m_files.find(texture);
    return found == m_files.end() ? QString() : found->second.path;
}

void CFollowEdits::Follow(const ShownKey& texture) {
    const auto found = m_files.find(texture);
    if (found == m_files.end()) return;
    found->second.followed = true;
    UpdateWatches();
}

void CFollowEdits::Unfollow(const ShownKey& texture) {
    const auto found = m_files.find(texture);
    if (found == m_files.end()) return;
    found->second.followed = false;
    UpdateWatches();
}

bool CFollowEdits::IsFollowed(const ShownKey& texture) const {
    const auto found = m_files.find(texture);
    return found != m_files.end() && found->second.followed;
}

void CFollowEdits::UnfollowAll() {
    for (auto& [texture, saved] : m_files) saved.followed = false;
    UpdateWatches();
}

void CFollowEdits::UpdateWatches() {
    QSet<QString> wanted;
    for (const auto& [texture, saved] : m_files) {
        if (!saved.followed) continue;
        const QFileInfo file(saved.path);
        wanted.insert(file.absoluteFilePath());
        wanted.insert(file.absolutePath());
    }
    QStringList gone;
    for (const QString& path : m_watcher.files() + m_watcher.directories())
        if (!wanted.remove(path)) gone.push_back(path);
    if (!gone.isEmpty()) m_watcher.removePaths(gone);
    // A file between an editor's delete and its rename is missing: its
    // folder's watch brings it back.
    QStringList added;
    for (const QString& path : wanted)
        if (QFileInfo::exists(path)) added.push_back(path);
    if (!added.isEmpty()) m_watcher.addPaths(added);
}

void CFollowEdits::OnSettled() {
    // A file renamed over leaves its watch on the old file: every file is
    // watched afresh, before it is read, so no later save goes unseen.
    if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
    UpdateWatches();
    for (auto& [texture, saved] : m_files) {
        if (!saved.followed) continue;
        std::optional<QByteArray> bytes = ReadPictureBytes(saved.path);
        if (!bytes || *bytes == saved.bytes) continue;
        saved.bytes = std::move(*bytes);
        m_edited(texture, saved.path);
    }
}

}  // namespace vx
