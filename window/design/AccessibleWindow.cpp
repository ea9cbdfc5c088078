/*
 * Gives top-level widgets the accessible role of a window or a dialog. The role is kept as a
 * dynamic property on the widget, and a factory registered with Qt builds an interface from it
 * when a reader asks.
 */
#include "window/design/AccessibleWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace tolvane::AccessibleWindow {

namespace {

constexpr const char* roleProperty = "tolvaneAccessibleWindowRole";

// Adds no behaviour; its own type is what lets declare() tell this interface from one Qt made.
class WindowInterface final : public QAccessibleWidget {
public:
    WindowInterface(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(roleProperty);
    // Widgets without the property fall through to Qt's other factories.
    if (!role.isValid()) return nullptr;
    return new WindowInterface(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

void declare(QWidget& window, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    // Set before the query below, which may run the factory at once.
    window.setProperty(roleProperty, static_cast<int>(role));
    // An interface Qt made before the role was known is dropped, so the next query asks again.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&window);
        cached && !dynamic_cast<WindowInterface*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

} // namespace

void declareFrame(QWidget& window) {
    declare(window, QAccessible::Window);
}

void declareDialog(QWidget& window) {
    declare(window, QAccessible::Dialog);
}

} // namespace tolvane::AccessibleWindow
