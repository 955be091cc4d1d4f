/*
 * Paints each thumbnail through the base delegate. For items whose opened-thumbnail role holds
 * non-empty text, it then draws an orange mark with a white ring at the top right of the picture.
 */
#include "ui/ChangedMark.h"

#include "ui/TextureList.h"

#include <QApplication>
#include <QPainter>

namespace vx {

namespace {

constexpr int kMarkSize = 9;

}  // namespace

QRect CChangedMarkDelegate::MarkRect(const QRect& pictureRect) {
    // The mark is 9 pixels square and reaches 2 pixels past the picture's right and top edges: for
    // a picture from (10,20) to (73,83) it covers x 66 to 74 and y 18 to 26.
    return QRect(pictureRect.right() - kMarkSize + 2, pictureRect.top() - 2, kMarkSize, kMarkSize);
}

void CChangedMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    CThumbnailDelegate::paint(painter, option, index);
    if (index.data(kOpenedThumbnailRole).toString().isEmpty()) return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The style is asked for the picture's rect after the item rect is moved down by kTopMargin,
    // so the mark moves with that margin.
    item.rect.adjust(0, kTopMargin, 0, 0);
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    const QRect picture = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, item.widget);
    // Saving and restoring keeps the pen, brush and antialiasing out of later painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Orange on a white ring: seen on dark and on light textures alike.
    painter->setPen(QPen(Qt::white, 2));
    painter->setBrush(QColor(255, 128, 0));
    painter->drawEllipse(MarkRect(picture));
    painter->restore();
}

}  // namespace vx
