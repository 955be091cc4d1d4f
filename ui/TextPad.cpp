#include "ui/TextPad.h"

#include "ui/SmallFont.h"

#include <QPainter>

namespace vx {

// The pad fills no background, so the parent's skin shows around the letters.
CTextPad::CTextPad(QWidget* parent) : QLabel(parent) {}

void CTextPad::SetText(const QString& text) {
    m_text = text;
    // Read out as the line's name, since the pad shows no label text of its own.
    setAccessibleName(text);
    if (QWidget* parent = parentWidget())
        parent->update(geometry());
    else
        update();
}

void CTextPad::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setFont(SmallFont());
    painter.setPen(Qt::black);
    painter.setClipRect(rect());
    // Lines break only at line feeds; a longer text is cut at the right edge.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, m_text);
}

}  // namespace vx
