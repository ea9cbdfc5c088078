#pragma once

#include "platform/gui/ActiveWindowWatcher.h"
#include "shell/DockPresence.h"

#include <QObject>

#include <optional>

namespace tolvane {

// The last application other than Tolvane that the window manager activated, known by its window.
// It is never forgotten; `last` leaves out one whose window has gone away since.
class PreviousApplication : public QObject {
    Q_OBJECT
public:
    explicit PreviousApplication(QObject* parent = nullptr);

    std::optional<RunningApplication> last() const;

private:
    void note(quint32 window);

    ActiveWindowWatcher m_watcher;
    std::optional<RunningApplication> m_last;
};

} // namespace tolvane
