#pragma once
// How a thumbnail of the list is drawn: its picture inside a thin frame, so
// that a white texture shows on the white list; room kept for the picture
// where there is none, so that every label stands on one line; and a small
// margin above, so that the first row does not touch the list's edge.

#include <QStyledItemDelegate>

namespace vx {

class CThumbnailDelegate : public QStyledItemDelegate {
public:
    static constexpr int kTopMargin = 4;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace vx
