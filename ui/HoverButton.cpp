#include "ui/HoverButton.h"

#include "resources/Palette.h"
#include "ui/HoverButtonAccessible.h"
#include "ui/Resources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace vx {

namespace {

bool IsPressKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    return modifiers == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

}  // namespace

CHoverButton::CHoverButton(QWidget* parent) : QLabel(parent) {
    InstallHoverButtonAccessibility();
    setMouseTracking(true);
}

void CHoverButton::LoadBitmaps(int normalId, int pressedId, int hoverId, int disabledId) {
    m_bmpNormal = LoadBitmapResource(normalId);
    m_bmpPressed = LoadBitmapResource(pressedId);
    m_bmpHover = LoadBitmapResource(hoverId);
    m_bmpDisabled = LoadBitmapResource(disabledId);
    const QSize size = m_bmpNormal.deviceIndependentSize().toSize();
    m_width = size.width();
    m_height = size.height();
}

bool CHoverButton::CreateButton(int x, int y, int normalId, int pressedId, int hoverId, int disabledId, QWidget* parent,
                                Notification notification, int number) {
    LoadBitmaps(normalId, pressedId, hoverId, disabledId == 0 ? normalId : disabledId);
    setParent(parent);
    setGeometry(x, y, m_width, m_height);
    m_notification = std::move(notification);
    m_number = number;
    // Tab reaches what can be pressed; a mouse click leaves the focus where it is.
    setFocusPolicy(m_notification ? Qt::TabFocus : Qt::NoFocus);
    Show(State::Normal);
    show();
    return !m_bmpNormal.isNull();
}

bool CHoverButton::CreateButton(QPoint position, const ButtonBitmaps& bitmaps, QWidget* parent,
                                Notification notification, int number) {
    return CreateButton(position.x(), position.y(), bitmaps.normal, bitmaps.pressed, bitmaps.hover, bitmaps.disabled,
                        parent, std::move(notification), number);
}

void CHoverButton::SetEnabled(bool enable) {
    setEnabled(enable);
    m_tracking = false;
    m_heldKey = 0;
    Show(enable ? State::Normal : State::Disabled);
}

void CHoverButton::SetTip(const QString& tip, const QKeySequence& shortcut) {
    m_shortcut = shortcut;
    setAccessibleName(tip);
    if (shortcut.isEmpty()) {
        setToolTip(tip);
        return;
    }
    setToolTip(tip + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    // Owned by the button: Qt ignores it while the button is disabled or hidden.
    auto* key = new QShortcut(shortcut, this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, &CHoverButton::Click);
}

void CHoverButton::Click() {
    if (isEnabled()) PostNotification();
}

void CHoverButton::Show(State state) {
    m_state = state;
    switch (state) {
    case State::Normal: setPixmap(m_bmpNormal); break;
    case State::Hover: setPixmap(m_bmpHover); break;
    case State::Pressed: setPixmap(m_bmpPressed); break;
    case State::Disabled: setPixmap(m_bmpDisabled); break;
    }
}

void CHoverButton::BeginHover() {
    if (m_tracking || !isEnabled()) return;
    m_tracking = true;
    Show(State::Hover);
}

void CHoverButton::EndHover() {
    if (!isEnabled()) return;
    m_tracking = false;
    Show(State::Normal);
}

void CHoverButton::ShowReleased() { Show(m_tracking ? State::Hover : State::Normal); }

// The picture of the state, as it is: a disabled label would have Qt grey
// it, and the disabled picture is already the disabled look. The focus mark
// is a rounded frame in the skin's accent colour, inside the button's edge.
void CHoverButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap());
    if (!hasFocus()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(art::kAccent, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}

void CHoverButton::PostNotification() {
    if (!m_notification) return;
    // Posted, not called: the handler may close the window and delete this
    // button, which must not happen while the button is still in its handler.
    // A parent that is gone by then takes the call with it.
    QObject* context = parentWidget() ? static_cast<QObject*>(parentWidget()) : this;
    QMetaObject::invokeMethod(
        context, [notification = m_notification, number = m_number] { notification(number); }, Qt::QueuedConnection);
}

void CHoverButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Show(State::Pressed);
    event->accept();
}

void CHoverButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // Qt keeps sending the mouse to the button it was pressed on; only a
    // release over the button is a click.
    if (rect().contains(event->position().toPoint())) {
        PostNotification();
        m_tracking = true;
        Show(State::Hover);
    } else {
        EndHover();
    }
}

void CHoverButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // While the button is held Qt sends no leave or enter, so moving off the
    // button and back is followed here.
    const bool held = event->buttons() & Qt::LeftButton;
    if (held && !rect().contains(event->position().toPoint())) {
        if (m_tracking) EndHover();
        return;
    }
    BeginHover();
}

void CHoverButton::keyPressEvent(QKeyEvent* event) {
    if (!IsPressKey(*event) || !Posts()) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || m_heldKey != 0) return;
    m_heldKey = event->key();
    Show(State::Pressed);
}

void CHoverButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != m_heldKey || m_heldKey == 0) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat()) return;
    m_heldKey = 0;
    ShowReleased();
    Click();
}

void CHoverButton::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    update();
}

void CHoverButton::focusOutEvent(QFocusEvent* event) {
    // Leaving the button with the key still down presses nothing.
    if (m_heldKey != 0) {
        m_heldKey = 0;
        if (isEnabled()) ShowReleased();
    }
    QLabel::focusOutEvent(event);
    update();
}

void CHoverButton::enterEvent(QEnterEvent* /*event*/) { BeginHover(); }

void CHoverButton::leaveEvent(QEvent* /*event*/) { EndHover(); }

}  // namespace vx
