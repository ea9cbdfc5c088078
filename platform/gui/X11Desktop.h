#pragma once

#include <QList>

#include <optional>

class QWindow;

namespace tolvane {

// A top-level window of some application on the X desktop, with the process that owns it when the
// window says (_NET_WM_PID). Another application is known to Tolvane by the window it last had active.
struct DesktopWindow {
    quint32 id = 0;
    qint64 processId = 0;
    bool operator==(const DesktopWindow&) const = default;
};

// The desktop's window manager as EWMH describes it, asked over Qt's own X connection. Without an X
// display (another platform, the tests' offscreen one) every question has no answer and every request
// does nothing.
namespace x11Desktop {

// The window manager's active window (_NET_ACTIVE_WINDOW).
std::optional<DesktopWindow> activeWindow();

// The window was destroyed, withdrawn (closed by an application that keeps it for later), or its
// process has ended: activating it would bring nothing, or the wrong thing, to the front.
bool isGone(const DesktopWindow& window);

// Asks the window manager to activate `window`, as a pager does on the user's behalf. False, asking
// nothing, when the window is gone.
bool activate(const DesktopWindow& window);

// Keeps `window` out of the taskbar and the pager, or lets it back in (skip-taskbar, skip-pager).
// Works on a window before it is mapped and on one that is already on screen.
void setSkipsTaskbar(QWindow* window, bool skips);

// The managed windows from bottom to top (_NET_CLIENT_LIST_STACKING).
QList<quint32> stackingOrder();

} // namespace x11Desktop

} // namespace tolvane
