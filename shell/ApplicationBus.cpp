#include "shell/ApplicationBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDebug>

namespace tolvane {

namespace {

constexpr int reopenTimeoutMs = 5000;

} // namespace

ApplicationBus::ApplicationBus(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus)) {}

ApplicationBus::Claim ApplicationBus::claim() {
    if (!m_bus.isConnected() || !m_bus.interface()) return Claim::noBus;
    // The object goes up first, so that a call arriving the moment the name is ours finds it.
    if (m_bus.objectRegisteredAt(QString::fromLatin1(objectPath)) != this &&
        !m_bus.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAllSlots))
        return Claim::noBus;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_bus.interface()->registerService(
        QString::fromLatin1(serviceName), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) return Claim::noBus;
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered) return Claim::claimed;
    m_bus.unregisterObject(QString::fromLatin1(objectPath));
    return Claim::heldByAnotherInstance;
}

bool ApplicationBus::askRunningInstanceToReopen() {
    const auto call = QDBusMessage::createMethodCall(QString::fromLatin1(serviceName), QString::fromLatin1(objectPath),
                                                     QString::fromLatin1(interfaceName), QStringLiteral("Reopen"));
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, reopenTimeoutMs);
    if (answer.type() == QDBusMessage::ErrorMessage) {
        qWarning().noquote() << "The running Tolvane did not answer:" << answer.errorMessage();
        return false;
    }
    return true;
}

void ApplicationBus::Reopen() {
    if (reopen) reopen();
}

} // namespace tolvane
