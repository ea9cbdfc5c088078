/*
 * Remembers the latest activated window of another process, starting with the one active at
 * construction, and checks that it still exists only when asked.
 */
#include "shell/PreviousApplication.h"

#include "platform/gui/DesktopWindows.h"

namespace tolvane {

PreviousApplication::PreviousApplication(QObject* parent) : QObject(parent) {
    note(DesktopWindows::activeWindow());
    connect(&m_watcher, &ActiveWindowWatcher::activated, this, &PreviousApplication::note);
}

void PreviousApplication::note(quint32 window) {
    if (!window) return;
    const qint64 process = DesktopWindows::processOf(window);
    // Activating one of our own windows leaves the earlier application remembered.
    if (process != DockPresence::thisApplication().processId) m_last = RunningApplication{window, process};
}

std::optional<RunningApplication> PreviousApplication::last() const {
    if (!m_last || DesktopWindows::isGone(m_last->window, m_last->processId)) return std::nullopt;
    return m_last;
}

} // namespace tolvane
