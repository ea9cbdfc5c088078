#include "shell/PreviousApplication.h"

#include "shell/DockPresence.h"

namespace tolvane {

PreviousApplication::PreviousApplication(QObject* parent) : QObject(parent) {
    if (const auto active = x11Desktop::activeWindow()) note(*active);
    connect(&m_watcher, &ActiveWindowWatcher::activated, this, &PreviousApplication::note);
}

void PreviousApplication::note(const DesktopWindow& window) {
    if (window.processId != DockPresence::thisApplication().processId) m_last = window;
}

std::optional<DesktopWindow> PreviousApplication::last() const {
    if (!m_last || x11Desktop::isGone(*m_last)) return std::nullopt;
    return m_last;
}

} // namespace tolvane
