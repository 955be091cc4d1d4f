#pragma once
// The picture that appears when the pointer rests on a thumbnail: the
// texture's format, size and record index over the texture enlarged four
// times, so that small textures can be judged without saving them. A texture
// changed since its save state was opened shows before and after side by
// side.

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QListWidget;
class QListWidgetItem;

namespace vx {

inline constexpr int kPreviewScale = 4;

class CThumbnailPreview : public QLabel {
    Q_OBJECT
public:
    // Watches the list's viewport; the preview follows the list's tool-tip
    // events, so it keeps the tool tips' delay.
    explicit CThumbnailPreview(QListWidget* list);

    // The caption of an item: "<format>, <w> x <h>, texture <index>".
    static QString Caption(const QListWidgetItem& item);

    const QListWidgetItem* ShownItem() const { return m_item; }

    // Where a preview of size goes for the pointer at pointer: below right of
    // it, else on the side with room, always inside area (the screen's free
    // part) and never under the pointer when area leaves room for that.
    static QPoint Place(const QSize& size, const QPoint& pointer, const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFor(QListWidgetItem* item, const QPoint& globalPos);
    void HidePreview();

    QListWidget* m_list;
    QListWidgetItem* m_item = nullptr;
    QPoint m_pointer;  // where the pointer rested for the preview shown
};

}  // namespace vx
