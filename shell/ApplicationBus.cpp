/*
 * Serves Tolvane's D-Bus object and claims its well-known name. Each slot goes through accept(),
 * which postpones the reply and starts serve(); that coroutine identifies the caller, refuses
 * other users, and then runs the handler for the entry. Handlers are optional functions, and an
 * entry whose handler is unset still gets a reply. Replacements take longer: their reply comes
 * from a session callback, and the session is cancelled if the caller leaves the bus.
 */
#include "shell/ApplicationBus.h"

#include "platform/MainThreadTask.h"
#include "shell/SelectedTextServices.h"

#include <QCoroDBus>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDebug>

#include <unistd.h>

namespace tolvane {

namespace {

constexpr int reopenTimeoutMs = 5000;

QDBusMessage busDaemonCall(const char* method, const QVariant& argument) {
    auto call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                               QStringLiteral("/org/freedesktop/DBus"),
                                               QStringLiteral("org.freedesktop.DBus"), QLatin1String(method));
    call << argument;
    return call;
}

} // namespace

// Asks for user and process separately, and a failed query leaves its field empty. serve() treats
// an empty uid as a foreign user, while an empty pid only costs the application name.
QCoro::Task<BusCaller> ApplicationBus::identifyCaller(QDBusConnection bus, QString service) {
    BusCaller caller;
    const QDBusReply<uint> uid = co_await bus.asyncCall(busDaemonCall("GetConnectionUnixUser", service));
    if (uid.isValid()) caller.uid = uid.value();
    const QDBusReply<uint> pid = co_await bus.asyncCall(busDaemonCall("GetConnectionUnixProcessID", service));
    if (pid.isValid()) caller.pid = pid.value();
    co_return caller;
}

ApplicationBus::ApplicationBus(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus)) {}

// Can be called again: an object already registered by this instance is kept. If another instance
// holds the name the object is taken down again, so this process does not go on offering it.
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
    // Blocks the calling thread for at most reopenTimeoutMs; a timeout comes back as an error
    // message and so counts as no answer.
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, reopenTimeoutMs);
    if (answer.type() == QDBusMessage::ErrorMessage) {
        qWarning().noquote() << "The running Tolvane did not answer:" << answer.errorMessage();
        return false;
    }
    return true;
}

void ApplicationBus::Reopen() {
    accept(Entry::reopen, {});
}

void ApplicationBus::ShowQuickPanel() {
    accept(Entry::showQuickPanel, {});
}

void ApplicationBus::TranslatePrimarySelection() {
    accept(Entry::translatePrimary, {});
}

void ApplicationBus::TranslateAndReplaceActiveSelection() {
    accept(Entry::replaceActive, {});
}

void ApplicationBus::TranslateSelection(const QString& text) {
    accept(Entry::translate, text);
}

QString ApplicationBus::TranslateAndReplaceSelection(const QString& text) {
    accept(Entry::translateAndReplace, text);
    // This value is not sent, because accept() has marked the reply as delayed; replace() sends
    // the real one.
    return {};
}

// Must run inside the slot's own call: setDelayedReply() and message() refer to the D-Bus call
// being dispatched, and that context is gone once the slot returns. The message is therefore
// copied into the task.
void ApplicationBus::accept(Entry entry, const QString& text) {
    setDelayedReply(true);
    startTask([this, call = message(), entry, text](CancellationToken) { return serve(call, entry, text); });
}

// The parameters are taken by value because the coroutine goes on after its caller's variables are
// gone.
QCoro::Task<> ApplicationBus::serve(QDBusMessage call, Entry entry, QString text) {
    const BusCaller caller = co_await identify(m_bus, call.service());
    // An empty uid differs from any number, so a caller who could not be identified is refused
    // too. Nothing is run for the caller before this check.
    if (caller.uid != getuid()) {
        m_bus.send(call.createErrorReply(QString::fromLatin1(accessDeniedError),
                                         QStringLiteral("Tolvane answers only its own user.")));
        co_return;
    }
    const auto appName =
        caller.pid && applicationName ? applicationName(*caller.pid) : std::optional<QString>();
    switch (entry) {
    case Entry::reopen:
        if (reopen) reopen();
        m_bus.send(call.createReply());
        break;
    case Entry::showQuickPanel:
        if (showQuickPanel) showQuickPanel();
        m_bus.send(call.createReply());
        break;
    case Entry::translatePrimary:
        if (primarySelection) {
            const auto primary = co_await primarySelection();
            // No selection becomes an empty text, and it is left to translateSelection() to say
            // what that means.
            text = primary.value_or(QString());
        }
        answerShowingError(call, services ? services->translateSelection(text, appName) : std::nullopt);
        break;
    case Entry::translate:
        answer(call, services ? services->translateSelection(text, appName) : std::nullopt);
        break;
    case Entry::translateAndReplace:
        replace(call, text, appName);
        break;
    case Entry::replaceActive: {
        // An if, not a conditional expression: GCC 12 miscompiles co_await inside one (the
        // selection entry above never answered when written that way).
        std::optional<QString> error = SelectedTextServices::noTextSelected;
        // Without a handler the preset "no text selected" error stands; with one, its result
        // replaces that, and an empty result means success.
        if (replaceActiveSelection) error = co_await replaceActiveSelection();
        answerShowingError(call, error);
        break;
    }
    }
}

void ApplicationBus::answer(const QDBusMessage& call, const std::optional<QString>& error) {
    if (error)
        m_bus.send(call.createErrorReply(QString::fromLatin1(failedError), *error));
    else
        m_bus.send(call.createReply());
}

// The error still goes to the caller as well, through answer().
void ApplicationBus::answerShowingError(const QDBusMessage& call, const std::optional<QString>& error) {
    if (error && showError) showError(*error);
    answer(call, error);
}

// Starts a session whose callback sends the one reply, perhaps much later. A watcher on the
// caller's bus name cancels the session when that name disappears, and the callback disposes of
// the watcher.
void ApplicationBus::replace(const QDBusMessage& call, const QString& text, const std::optional<QString>& appName) {
    if (!services) {
        m_bus.send(call.createErrorReply(QString::fromLatin1(failedError), SelectedTextServices::nothingReplaced));
        return;
    }
    // A caller that goes away while its replacement waits ends it: a translation confirmed after
    // that would be reported replaced to nobody.
    auto* watcher =
        new QDBusServiceWatcher(call.service(), m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    const auto session = services->translateAndReplaceSelection(
        text, appName, [this, call, watcher](const SelectedTextServices::Answer& answer) {
            // The same text field serves both ways: the reply's content on success, the error
            // message on failure.
            m_bus.send(answer.succeeded
                           ? call.createReply(answer.text)
                           : call.createErrorReply(QString::fromLatin1(failedError), answer.text));
            watcher->deleteLater();
        });
    // A session that is already settled has nothing left to cancel, so watching its caller would
    // be pointless.
    if (!session || !session->isPending()) return;
    // The lambda holds its own copy of session, which keeps the session alive while the connection
    // exists; deleting the watcher in the callback releases it.
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, session.get(),
            [session] { session->cancel(ReplaceSession::Reason::callerGone); });
    // The caller may have left before the watcher was in place.
    startTask([this, session, caller = call.service()](CancellationToken) -> QCoro::Task<> {
        const QDBusReply<bool> present = co_await m_bus.asyncCall(busDaemonCall("NameHasOwner", caller));
        // Only a definite "no owner" cancels. If the query itself fails, the session carries on
        // and the watcher remains in charge.
        if (present.isValid() && !present.value()) session->cancel(ReplaceSession::Reason::callerGone);
    });
}

} // namespace tolvane
