#include "ui/TextureList.h"

#include "textures/TextureCodec.h"
#include "ui/ChangedMark.h"

#include <QFocusEvent>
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
    setItemDelegate(new CChangedMarkDelegate(this));
}

void CTextureList::ShowThumbnail(QListWidgetItem& item, const std::string& path, const std::string& openedPath)
{
    item.setIcon(QIcon(LoadThumbnail(path)));
    item.setData(kOpenedThumbnailRole, QString::fromStdString(openedPath));
}

int CTextureList::Refill(std::span<const TextureRecord> records, int width, int height,
                         ShownKeys& shownKeys, const OpenedThumbnailFn& openedThumbnail)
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
        const QString label = QString::fromLatin1(codec.FormatName(record.format));
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(label));
        auto* item = new QListWidgetItem(label);
        ShowThumbnail(*item, record.fileName, openedThumbnail ? openedThumbnail(static_cast<int>(i)) : std::string());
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

}  // namespace vx
