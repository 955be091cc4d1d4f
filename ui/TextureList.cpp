#include "ui/TextureList.h"

#include "resources/Palette.h"
#include "textures/TextureCodec.h"
#include "ui/ChangedMark.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

#include <algorithm>

namespace vx {

QString ShowingText(int shown, int total) { return QString::asprintf("Showing %d of %d textures.", shown, total); }

QString ThumbnailDescription(const QString& formatName, int width, int height, int recordIndex) {
    return QStringLiteral("%1, %2 x %3, texture %4").arg(formatName).arg(width).arg(height).arg(recordIndex);
}

QPixmap LoadThumbnail(const std::string& path) { return QPixmap::fromImage(QImage(QString::fromStdString(path))); }

CTextureList::CTextureList(QWidget* parent) : QListWidget(parent) {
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
    setItemDelegate(new CChangedMarkDelegate(this));
}

void CTextureList::ShowThumbnail(QListWidgetItem& item, const std::string& path, const std::string& openedPath) {
    item.setData(kOpenedThumbnailRole, QString::fromStdString(openedPath));
    item.setIcon(QIcon(LoadThumbnail(path)));
}

int CTextureList::Refill(std::span<const TextureRecord> records, int width, int height, ShownKeys& shownKeys,
                         const OpenedThumbnailFn& openedThumbnail) {
    clear();
    setIconSize(QSize(width, height));
    const CTextureCodec codec;
    const QFontMetrics metrics(font());
    int widestLabel = 0;
    int shown = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TextureRecord& record = records[i];
        if (record.width != width || record.height != height) continue;
        const QString label = QString::fromLatin1(codec.FormatName(record.format));
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(label));
        auto* item = new QListWidgetItem(label);
        ShowThumbnail(*item, record.fileName, openedThumbnail ? openedThumbnail(static_cast<int>(i)) : std::string());
        item->setData(kRecordIndexRole, static_cast<int>(i));
        item->setData(kTextureWidthRole, width);
        item->setData(kTextureHeightRole, height);
        item->setData(Qt::AccessibleTextRole, ThumbnailDescription(label, width, height, static_cast<int>(i)));
        addItem(item);
        shownKeys[static_cast<std::size_t>(shown)] = {record.checksum, record.offsetKey};
        ++shown;
    }
    // Cells wide enough for every label, so that no format name is cut.
    constexpr int kCellPadding = 8;
    setGridSize(QSize(std::max(width, widestLabel) + kCellPadding,
                      CChangedMarkDelegate::kTopMargin + height + metrics.height() + kCellPadding));
    return shown;
}

bool CTextureList::event(QEvent* event) {
    // Some platforms turn the Menu key into a context-menu request of their
    // own as well as passing the key on; the key alone opens the menu, once.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        return true;
    }
    const bool handled = QListWidget::event(event);
    // The focus mark of the skin: the list's edge in the accent colour. The
    // edge lies outside the scrolled contents, so scrolling leaves it alone.
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        const int edge = std::max(frameWidth(), 1);
        painter.setPen(QPen(art::kAccent, edge, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(edge / 2.0, edge / 2.0, -edge / 2.0, -edge / 2.0));
    }
    return handled;
}

void CTextureList::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        QListWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat()) return;
    // At the marked thumbnail, as a right click on it would be.
    const QModelIndex current = currentIndex();
    const QPoint place = current.isValid() ? visualRect(current).center() : viewport()->rect().center();
    emit customContextMenuRequested(place);
}

void CTextureList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

void CTextureList::focusInEvent(QFocusEvent* event) {
    // Qt makes the first thumbnail current when the list gains the focus
    // without one; the selection mark is the user's choice alone, and the
    // arrow keys still start at the first thumbnail.
    const bool marked = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!marked && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    update();
}

void CTextureList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    update();
}

QString DraggedPicture(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return QString();
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        const QString suffix = QFileInfo(path).suffix().toLower();
        return suffix == QLatin1String("bmp") || suffix == QLatin1String("png") ? path : QString();
    }
    return QString();
}

void CTextureList::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedPicture(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CTextureList::dragMoveEvent(QDragMoveEvent* event) {
    // Only a thumbnail takes the picture; the list's own thumbnails are not
    // moved about.
    if (event->source() != this && itemAt(event->position().toPoint()) != nullptr)
        event->acceptProposedAction();
    else
        event->ignore();
}

void CTextureList::dropEvent(QDropEvent* event) {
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
    QMetaObject::invokeMethod(
        this, [this, position, path] { emit PictureDropped(position, path); }, Qt::QueuedConnection);
}

void CTextureList::startDrag(Qt::DropActions) {
    const int position = currentRow();
    const QString file = position >= 0 && m_dragFile ? m_dragFile(position) : QString();
    if (file.isEmpty()) return;
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(file)});
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (const QListWidgetItem* item = currentItem()) drag->setPixmap(item->icon().pixmap(iconSize()));
    drag->exec(Qt::CopyAction);
}

}  // namespace vx
