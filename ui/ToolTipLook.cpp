/*
 * Gives every tool tip of the program one look. A proxy style answers the tool-tip wake-up delay,
 * and the tool tips' font and palette are set for the whole application.
 */
#include "ui/ToolTipLook.h"

#include "ui/SmallFont.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QToolTip>

namespace vx {

namespace {

// Qt has no tool-tip delay setting of its own; the style answers for it.
class CToolTipStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return kToolTipDelayMs;
        // Every other hint is answered by the style underneath.
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void ApplyToolTipLook() {
    // The check keeps a second call from wrapping the tool-tip style in another one.
    if (!dynamic_cast<CToolTipStyle*>(QApplication::style())) QApplication::setStyle(new CToolTipStyle);
    QToolTip::setFont(SmallFont());
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

}  // namespace vx
