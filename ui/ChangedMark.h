#pragma once
// Draws the thumbnails of the list and, on a texture that differs from how
// its save state was opened, a mark in the picture's top right corner, so
// the edits of a session can be told apart at a glance.

#include "ui/ThumbnailDelegate.h"

namespace vx {

class CChangedMarkDelegate : public CThumbnailDelegate {
public:
    using CThumbnailDelegate::CThumbnailDelegate;

    // Where the mark of an item whose picture lies in pictureRect goes.
    static QRect MarkRect(const QRect& pictureRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace vx
