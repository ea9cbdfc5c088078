#include "shell/TaskbarPolicy.h"

#include "platform/gui/DesktopWindows.h"

#include <QApplication>
#include <QWidget>

namespace tolvane {

TaskbarPolicy::TaskbarPolicy(QObject* parent) : QObject(parent) {
    QApplication::instance()->installEventFilter(this);
}

void TaskbarPolicy::setPolicy(ActivationPolicy policy) {
    m_policy = policy;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (DockPresence::counts(window) && window->windowHandle())
            DesktopWindows::setSkipsTaskbar(window->windowHandle(), policy == ActivationPolicy::accessory);
}

bool TaskbarPolicy::eventFilter(QObject* watched, QEvent* event) {
    // The show event comes before the window is mapped: the state it sets is its initial one.
    if (event->type() != QEvent::Show || m_policy == ActivationPolicy::regular) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (window && DockPresence::counts(window) && window->windowHandle())
        DesktopWindows::setSkipsTaskbar(window->windowHandle(), true);
    return false;
}

} // namespace tolvane
