#pragma once

#include "platform/gui/ActiveWindowWatcher.h"

#include <QObject>

#include <optional>

namespace tolvane {

// The last application other than Tolvane that the window manager activated, known by its window.
// It is never forgotten; `last` leaves out one whose window has gone away since.
class PreviousApplication : public QObject {
    Q_OBJECT
public:
    explicit PreviousApplication(QObject* parent = nullptr);

    std::optional<DesktopWindow> last() const;

private:
    void note(const DesktopWindow& window);

    ActiveWindowWatcher m_watcher;
    std::optional<DesktopWindow> m_last;
};

} // namespace tolvane
