#pragma once
// Edit controls that lie over the boxes drawn on a skinned window's
// background: no frame of their own, a small font that fits a 16-pixel box.

#include <QRect>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vx {

QLineEdit* CreateSkinnedLineEdit(QWidget& parent, const QRect& box, int maxLength);
void PlaceOverBox(QPlainTextEdit& edit, const QRect& box);

}  // namespace vx
