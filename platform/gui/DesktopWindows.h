#pragma once

#include <QList>
#include <QtGlobal>

class QWindow;

namespace tolvane::DesktopWindows {

// The window manager's view of top-level windows (EWMH). Every call does nothing, or answers 0,
// away from an X11 display or under a window manager that does not keep the property.

// The active window (`_NET_ACTIVE_WINDOW`), 0 when none is known.
quint32 activeWindow();
// Asks the window manager to activate `window`, as a pager would, so that focus-stealing
// prevention lets it through.
void activate(quint32 window);
// Keeps `window` on every virtual desktop; works before and after it is mapped.
void showOnAllDesktops(QWindow* window);
// Keeps `window` out of the taskbar and the pager (skip-taskbar, skip-pager), or lets it back in;
// works before and after it is mapped.
void setSkipsTaskbar(QWindow* window, bool skips);

// The process that owns `window`, as the window says (`_NET_WM_PID`); 0 when it does not.
qint64 processOf(quint32 window);
// The window was destroyed, withdrawn (closed by an application that keeps it for later), or the
// process it named has ended: activating it would bring nothing, or the wrong thing, forward.
bool isGone(quint32 window, qint64 processId);
// The virtual desktop shown now (`_NET_CURRENT_DESKTOP`).
qint64 currentDesktop();
// Whether `window` shows on the current desktop: placed on it or on all of them, or not placed
// anywhere yet (`_NET_WM_DESKTOP`); true without an answer.
bool isOnCurrentDesktop(QWindow* window);

// The managed windows from bottom to top (`_NET_CLIENT_LIST_STACKING`).
QList<quint32> stackingOrder();

} // namespace tolvane::DesktopWindows
