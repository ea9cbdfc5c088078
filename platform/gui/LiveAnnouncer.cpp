#include "platform/gui/LiveAnnouncer.h"

#include <QAccessible>
#include <QLabel>

namespace tolvane {

namespace {

QLabel& statusObject() {
    static auto* label = [] {
        auto* created = new QLabel;
        created->setObjectName(QStringLiteral("tolvaneAnnouncements"));
        created->setAccessibleDescription(QStringLiteral("Tolvane status"));
        return created;
    }();
    return *label;
}

} // namespace

Announcer liveAnnouncer() {
    return Announcer{[](const QString& text, int) {
        QLabel& status = statusObject();
        status.setText(text);
        status.setAccessibleName(text);
        QAccessibleEvent nameChanged(&status, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
    }};
}

} // namespace tolvane
