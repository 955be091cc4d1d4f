#include "ui/ToolTipLook.h"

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
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay) return kToolTipDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

QFont ToolTipFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void ApplyToolTipLook()
{
    if (!dynamic_cast<CToolTipStyle*>(QApplication::style()))
        QApplication::setStyle(new CToolTipStyle);
    QToolTip::setFont(ToolTipFont());
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

}  // namespace vx
