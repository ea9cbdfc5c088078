#include "shell/DockPresence.h"

#include "platform/gui/DesktopWindows.h"
#include "shell/PreviousApplication.h"
#include "shell/TaskbarPolicy.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace tolvane {

namespace {

constexpr auto pollInterval = std::chrono::milliseconds(50);

void poll(QDeadlineTimer deadline, const std::function<bool()>& condition,
          const std::function<void(bool)>& completion) {
    if (condition()) return completion(true);
    if (deadline.hasExpired()) return completion(false);
    QTimer::singleShot(pollInterval, qApp, [=] { poll(deadline, condition, completion); });
}

QList<QWidget*> visibleCountingWindows() {
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && DockPresence::counts(window)) windows << window;
    // Front to back as the window manager stacks them; windows it does not list yet go last.
    const QList<quint32> stacking = DesktopWindows::stackingOrder();
    const auto depth = [&](QWidget* window) {
        const qsizetype index = stacking.indexOf(quint32(window->winId()));
        return index < 0 ? -1 : index;
    };
    std::stable_sort(windows.begin(), windows.end(),
                     [&](QWidget* a, QWidget* b) { return depth(a) > depth(b); });
    return windows;
}

void bringToFront(QWidget* window) {
    if (window->isMinimized()) window->showNormal();
    window->raise();
}

// Qt asks for the focus as an application, which a window manager may refuse while another
// application is in front; ask as the user's pager too.
void activate(QWidget* window) {
    bringToFront(window);
    window->activateWindow();
    DesktopWindows::activate(quint32(window->winId()));
}

} // namespace

DockPresence::Environment DockPresence::Environment::live(const QString& mainWindowPrefix,
                                                          std::function<QWidget*()> settingsWindow,
                                                          std::function<bool()> openMain) {
    // Both live until the process ends, like the presence that holds this environment.
    auto* taskbar = new TaskbarPolicy(qApp);
    auto* previous = new PreviousApplication(qApp);
    Environment environment;
    environment.setPolicy = [taskbar](ActivationPolicy policy) { taskbar->setPolicy(policy); };
    environment.policy = [taskbar] { return taskbar->policy(); };
    environment.isFrontmost = [](const RunningApplication& application) {
        const quint32 active = DesktopWindows::activeWindow();
        if (!active) return false;
        // Any window of the application will do, not only the one it last had active.
        const qint64 process = DesktopWindows::processOf(active);
        if (application.processId > 0 && process > 0) return process == application.processId;
        return active == application.window;
    };
    environment.ownsMenuBar = [] { return QApplication::activeWindow() != nullptr; };
    environment.previousApp = [previous] { return previous->last(); };
    environment.handOff = [](const RunningApplication& application) {
        // Looked at again: the window may have gone in the meantime.
        if (!DesktopWindows::isGone(application.window, application.processId))
            DesktopWindows::activate(application.window);
    };
    environment.reactivate = [] {
        const QList<QWidget*> windows = visibleCountingWindows();
        if (windows.isEmpty()) return;
        activate(windows.first());
    };
    // Out of the way, so the window manager gives the focus to what lies beneath.
    environment.hide = [] {
        for (QWidget* window : visibleCountingWindows())
            window->showMinimized();
    };
    environment.settingsWindow = std::move(settingsWindow);
    environment.mainWindow = [mainWindowPrefix]() -> QWidget* {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->objectName().startsWith(mainWindowPrefix)) return window;
        return nullptr;
    };
    environment.keyWindow = [] { return QApplication::activeWindow(); };
    environment.openMain = std::move(openMain);
    environment.countingWindows = visibleCountingWindows;
    environment.orderFront = bringToFront;
    environment.makeKey = activate;
    environment.waitUntil = [](double seconds, std::function<bool()> condition,
                               std::function<void(bool)> completion) {
        poll(QDeadlineTimer(qint64(seconds * 1000)), condition, completion);
    };
    return environment;
}

} // namespace tolvane
