// One line of text drawn straight onto the skin of its parent window, with no
// background of its own.
#pragma once

#include <QLabel>
#include <QString>

namespace vx {

class CTextPad : public QLabel {
    Q_OBJECT

public:
    explicit CTextPad(QWidget* parent = nullptr);

    // Shows text, repainting the parent's skin under the pad first so that no
    // trace of the previous text remains; also when the text is unchanged. A
    // line too long for the pad ends in an ellipsis, and the pad's tool tip
    // then holds the whole text.
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }
    // The text as painted: each line cut to the pad's visible width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The pad's width inside its parent: the status line reaches past the
    // window's right edge, where an ellipsis would be cut off.
    int VisibleWidth() const;
    void UpdateToolTip();

    QString m_text;
};

}  // namespace vx
