#include "ui/TextureList.h"

#include "textures/TextureCodec.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QUrl>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>

namespace vx {

QString ShowingText(int shown, int total)
{
    return QString::asprintf("Showing %d of %d textures.", shown, total);
}

QPixmap LoadThumbnail(const std::string& path)
{
    return QPixmap::fromImage(QImage(QString::fromStdString(path)));
}

CTextureList::CTextureList(QWidget* parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(64, 64));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

int CTextureList::Refill(std::span<const TextureRecord> records, int width, int height,
                         ShownKeys& shownKeys)
{
    clear();
    setIconSize(QSize(width, height));
    const CTextureCodec codec;
    const QFontMetrics metrics(font());
    int widestLabel = 0;
    int shown = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TextureRecord& record = records[i];
        if (record.width != width || record.height != height) continue;
        const QPixmap thumbnail = LoadThumbnail(record.fileName);
        const QString label = QString::fromLatin1(codec.FormatName(record.format));
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(label));
        auto* item = new QListWidgetItem(QIcon(thumbnail), label);
        item->setData(kRecordIndexRole, static_cast<int>(i));
        item->setData(kTextureWidthRole, width);
        item->setData(kTextureHeightRole, height);
        addItem(item);
        shownKeys[static_cast<std::size_t>(shown)] = {record.checksum, record.offsetKey};
        ++shown;
    }
    // Cells wide enough for every label, so that no format name is cut.
    constexpr int kCellPadding = 8;
    setGridSize(QSize(std::max(width, widestLabel) + kCellPadding, height + metrics.height() + kCellPadding));
    return shown;
}

void CTextureList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

void CTextureList::focusInEvent(QFocusEvent* event)
{
    // Qt makes the first thumbnail current when the list gains the focus
    // without one; the selection mark is the user's choice alone, and the
    // arrow keys still start at the first thumbnail.
    const bool marked = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!marked && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

QString DraggedPicture(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QString suffix = QFileInfo(path).suffix().toLower();
        return suffix == QLatin1String("bmp") || suffix == QLatin1String("png") ? path : QString();
    }
    return QString();
}

void CTextureList::dragEnterEvent(QDragEnterEvent* event)
{
    if (DraggedPicture(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CTextureList::dragMoveEvent(QDragMoveEvent* event)
{
    // Only a thumbnail takes the picture; the list's own thumbnails are not
    // moved about.
    if (event->source() != this && itemAt(event->position().toPoint()) != nullptr)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CTextureList::dropEvent(QDropEvent* event)
{
    const QString path = DraggedPicture(event->mimeData());
    QListWidgetItem* item = itemAt(event->position().toPoint());
    if (path.isEmpty() || item == nullptr || event->source() == this) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const int position = row(item);
    // Replaced after the drop has ended, so that the dragging program is not
    // held while the picture converts.
    QMetaObject::invokeMethod(this, [this, position, path] { emit PictureDropped(position, path); },
                              Qt::QueuedConnection);
}

void CTextureList::startDrag(Qt::DropActions)
{
    const int position = currentRow();
    const QString file = position >= 0 && m_dragFile ? m_dragFile(position) : QString();
    if (file.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(file)});
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (const QListWidgetItem* item = currentItem())
        drag->setPixmap(item->icon().pixmap(iconSize()));
    drag->exec(Qt::CopyAction);
}

}  // namespace vx
