/*
 * Marks buttons with a kind and an on flag, stored as dynamic properties, and gives Qt's
 * accessibility layer an interface that turns them into role, state, value and actions. declare()
 * has to come first, because the factory passes over a button without a kind. From then on set()
 * changes the flag and announces it, while the interface reads it back through isOn() whenever a
 * reader asks. Radio buttons go by their own checked state instead of the flag.
 */
#include "window/design/AccessibleState.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>

namespace tolvane::AccessibleState {

namespace {

// The data sits on the button itself because the factory is handed nothing but a class name and a
// QObject.
constexpr const char* kindProperty = "tolvaneAccessibleKind";
constexpr const char* onProperty = "tolvaneAccessibleOn";

std::optional<Kind> kindOf(const QObject& object) {
    const QVariant kind = object.property(kindProperty);
    if (!kind.isValid()) return std::nullopt;
    return static_cast<Kind>(kind.toInt());
}

// Disclosure, toggle and selection share the plain button role; a reader tells them apart by the
// state and value that StateButton adds.
QAccessible::Role roleOf(Kind kind) {
    switch (kind) {
    case Kind::radio:
        return QAccessible::RadioButton;
    case Kind::link:
        return QAccessible::Link;
    case Kind::menu:
        return QAccessible::ButtonMenu;
    default:
        return QAccessible::Button;
    }
}

class StateButton final : public QAccessibleWidget {
public:
    StateButton(QAbstractButton* button, Kind kind) : QAccessibleWidget(button, roleOf(kind)), m_kind(kind) {}

    QAccessible::State state() const override {
        // Starting from the widget's own state keeps what Qt reports anyway, such as focus or
        // disabled; the switch adds to it.
        QAccessible::State state = QAccessibleWidget::state();
        const bool on = isOn(*button());
        switch (m_kind) {
        case Kind::disclosure:
            state.expandable = true;
            state.expanded = on;
            state.collapsed = !on;
            break;
        case Kind::toggle:
        case Kind::link:
            // A toggle's name already says what a press does; a checked state would contradict it.
            break;
        case Kind::selection:
            state.selectable = true;
            state.selected = on;
            break;
        case Kind::radio:
            state.checkable = true;
            state.checked = button()->isChecked();
            break;
        case Kind::menu:
            state.hasPopup = true;
            break;
        }
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = button()->accessibleName();
            // Without an accessible name, the button's own text is spoken.
            return name.isEmpty() ? button()->text() : name;
        }
        if (t == QAccessible::Value) return valueText();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        if (!button()->isEnabled()) return {};
        // The single action offered depends on the kind, but doAction() takes both names for any
        // kind and turns either into a click, so a reader's press runs the same slots as the
        // mouse.
        return {m_kind == Kind::radio ? toggleAction() : pressAction()};
    }

    void doAction(const QString& name) override {
        if (!button()->isEnabled()) return;
        if (name == pressAction() || name == toggleAction()) button()->click();
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction() || name == toggleAction())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString valueText() const {
        const bool on = isOn(*button());
        switch (m_kind) {
        case Kind::disclosure:
            return on ? QStringLiteral("Expanded") : QStringLiteral("Collapsed");
        case Kind::toggle:
            return on ? QStringLiteral("Favorite") : QStringLiteral("Not favorite");
        case Kind::selection:
            return on ? QStringLiteral("Selected") : QStringLiteral("Not selected");
        case Kind::radio:
        case Kind::link:
        case Kind::menu:
            return {};
        }
        // Reached by a value outside the enumerators, which the int stored in the property could
        // hold.
        return {};
    }

    Kind m_kind;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    // Null tells Qt to go on to its other factories, so undeclared buttons and other objects keep
    // their usual interface.
    if (!button) return nullptr;
    const auto kind = kindOf(*button);
    if (!kind) return nullptr;
    return new StateButton(button, *kind);
}

} // namespace

void declare(QAbstractButton& button, Kind kind) {
    // The static initialiser runs once per process, so the factory is registered a single time
    // however many buttons are declared.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    // The properties must be set before the query below: if nothing is cached, that query runs the
    // factory itself, which needs the kind to build a StateButton.
    button.setProperty(kindProperty, static_cast<int>(kind));
    button.setProperty(onProperty, false);
    // The button's constructor may already have made Qt cache its plain interface (a name set
    // while a bridge listens does): drop it, so the next query asks the factory again.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&button);
        cached && !dynamic_cast<StateButton*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

void set(QAbstractButton& button, bool on) {
    if (kindOf(button) == Kind::radio) {
        button.setChecked(on);
        return;
    }
    // An unchanged state sends no event, so callers may set it on each update.
    if (isOn(button) == on) return;
    button.setProperty(onProperty, on);
    const auto kind = kindOf(button);
    // The flag is already stored at this point, so a reader that starts later still finds the
    // current state.
    if (!kind || !QAccessible::isActive()) return;
    QAccessible::State changed;
    switch (*kind) {
    case Kind::disclosure:
        changed.expanded = true;
        // The event names which states changed, not their new values. Both are marked because
        // expanded and collapsed swap together; the reader then asks state() for the result.
        changed.collapsed = true;
        break;
    case Kind::selection:
        changed.selected = true;
        break;
    case Kind::toggle:
    case Kind::radio:
    case Kind::link:
    case Kind::menu:
        // Told by the value and the name, which change with it.
        return;
    }
    QAccessibleStateChangeEvent event(&button, changed);
    QAccessible::updateAccessibility(&event);
}

bool isOn(const QAbstractButton& button) {
    if (kindOf(button) == Kind::radio) return button.isChecked();
    return button.property(onProperty).toBool();
}

void setName(QWidget& widget, const QString& name) {
    if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

void setDescription(QWidget& widget, const QString& description) {
    if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

} // namespace tolvane::AccessibleState
