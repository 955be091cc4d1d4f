/*
 * Creates frameless line edits and restyles plain-text edits so they sit exactly over the boxes
 * painted on a skin, both using the same small font.
 */
#include "ui/SkinnedEdit.h"

#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vx {

namespace {

QFont BoxFont() {
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    // A pixel size rather than points keeps the text height independent of screen DPI, so it fits
    // the 16-pixel boxes.
    font.setPixelSize(11);
    return font;
}

}  // namespace

QLineEdit* CreateSkinnedLineEdit(QWidget& parent, const QRect& box, int maxLength) {
    auto* edit = new QLineEdit(&parent);
    edit->setFrame(false);
    edit->setFont(BoxFont());
    // Two pixels at each side keep the text off the painted box edges.
    edit->setTextMargins(2, 0, 2, 0);
    edit->setMaxLength(maxLength);
    edit->setGeometry(box);
    return edit;
}

void PlaceOverBox(QPlainTextEdit& edit, const QRect& box) {
    edit.setFrameShape(QFrame::NoFrame);
    edit.setFont(BoxFont());
    edit.document()->setDocumentMargin(1);
    edit.setGeometry(box);
}

}  // namespace vx
