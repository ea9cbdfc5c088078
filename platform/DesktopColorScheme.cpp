/*
 * Tracks the portal's colour scheme as one enum value. `followPortal` subscribes to changes and
 * sends an asynchronous read; the reply and later signals both go through `fromPortalValue` to
 * `setScheme`. That setter emits `changed` for a different value alone, so a repeated answer
 * causes no repaint.
 */
#include "platform/DesktopColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tolvane {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

} // namespace

DesktopColorScheme& DesktopColorScheme::live() {
    // Created on first use and not deleted, so the reference outlasts the destruction of other
    // statics.
    static auto* scheme = [] {
        auto* desktop = new DesktopColorScheme;
        desktop->followPortal(QDBusConnection::sessionBus());
        return desktop;
    }();
    return *scheme;
}

void DesktopColorScheme::setScheme(Scheme scheme) {
    if (m_scheme == scheme) return;
    m_scheme = scheme;
    emit changed();
}

void DesktopColorScheme::followPortal(const QDBusConnection& bus) {
    if (!bus.isConnected()) return;
    // The whole message, not typed arguments: Qt 6.4 refuses to connect a slot taking a QDBusVariant.
    QDBusConnection(bus).connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                                 SLOT(onSettingChanged(QDBusMessage)));
    // Never waits: the windows draw light until the answer comes, then repaint.
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    // As a child of this object the watcher goes with it, and its callback cannot run on a
    // destroyed one.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection(bus).asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // A failed read, as when no portal answers, keeps the current scheme.
        if (!reply.isError()) setScheme(fromPortalValue(reply.value().variant()));
    });
}

DesktopColorScheme::Scheme DesktopColorScheme::fromPortalValue(const QVariant& value) {
    // A 1 inside two variants is unwrapped in two rounds and gives dark.
    QVariant inner = value;
    // Read wraps the value in one variant more than the signal does; older portals in two.
    for (int depth = 0;
         depth < 4 && inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>();
         ++depth)
        inner = inner.value<QDBusVariant>().variant();
    bool isNumber = false;
    const uint number = inner.toUInt(&isNumber);
    // A string such as "1" would convert to a number, so strings are turned away by type. Values
    // that do not convert at all end here too.
    if (!isNumber || inner.typeId() == QMetaType::QString) return Scheme::noPreference;
    if (number == 1) return Scheme::dark;
    if (number == 2) return Scheme::light;
    // Covers 0 and numbers that have no meaning here.
    return Scheme::noPreference;
}

void DesktopColorScheme::onSettingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    // The raw message is not checked against a signature, so the count must be tested before
    // indexing. The signal covers other settings as well, hence the two name checks. The third
    // argument is still wrapped in its variant, which `fromPortalValue` removes.
    if (arguments.size() == 3 && arguments[0].toString() == kGroup && arguments[1].toString() == kKey)
        setScheme(fromPortalValue(arguments[2]));
}

} // namespace tolvane
