#include "ui/ThumbnailPreview.h"

#include "ui/SmallFont.h"
#include "ui/TextureList.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

namespace vx {

namespace {

constexpr int kMargin = 4;

}  // namespace

CThumbnailPreview::CThumbnailPreview(QListWidget* list) : QLabel(list, Qt::ToolTip), m_list(list) {
    setFont(SmallFont());
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(kMargin);
    // Moves without a button pressed must reach the filter to hide the
    // preview when the pointer leaves its thumbnail.
    m_list->setMouseTracking(true);
    m_list->viewport()->installEventFilter(this);
    // A refresh deletes the items; the preview must not outlive its item.
    connect(m_list->model(), &QAbstractItemModel::modelAboutToBeReset, this, &CThumbnailPreview::HidePreview);
    connect(m_list->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &CThumbnailPreview::HidePreview);
    // A texture changed while its preview is up (a followed picture saved
    // again) is shown as it now is.
    // A refresh sets the picture last, so the preview is drawn once.
    connect(m_list->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                if (!m_item || !isVisible() || (!roles.isEmpty() && !roles.contains(Qt::DecorationRole))) return;
                const int row = m_list->row(m_item);
                if (row >= first.row() && row <= last.row()) ShowFor(m_item, m_pointer);
            });
}

QString CThumbnailPreview::Caption(const QListWidgetItem& item) {
    return ThumbnailDescription(item.text(), item.data(kTextureWidthRole).toInt(),
                                item.data(kTextureHeightRole).toInt(), item.data(kRecordIndexRole).toInt());
}

bool CThumbnailPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_list->viewport()) return false;
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        QListWidgetItem* item = m_list->itemAt(help->pos());
        if (item)
            ShowFor(item, help->globalPos());
        else
            HidePreview();
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel: HidePreview(); break;
    case QEvent::MouseMove:
        if (m_item && m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != m_item) HidePreview();
        break;
    default: break;
    }
    return false;
}

QPoint CThumbnailPreview::Place(const QSize& size, const QPoint& pointer, const QRect& area) {
    // The preview is as wide as two enlarged 128-pixel textures: beside the
    // pointer it may fit on neither side, and then it goes above or below.
    const auto fit = [](int at, int length, int first, int last) {
        return std::clamp(at, first, std::max(first, last - length + 1));
    };
    const auto beside = [](int pointerAt, int length, int first, int last) {
        if (pointerAt + 16 + length - 1 <= last) return pointerAt + 16;
        if (pointerAt - 8 - length >= first) return pointerAt - 8 - length;
        return -1;
    };
    const int right = beside(pointer.x(), size.width(), area.left(), area.right());
    const int below = beside(pointer.y(), size.height(), area.top(), area.bottom());
    QPoint place(right >= 0 ? right : fit(pointer.x() - size.width() / 2, size.width(), area.left(), area.right()),
                 below >= 0 ? below : fit(pointer.y() + 16, size.height(), area.top(), area.bottom()));
    if (right < 0 && below < 0) place = {fit(place.x(), size.width(), area.left(), area.right()), area.top()};
    return place;
}

void CThumbnailPreview::ShowFor(QListWidgetItem* item, const QPoint& globalPos) {
    const int width = item->data(kTextureWidthRole).toInt();
    const int height = item->data(kTextureHeightRole).toInt();
    const QSize enlarged(width * kPreviewScale, height * kPreviewScale);
    // A changed texture shows how it was opened on the left, as it is now on
    // the right.
    std::vector<std::pair<QString, QPixmap>> pictures;
    const QString openedPath = item->data(kOpenedThumbnailRole).toString();
    if (!openedPath.isEmpty()) pictures.emplace_back(tr("Before"), LoadThumbnail(openedPath.toStdString()));
    pictures.emplace_back(openedPath.isEmpty() ? QString() : tr("After"), item->icon().pixmap(QSize(width, height)));
    const QString caption = Caption(*item);

    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    const int labelsHeight = openedPath.isEmpty() ? 0 : textHeight;
    const int picturesWidth = static_cast<int>(pictures.size()) * (enlarged.width() + kMargin) - kMargin;
    const int pictureWidth = std::max(picturesWidth, metrics.horizontalAdvance(caption));
    QPixmap picture(pictureWidth, textHeight + kMargin + labelsHeight + enlarged.height());
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, pictureWidth, textHeight), Qt::AlignLeft | Qt::AlignVCenter, caption);
        // Nearest-neighbour enlargement: every texel stays a sharp square.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        int left = 0;
        for (const auto& [label, thumbnail] : pictures) {
            const int top = textHeight + kMargin;
            if (labelsHeight)
                painter.drawText(QRect(left, top, enlarged.width(), textHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 label);
            if (!thumbnail.isNull()) painter.drawPixmap(QRect(QPoint(left, top + labelsHeight), enlarged), thumbnail);
            left += enlarged.width() + kMargin;
        }
    }
    setPixmap(picture);
    adjustSize();

    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    move(screen ? Place(size(), globalPos, screen->availableGeometry()) : globalPos + QPoint(16, 16));
    m_item = item;
    m_pointer = globalPos;
    show();
}

void CThumbnailPreview::HidePreview() {
    m_item = nullptr;
    hide();
}

}  // namespace vx
