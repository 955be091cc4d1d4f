#pragma once
// Edit controls that lie over the boxes drawn on a skinned window's
// background: no frame of their own, a small font that fits a 16-pixel box.

#include <QRect>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vx {

// maxLength: the most characters the user can type (32767, QLineEdit's own
// limit, when not given).
QLineEdit* CreateSkinnedLineEdit(QWidget& parent, const QRect& box, int maxLength = 32767);
void PlaceOverBox(QPlainTextEdit& edit, const QRect& box);

}  // namespace vx
