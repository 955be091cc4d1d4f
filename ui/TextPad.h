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
    // trace of the previous text remains; also when the text is unchanged.
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

}  // namespace vx
