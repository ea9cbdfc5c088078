#include "settings/blocks/AccessibleHeading.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace tolvane {

namespace {

constexpr char headingProperty[] = "tolvaneAccessibleHeading";

class HeadingInterface final : public QAccessibleWidget {
public:
    explicit HeadingInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<QLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* headingFactory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (!label || !label->property(headingProperty).toBool()) return nullptr;
    return new HeadingInterface(label);
}

} // namespace

void markAsHeading(QLabel& label) {
    static const bool installed = [] {
        QAccessible::installFactory(headingFactory);
        return true;
    }();
    Q_UNUSED(installed);
    label.setProperty(headingProperty, true);
    // A label caches its accessibility interface as soon as its text is set, and the cached one
    // is a plain text: let the next query make the heading instead.
    QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&label);
    if (cached && cached->role() != QAccessible::Heading)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

} // namespace tolvane
