/*
 * Keeps the application's windows in or out of the taskbar and passes the focus between it and the
 * application used before. The event filter reports departing windows to windowWillGoAway, which
 * gives the focus back after the last one, while setShown and handleReopen change the policy and
 * then repair focus and stacking. Desktop effects go through m_environment, and steps that depend
 * on the window manager continue in waitUntil callbacks, so a method can return before the focus
 * has settled.
 */
#include "shell/DockPresence.h"

#include "core/TranslationHandoffRouter.h"
#include "window/AppSettingsActions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace {

// Windows taken before a wait may be gone after it.
QList<QPointer<QWidget>> guarded(const QList<QWidget*>& windows) {
    return QList<QPointer<QWidget>>(windows.begin(), windows.end());
}

} // namespace

DockPresence::DockPresence(DockIconStore store, Environment environment, QObject* parent)
    : QObject(parent), m_store(store), m_environment(std::move(environment)) {}

DockPresence& DockPresence::shared() {
    // Lives until the process ends, past the application object, whose filter list it must not touch
    // on the way out: never destroyed.
    static auto* presence = new DockPresence(
        DockIconStore{UserDefaults::standard()},
        Environment::live(
            QStringLiteral("tolvane-main"), [] { return AppSettingsActions::shared().settingsWindow(); },
            [] {
                // With no opener set this yields false, which handleReopen turns into true for its
                // caller.
                const auto& open = TranslationHandoffRouter::shared().openMainWindow;
                return open && open();
            }));
    return *presence;
}

bool DockPresence::counts(const QWidget* window) {
    if (!window || !window->isWindow()) return false;
    // Compared for equality, because Qt::Tool and Qt::Popup contain the Qt::Window bit and would
    // pass a flag test.
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    return !window->testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

RunningApplication DockPresence::thisApplication() {
    return {0, QCoreApplication::applicationPid()};
}

void DockPresence::startObserving() {
    // The application object must exist by now; a filter on it also covers windows created later.
    QCoreApplication::instance()->installEventFilter(this);
}

void DockPresence::applyStoredSetting() {
    if (!m_store.isShown()) m_environment.setPolicy(ActivationPolicy::accessory);
}

bool DockPresence::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Hide && event->type() != QEvent::WindowStateChange) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow()) return false;
    // Closing and hiding both end in a hide; minimising changes the window's state (and may hide it
    // too: the second report finds the hand-back under way, or another application in front).
    if (event->type() == QEvent::Hide ? !window->isMinimized() : window->isMinimized())
        windowWillGoAway(window);
    return false;
}

void DockPresence::windowWillGoAway(QWidget* window) {
    if (!counts(window)) return;
    // Without the focus there is nothing to give back.
    if (m_store.isShown() || m_handingBack || !m_environment.isFrontmost(thisApplication())) return;
    // The departing window may still be listed, so it is skipped; any other keeps the focus here.
    for (QWidget* other : m_environment.countingWindows())
        if (other != window) return;
    // The policy can be regular despite the hidden setting after handleReopen; that temporary
    // listing ends here.
    if (m_environment.policy() == ActivationPolicy::regular)
        m_environment.setPolicy(ActivationPolicy::accessory);
    const auto previous = m_environment.previousApp();
    if (!previous) {
        m_environment.hide();
        return;
    }
    // Set before the hand-off so that reports during the wait cannot start another; the completion
    // clears it on success and timeout alike.
    m_handingBack = true;
    m_environment.handOff(*previous);
    m_environment.waitUntil(
        settleSeconds, [this, previous = *previous] { return m_environment.isFrontmost(previous); },
        [this](bool cameToFront) {
            m_handingBack = false;
            if (!cameToFront) m_environment.hide();
        });
}

bool DockPresence::setShown(bool shown) {
    // Focus and stacking are read before the policy changes, since the change may disturb both.
    const bool wasFrontmost = m_environment.isFrontmost(thisApplication());
    QWidget* settings = wasFrontmost ? m_environment.settingsWindow() : nullptr;
    if (settings && !counts(settings)) settings = nullptr;
    const QList<QWidget*> windows = m_environment.countingWindows();
    if (!m_store.setShown(shown)) return false;
    m_environment.setPolicy(shown ? ActivationPolicy::regular : ActivationPolicy::accessory);
    if (!settings) return true;
    if (shown) {
        restoreMenuBar(settings);
        return true;
    }
    // Taking the focus back before it is lost could be undone by a late loss. If it never goes,
    // the restore still runs after settleSeconds.
    m_environment.waitUntil(
        settleSeconds, [this] { return !m_environment.isFrontmost(thisApplication()); },
        [this, focus = QPointer<QWidget>(settings), windows = guarded(windows)](bool) {
            restoreWindows(focus, windows);
        });
    return true;
}

void DockPresence::restoreMenuBar(QWidget* window) {
    if (m_environment.ownsMenuBar()) return;
    const auto previous = m_environment.previousApp();
    if (!previous) return;
    // Taken before the hand-off, which may change the stacking.
    const auto windows = guarded(m_environment.countingWindows());
    m_environment.handOff(*previous);
    m_environment.waitUntil(
        settleSeconds, [this, previous = *previous] { return m_environment.isFrontmost(previous); },
        [this, focus = QPointer<QWidget>(window), windows](bool) { restoreWindows(focus, windows); });
}

void DockPresence::restoreWindows(QWidget* focus, const QList<QPointer<QWidget>>& windows) {
    // A window closed during the wait stays closed.
    if (!focus) return;
    m_environment.reactivate();
    // Back to front, which rebuilds the stacking order.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if (*window && *window != focus) m_environment.orderFront(*window);
    // Raised last to end on top: for A, B, C front to back with focus A, the order is C, B, A.
    m_environment.makeKey(focus);
}

bool DockPresence::handleReopen() {
    if (m_store.isShown()) return true;
    if (m_environment.policy() != ActivationPolicy::regular)
        m_environment.setPolicy(ActivationPolicy::regular);
    const bool opened = m_environment.openMain();
    m_environment.waitUntil(
        settleSeconds,
        [this] {
            QWidget* main = m_environment.mainWindow();
            // Two null pointers would compare equal, so a missing main window is ruled out first.
            return main && main == m_environment.keyWindow();
        },
        [this](bool becameKey) {
            if (!becameKey) return;
            if (QWidget* main = m_environment.mainWindow()) restoreMenuBar(main);
        });
    return !opened;
}

} // namespace tolvane
