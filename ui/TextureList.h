#pragma once
// The thumbnail list of the main window: a list view in icon mode whose items
// show the textures of one size, in record order, each at its own size.

#include "textures/TextureRecord.h"

#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vx {

// The identity of the texture shown at one list position.
struct ShownKey {
    std::uint32_t checksum = 0;
    std::uint32_t offsetKey = 0;

    auto operator<=>(const ShownKey&) const = default;
};
using ShownKeys = std::array<ShownKey, kMaxTextures>;

// Item data of a thumbnail: the index of its record in the record array, and
// the texture's width and height.
inline constexpr int kRecordIndexRole = Qt::UserRole;
inline constexpr int kTextureWidthRole = Qt::UserRole + 1;
inline constexpr int kTextureHeightRole = Qt::UserRole + 2;
// A thumbnail of the texture as its save state was opened, for a texture
// that has changed since; empty for one that has not.
inline constexpr int kOpenedThumbnailRole = Qt::UserRole + 3;

// The "as opened" thumbnail file of a changed record, or empty.
using OpenedThumbnailFn = std::function<std::string(int record)>;

// "Showing %d of %d textures."
QString ShowingText(int shown, int total);

// What a screen reader says of a thumbnail: "16-bit, 64 x 32, texture 12",
// with the record index that vxtex and the dumped files use.
QString ThumbnailDescription(const QString& formatName, int width, int height, int recordIndex);

// A thumbnail file at its own size, read afresh: QPixmap::load would answer
// from its cache for a file rewritten within the same second. Null when the
// file is missing or unreadable.
QPixmap LoadThumbnail(const std::string& path);

class CTextureList : public QListWidget {
    Q_OBJECT
public:
    explicit CTextureList(QWidget* parent = nullptr);

    // Rebuilds the list from scratch with those records whose width and height
    // equal the given ones, loading each thumbnail from the record's file at
    // the file's own size (a missing file gives an item without a picture).
    // Position k of shownKeys receives the identity of item k. Returns the
    // number of items shown. openedThumbnail, when given, names the changed
    // textures' pictures as opened, which mark them.
    int Refill(std::span<const TextureRecord> records, int width, int height, ShownKeys& shownKeys,
               const OpenedThumbnailFn& openedThumbnail = {});
    // Loads the item's picture afresh, with its mark and "as opened" picture.
    static void ShowThumbnail(QListWidgetItem& item, const std::string& path, const std::string& openedPath);

    // A thumbnail dragged out of the list carries the file this gives for
    // its position (empty: nothing to drag).
    void SetDragFile(std::function<QString(int position)> dragFile) { m_dragFile = std::move(dragFile); }

signals:
    // A left double click anywhere in the list, on a thumbnail or on empty
    // space: the actions take the selection mark, not the point clicked.
    void DoubleClicked();
    // A BMP or PNG file dropped on the thumbnail at position.
    void PictureDropped(int position, const QString& path);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Pictures dropped on a thumbnail are taken here; anything else (a save
    // state for the window) is left to the window.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    std::function<QString(int position)> m_dragFile;
};

// The local BMP or PNG file a drag carries first, or an empty string.
QString DraggedPicture(const QMimeData* data);

}  // namespace vx
