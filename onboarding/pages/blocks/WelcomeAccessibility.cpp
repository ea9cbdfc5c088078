/*
 * Gives marked widgets an accessible interface of their own. Marking stores the kind as a dynamic
 * property on the widget, and a factory registered with Qt reads that property when an interface
 * is made, so the kind of an interface is settled at its creation.
 */
#include "onboarding/pages/blocks/WelcomeAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace tolvane::WelcomeAccessibility {

namespace {

constexpr char kindProperty[] = "tolvaneWelcomeAccessible";

enum class Kind { decorative = 1, text = 2 };

class MarkedWidget final : public QAccessibleWidget {
public:
    MarkedWidget(QWidget* widget, Kind kind)
        : QAccessibleWidget(widget, kind == Kind::text ? QAccessible::StaticText : QAccessible::Graphic),
          m_kind(kind) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Added to the states the base class reports, so the others stay as they are.
        if (m_kind == Kind::decorative) state.invisible = true;
        return state;
    }

private:
    Kind m_kind;
};

QAccessibleInterface* markedFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant kind = widget->property(kindProperty);
    // Null passes the object on to Qt's other factories, so an unmarked widget keeps its usual
    // interface.
    if (!kind.isValid()) return nullptr;
    return new MarkedWidget(widget, static_cast<Kind>(kind.toInt()));
}

void mark(QWidget& widget, Kind kind) {
    static const bool installed = [] {
        QAccessible::installFactory(markedFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Set before the query below, which makes an interface when there is none and must then find
    // the mark.
    widget.setProperty(kindProperty, static_cast<int>(kind));
    // An interface made before the mark (a name change makes one) would hide it.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&widget);
        cached && !dynamic_cast<MarkedWidget*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

} // namespace

void markDecorative(QWidget& widget) {
    mark(widget, Kind::decorative);
}

void markAsText(QWidget& widget) {
    mark(widget, Kind::text);
}

} // namespace tolvane::WelcomeAccessibility
