#include "core/NotificationCenter.h"

#include <QCoreApplication>

namespace tolvane {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter* center = [] {
        auto* created = new NotificationCenter;
        // Deliveries run on the main thread, whichever thread posts first.
        created->moveToThread(QCoreApplication::instance()->thread());
        return created;
    }();
    return *center;
}

void NotificationCenter::post(const QString& name, const QVariant& object) {
    QMetaObject::invokeMethod(
        this, [this, name, object] { emit notified(name, object); }, Qt::QueuedConnection);
}

} // namespace tolvane
