#include "ui/WindowShot.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

namespace vx {

QImage RenderWindowShot(QWidget& window) {
    window.show();
    QCoreApplication::processEvents();
    // At the screen's density, so that a shot on a dense screen is as sharp
    // as the window.
    const qreal ratio = window.devicePixelRatioF();
    QImage shot(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    if (!window.mask().isEmpty()) painter.setClipRegion(window.mask());
    window.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return shot;
}

int SaveWindowShot(QWidget& window, const QString& path) { return RenderWindowShot(window).save(path, "PNG") ? 0 : -1; }

}  // namespace vx
