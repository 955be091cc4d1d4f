/*
 * Gives Qt's accessibility a view of each CHoverButton. A factory, registered once, answers only
 * for hover buttons, and the interface it builds reads the role, pressed state, shortcut and press
 * action from the live button each time it is asked. A press through assistive technology goes
 * through Click, so it posts as a mouse click does and does nothing while the button is disabled.
 */
#include "ui/HoverButtonAccessible.h"

#include "ui/HoverButton.h"

#include <QAccessibleWidget>

namespace vx {

namespace {

class CHoverButtonAccessible : public QAccessibleWidget {
public:
    explicit CHoverButtonAccessible(CHoverButton* button) : QAccessibleWidget(button) {}

    // A button with no notification is reported as a picture, not a button.
    QAccessible::Role role() const override { return Button().Posts() ? QAccessible::Button : QAccessible::Graphic; }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Accelerator) return Button().Shortcut().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Follows the shown picture, so it is set while the mouse or Space or Enter holds the
        // button down.
        state.pressed = Button().CurrentState() == CHoverButton::State::Pressed;
        return state;
    }

    QStringList actionNames() const override {
        if (!Button().Posts()) return QAccessibleWidget::actionNames();
        // The press action comes first, ahead of the widget's own.
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && Button().Posts())
            Button().Click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName == pressAction() && !Button().Shortcut().isEmpty())
            return {Button().Shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    CHoverButton& Button() const { return *static_cast<CHoverButton*>(widget()); }
};

// Qt asks the factory about every object; null for anything else leaves that object to its other
// factories.
QAccessibleInterface* CreateHoverButtonAccessible(const QString& /*className*/, QObject* object) {
    auto* button = qobject_cast<CHoverButton*>(object);
    return button ? new CHoverButtonAccessible(button) : nullptr;
}

}  // namespace

void InstallHoverButtonAccessibility() {
    // The function-local static runs the lambda once, so calls from each button's constructor
    // install the factory just once.
    static const bool installed = [] {
        QAccessible::installFactory(CreateHoverButtonAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace vx
