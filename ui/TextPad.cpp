#include "ui/TextPad.h"

#include "ui/SmallFont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>

namespace vx {

// The pad fills no background, so the parent's skin shows around the letters.
CTextPad::CTextPad(QWidget* parent) : QLabel(parent) {}

void CTextPad::SetText(const QString& text) {
    m_text = text;
    // Read out as the line's name, since the pad shows no label text of its
    // own; whole, as the tool tip shows it, even when the painted line is cut.
    setAccessibleName(text);
    UpdateToolTip();
    if (QWidget* parent = parentWidget())
        parent->update(geometry());
    else
        update();
}

QString CTextPad::ShownText() const {
    const QFontMetrics metrics(SmallFont(), this);
    QStringList lines = m_text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, VisibleWidth());
    return lines.join(QLatin1Char('\n'));
}

int CTextPad::VisibleWidth() const {
    const QWidget* parent = parentWidget();
    return parent ? std::min(width(), parent->width() - x()) : width();
}

void CTextPad::UpdateToolTip() {
    const bool cut = ShownText() != m_text;
    // Status texts carry file names: shown as plain text, so that a name that
    // looks like markup is never taken for it.
    setToolTip(cut ? Qt::convertFromPlainText(m_text) : QString());
    setAccessibleDescription(cut ? m_text : QString());
}

void CTextPad::moveEvent(QMoveEvent* event) {
    QLabel::moveEvent(event);
    UpdateToolTip();
}

void CTextPad::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

void CTextPad::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setFont(SmallFont());
    painter.setPen(Qt::black);
    painter.setClipRect(rect());
    // Lines break only at line feeds; a longer line ends in an ellipsis.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, ShownText());
}

}  // namespace vx
