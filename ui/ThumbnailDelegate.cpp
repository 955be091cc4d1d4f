#include "ui/ThumbnailDelegate.h"

#include "resources/Palette.h"

#include <QApplication>
#include <QPainter>

namespace vx {

void CThumbnailDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The view's icon size, before the base class shrinks it to a missing
    // picture's nothing.
    const QSize pictureSize = option->decorationSize;
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = pictureSize;
    // The list's own edge shows the focus, in the skin's colour.
    option->state &= ~QStyle::State_HasFocus;
}

void CThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    item.rect.adjust(0, kTopMargin, 0, 0);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect picture = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &item, widget);
    painter->save();
    painter->setPen(art::kEdgeMid);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(picture.adjusted(-1, -1, 0, 0));
    painter->restore();
}

QSize CThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, kTopMargin);
}

}  // namespace vx
