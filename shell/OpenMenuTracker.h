#pragma once

#include <QMetaObject>
#include <QPointer>

#include <array>

class QMenu;

namespace tolvane {

// The menu of the application that is open right now, if any, so the global shortcut can put it
// away before it acts. One is made with the Quick Panel controller.
class OpenMenuTracker {
public:
    OpenMenuTracker();
    ~OpenMenuTracker();
    OpenMenuTracker(const OpenMenuTracker&) = delete;
    OpenMenuTracker& operator=(const OpenMenuTracker&) = delete;

    QPointer<QMenu> menu;

private:
    std::array<QMetaObject::Connection, 2> m_observers;
};

} // namespace tolvane
