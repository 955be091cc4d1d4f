// A bitmap button: shows its normal, hover, pressed or disabled picture and
// reports a click by posting its number to its creator's handler. A button
// that posts something is also reached with Tab and pressed with Space or
// Enter, and screen readers see it as a button named by its tip.
#pragma once

#include "ui/ResourceIds.h"

#include <QKeySequence>
#include <QLabel>
#include <QPixmap>

#include <functional>

namespace vx {

class CHoverButton : public QLabel {
    Q_OBJECT

public:
    // Receives the button's number; runs from the event loop after the
    // button's own handling has returned, so it may delete the button.
    using Notification = std::function<void(int number)>;

    enum class State { Normal, Hover, Pressed, Disabled };

    explicit CHoverButton(QWidget* parent = nullptr);

    // Places the button with its top-left corner at (x, y) of parent, sized to
    // its normal picture. The ids are bitmap resource numbers; a disabled id
    // of 0 means the normal picture. An empty notification makes a button
    // that posts nothing. Returns false when the normal picture is missing.
    bool CreateButton(int x, int y, int normalId, int pressedId, int hoverId, int disabledId, QWidget* parent,
                      Notification notification, int number = 0);
    bool CreateButton(QPoint position, const ButtonBitmaps& bitmaps, QWidget* parent, Notification notification,
                      int number = 0);

    void LoadBitmaps(int normalId, int pressedId, int hoverId, int disabledId);
    void SetEnabled(bool enable);

    // The tool tip and the accessible name; with a shortcut, the key clicks
    // the button while its window is active and the tip names the key.
    void SetTip(const QString& tip, const QKeySequence& shortcut = {});
    const QKeySequence& Shortcut() const { return m_shortcut; }
    // Whether a click posts anything; such a button acts as a push button.
    bool Posts() const { return static_cast<bool>(m_notification); }
    // Posts the notification as a click does, if the button is enabled.
    void Click();

    State CurrentState() const { return m_state; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Show(State state);
    void PostNotification();
    void BeginHover();
    void EndHover();
    // The picture once the pointer or a key lets go of the button.
    void ShowReleased();

    bool m_tracking = false;  // the pointer is over the button and it shows so
    QPixmap m_bmpNormal;
    QPixmap m_bmpHover;
    QPixmap m_bmpPressed;
    QPixmap m_bmpDisabled;
    int m_width = 0;
    int m_height = 0;
    Notification m_notification;
    int m_number = 0;
    State m_state = State::Normal;
    QKeySequence m_shortcut;
    int m_heldKey = 0;  // the Space or Enter key holding the button down
};

}  // namespace vx
