/*
 * Keeps one flag in step with a setting of the desktop portal. `followPortal` subscribes to the
 * change signal and sends one asynchronous read. Both answers pass through `reducesMotion` into
 * `setReduceMotion`, which emits `changed` when the flag really flips.
 */
#include "platform/DesktopAnimations.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tolvane {

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString group = QStringLiteral("org.gnome.desktop.interface");
const QString key = QStringLiteral("enable-animations");

} // namespace

DesktopAnimations& DesktopAnimations::live() {
    // Allocated once and not deleted, so the reference stays valid until the process ends, even
    // while other statics are destroyed.
    static auto* animations = [] {
        auto* desktop = new DesktopAnimations;
        // Without a session bus there is no portal to ask, and asking would try to start a bus.
        if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
            desktop->followPortal(QDBusConnection::sessionBus());
        return desktop;
    }();
    return *animations;
}

void DesktopAnimations::setReduceMotion(bool reduce) {
    if (m_reduceMotion == reduce) return;
    m_reduceMotion = reduce;
    emit changed();
}

void DesktopAnimations::followPortal(const QDBusConnection& bus) {
    if (!bus.isConnected()) return;
    // Subscribed before the read is sent, so a change made while the answer is on its way is not
    // missed.
    QDBusConnection(bus).connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                                 SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // Never waits: animations run until the answer says otherwise.
    QDBusMessage read = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    read << group << key;
    // Owned by this object, so an answer that arrives after its destruction calls nothing.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection(bus).asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // An error leaves the flag as it is.
        if (!reply.isError()) setReduceMotion(reducesMotion(reply.value().variant()));
    });
}

bool DesktopAnimations::reducesMotion(const QVariant& portalValue) {
    // A false inside two variants takes two rounds to unwrap and then means reduced motion. The
    // depth limit bounds the work on a deeply nested value.
    QVariant inner = portalValue;
    // Read wraps the value in one variant more than the signal does; older portals in two.
    for (int depth = 0; depth < 4 && inner.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    // The type is checked first because a QVariant converts freely: a number 0 or an empty value
    // would also read as false.
    return inner.typeId() == QMetaType::Bool && !inner.toBool();
}

void DesktopAnimations::onSettingChanged(const QString& changedGroup, const QString& changedKey,
                                         const QDBusVariant& value) {
    // The signal reports changes to other settings too, so both names must match.
    if (changedGroup == group && changedKey == key) setReduceMotion(reducesMotion(value.variant()));
}

} // namespace tolvane
